#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace qv {

QV_COMPONENT(CharacterController, CapsuleCollider) {
    fields.add("stepHeight", &CharacterController::stepHeight)
        .add("slopeLimit", &CharacterController::slopeLimit)
        .add("skinWidth", &CharacterController::skinWidth);
}

namespace {

constexpr float kNegligible = 1e-4f;
/// Overlaps with the skin that are shallower than this are left alone, or a resting character would tremble.
constexpr float kSlack = 0.004f;
constexpr int kMostSlides = 4;
constexpr int kMostPushes = 4;
/// How far another character may shove this one in a move.
constexpr float kLongestShove = 0.08f;
/// How far behind an edge its upper face is looked for.
constexpr float kEdgeProbe = 0.03f;
/// The least of a stride that is tried on top of a step, so that a creeping character gets up too.
constexpr float kShortestStride = 0.03f;
/// A surface that faces down more than this is a ceiling.
constexpr float kCeilingNormalY = -0.5f;

Vec3 alongSurface(Vec3 motion, Vec3 normal) {
    return motion - normal * glm::dot(motion, normal);
}

}  // namespace

/// One move in progress. It is a value, so a way round an obstacle can be tried on a copy.
class CharacterController::Walk {
public:
    Walk(CharacterController& character, float reach) : feet(character.object().position()), character_(&character) {
        const Vec3 extent = Vec3(character.radius, character.height / 2, character.radius) + reach;
        const QueryFilter filter(world().layersMetBy(character.object().layer()));
        nearby_ = world().within({middle() - extent, middle() + extent}, filter.without(&character.object()));
        std::erase_if(nearby_, [&](auto* proxy) { return proxy->group() || character.ignores(proxy->collider()); });
    }

    /// Leaves whatever has come to overlap it. A moving thing can only shove it as far as the walls allow.
    void pushOut() {
        btCapsuleShape skin = capsule(character_->skinWidth);
        bool pushed = true;
        for (int round = 0; pushed && round < kMostPushes; ++round) {
            pushed = false;
            for (ColliderProxy* proxy : nearby_) {
                const bool fixed = proxy->collider().isStatic;
                if (proxy->simulatedBody() || (!fixed && round > 0)) continue;
                const auto contact = world().deepestContact(skin, toBullet(middle(), kNoRotation), *proxy);
                if (!contact || contact->depth < kSlack) continue;
                if (fixed) {
                    feet += contact->normal * contact->depth;
                } else {
                    advance(contact->normal * std::min(contact->depth, kLongestShove), &proxy->collider());
                }
                pushed = true;
            }
        }
    }

    /// Goes as far as it can in a straight line, and says what stopped it.
    std::optional<RayHit> advance(Vec3& motion, const Collider* passing = nullptr) {
        const float length = glm::length(motion);
        if (length < kNegligible) return std::nullopt;
        const Ray ray{middle(), motion / length};
        const btCapsuleShape shape = capsule(0);
        const float reach = length + character_->skinWidth;

        std::optional<RayHit> nearest;
        for (const ColliderProxy* proxy : nearby_) {
            if (&proxy->collider() == passing) continue;
            if (auto hit = proxy->sweep(shape, ray, nearest ? nearest->distance : reach)) nearest = hit;
        }
        float travelled = length;
        if (nearest) {
            const float clearance = character_->skinWidth / -glm::dot(nearest->normal, ray.direction);
            travelled = std::clamp(nearest->distance - clearance, 0.f, length);
        }
        feet += ray.direction * travelled;
        motion = ray.direction * (length - travelled);
        return nearest;
    }

    std::optional<RayHit> advance(Vec3&& motion, const Collider* passing = nullptr) { return advance(motion, passing); }

    void rise(float distance) {
        slide(kUp * distance, [](const RayHit& hit) { return hit.normal; });
    }

    /// Moves sideways. What is too steep to walk on is an upright wall.
    void stride(Vec3 motion) {
        slide(motion, [this](const RayHit& hit) {
            const Vec3 upright = normalized(flattened(hit.normal));
            return isGentle(hit.normal) || upright == kZero ? hit.normal : upright;
        });
    }

    /// Takes the stride over the top of what is in the way, if that gets further and ends on a footing.
    void strideWithSteps(Vec3 motion) {
        Walk over = *this;
        const Vec3 start = feet;
        stride(motion);
        if (!result.hitWall) return;

        const Vec3 heading = normalized(motion);
        over.advance(kUp * character_->stepHeight);
        const float lifted = over.feet.y - start.y;
        over.stride(heading * std::max(glm::length(motion), kShortestStride));
        const auto landing = over.advance(-kUp * (lifted + character_->skinWidth));
        if (!landing || !over.footingAt(*landing)) return;
        const bool lowEnough = landing->point.y - start.y <= character_->stepHeight;
        if (lowEnough && glm::dot(over.feet - feet, heading) > kSlack) *this = std::move(over);
    }

    /// Drops until it finds a footing, slipping down what is steep. Wedged between steep faces, it stands on them.
    std::optional<RayHit> fall(float distance) {
        Vec3 motion = -kUp * distance;
        const Vec3 start = feet;
        std::optional<RayHit> hit;
        for (int slides = 0; slides < kMostSlides && (hit = advance(motion)); ++slides) {
            if (auto footing = footingAt(*hit)) return footing;
            note(*hit);
            motion = alongSurface(motion, hit->normal);
            motion.y = std::min(motion.y, 0.f);
        }
        const bool wedged = hit && start.y - feet.y < kSlack;
        return wedged ? hit : std::nullopt;
    }

    /// Sets it down on a footing that lies no further below than this; otherwise it stays where it is.
    std::optional<RayHit> settle(float distance) {
        const Vec3 start = feet;
        const auto hit = advance(-kUp * distance);
        const auto footing = hit ? footingAt(*hit) : std::nullopt;
        if (!footing) feet = start;
        return footing;
    }

    Vec3 feet;
    MoveResult result;

private:
    static PhysicsWorld& world() { return PhysicsWorld::instance(); }

    Vec3 middle() const { return feet + character_->center + kUp * character_->skinWidth; }

    btCapsuleShape capsule(float swelling) const {
        return {character_->radius + swelling, std::max(0.f, character_->height - 2 * character_->radius)};
    }

    bool isGentle(Vec3 normal) const { return normal.y >= std::cos(glm::radians(character_->slopeLimit)); }

    /// The round foot meets an edge at a slant, so what counts there is the face behind the edge.
    std::optional<RayHit> footingAt(const RayHit& hit) const {
        if (isGentle(hit.normal)) return hit;
        if (hit.normal.y <= 0 || hit.point.y - feet.y > character_->stepHeight) return std::nullopt;
        const Vec3 behind = hit.point - normalized(flattened(hit.normal)) * kEdgeProbe;
        const QueryFilter layer(LayerMask::of(hit.object().layer()));
        const auto face = physics::castRay({behind + kUp * (2 * kEdgeProbe), -kUp}, 4 * kEdgeProbe, layer);
        return face && isGentle(face->normal) ? face : std::nullopt;
    }

    template <class NormalOf>
    void slide(Vec3 motion, NormalOf&& normalOf) {
        const Vec3 wish = motion;
        Vec3 previous = kZero;
        for (int slides = 0; slides < kMostSlides; ++slides) {
            const auto hit = advance(motion);
            if (!hit) return;
            note(*hit);
            const Vec3 normal = normalOf(*hit);
            motion = alongSurface(motion, normal);
            if (glm::dot(motion, previous) < -kNegligible) {
                const Vec3 crease = normalized(glm::cross(previous, normal));
                motion = crease * glm::dot(motion, crease);
            }
            if (glm::dot(motion, wish) <= 0) return;
            previous = normal;
        }
    }

    void note(const RayHit& hit) {
        result.hits.push_back(hit);
        if (hit.normal.y < kCeilingNormalY) {
            result.hitCeiling = true;
        } else if (!isGentle(hit.normal)) {
            result.hitWall = true;
        }
    }

    const CharacterController* character_;
    std::vector<ColliderProxy*> nearby_;
};

CharacterController::CharacterController() {
    radius = 0.4f;
    height = 1.8f;
}

MoveResult CharacterController::move(Vec3 motion) {
    if (!running() || !isFinite(motion)) return {};
    if (glm::distance(object().position(), lastPosition_) > stepHeight) ground_ = nullptr;
    const bool wasGrounded = grounded();
    const float ride = wasGrounded ? glm::distance(ground_->object().toWorldPoint(anchor_), lastPosition_) : 0;

    Walk walk(*this, glm::length(motion) + ride + stepHeight + radius);
    rideGround(walk);
    walk.pushOut();
    if (motion.y > 0) walk.rise(motion.y);
    if (wasGrounded && motion.y <= 0) {
        walk.strideWithSteps(flattened(motion));
    } else {
        walk.stride(flattened(motion));
    }

    std::optional<RayHit> footing;
    if (motion.y <= 0 && wasGrounded) footing = walk.settle(stepHeight);
    if (motion.y <= 0 && !footing) footing = walk.fall(std::max(-motion.y, kSlack));

    object().setPosition(walk.feet);
    rememberGround(footing);
    walk.result.grounded = grounded();
    return std::move(walk.result);
}

void CharacterController::rideGround(Walk& walk) {
    if (!ground_ || ground_->isStatic || !ground_->running()) return;
    const RigidBody* body = ground_->body();
    if (body && !body->kinematic()) return;
    const Vec3 start = walk.feet;
    walk.advance(ground_->object().toWorldPoint(anchor_) - lastPosition_, ground_.get());
    walk.result.carried = walk.feet - start;
    walk.result.carriedYaw = angleDelta(groundYaw_, yawOf(ground_->object().forward()));
}

void CharacterController::rememberGround(const std::optional<RayHit>& footing) {
    lastPosition_ = object().position();
    ground_ = footing ? footing->collider : nullptr;
    if (!footing) return;
    anchor_ = footing->object().toLocalPoint(lastPosition_);
    groundYaw_ = yawOf(footing->object().forward());
}

void CharacterController::setHeight(float newHeight) {
    height = newHeight;
    center = kUp * (height / 2);
    reshape();
}

bool CharacterController::hasRoomFor(float newHeight) {
    const float growth = newHeight - height;
    return growth <= 0 || !Walk(*this, growth + skinWidth).advance(kUp * growth);
}

}  // namespace qv
