/*
 * Saves arrays as one joined text per key and splits them again on reading. Integer lists are
 * parsed by NumberUtil.
 */
#include "game/foundation/util/PrefsX.h"

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "engine/device/Device.h"
#include "game/foundation/util/NumberUtil.h"

namespace qv {

bool PrefsX::SetIntArray(std::string_view key, const std::vector<int>& values) {
    // An empty array returns false before the store is touched, so an earlier value under the key
    // remains.
    return !values.empty() && Device::settings().set(key, fmt::format("{}", fmt::join(values, "|")));
}

std::vector<int> PrefsX::GetIntArray(std::string_view key) {
    // The first fallback covers an absent key, the second a malformed part.
    return NumberUtil::parseList(Device::settings().getText(key).value_or("")).value_or(std::vector<int>{});
}

bool PrefsX::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
    // A text must not contain a line break itself, or it reads back as several.
    return !values.empty() && Device::settings().set(key, join(values, "\n"));
}

std::vector<std::string> PrefsX::GetStringArray(std::string_view key) {
    const std::optional<std::string> text = Device::settings().getText(key);
    return text ? split(*text, '\n') : std::vector<std::string>{};
}

}  // namespace qv
