/*
 * Keeps fields in a list searched from the front; the number readers go through `text` and then
 * `readNumber`, each throwing its own FieldError.
 */
#include "engine/data/Record.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace qv {
namespace {

template <class Number>
Number readNumber(std::string_view name, std::string_view text, const char* kind) {
    // "+5" reads as 5, but "+-5" keeps its plus, since dropping it would make a valid -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (const auto number = parseNumber<Number>(text)) return *number;
    throw FieldError("the field \"" + std::string(name) + "\" is not " + kind);
}

}  // namespace

// Names may repeat; `find` then still returns the earlier field.
void Record::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

// The pointer leads into the list, so a later `add` may invalidate it.
const std::string* Record::find(std::string_view name) const {
    const auto field = std::ranges::find(fields_, name, &Field::first);
    return field != fields_.end() ? &field->second : nullptr;
}

const std::string& Record::text(std::string_view name) const {
    if (const std::string* value = find(name)) return *value;
    throw FieldError("the field \"" + std::string(name) + "\" is missing");
}

std::string Record::textOrEmpty(std::string_view name) const {
    const std::string* value = find(name);
    return value ? *value : "";
}

int Record::integer(std::string_view name) const {
    return readNumber<int>(name, text(name), "an integer");
}

double Record::decimal(std::string_view name) const {
    return readNumber<double>(name, text(name), "a number");
}

}  // namespace qv
