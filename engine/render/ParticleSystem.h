#pragma once

#include "engine/core/Random.h"
#include "engine/render/Curve.h"
#include "engine/render/QuadRenderer.h"

namespace qv {

class SurfaceRenderer;

/// Emits particles along its object's forward axis; sizes and speeds grow with the object's scale. A particle's flight
/// is a formula of its age, so a frame that is not drawn pays only for births. It has random numbers of its own.
class ParticleSystem : public QuadRenderer {
public:
    /// A value drawn evenly between two. Content gives a pair or one number.
    struct Range {
        float min = 0;
        float max = 0;
    };

    /// Towards the camera; lengthened along the flight; or lying across the forward axis.
    enum class Facing { Camera, Flight, Forward };

    /// Begins the burst and the emission anew. Particles that are alive stay.
    void play();
    /// Emits no more; those that are alive live out their time.
    void stop() { emitting_ = false; }
    bool emitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// The same for every system on an object and beneath it.
    static void playAll(SceneObject& object);
    static void stopAll(SceneObject& object);
    /// Starts the systems' random numbers anew, so that the effects of a new engine play as those of the last one did.
    static void restartRandom();

    Bounds bounds() const override;
    void appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const override;

    void onWake() override;
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

    bool playOnEnable = true;
    /// Seconds for which it emits at `rate`; 0 is until it is stopped.
    float duration = 0;
    /// Particles at once when it begins, and each second from then on.
    int burst = 0;
    float rate = 0;
    int maxParticles = 200;
    /// Begins as if it had been emitting for a lifetime.
    bool prewarm = false;

    /// They are born within this ball and box around the object, or else on `surface`.
    float radius = 0;
    Vec3 box = kZero;
    Handle<SurfaceRenderer> surface;
    /// Degrees that a flight may stray from forward; 180 is every way.
    float spread = 0;

    Range lifetime{1, 1};
    Range startSize{1, 1};
    Range startSpeed;
    /// Degrees, and degrees a second.
    Range startAngle{0, 360};
    Range spin;
    /// In the world.
    Vec3 acceleration = kZero;
    /// How fast speed is lost, per second.
    float drag = 0;
    /// Whether living particles move with the object.
    bool local = false;

    Curve<float> sizeOverLife{1};
    Curve<Color> colorOverLife{kWhite};
    Facing facing = Facing::Camera;
    /// For `Flight`: a particle is as long as it flies in this many seconds, and at least its size.
    float stretch = 0.02f;

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        double birth;
        float lifetime;
        float size;
        float angle;
        float spin;

        double death() const { return birth + lifetime; }
    };
    struct Flight {
        Vec3 position;
        Vec3 velocity;
    };

    void buryTheDead();
    void emit(int count, float overSeconds);
    Vec3 birthplace();
    Vec3 heading();
    float draw(Range range) { return random_.between(range.min, range.max); }
    Flight flightAt(const Particle& particle, float age) const;

    /// Oldest first. Places are relative to the object's pose when `local`, else in the world.
    std::vector<Particle> particles_;
    double nextDeath_ = kInfinity;
    Random random_;
    double began_ = 0;
    float owed_ = 0;
    bool emitting_ = false;
    bool burstDue_ = false;
};

void readField(const Data& data, ParticleSystem::Range& range, SceneObject& self);

}  // namespace qv
