/*
 * Keeps a table as a flat list of entries and decides which stored values a typed read may hand
 * out. Adding entries goes through `set`, which scans for the key first, so keys stay unique and
 * lookups take time linear in the size. `Value::as` relies on the `sound` overload that matches
 * the stored type.
 */
#include "net/wire/Value.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_geometric.hpp>

namespace qv::net {
namespace {

/// Beyond this a position or a time is nonsense, and its square would be on the way to infinity.
constexpr float kLargestDecimal = 1e6f;
constexpr float kUnitLengthTolerance = 0.01f;

// NaN fails this comparison, as do both infinities, so no separate test is needed.
bool sound(float value) {
    return std::abs(value) <= kLargestDecimal;
}

bool sound(glm::vec2 value) {
    return sound(value.x) && sound(value.y);
}

bool sound(glm::vec3 value) {
    return sound(value.x) && sound(value.y) && sound(value.z);
}

// A length of 0.995 passes and 1.02 does not; a NaN component makes the length NaN, which fails
// too.
bool sound(glm::quat value) {
    return std::abs(glm::length(value) - 1) <= kUnitLengthTolerance;
}

// Takes the types without decimals, and also `Table`, whose entries are not looked at here: each
// is checked when it is read through `get`.
template <class T>
bool sound(const T&) {
    return true;
}

}  // namespace

Table::Table() = default;
Table::Table(const Table& other) = default;
Table::Table(Table&& other) noexcept = default;
Table& Table::operator=(const Table& other) = default;
Table& Table::operator=(Table&& other) noexcept = default;
Table::~Table() = default;

Table::Table(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.key, entry.value);
}

void Table::set(Key key, Value value) {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    if (found != entries_.end()) {
        found->value = std::move(value);
    } else {
        entries_.push_back({std::move(key), std::move(value)});
    }
}

void Table::merge(const Table& changes) {
    for (const Entry& entry : changes) set(entry.key, entry.value);
}

void Table::erase(const Key& key) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
}

// The pointer leads into the vector, so a later `set` or `erase` may leave it dangling.
const Value* Table::find(const Key& key) const {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    return found != entries_.end() ? &found->value : nullptr;
}

std::size_t Table::size() const {
    return entries_.size();
}

bool Table::empty() const {
    return entries_.empty();
}

std::vector<Table::Entry>::const_iterator Table::begin() const {
    return entries_.begin();
}

std::vector<Table::Entry>::const_iterator Table::end() const {
    return entries_.end();
}

// Order counts: the same pairs added in another order compare unequal.
bool Table::operator==(const Table& other) const {
    return entries_ == other.entries_;
}

bool Value::operator==(const Value& other) const {
    return storage_ == other.storage_;
}

bool Value::isSound() const {
    return std::visit([](const auto& value) { return sound(value); }, storage_);
}

}  // namespace qv::net
