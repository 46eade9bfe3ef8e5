/*
 * Maps regions to their text codes and back, through one table indexed by the enum's number.
 */
#include "net/wire/Region.h"

#include <algorithm>
#include <array>

namespace qv::net {
namespace {

constexpr std::array<std::string_view, static_cast<int>(Region::Last) + 1> kCodes = {
    "eu", "us", "asia", "jp", "none", "au", "usw", "sa", "cae", "kr", "in", "ru", "rue", "cn"};

}  // namespace

std::string_view regionCode(Region region) {
    return kCodes.at(static_cast<std::size_t>(region));
}

std::optional<Region> regionByCode(std::string_view code) {
    // An unknown code gives the index past the end, 14, which `regionByNumber` turns into nothing
    // because `cn` is 13.
    return regionByNumber(static_cast<int>(std::ranges::find(kCodes, code) - kCodes.begin()));
}

std::optional<Region> regionByNumber(int number) {
    if (number < 0 || number > static_cast<int>(Region::Last)) return std::nullopt;
    return static_cast<Region>(number);
}

}  // namespace qv::net
