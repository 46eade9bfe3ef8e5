/*
 * Builds object trees from content definitions in two steps shared by the instantiate functions.
 * add or addClone creates the objects and attaches their components, noting both in roots_ and
 * components_; wake then fills the component fields and refreshes each root. Between the two steps
 * a caller can still adjust the new objects before their components are refreshed.
 */
#include "engine/core/Fields.h"
#include "engine/core/Template.h"

namespace qv {

/// Turns definitions into objects. Everything exists before any field is read, so fields can refer to anything in the
/// batch, and every field is read before anything wakes. A batch that fails leaves nothing behind.
class ObjectBuilder {
public:
    // Roots are still listed here only if wake did not get as far as handing them over, as when an
    // exception unwinds the builder.
    ~ObjectBuilder() {
        for (SceneObject* root : roots_) root->destroyNow();
    }

    SceneObject& add(const ObjectDef& definition, SceneObject* parent) {
        // The root is listed before fill runs, because fill can throw and the destructor must then
        // reach the half-built tree.
        SceneObject& root = *roots_.emplace_back(&SceneObject::create(definition.name, parent));
        fill(root, definition);
        return root;
    }

    SceneObject& addClone(const ObjectDef& definition, SceneObject* parent) {
        SceneObject& clone = add(definition, parent);
        clone.name_ += "(Clone)";
        return clone;
    }

    void wake() {
        for (const auto& [component, definition] : components_) {
            // configure runs before the value sets, and those run in order, so the later one has
            // the last word on a field that both set.
            if (definition->configure) definition->configure(*component);
            for (const Data& values : definition->values) definition->type->read(*component, values);
        }
        // Emptying roots_ hands the objects over: the destructor then finds nothing to destroy.
        for (SceneObject* root : std::exchange(roots_, {})) root->refreshComponents();
    }

    static const ObjectDef& definitionOf(const SceneObject& object) {
        if (!object.definition_) throw Error("\"{}\" was not built from content", object.path());
        return *object.definition_;
    }

private:
    void fill(SceneObject& object, const ObjectDef& definition) {
        // The object keeps a pointer, not a copy, so the definition must stay in place for as long
        // as definitionOf may be asked for it.
        object.definition_ = &definition;
        object.tag_ = definition.tag;
        object.layer_ = definition.layer;
        object.activeSelf_ = definition.active;
        // The constructor has already copied the parent's active_, so this combines both. Fields
        // are written directly, without setters, since a new object starts out stale and its
        // components wait for wake.
        object.active_ = object.active_ && definition.active;
        object.localPosition_ = definition.position;
        object.localRotation_ = definition.rotation;
        object.localScale_ = definition.scale;

        for (const ComponentDef& component : definition.components) {
            if (!component.type->factory_) throw Error("{} is only a base of other classes", component.type->name());
            components_.emplace_back(&object.attach(component.type->factory_()), &component);
        }
        // Children come after active_ is settled, because each copies it from its parent on
        // creation.
        for (const ObjectDef& child : definition.children) fill(SceneObject::create(child.name, &object), child);
    }

    std::vector<SceneObject*> roots_;
    std::vector<std::pair<Component*, const ComponentDef*>> components_;
};

namespace {

SceneObject& buildClone(const ObjectDef& definition, SceneObject* parent) {
    ObjectBuilder builder;
    SceneObject& clone = builder.addClone(definition, parent);
    builder.wake();
    return clone;
}

}  // namespace

SceneObject& instantiate(const Template& source, SceneObject* parent) {
    return buildClone(source.root(), parent);
}

SceneObject& instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent) {
    ObjectBuilder builder;
    SceneObject& clone = builder.addClone(source.root(), parent);
    // Placed before waking, so that components find the object at its final pose rather than at
    // the definition's.
    clone.setPose(position, rotation);
    builder.wake();
    return clone;
}

SceneObject& instantiate(std::string_view path, SceneObject* parent) {
    return instantiate(Template::load(path), parent);
}

SceneObject& instantiate(std::string_view path, Vec3 position, Quat rotation, SceneObject* parent) {
    return instantiate(Template::load(path), position, rotation, parent);
}

// Clones the definition, not the present state: whatever changed on the original since it was
// built is not carried over.
SceneObject& instantiateLike(const SceneObject& original, SceneObject* parent) {
    return buildClone(ObjectBuilder::definitionOf(original), parent);
}

std::vector<SceneObject*> instantiateRoots(const std::vector<ObjectDef>& definitions) {
    ObjectBuilder builder;
    std::vector<SceneObject*> roots;
    for (const ObjectDef& definition : definitions) roots.push_back(&builder.add(definition, nullptr));
    builder.wake();
    return roots;
}

}  // namespace qv
