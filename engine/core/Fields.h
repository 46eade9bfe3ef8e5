#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

/// How content reaches C++: every component class is registered by name with its typed fields, in its source file.
///
///     QV_COMPONENT(Door, Interactable) {
///         fields.add("openAngle", &Door::openAngle).add("hinge", &Door::hinge);
///     }
///
/// A field may be of any type for which there is a `readField(const Data&, T&, SceneObject& self)`. Those here cover
/// plain values, lists, maps, handles (a path from `self`), enumerations with a `fieldNames(E)` beside them, and
/// structs with a `static void describe(Fields<T>&)`. A folder that defines a resource adds its own beside it.
namespace qv {

/// One named member of a class.
class Field {
public:
    virtual ~Field() = default;
    virtual void read(void* instance, const Data& data, SceneObject& self) const = 0;
    virtual std::any get(const void* instance) const = 0;
    virtual void set(void* instance, const std::any& value) const = 0;
};

using FieldTable = std::map<std::string, std::unique_ptr<Field>, std::less<>>;

template <class T>
class Fields;

template <class T>
concept PlainValue = std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> || std::is_same_v<T, Rect> || std::is_same_v<T, Color>;

/// What `fieldNames(E)` returns: `return {{"Left", Side::Left}, {"Right", Side::Right}};`
template <class E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

template <class E>
E readEnum(const Data& data) {
    for (const auto& [name, value] : fieldNames(E{})) {
        if (name == data.text()) return value;
    }
    data.fail("unknown choice \"" + data.text() + '"');
}

template <PlainValue T>
void readField(const Data& data, T& value, SceneObject&) {
    value = data.as<T>();
}

template <class E>
requires std::is_enum_v<E>
void readField(const Data& data, E& value, SceneObject&) {
    value = readEnum<E>(data);
}

void readField(const Data& data, LayerMask& value, SceneObject& self);

/// A path from `self`; failing that, from the nearest ancestor that has it; failing that, a descendant's name.
SceneObject& resolvePath(const Data& path, SceneObject& self);

template <class T>
void readField(const Data& data, Handle<T>& value, SceneObject& self) {
    if (!data) {
        value = nullptr;
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        value = resolvePath(data, self);
    } else {
        value = resolvePath(data, self).template get<T>();
        if (!value) data.fail('"' + data.text() + "\" lacks the component that this field needs");
    }
}

template <class T>
void readField(const Data& data, std::optional<T>& value, SceneObject& self) {
    if (data) {
        readField(data, value.emplace(), self);
    } else {
        value.reset();
    }
}

template <class T>
void readField(const Data& data, std::vector<T>& values, SceneObject& self) {
    values.clear();
    for (const Data& item : data.items()) readField(item, values.emplace_back(), self);
}

template <class T, class Order>
void readField(const Data& data, std::map<std::string, T, Order>& values, SceneObject& self) {
    for (const auto& [key, item] : data.entries()) readField(item, values[key], self);
}

void readFields(const FieldTable& table, void* instance, const Data& data, SceneObject& self);

template <class T>
requires requires(Fields<T>& fields) {
    T::describe(fields);
}
void readField(const Data& data, T& value, SceneObject& self) {
    static const FieldTable table = Fields<T>::collect(&T::describe);
    readFields(table, &value, data, self);
}

/// Collects the fields of T.
template <class T>
class Fields {
public:
    template <class Value, class Base>
    Fields& add(const char* name, Value Base::*member) {
        table_[name].reset(new Member<Value>(member));
        return *this;
    }

    static FieldTable collect(void (*describe)(Fields&)) {
        Fields fields;
        describe(fields);
        return std::move(fields.table_);
    }

private:
    template <class Value>
    struct Member final : Field {
        explicit Member(Value T::*pointer) : member(pointer) {}

        static T& cast(const void* instance) {
            // A component's fields are handed a pointer to its Component part, whichever class declares them.
            using Handed = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
            return static_cast<T&>(*static_cast<Handed*>(const_cast<void*>(instance)));
        }
        void read(void* instance, const Data& data, SceneObject& self) const override {
            readField(data, cast(instance).*member, self);
        }
        std::any get(const void* instance) const override { return cast(instance).*member; }
        void set(void* instance, const std::any& value) const override {
            cast(instance).*member = std::any_cast<const Value&>(value);
        }

        Value T::*member;
    };

    FieldTable table_;
};

/// A class's name without its namespaces.
std::string classNameOf(const std::type_info& type);

/// A registered component class. Its fields include those of its registered bases.
class ComponentType {
public:
    template <class T, class Base>
    static bool define(const char* name, void (*describe)(Fields<T>&)) {
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
        Factory factory = nullptr;
        if constexpr (std::is_default_constructible_v<T>) factory = &newComponent<T>;
        return define(name, typeid(T), typeid(Base), factory, Fields<T>::collect(describe));
    }

    /// Null when there is none.
    static const ComponentType* named(std::string_view name);
    static const ComponentType* of(const Component& component);

    const std::string& name() const { return name_; }
    const Field* field(std::string_view name) const;
    /// Reads a map of field values into a component of this type. "enabled" is a field of every type.
    void read(Component& component, const Data& values) const;

private:
    friend class ObjectBuilder;
    using Factory = Component* (*)();

    static bool define(const char* name, const std::type_info& type, const std::type_info& base, Factory factory,
                       FieldTable fields);

    std::string name_;
    const std::type_info* base_ = nullptr;
    Factory factory_ = nullptr;
    FieldTable fields_;
};

}  // namespace qv

/// Registers `Class` under its own name; the block that follows names its fields. `Base` is its nearest registered
/// base, or `Component`. Use it in the class's own namespace.
#define QV_COMPONENT(Class, Base)                                                                              \
    static void describe##Class(::qv::Fields<Class>&);                                                         \
    static const bool kRegistered##Class = ::qv::ComponentType::define<Class, Base>(#Class, &describe##Class); \
    static void describe##Class([[maybe_unused]] ::qv::Fields<Class>& fields)
