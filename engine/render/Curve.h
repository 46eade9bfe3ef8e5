#pragma once

#include <vector>

#include "engine/core/Data.h"

namespace qv {

class SceneObject;

/// A value that changes from 0 to 1 through evenly spaced keys. Content gives one value or a list of them.
template <class T>
struct Curve {
    explicit Curve(T constant) : keys{constant} {}

    T at(float t) const {
        const float place = clamp01(t) * static_cast<float>(keys.size() - 1);
        const auto key = static_cast<std::size_t>(place);
        return key + 1 < keys.size() ? blend(keys[key], keys[key + 1], place - static_cast<float>(key)) : keys.back();
    }

    /// Never empty.
    std::vector<T> keys;
};

template <class T>
void readField(const Data& data, Curve<T>& curve, SceneObject&) {
    if (!data.isList() || data.items().empty()) {
        curve = Curve<T>(data.as<T>());
        return;
    }
    curve.keys.clear();
    for (const Data& key : data.items()) curve.keys.push_back(key.as<T>());
}

}  // namespace qv
