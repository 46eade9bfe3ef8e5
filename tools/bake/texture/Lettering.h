#pragma once

#include <string>

#include "tools/bake/texture/Picture.h"

namespace qv::bake {

/// One line of ASCII text in the alpha channel, with its capitals `capitalHeight` pixels high and centred.
/// `font` is a font pattern such as "Bebas Neue:bold"; `spacing` is added between letters, in capital heights.
Picture drawLettering(const std::string& text, const std::string& font, float capitalHeight, float spacing);

}  // namespace qv::bake
