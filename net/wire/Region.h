#pragma once

#include <optional>
#include <string_view>

namespace qv::net {

/// A part of the world with rooms of its own. The numbers are stored on devices and never change.
enum class Region { eu, us, asia, jp, none, au, usw, sa, cae, kr, in, ru, rue, cn, Last = cn };

/// The region's name in settings and in the text tables, as "usw".
std::string_view regionCode(Region region);
std::optional<Region> regionByCode(std::string_view code);
std::optional<Region> regionByNumber(int number);

}  // namespace qv::net
