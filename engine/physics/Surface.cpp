/*
 * Pairs the surfaces with their names.
 */
#include "engine/physics/Surface.h"

namespace qv {

EnumNames<Surface> fieldNames(Surface) {
    using enum Surface;
    // A new surface needs an entry here too, as nameOf uses its search result unchecked.
    return {{"None", None}, {"Concrete", Concrete}, {"Metal", Metal}, {"Wood", Wood},   {"Sand", Sand},
            {"Dirt", Dirt}, {"Grass", Grass},       {"Water", Water}, {"Glass", Glass}, {"Flesh", Flesh}};
}

std::string_view nameOf(Surface surface) {
    static const EnumNames<Surface> names = fieldNames(surface);
    return std::ranges::find(names, surface, &EnumNames<Surface>::value_type::second)->first;
}

}  // namespace qv
