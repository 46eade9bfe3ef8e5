#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"

/// Lookups that leave a missing part missing instead of failing: a HUD template may lack any of its parts.
namespace qv::hud {

template <class T>
Handle<T> findPart(const SceneObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    SceneObject* object = parent->find(path);
    return object ? object->get<T>() : nullptr;
}

inline Handle<SceneObject> findObject(const SceneObject* parent, std::string_view path) {
    return parent ? parent->find(path) : nullptr;
}

inline void setShown(SceneObject* object, bool show) {
    if (object) object->setActive(show);
}

}  // namespace qv::hud
