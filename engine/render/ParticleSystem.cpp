/*
 * Emits particles and draws each as a quad. A particle stores only how it was born; `flightAt`
 * works out its place and velocity from its age, so nothing is moved from frame to frame. `play`
 * only marks a start, and the late update then removes the dead and emits the new. `bounds` and
 * `appendQuads` read the same list and must agree on how far a particle reaches.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/SurfaceRenderer.h"

namespace qv {
namespace {

/// A particle fades as the camera comes within this many of its sizes, rather than fill the screen and be cut off.
constexpr float kNearFade = 0.45f;
/// A particle stands for a ball, and so is drawn this share of its radius nearer: the ground then cuts off less of it.
constexpr float kBulge = 0.6f;

/// Gives each system a sequence of its own.
Random seeds;

}  // namespace

static EnumNames<ParticleSystem::Facing> fieldNames(ParticleSystem::Facing) {
    using enum ParticleSystem::Facing;
    return {{"Camera", Camera}, {"Flight", Flight}, {"Forward", Forward}};
}

void readField(const Data& data, ParticleSystem::Range& range, SceneObject&) {
    // A single number fills both ends, so 3 is read as the range from 3 to 3.
    const Vec2 ends = data.isList() ? data.as<Vec2>() : Vec2(data.as<float>());
    range = {ends.x, ends.y};
}

QV_COMPONENT(ParticleSystem, QuadRenderer) {
    fields.add("playOnEnable", &ParticleSystem::playOnEnable)
        .add("duration", &ParticleSystem::duration)
        .add("burst", &ParticleSystem::burst)
        .add("rate", &ParticleSystem::rate)
        .add("maxParticles", &ParticleSystem::maxParticles)
        .add("prewarm", &ParticleSystem::prewarm)
        .add("radius", &ParticleSystem::radius)
        .add("box", &ParticleSystem::box)
        .add("spread", &ParticleSystem::spread)
        .add("lifetime", &ParticleSystem::lifetime)
        .add("startSize", &ParticleSystem::startSize)
        .add("startSpeed", &ParticleSystem::startSpeed)
        .add("startAngle", &ParticleSystem::startAngle)
        .add("spin", &ParticleSystem::spin)
        .add("acceleration", &ParticleSystem::acceleration)
        .add("drag", &ParticleSystem::drag)
        .add("local", &ParticleSystem::local)
        .add("sizeOverLife", &ParticleSystem::sizeOverLife)
        .add("colorOverLife", &ParticleSystem::colorOverLife)
        .add("facing", &ParticleSystem::facing)
        .add("stretch", &ParticleSystem::stretch);
}

void ParticleSystem::restartRandom() {
    // Reaches only systems that wake from now on; the others keep the sequence they drew in
    // `onWake`.
    seeds = Random();
}

void ParticleSystem::onWake() {
    random_ = Random(seeds.bits());
}

void ParticleSystem::onEnable() {
    QuadRenderer::onEnable();
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    QuadRenderer::onDisable();
    // `nextDeath_` may now belong to a particle that is gone. That costs one needless sweep, which
    // sets it right.
    particles_.clear();
    emitting_ = false;
}

// Living particles stay. Playing again restarts the duration and brings another burst, but two
// calls before the same late update give only one.
void ParticleSystem::play() {
    began_ = Time::now();
    emitting_ = true;
    burstDue_ = true;
}

void ParticleSystem::playAll(SceneObject& object) {
    for (auto* system : object.getAllInChildren<ParticleSystem>()) system->play();
}

void ParticleSystem::stopAll(SceneObject& object) {
    for (auto* system : object.getAllInChildren<ParticleSystem>()) system->stop();
}

// Births wait for the late step, by which time whoever made the effect has placed it and filled it in.
void ParticleSystem::onLateUpdate() {
    const double now = Time::now();
    // Done before the check for emission, so that a stopped system still loses its particles, and
    // before any births, so that the dead free their places under `maxParticles`.
    if (now >= nextDeath_) buryTheDead();
    if (!emitting_) return;
    if (std::exchange(burstDue_, false)) {
        emit(burst, 0);
        // Fills in what would have been emitted already: at a rate of 10 and a shortest lifetime
        // of 2, 20 particles born over the past 2 seconds. None is yet older than that lifetime.
        if (prewarm) emit(static_cast<int>(rate * lifetime.min), lifetime.min);
    }
    // Comes after the burst, so that even a very short effect gives its burst. A duration of 0 has
    // no end.
    if (duration > 0 && now - began_ >= duration) return stop();
    // Carries the fraction over, so that the rate holds at any frame rate. At 30 a second and
    // frames of 0.05 seconds, 1.5 are owed: one is emitted, and the half left over makes it two in
    // the next frame.
    owed_ += rate * Time::delta();
    const float whole = std::floor(owed_);
    owed_ -= whole;
    emit(static_cast<int>(whole), Time::delta());
}

void ParticleSystem::buryTheDead() {
    std::erase_if(particles_, [](const Particle& particle) { return particle.death() <= Time::now(); });
    // Found afresh from the survivors. With none left it stays infinite, and no sweep runs until
    // something is emitted.
    nextDeath_ = kInfinity;
    for (const Particle& particle : particles_) nextDeath_ = std::min(nextDeath_, particle.death());
}

void ParticleSystem::emit(int count, float overSeconds) {
    // Births beyond the limit are dropped, not owed to a later frame.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    const float scale = std::abs(object().worldScale().x);
    // A local particle is stored relative to the object's position and rotation, but with the
    // scale already applied. `flightAt` must undo exactly this.
    const Quat toStored = local ? glm::conjugate(object().rotation()) : kNoRotation;
    for (int left = count - 1; left >= 0; --left) {
        const Particle particle{
            .origin = toStored * (birthplace() - (local ? object().position() : kZero)),
            .velocity = toStored * object().rotation() * heading() * (draw(startSpeed) * scale),
            .birth = Time::now() - overSeconds * static_cast<float>(left) / static_cast<float>(count),
            .lifetime = draw(lifetime),
            .size = draw(startSize) * scale,
            .angle = glm::radians(draw(startAngle)),
            .spin = glm::radians(draw(spin)),
        };
        nextDeath_ = std::min(nextDeath_, particle.death());
        particles_.push_back(particle);
    }
}

Vec3 ParticleSystem::birthplace() {
    if (!surface || !surface->mesh || surface->mesh->indices.empty()) {
        const Vec3 inBox{random_.unit(), random_.unit(), random_.unit()};
        return object().toWorldPoint(random_.inSphere() * radius + (inBox - 0.5f) * box);
    }
    const std::vector<std::uint32_t>& indices = surface->mesh->indices;
    // Each triangle is three indices, so twelve of them allow the numbers 0 to 3. The pick is not
    // weighted by area.
    const std::uint32_t* corners = &indices[3 * random_.integer(0, static_cast<int>(indices.size()) / 3 - 1)];
    const Vec3 onEdge = blend(surface->vertexPosition(corners[0]), surface->vertexPosition(corners[1]), random_.unit());
    // A triangle widens away from its corner, so an even draw would crowd points there. The root
    // evens them out: 0.5 becomes 0.71, beyond which half the area lies.
    return blend(surface->vertexPosition(corners[2]), onEdge, std::sqrt(random_.unit()));
}

Vec3 ParticleSystem::heading() {
    // Drawing the cosine evenly, rather than the angle, covers the cone's cap evenly. A spread of
    // 0 gives straight ahead, and 180 the whole sphere.
    const float ahead = random_.between(std::cos(glm::radians(spread)), 1);
    const float around = random_.between(0, 2 * kPi);
    return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(1 - ahead * ahead), ahead};
}

ParticleSystem::Flight ParticleSystem::flightAt(const Particle& particle, float age) const {
    Flight flight{particle.origin, particle.velocity};
    // Uses the object's present pose, so local particles move along with it. Acceleration is added
    // afterwards and so stays in world axes.
    if (local)
        flight = {object().position() + object().rotation() * flight.position, object().rotation() * flight.velocity};
    // Plain constant acceleration, kept apart because the formula below divides by `drag`.
    if (drag <= 0) {
        return {flight.position + (flight.velocity + acceleration * (age / 2)) * age,
                flight.velocity + acceleration * age};
    }
    // The velocity at which drag balances acceleration: -10 with a drag of 2 settles at -5. The
    // excess over it decays exponentially, and the position is the integral of that velocity.
    const Vec3 settled = acceleration / drag;
    const Vec3 excess = flight.velocity - settled;
    const float kept = std::exp(-drag * age);
    return {flight.position + settled * age + excess * ((1 - kept) / drag), settled + excess * kept};
}

Bounds ParticleSystem::bounds() const {
    Bounds bounds;
    // Blended sizes lie between their keys, so the largest key bounds them all.
    const float growth = std::ranges::max(sizeOverLife.keys);
    for (const Particle& particle : particles_) {
        const Flight flight = flightAt(particle, static_cast<float>(Time::now() - particle.birth));
        // Takes the full size, not half, which holds a quad's corners at any angle. A streak
        // reaches ahead by its speed times `stretch`, or by its size if that is more, and the sum
        // covers both.
        const float reach =
            particle.size * growth + (facing == Facing::Flight ? glm::length(flight.velocity) * stretch : 0);
        bounds.include(Bounds{flight.position - reach, flight.position + reach});
    }
    return bounds;
}

void ParticleSystem::appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const {
    const Vec3 right = facing == Facing::Forward ? object().right() : viewpoint.right;
    const Vec3 up = facing == Facing::Forward ? object().up() : viewpoint.up;
    for (const Particle& particle : particles_) {
        const auto age = static_cast<float>(Time::now() - particle.birth);
        const Flight flight = flightAt(particle, age);
        const float half = particle.size * sizeOverLife.at(age / particle.lifetime) / 2;
        const Vec3 fromEye = flight.position - viewpoint.position;
        Color color = colorOverLife.at(age / particle.lifetime);
        // For a size of 1, a particle is gone at a distance of 0.225 and at full strength from
        // 0.675.
        color.a *= clamp01(glm::length(fromEye) / (2 * half * kNearFade) - 0.5f);
        // Negated so that an alpha that is not a number is skipped too.
        if (!(color.a > 0.01f)) continue;

        if (facing == Facing::Flight) {
            // It reaches ahead of its place, so that a streak never begins behind the muzzle that it left.
            const Vec3 along = normalized(flight.velocity) * std::max(glm::length(flight.velocity) * stretch / 2, half);
            // The side is perpendicular to both the flight and the line of sight, which turns the
            // streak's flat face to the eye.
            appendQuad(vertices, flight.position + along, normalized(glm::cross(along, fromEye)) * half, along, color);
        } else {
            const float angle = particle.angle + particle.spin * age;
            // The quad is moved towards the eye and shrunk by the same factor, so it looks equally
            // large. With a half size of 1 at a distance of 6, the factor is 0.9; it stops at 0.5,
            // so that a close particle cannot reach the eye.
            const float nearer =
                facing == Facing::Camera ? std::max(1 - half * kBulge / glm::length(fromEye), 0.5f) : 1;
            const Vec2 turn = Vec2(std::cos(angle), std::sin(angle)) * (half * nearer);
            appendQuad(vertices, viewpoint.position + fromEye * nearer, right * turn.x + up * turn.y,
                       up * turn.x - right * turn.y, color);
        }
    }
}

}  // namespace qv
