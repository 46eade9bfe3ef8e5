#pragma once

#include <string>

namespace qv {

class Template;
template <class T>
class Fields;

/// What a player is made from: one template on its own client and another on the others'. It travels by its name.
struct qx_MPPlayerType {
    std::string name;
    const Template* LocalPrefab = nullptr;
    const Template* RemotePrefab = nullptr;

    static void describe(Fields<qx_MPPlayerType>& fields);
};

}  // namespace qv
