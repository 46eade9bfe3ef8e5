/*
 * Draws a randomly turned square across its object's forward axis and destroys the object when its
 * time is up. Waking notes the start, from which each draw works out the fade, and enters the
 * decal in a list shared by all decals, which limits their number.
 */
#include "engine/render/Decal.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"

namespace qv {
namespace {

constexpr std::size_t kMostDecals = 64;
constexpr float kFadeSeconds = 2;
/// Metres off the surface.
constexpr float kLift = 0.006f;

void makeRoomFor(Decal& decal) {
    static std::vector<Handle<Decal>> decals;
    // Handles that have become null go first, so that the count is of living decals and the front
    // can be dereferenced.
    std::erase_if(decals, [](const Handle<Decal>& kept) { return !kept; });
    decals.emplace_back(decal);
    if (decals.size() <= kMostDecals) return;
    decals.front()->object().destroy();
    decals.erase(decals.begin());
}

}  // namespace

QV_COMPONENT(Decal, QuadRenderer) {
    fields.add("size", &Decal::size).add("seconds", &Decal::seconds);
}

void Decal::onWake() {
    static Random random;
    began_ = Time::now();
    angle_ = random.between(0, 360);
    after(seconds, this, [this] { object().destroy(); });
    makeRoomFor(*this);
}

Bounds Decal::bounds() const {
    // The corners lie about 0.71 of `size` from the centre, so this holds the square at any angle.
    return {object().position() - size, object().position() + size};
}

void Decal::appendQuads(const Viewpoint&, std::vector<QuadVertex>& vertices) const {
    const Quat rotation = object().rotation() * aroundAxis(kForward, angle_);
    const float remaining = seconds - static_cast<float>(Time::now() - began_);
    appendQuad(vertices, object().position() + rotation * kForward * kLift, rotation * kRight * (size / 2),
               rotation * kUp * (size / 2), kWhite.withAlpha(remaining / kFadeSeconds));
}

}  // namespace qv
