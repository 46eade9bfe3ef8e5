#pragma once

#include <cstdint>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::net {

class Value;

using Key = std::variant<std::int32_t, std::string>;

/// Names a member of the room inside a remote call.
struct MemberRef {
    std::int32_t id = 0;

    bool operator==(const MemberRef&) const = default;
};

/// A map from numbers or texts to values that keeps its entries in the order they were added, also on the wire.
class Table {
public:
    struct Entry;

    Table();
    Table(std::initializer_list<Entry> entries);
    Table(const Table& other);
    Table(Table&& other) noexcept;
    Table& operator=(const Table& other);
    Table& operator=(Table&& other) noexcept;
    ~Table();

    /// Replaces the key's value where it stands, or appends it.
    void set(Key key, Value value);
    void merge(const Table& changes);
    void erase(const Key& key);

    const Value* find(const Key& key) const;
    bool contains(const Key& key) const { return find(key) != nullptr; }

    /// The key's value when it is a sound `T`, see `Value::as`.
    template <class T>
    std::optional<T> get(const Key& key) const;

    std::size_t size() const;
    bool empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    bool operator==(const Table& other) const;

private:
    std::vector<Entry> entries_;
};

/// One typed value of a remote call or a property. A whole number never turns into a decimal, nor the reverse.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, float, std::string, glm::vec2, glm::vec3,
                                 glm::quat, MemberRef, Table>;

    Value() = default;
    Value(bool value) : storage_(value) {}
    Value(std::int32_t value) : storage_(value) {}
    Value(float value) : storage_(value) {}
    Value(const char* value) : storage_(std::string(value)) {}
    Value(std::string value) : storage_(std::move(value)) {}
    Value(glm::vec2 value) : storage_(value) {}
    Value(glm::vec3 value) : storage_(value) {}
    Value(glm::quat value) : storage_(value) {}
    Value(MemberRef value) : storage_(value) {}
    Value(Table value) : storage_(std::move(value)) {}

    /// The value when it is exactly a `T` and sound: its decimals are finite and of a size that a level can hold, and a
    /// rotation has unit length. Peers are not trusted, so this is the way to read what they sent.
    template <class T>
    std::optional<T> as() const {
        const T* value = std::get_if<T>(&storage_);
        return value && isSound() ? std::optional<T>(*value) : std::nullopt;
    }

    const Storage& storage() const { return storage_; }
    Storage& storage() { return storage_; }

    bool operator==(const Value& other) const;

private:
    bool isSound() const;

    Storage storage_;
};

struct Table::Entry {
    Key key;
    Value value;

    bool operator==(const Entry&) const = default;
};

template <class T>
std::optional<T> Table::get(const Key& key) const {
    const Value* value = find(key);
    return value ? value->as<T>() : std::nullopt;
}

using Arguments = std::vector<Value>;

}  // namespace qv::net
