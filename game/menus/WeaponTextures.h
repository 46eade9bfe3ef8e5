#pragma once

#include <utility>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/WeaponTags.h"

namespace qv {

/// The textures that a shown weapon's surfaces wear before a camouflage is tried on: its meshes' and its body's skins'.
using WeaponTextureList = std::vector<std::pair<Handle<Renderer>, TexturePtr>>;

inline WeaponTextureList defaultTexturesOf(SceneObject& weapon) {
    WeaponTextureList list;
    const auto save = [&list](Renderer& renderer) {
        list.emplace_back(&renderer, renderer.material().get<TexturePtr>("_MainTex"));
    };
    weapon.visit([&save](SceneObject& node) {
        if (auto* mesh = node.get<MeshRenderer>()) save(*mesh);
        if (node.get<WeaponBodyTag>()) {
            if (auto* skin = node.get<SkinnedMeshRenderer>()) save(*skin);
        }
    });
    return list;
}

/// Puts back what `defaultTexturesOf` found, on the surfaces that still exist.
inline void restoreTextures(const WeaponTextureList& list) {
    for (const auto& [renderer, texture] : list) {
        if (renderer && texture) renderer->material().set("_MainTex", texture);
    }
}

}  // namespace qv
