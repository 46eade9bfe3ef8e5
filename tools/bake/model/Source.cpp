/*
 * Rewrites a job's source into plain values by recursive descent. Expander first gathers the
 * pieces of the file and its includes, because a `use` may name a piece defined anywhere among
 * them, and then expands from the root. The descent carries the arguments of the piece it stands
 * in and a depth that grows by one per `use`. Values given to a piece are expanded beforehand, so
 * a piece sees its own parameters and none of its user's.
 */
#include "tools/bake/model/Source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tools/bake/Job.h"
#include "tools/bake/model/Arithmetic.h"

namespace qv::bake {
namespace {

using Names = std::map<std::string, Data, std::less<>>;

/// Pieces nested deeper than this are taken to use themselves.
constexpr int kMaxDepth = 32;

/// Maps are merged member by member, all the way down; anything else is replaced.
Data overlaid(const Data& base, const Data& top) {
    if (!base.isMap() || !top.isMap()) return top;
    std::vector<Data::Entry> entries = base.entries();
    for (const auto& [key, value] : top.entries()) {
        const auto known = std::ranges::find(entries, key, &Data::Entry::first);
        if (known == entries.end()) {
            entries.emplace_back(key, value);
        } else {
            // With {x: 1, y: 2} below and {y: 5} on top, this gives {x: 1, y: 5}.
            known->second = overlaid(known->second, value);
        }
    }
    return Data::map(std::move(entries), top);
}

// An underscore is neither letter nor digit, so it ends a name. The result is empty if no name
// begins at start.
std::string_view nameAt(std::string_view text, size_t start) {
    size_t end = start;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    return text.substr(start, end - start);
}

// The result refers into arguments, which must outlive it.
const Data& argument(const Names& arguments, std::string_view name, const Data& place) {
    const auto found = arguments.find(name);
    if (found == arguments.end()) place.fail(fmt::format("unknown parameter \"${}\"", name));
    return found->second;
}

Data substitute(const Data& scalar, const Names& arguments) {
    const std::string& text = scalar.text();
    if (text.find('$') == std::string::npos) return scalar;
    // A text that is nothing but one parameter yields the argument itself, so whole maps and lists
    // can be passed; the loop below can only paste text.
    if (text[0] == '$' && nameAt(text, 1).size() + 1 == text.size()) return argument(arguments, text.substr(1), scalar);

    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            result += text[i];
            continue;
        }
        const std::string_view name = nameAt(text, i + 1);
        result += argument(arguments, name, scalar).text();
        // Leaves i on the name's last character for the loop to step past. One underscore after
        // the name is swallowed as a separator: with side = left, "$side_arm" becomes "leftarm".
        i += name.size();
        if (text[i + 1] == '_') ++i;
    }
    const std::optional<double> number = evaluateArithmetic(result);
    return Data::scalar(number ? fmt::format("{:.7g}", *number) : result, scalar);
}

// Looks for the key and not its value, so a key with an empty value counts as present.
bool hasKey(const Data& map, std::string_view key) {
    return map.isMap() && std::ranges::count(map.entries(), key, &Data::Entry::first) > 0;
}

class Expander {
public:
    explicit Expander(Job& job) : job_(job) {}

    Data expandFile(const Data& file) {
        learn(file);
        return expandMap(file, {}, 0);
    }

private:
    void learn(const Data& file) {
        // Inserting a path before descending ends circular includes. Includes are learned before
        // the file's own pieces, so that its own replace a library's of the same name.
        for (const Data& path : file["include"].items()) {
            if (included_.insert(path.text()).second) learn(job_.data(path.text() + ".yaml"));
        }
        for (const auto& [name, piece] : file["define"].entries()) pieces_[name] = piece;
    }

    Data expand(const Data& value, const Names& arguments, int depth) const {
        if (value.isMap()) return expandMap(value, arguments, depth);
        if (value.isScalar()) return substitute(value, arguments);
        if (!value.isList()) return value;

        std::vector<Data> items;
        for (const Data& item : value.items()) {
            if (isWanted(item, arguments)) items.push_back(expand(item, arguments, depth));
        }
        return Data::list(std::move(items), value);
    }

    bool isWanted(const Data& item, const Names& arguments) const {
        if (!hasKey(item, "if")) return true;
        // With count = 1, "$count-1" becomes "0" and drops the item.
        const Data condition = expand(item["if"], arguments, 0);
        return condition && !(condition.isScalar() && (condition.text() == "false" || condition.text() == "0"));
    }

    Data expandMap(const Data& map, const Names& arguments, int depth) const {
        static const std::set<std::string_view> kDirectives{"include", "define", "params", "use", "with", "if"};
        std::vector<Data::Entry> entries;
        for (const auto& [key, value] : map.entries()) {
            if (kDirectives.contains(key) || !isWanted(value, arguments)) continue;
            if (Data member = expand(value, arguments, depth)) {
                entries.emplace_back(substitute(Data::scalar(key, value), arguments).text(), std::move(member));
            }
        }
        // These are added before `use` is resolved, so they can supply a piece's parameters too.
        const Data mixedIn = expand(map["with"], arguments, depth);
        for (const Data& other : mixedIn.items()) std::ranges::copy(other.entries(), std::back_inserter(entries));
        if (!map["use"]) return Data::map(std::move(entries), map);
        return instantiate(substitute(map["use"], arguments), std::move(entries), depth + 1);
    }

    Data instantiate(const Data& name, std::vector<Data::Entry> given, int depth) const {
        const auto found = pieces_.find(name.text());
        if (found == pieces_.end()) name.fail(fmt::format("no piece is named \"{}\"", name.text()));
        if (depth > kMaxDepth) name.fail(fmt::format("\"{}\" uses itself", name.text()));
        const Data& piece = found->second;
        if (!piece.isMap()) return expand(piece, {}, depth);

        Names arguments;
        for (const auto& [parameter, fallback] : piece["params"].entries()) {
            const auto value = std::ranges::find(given, parameter, &Data::Entry::first);
            // Defaults see the parameters listed before them: with {w: 2, h: "$w*2"} and w given
            // as 3, h becomes 6.
            arguments[parameter] = value == given.end() ? expand(fallback, arguments, depth) : value->second;
            // A consumed parameter must not be laid over the piece as a member.
            if (value != given.end()) given.erase(value);
        }
        return overlaid(expandMap(piece, arguments, depth), Data::map(std::move(given), name));
    }

    Job& job_;
    Names pieces_;
    std::set<std::string> included_;
};

}  // namespace

Data expandedSource(Job& job) {
    return Expander(job).expandFile(job.source());
}

}  // namespace qv::bake
