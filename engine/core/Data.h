#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

/// An immutable YAML (or JSON) value that remembers its file and line. Copies are cheap and may cross threads.
/// Whatever cannot be read as asked throws an `Error` that starts with "file:line:".
class Data {
public:
    using Entry = std::pair<std::string, Data>;

    /// The absent value.
    Data() = default;

    static Data load(const std::filesystem::path& file);
    static Data parse(std::string_view text, std::string_view sourceName);

    /// Values made by code; errors in them are reported at `origin`.
    static Data scalar(std::string text, const Data& origin = {});
    static Data list(std::vector<Data> items, const Data& origin = {});
    static Data map(std::vector<Entry> entries, const Data& origin = {});

    /// False when absent or null.
    explicit operator bool() const;
    bool isScalar() const;
    bool isList() const;
    bool isMap() const;

    /// A map's member; absent when there is none.
    const Data& operator[](std::string_view key) const;
    /// A map's member that must be there.
    const Data& at(std::string_view key) const;
    /// In the file's order. Both are empty for an absent value.
    const std::vector<Data>& items() const;
    const std::vector<Entry>& entries() const;

    /// T is std::string, bool, int, float, double, Vec2, Vec3 (a single number fills all three), Vec4, Quat (from
    /// Euler angles) or Color ("#rrggbb", "#rrggbbaa" or a list of three or four numbers).
    template <class T>
    T as() const;

    template <class T>
    T valueOr(T fallback) const {
        return *this ? as<T>() : fallback;
    }

    /// A scalar as it was written.
    const std::string& text() const;

    /// This map with the members of `other` laid over it.
    Data merged(const Data& other) const;
    /// With each value "$name" replaced by that member of `parameters`, and each "${name}" inside a text by its text.
    Data substituted(const Data& parameters) const;

    /// Refuses a map that has any other key, which catches misspellings.
    void allowKeys(std::initializer_list<std::string_view> keys) const;
    [[noreturn]] void fail(std::string_view problem) const;
    /// "file:line"
    std::string location() const;

    /// One line of JSON with every scalar as a text, which `parse` reads back to an equal value.
    std::string toJson() const;

private:
    struct Node;
    friend class DataReader;

    explicit Data(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    std::shared_ptr<const Node> node_;
};

template <>
std::string Data::as() const;
template <>
bool Data::as() const;
template <>
int Data::as() const;
template <>
float Data::as() const;
template <>
double Data::as() const;
template <>
Vec2 Data::as() const;
template <>
Vec3 Data::as() const;
template <>
Vec4 Data::as() const;
template <>
Quat Data::as() const;
template <>
Color Data::as() const;

}  // namespace qv
