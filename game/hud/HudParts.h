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

/// The first of that name anywhere beneath, for panels whose layout nests their controls.
inline Handle<SceneObject> findNamed(SceneObject* parent, std::string_view name) {
    return parent ? parent->findDescendant(name) : nullptr;
}

template <class T>
Handle<T> findNamedPart(SceneObject* parent, std::string_view name) {
    SceneObject* object = parent ? parent->findDescendant(name) : nullptr;
    return object ? object->get<T>() : nullptr;
}

inline void setShown(SceneObject* object, bool show) {
    if (object) object->setActive(show);
}

}  // namespace qv::hud
