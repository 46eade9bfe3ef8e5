#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/SceneObject.h"

namespace qv {

class ComponentType;

/// A component as content describes it.
struct ComponentDef {
    const ComponentType* type = nullptr;
    /// Maps of field values, read in order: a template's, then each override's.
    std::vector<Data> values;
    /// For importers: runs before the values are read, when every object and component of the instance exists.
    std::function<void(Component&)> configure;
};

/// An object as content describes it, with every template, parameter and override resolved.
struct ObjectDef {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position = kZero;
    Quat rotation = kNoRotation;
    Vec3 scale = kOne;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;

    /// Lays an object description (see docs/templates.md) over this one.
    void apply(const Data& description);
};

/// A tree of objects described in content, parsed once and kept for the run. Pointers to one never dangle.
class Template {
public:
    /// By resource path, such as "Prefab/Common/Water"; null when there is none. A malformed one is an `Error`.
    static const Template* find(std::string_view path);
    /// The same, but a missing one is an `Error` too.
    static const Template& load(std::string_view path);

    /// Says how `model: <path>` becomes objects. The result must last for the run.
    static void setModelImporter(std::function<const ObjectDef&(const std::string& path)> importer);

    const std::string& name() const { return root_.name; }
    const ObjectDef& root() const { return root_; }

private:
    ObjectDef root_;
};

/// Makes an instance named "X(Clone)", whose components have woken when the call returns. Without a pose it takes the
/// template's, relative to the parent; a given pose is in the world.
SceneObject& instantiate(const Template& source, SceneObject* parent = nullptr);
SceneObject& instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
SceneObject& instantiate(std::string_view path, SceneObject* parent = nullptr);
SceneObject& instantiate(std::string_view path, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

/// Builds `original` again as content describes it (a list's hidden row, say), not as it has since become.
SceneObject& instantiateLike(const SceneObject& original, SceneObject* parent = nullptr);

/// Builds all the definitions as root objects under their own names, then wakes them together.
std::vector<SceneObject*> instantiateRoots(const std::vector<ObjectDef>& definitions);

/// A field that names a template by its path.
void readField(const Data& data, const Template*& value, SceneObject& self);

}  // namespace qv
