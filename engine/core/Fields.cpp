/*
 * Keeps the process-wide register of component classes and uses it to write content into C++
 * objects. Registrations arrive through `define`, normally from static initialisers. Reading then
 * looks up each name in the data, climbing through registered bases for components, and hands the
 * value to the typed field. Handle fields come back here to have their path resolved.
 */
#include "engine/core/Fields.h"

#include <cxxabi.h>

#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"

namespace qv {
namespace {

struct Registry {
    // `byClass` points at the values in this map, which is sound because std::map never moves its
    // elements on insertion.
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byClass;
};

Registry& registry() {
    // Built on first use, since registrations in other source files may run before this file's own
    // statics.
    static Registry instance;
    return instance;
}

const ComponentType* typeOfClass(const std::type_info& type) {
    const auto found = registry().byClass.find(type);
    return found == registry().byClass.end() ? nullptr : found->second;
}

/// A resource's reader knows nothing of the file that named the resource; this adds the place.
void readAt(const Field& field, void* instance, const Data& value, SceneObject& self) {
    try {
        field.read(instance, value, self);
    } catch (const Error& failure) {
        // Such a message already names a place, often a more exact one inside the resource's file;
        // a second prefix would bury it.
        if (std::string_view(failure.what()).find(".yaml:") != std::string_view::npos) throw;
        value.fail(failure.what());
    }
}

}  // namespace

void readField(const Data& data, LayerMask& value, SceneObject&) {
    value = readLayerMask(data);
}

// The nearest match wins: first `self` and its ancestors in turn, then descendants of `self`, then
// the roots of the world.
SceneObject& resolvePath(const Data& path, SceneObject& self) {
    const std::string& text = path.text();
    for (SceneObject* from = &self; from; from = from->parent()) {
        if (SceneObject* match = from->find(text)) return *match;
    }
    if (SceneObject* match = self.findDescendant(text)) return *match;
    for (SceneObject* root : World::roots()) {
        if (text == root->name()) return *root;
        // The slash stops root "House" from claiming "House2/Door". For "House/Door/Hinge" the
        // root is asked for "Door/Hinge"; if it has none, the next root is tried.
        if (!text.starts_with(root->name() + '/')) continue;
        if (SceneObject* match = root->find(text.substr(root->name().size() + 1))) return *match;
    }
    path.fail(fmt::format("there is no object \"{}\" to be reached from \"{}\"", text, self.path()));
}

// Members that the data does not mention keep their present values.
void readFields(const FieldTable& table, void* instance, const Data& data, SceneObject& self) {
    for (const auto& [name, value] : data.entries()) {
        const auto field = table.find(name);
        if (field == table.end()) value.fail("unknown field \"" + name + '"');
        readAt(*field->second, instance, value, self);
    }
}

std::string classNameOf(const std::type_info& type) {
    // The demangler allocates with malloc, hence `free`; it returns null on failure, and the raw
    // name then serves.
    const std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    const std::string name = full ? full.get() : type.name();
    // "qv::Door" gives "Door". Without a colon, npos + 1 wraps to 0 and the whole name stays.
    return name.substr(name.rfind(':') + 1);
}

bool ComponentType::define(const char* name, const std::type_info& type, const std::type_info& base, Factory factory,
                           FieldTable fields) {
    const auto [slot, isNew] = registry().byName.try_emplace(name);
    if (!isNew) throw Error("two component classes are called {}", name);
    ComponentType& defined = slot->second;
    defined.name_ = name;
    // Kept as a type_info and looked up later, because the base may not be registered yet.
    defined.base_ = &base;
    defined.factory_ = factory;
    defined.fields_ = std::move(fields);
    registry().byClass[type] = &defined;
    // The result exists so that QV_COMPONENT can run this as the initialiser of a static.
    return true;
}

const ComponentType* ComponentType::named(std::string_view name) {
    const auto found = registry().byName.find(name);
    return found == registry().byName.end() ? nullptr : &found->second;
}

// Null unless this very class is registered; a registered base is not enough.
const ComponentType* ComponentType::of(const Component& component) {
    return typeOfClass(typeid(component));
}

// A class's own field hides a base's field of the same name. The climb ends at the first base that
// is not registered.
const Field* ComponentType::field(std::string_view name) const {
    if (const auto own = fields_.find(name); own != fields_.end()) return own->second.get();
    const ComponentType* base = typeOfClass(*base_);
    return base ? base->field(name) : nullptr;
}

void ComponentType::read(Component& component, const Data& values) const {
    for (const auto& [name, value] : values.entries()) {
        if (name == "enabled") {
            component.setEnabled(value.as<bool>());
        } else if (const Field* target = field(name)) {
            // Must pass a `Component*`, not a pointer to the derived class: `Fields::Member::cast`
            // converts from exactly that.
            readAt(*target, &component, value, component.object());
        } else {
            value.fail(fmt::format("{} has no field \"{}\"", name_, name));
        }
    }
}

}  // namespace qv
