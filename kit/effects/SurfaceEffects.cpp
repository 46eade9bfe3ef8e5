/*
 * Turns hits and footsteps on a surface into effects, sounds and holes. The resources are looked
 * up by the surface's name at first use and then kept in a cache that impacts and footsteps share.
 * New holes are noted in one list, through which removeHoles() finds them again. `Surface::None`
 * is turned away before the cache is reached.
 */
#include "kit/effects/SurfaceEffects.h"

#include <array>
#include <optional>

#include "engine/audio/Sound.h"
#include "engine/core/Template.h"

namespace qv {
namespace {

/// More variants than any sound has.
constexpr int kMostVariants = 9;
/// Keeps a hole from flickering with the surface that it lies on.
constexpr float kHoleLift = 0.004f;
constexpr float kImpactReach = 35;
constexpr float kFootstepReach = 25;

/// The clips of "Audio/<folder>/<surface>", or of its numbered variants.
SoundSet soundsOf(std::string_view folder, Surface surface, float reach) {
    SoundSet sounds;
    sounds.reach = reach;
    const std::string base = fmt::format("Audio/{}/{}", folder, nameOf(surface));
    // A clip without a number joins the numbered ones as one more variant.
    if (Sound::find(base)) sounds.clips.push_back(base);
    for (int variant = 1; variant <= kMostVariants; ++variant) {
        const std::string clip = fmt::format("{}{}", base, variant);
        // The numbers must run on from 1 without a gap: with Wood1 and Wood3 but no Wood2, only
        // Wood1 is found.
        if (!Sound::find(clip)) break;
        sounds.clips.push_back(clip);
    }
    return sounds;
}

/// Looked up once for each surface.
struct Resources {
    const Template* impact = nullptr;
    const Template* hole = nullptr;
    SoundSet impactSound;
    SoundSet footstep;
};

const Resources& resourcesOf(Surface surface) {
    // The size rests on `Flesh` having the highest value in the enumeration; a surface with a
    // higher one would index past the end.
    static std::array<std::optional<Resources>, static_cast<std::size_t>(Surface::Flesh) + 1> cache;
    std::optional<Resources>& resources = cache[static_cast<std::size_t>(surface)];
    if (!resources) {
        const std::string_view name = nameOf(surface);
        resources = Resources{
            .impact = Template::find(fmt::format("Prefab/Effect/Impact{}", name)),
            .hole = Template::find(fmt::format("Prefab/Effect/Hole{}", name)),
            .impactSound = soundsOf("Impact", surface, kImpactReach),
            .footstep = soundsOf("Footstep", surface, kFootstepReach),
        };
    }
    return *resources;
}

std::vector<Handle<SceneObject>>& holes() {
    static std::vector<Handle<SceneObject>> made;
    return made;
}

void makeHole(const Template& hole, const RayHit& hit) {
    const Quat facing = lookRotation(hit.normal);
    SceneObject& made = instantiate(hole, hit.point + hit.normal * kHoleLift, facing);
    // Keeping the world pose leaves the hole where it was hit when it takes on a parent.
    if (!hit.collider->isStatic) made.setParent(&hit.object(), Keep::WorldPose);
    // Holes destroyed in the meantime leave empty handles behind; clearing them here keeps the
    // list from growing with each hole ever made.
    std::erase_if(holes(), [](const Handle<SceneObject>& known) { return !known; });
    holes().emplace_back(made);
}

}  // namespace

void SurfaceEffects::impact(const RayHit& hit, bool leavesHole) {
    const Surface surface = hit.collider->surface;
    if (surface == Surface::None) return;
    const Resources& resources = resourcesOf(surface);
    if (resources.impact) instantiate(*resources.impact, hit.point, lookRotation(hit.normal));
    resources.impactSound.playAt(hit.point);
    if (leavesHole && resources.hole) makeHole(*resources.hole, hit);
}

void SurfaceEffects::footstep(Surface surface, const SceneObject& walker, float volume) {
    if (surface == Surface::None) return;
    // A copy, because the cached set is shared: scaling that one in place would add up, and two
    // steps at volume 0.5 would leave a quarter.
    SoundSet step = resourcesOf(surface).footstep;
    step.volume *= volume;
    step.playAt(walker.position());
}

const SoundSet& SurfaceEffects::footstepSounds(Surface surface) {
    static const SoundSet none;
    return surface == Surface::None ? none : resourcesOf(surface).footstep;
}

void SurfaceEffects::removeHoles(const SceneObject& within) {
    // Goes through a copy, so the loop stays valid even if the list changes while holes are
    // destroyed.
    for (const Handle<SceneObject>& hole : std::vector(holes())) {
        if (hole && hole->isWithin(within)) hole->destroy();
    }
}

}  // namespace qv
