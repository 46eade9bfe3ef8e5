#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Finds resources by path. Hand-written ones lie in `content/` and baked ones in `baked/`, both beside the program.
namespace qv::content {

std::filesystem::path programFolder();
std::filesystem::path sourceFolder();
std::filesystem::path bakedFolder();

/// Searches one more folder, ahead of the others.
void addFolder(const std::filesystem::path& folder);

/// `find("Config/scenes", ".xml")`. A path that would leave the content finds nothing.
std::optional<std::filesystem::path> find(std::string_view path, std::string_view extension);
/// The same, but a missing resource is an `Error`.
std::filesystem::path require(std::string_view path, std::string_view extension);

/// The paths of all resources of one kind under a folder, sorted.
std::vector<std::string> list(std::string_view folder, std::string_view extension);

/// A whole file's bytes; an `Error` when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace qv::content
