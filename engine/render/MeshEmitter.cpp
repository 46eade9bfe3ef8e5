/*
 * Attaches an effect to a mesh object: its particle systems emit from that surface, and an
 * optional overlay draws the same mesh again.
 */
#include "engine/render/MeshEmitter.h"

#include "engine/core/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace qv {
namespace {

SurfaceRenderer& addLike(SceneObject& object, const SurfaceRenderer& original) {
    // The copy must be of the same kind as the original and share its bones, or the overlay would
    // not follow a skinned mesh's pose.
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&original);
    if (!skinned) return object.getOrAdd<MeshRenderer>();
    auto& copy = object.getOrAdd<SkinnedMeshRenderer>();
    copy.bones = skinned->bones;
    return copy;
}

}  // namespace

QV_COMPONENT(MeshEmitter, Component) {
    fields.add("overlay", &MeshEmitter::overlay).add("overlayMaterial", &MeshEmitter::overlayMaterial);
}

void MeshEmitter::bind(SceneObject& meshObject) {
    auto* surface = meshObject.get<SurfaceRenderer>();
    if (!surface) return;
    object().setParent(&meshObject, Keep::LocalPose);
    // Clears the pose that `Keep::LocalPose` carried over, so that the effect sits exactly on the
    // mesh's object.
    object().setLocalPose(kZero, kNoRotation);
    for (auto* particles : object().getAllInChildren<ParticleSystem>(Inactive::Include)) particles->surface = surface;
    if (!overlay || !overlayMaterial) return;

    SurfaceRenderer& shell = addLike(*overlay, *surface);
    shell.mesh = surface->mesh;
    shell.setMaterials({overlayMaterial});
}

}  // namespace qv
