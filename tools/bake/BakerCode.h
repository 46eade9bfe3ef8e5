#pragma once

#include <string_view>

namespace qv::bake {

/// A digest of the sources in one folder of the bakers, such as "map"; empty for a folder that the build does not know.
/// It changes whenever one of them does, and is the same in every checkout of the same code.
std::string_view folderDigest(std::string_view folder);

}  // namespace qv::bake
