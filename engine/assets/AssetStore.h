#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

class Material;
class Texture;

/// Keeps the textures and materials that content names by path, so that whoever asks for one gets the same object.
/// They stay until `unloadUnused` finds that nothing but the store holds them; models (see `Model::load`) go with
/// them.
namespace assets {

/// What the store holds.
struct Census {
    int textures = 0;
    int materials = 0;
    int models = 0;
    /// Of the textures, four bytes a pixel.
    std::int64_t textureBytes = 0;

    bool operator==(const Census&) const = default;
};

Census census();

/// Drops every model, material and texture that nothing but the store holds, with its copy on the graphics device,
/// and returns how many went. One that is asked for again is read anew.
int unloadUnused();
/// Asks for `unloadUnused`, and for the memory that nothing holds any more to go back to the system, once the present
/// scene has been replaced, so that what only the old scene used goes too. `afterFrame` asks for it by itself when it
/// sees that the scene has changed, whoever loaded the new one.
void unloadUnusedSoon();
/// The frame loop's side, at the end of each frame.
void afterFrame();
/// Called once what the old scene alone used has been dropped, before the freed memory goes back: a graphics device
/// that still holds storage of deleted objects lets go of it here. None by default; an empty one removes it.
void setBeforeReturningMemory(std::function<void()> letGo);

/// The store's own side, for `Texture` and `Material`.
std::shared_ptr<Texture>& textureSlot(const std::string& file);
/// The picture file that a resource path names, remembered while its texture is in the store; empty when none.
std::string pictureFile(std::string_view path);
std::shared_ptr<Material>& materialSlot(std::string_view path);

}  // namespace assets
}  // namespace qv
