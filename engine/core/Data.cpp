/*
 * Turns YAML text into a tree of shared nodes and answers typed questions about it. Loading and
 * parsing both end in one recursive reader, which stamps every node with its source and line. The
 * typed reads rest on the kind checks in `text`, `items` and `entries`, so a value of the wrong
 * kind fails there, at its own place. Merging and substituting leave their inputs alone: they
 * build new nodes and share whatever subtrees did not change.
 */
#include "engine/core/Data.h"

#include <yaml-cpp/yaml.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace qv {

// `kind` tells which of `text`, `items` and `entries` is in use; the others stay empty, and
// `toJson` and `substituted` rely on that by walking both lists.
struct Data::Node {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    // One string shared by all nodes of a reading; null for a value made without an origin.
    std::shared_ptr<const std::string> source;
    // Counted from one; 0 goes with a null `source`.
    int line = 0;
    std::string text;
    std::vector<Data> items;
    std::vector<Entry> entries;

    // Starts an empty node that borrows the place of `origin`, so that errors in a made value
    // point at the content it came from.
    static std::shared_ptr<Node> like(const Data& origin, Kind kind) {
        const Node* place = origin.node_.get();
        return std::make_shared<Node>(Node{kind, place ? place->source : nullptr, place ? place->line : 0});
    }
};

/// Copies the parser's tree into ours, which is smaller and far quicker to search.
class DataReader {
public:
    explicit DataReader(std::string_view sourceName) : source_(std::make_shared<std::string>(sourceName)) {}

    Data read(const YAML::Node& yaml, int depth = 0) const {
        using Kind = Data::Node::Kind;
        // The parser counts lines from zero. The node stays mutable here while `data` shares it,
        // so `fail` and the key lookup below work on a half-filled value.
        const auto node = std::make_shared<Data::Node>(Data::Node{Kind::Null, source_, yaml.Mark().line + 1});
        Data data(node);
        // The root has depth 0, so depth 100 still passes and 101 fails. Without this an alias to
        // an enclosing node would recurse until the stack ran out.
        if (depth > kDeepest) data.fail("nested too deeply");

        if (yaml.IsScalar()) {
            node->kind = Kind::Scalar;
            node->text = yaml.Scalar();
        } else if (yaml.IsSequence()) {
            node->kind = Kind::List;
            for (const YAML::Node& item : yaml) node->items.push_back(read(item, depth + 1));
        } else if (yaml.IsMap()) {
            node->kind = Kind::Map;
            for (const auto& member : yaml) {
                const std::string& key = member.first.Scalar();
                const Data value = read(member.second, depth + 1);
                // `data` holds just the members read so far, so the error names the line of the
                // second value.
                if (data[key]) value.fail('"' + key + "\" is given twice");
                node->entries.emplace_back(key, value);
            }
        }
        return data;
    }

private:
    /// An alias can make a node its own descendant.
    static constexpr int kDeepest = 100;

    std::shared_ptr<const std::string> source_;
};

namespace {

// `operator[]` returns a reference, so a missing member needs an object that outlives the call.
const Data kAbsent;

template <class Number>
Number readNumber(const Data& data, std::string_view kind) {
    const std::optional<Number> number = parseNumber<Number>(data.text());
    if (!number) data.fail(fmt::format("\"{}\" is not {}", data.text(), kind));
    return *number;
}

// A scalar fills every component: 2 becomes (2, 2, 2) for size 3. An absent value has no items and
// so fails the count.
template <int Size>
glm::vec<Size, float> readVector(const Data& data) {
    if (data.isScalar()) return glm::vec<Size, float>(data.as<float>());
    if (data.items().size() != Size) data.fail(fmt::format("expected {} numbers", Size));
    glm::vec<Size, float> vector;
    for (int i = 0; i < Size; ++i) vector[i] = data.items()[i].as<float>();
    return vector;
}

Color readHexColor(const Data& data) {
    const std::string& text = data.text();
    const char* const end = text.data() + text.size();
    unsigned value = 0;
    // The lengths count the '#', leaving 6 or 8 digits, which fit in 32 bits. Parsing must stop
    // exactly at the end, so "#12345g" is refused.
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9) ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
        data.fail('"' + text + "\" is not a colour");
    }
    // With 8 digits the lowest byte is alpha: "#ff000080" gives the colour 0xff0000 and alpha 128
    // / 255, about 0.5.
    return text.size() == 7 ? Color::hex(value) : Color::hex(value >> 8, (value & 255) / 255.f);
}

// A linear search. The pointer leads into the map's own node and lasts no longer than that node.
const Data* findMember(const Data& map, std::string_view key) {
    for (const auto& [name, value] : map.entries()) {
        if (name == key) return &value;
    }
    return nullptr;
}

/// Replaces each "${name}" that `parameters` has; others stay for whoever substitutes next.
std::string interpolate(std::string text, const Data& parameters) {
    if (text.find("${") == text.npos) return text;
    // Parameters apply in their own order to the text so far, so a value that itself contains
    // "${b}" is filled in if `b` comes later.
    for (const auto& [name, value] : parameters.entries()) {
        // Doubled braces are literal to fmt: for the name "hp" the pattern becomes "${hp}". Lists
        // and maps have no text to insert and are skipped.
        if (value.isScalar()) text = replaced(text, fmt::format("${{{}}}", name), value.text());
    }
    return text;
}

std::string jsonText(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const bool plain = c != '"' && c != '\\' && static_cast<unsigned char>(c) >= ' ';
        json += plain ? std::string(1, c) : fmt::format("\\u{:04x}", static_cast<int>(c));
    }
    return json + '"';
}

}  // namespace

Data Data::load(const std::filesystem::path& file) {
    return parse(content::readFile(file), file.string());
}

Data Data::parse(std::string_view text, std::string_view sourceName) {
    try {
        return DataReader(sourceName).read(YAML::Load(std::string(text)));
    } catch (const YAML::Exception& failure) {
        // Only the parser's own exceptions are rewritten; an `Error` from the reader already
        // carries its place and passes through.
        throw Error("{}:{}: {}", sourceName, failure.mark.line + 1, failure.msg);
    }
}

Data Data::scalar(std::string text, const Data& origin) {
    const auto node = Node::like(origin, Node::Kind::Scalar);
    node->text = std::move(text);
    return Data(node);
}

Data Data::list(std::vector<Data> items, const Data& origin) {
    const auto node = Node::like(origin, Node::Kind::List);
    node->items = std::move(items);
    return Data(node);
}

Data Data::map(std::vector<Entry> entries, const Data& origin) {
    const auto node = Node::like(origin, Node::Kind::Map);
    node->entries = std::move(entries);
    return Data(node);
}

Data::operator bool() const {
    return node_ && node_->kind != Node::Kind::Null;
}

bool Data::isScalar() const {
    return node_ && node_->kind == Node::Kind::Scalar;
}

bool Data::isList() const {
    return node_ && node_->kind == Node::Kind::List;
}

bool Data::isMap() const {
    return node_ && node_->kind == Node::Kind::Map;
}

const Data& Data::operator[](std::string_view key) const {
    const Data* member = findMember(*this, key);
    return member ? *member : kAbsent;
}

const Data& Data::at(std::string_view key) const {
    const Data& member = (*this)[key];
    // A member that is present but null counts as missing too. The error points at the map, since
    // an absent member has no line.
    if (!member) fail(fmt::format("\"{}\" is missing", key));
    return member;
}

const std::vector<Data>& Data::items() const {
    static const std::vector<Data> kNone;
    // Null passes as an empty list, so optional lists need no check by the caller; a scalar or a
    // map fails.
    if (*this && !isList()) fail("expected a list");
    return node_ ? node_->items : kNone;
}

const std::vector<Data::Entry>& Data::entries() const {
    static const std::vector<Entry> kNone;
    if (*this && !isMap()) fail("expected a map");
    return node_ ? node_->entries : kNone;
}

const std::string& Data::text() const {
    if (!isScalar()) fail("expected a single value");
    return node_->text;
}

template <>
std::string Data::as() const {
    return text();
}

template <>
bool Data::as() const {
    // Only these two spellings pass; "yes" or "True" fails.
    if (text() != "true" && text() != "false") fail("expected true or false");
    return text() == "true";
}

template <>
int Data::as() const {
    return readNumber<int>(*this, "a whole number");
}

template <>
float Data::as() const {
    return readNumber<float>(*this, "a number");
}

template <>
double Data::as() const {
    return readNumber<double>(*this, "a number");
}

template <>
Vec2 Data::as() const {
    return readVector<2>(*this);
}

template <>
Vec3 Data::as() const {
    // Two numbers leave z at 0: [1, 2] gives (1, 2, 0). `isList` goes first because `items` would
    // fail on a scalar.
    return isList() && items().size() == 2 ? Vec3(as<Vec2>(), 0) : readVector<3>(*this);
}

template <>
Vec4 Data::as() const {
    return readVector<4>(*this);
}

template <>
Quat Data::as() const {
    return fromEuler(as<Vec3>());
}

template <>
Color Data::as() const {
    if (isScalar()) return readHexColor(*this);
    // Three channels get alpha 1; any count but three or four fails in `as<Vec4>`.
    const Vec4 channels = items().size() == 3 ? Vec4(as<Vec3>(), 1) : as<Vec4>();
    return {channels.r, channels.g, channels.b, channels.a};
}

// Merges one level deep: a nested map in `other` replaces the old one whole. {a: 1, b: 2} with {b:
// 3, c: 4} gives {a: 1, b: 3, c: 4}, old keys keeping their position. The result is a map, and so
// tests true, even if both sides are absent.
Data Data::merged(const Data& other) const {
    std::vector<Entry> members = entries();
    for (const Entry& entry : other.entries()) {
        const auto same = std::ranges::find(members, entry.first, &Entry::first);
        if (same == members.end()) {
            members.push_back(entry);
        } else {
            same->second = entry.second;
        }
    }
    return map(std::move(members), other ? other : *this);
}

// `parameters` must be a map or absent, as `entries` fails on anything else. With nothing to
// replace, the result shares this node.
Data Data::substituted(const Data& parameters) const {
    if (!*this || parameters.entries().empty()) return *this;
    if (isScalar()) {
        if (text().find('$') == std::string::npos) return *this;
        // "$size" yields the member itself, which may be a list, a map or null, with its own file
        // and line. "${size}" looks for "{size}" here, normally finds nothing and goes on to
        // `interpolate`, which always gives a scalar.
        const Data* whole = text().starts_with('$') ? findMember(parameters, text().substr(1)) : nullptr;
        return whole ? *whole : scalar(interpolate(text(), parameters), *this);
    }
    const auto node = Node::like(*this, node_->kind);
    for (const Data& item : node_->items) node->items.push_back(item.substituted(parameters));
    for (const auto& [key, value] : node_->entries) {
        // Keys take only the "${name}" form, since a key has to remain a text.
        node->entries.emplace_back(interpolate(key, parameters), value.substituted(parameters));
    }
    return Data(node);
}

// An absent value passes, having no members; a list or scalar fails in `entries`.
void Data::allowKeys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : entries()) {
        if (std::ranges::find(keys, key) == keys.end()) value.fail("unknown key \"" + key + '"');
    }
}

void Data::fail(std::string_view problem) const {
    throw Error("{}: {}", location(), problem);
}

std::string Data::location() const {
    return node_ && node_->source ? fmt::format("{}:{}", *node_->source, node_->line) : "(no file)";
}

// Numbers are quoted as well, 5 as "5"; reading back loses nothing because a node keeps only the
// text of a scalar.
std::string Data::toJson() const {
    if (!*this) return "null";
    if (isScalar()) return jsonText(text());
    std::vector<std::string> parts;
    for (const Data& item : node_->items) parts.push_back(item.toJson());
    for (const auto& [key, value] : node_->entries) parts.push_back(jsonText(key) + ": " + value.toJson());
    return isList() ? '[' + join(parts, ", ") + ']' : '{' + join(parts, ", ") + '}';
}

}  // namespace qv
