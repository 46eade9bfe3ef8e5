#pragma once

#include <string>

namespace qv {

/// A loading-screen tip: one row of the table "tiploadings". What is shown is the text of the key "Tips_<id>".
struct TipLoadingPo {
    int id = 0;
    std::string tip;
};

}  // namespace qv
