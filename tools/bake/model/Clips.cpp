/*
 * Bakes a clip's keyed tracks into poses of the whole skeleton, taken at even steps. Each sample
 * starts from the rest pose. Tracks that merely offset their node are applied first; those that
 * put a node or a limb's end at a given place follow, since they measure from the pose as it then
 * stands. Keys are joined by a curve that does not overshoot them, and limbs are solved as two
 * bones of fixed length with one bend between them.
 */
#include "tools/bake/model/Clips.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace qv::bake {
namespace {

constexpr float kSamplesPerSecond = 30;
constexpr int kFewestSteps = 12;
/// A limb never straightens fully, where its bend would have no direction.
constexpr float kFullReach = 0.998f;

struct Key {
    /// As a share of the clip.
    float time = 0;
    /// The node in whose space it is given, if any.
    int anchor = ModelFile::kNoParent;
    // Added to the rest pose on an ordinary track; on a placed one, a place and a heading in the
    // anchor's space.
    Vec3 move = kZero;
    Vec3 turn = kZero;
};

/// Two bones that bend so that a node on the third comes to a given place.
struct Limb {
    int upper, lower, end;
    /// Where the middle joint points: at rest, and in this clip.
    Vec3 restPole, pole;
    /// How much of the end's twist the lower bone follows.
    float twist;
    /// Whether the upper bone leaves its socket rather than fall short.
    bool slides;
};

// A node's keys, with the limb to bend if that node is the goal of one.
struct Track {
    int node = 0;
    std::vector<Key> keys{};
    float phase = 0;
    std::optional<Limb> limb{};

    /// Its keys are places to be at, not departures from the rest pose.
    bool isPlaced() const { return limb || keys.front().anchor != ModelFile::kNoParent; }
};

/// The slope at a key that joins its neighbours smoothly and never overshoots them.
Vec4 slopeBetween(Vec4 before, Vec4 after) {
    Vec4 slope(0);
    for (int i = 0; i < 4; ++i) {
        // The harmonic mean: rises of 1 and 3 give 1.5. Where the rises differ in sign or one is
        // zero, the slope stays zero, and the curve is level at that peak.
        if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
    }
    return slope;
}

/// A cubic through values at rising times; level at both ends.
Vec4 curveAt(const std::vector<Key>& keys, const std::vector<Vec4>& values, float time) {
    // The first key later than the time, so the span below is above zero. Before the first key and
    // after the last one, the end value holds.
    const size_t next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
    if (next == 0 || next == keys.size()) return next == 0 ? values.front() : values.back();

    const auto rise = [&](size_t to) {
        // No rise beyond the ends, which makes the slope there zero.
        return to == 0 || to == keys.size() ? Vec4(0)
                                            : (values[to] - values[to - 1]) / (keys[to].time - keys[to - 1].time);
    };
    const float span = keys[next].time - keys[next - 1].time;
    const float t = (time - keys[next - 1].time) / span;
    const Vec4 leaving = slopeBetween(rise(next - 1), rise(next)) * span;
    const Vec4 arriving = slopeBetween(rise(next), rise(next + 1)) * span;
    // The slopes' part vanishes at both keys, so the curve meets their values exactly.
    return blend(values[next - 1], values[next], t * t * (3 - 2 * t)) +
           (leaving * (1 - t) - arriving * t) * t * (1 - t);
}

/// The rotation that carries a bone and its hinge from one direction each to another.
Quat aligning(Vec3 restBone, Vec3 restHinge, Vec3 bone, Vec3 hinge) {
    // Undoes the rest orientation first, then applies the wanted one.
    return lookRotation(bone, hinge) * glm::conjugate(lookRotation(restBone, restHinge));
}

class ClipBaker {
public:
    ClipBaker(const Data& source, const ModelFile& model, const Data& limbs, float unit)
        : model_(model), unit_(unit), loops_(source["loop"].valueOr(false)) {
        for (const auto& [node, keys] : source["tracks"].entries())
            tracks_.push_back(readTrack(node, keys, limbs[node]));
        // Placed tracks must see what the offsets did to their anchors and parents. The partition
        // is stable, so tracks keep their order within both groups.
        std::stable_partition(tracks_.begin(), tracks_.end(), [](const Track& track) { return !track.isPlaced(); });
    }

    Pose poseAt(float share) const {
        Pose pose = model_.restPose();
        for (const Track& track : tracks_) {
            // In a loop, a share of 0.9 with a phase of 0.25 is read at 0.15. Without a loop the
            // phase has no effect.
            const float time = loops_ ? glm::fract(share + track.phase) : share;
            if (track.isPlaced()) {
                place(track, time, pose);
            } else {
                offset(track, time, pose[track.node]);
            }
        }
        return pose;
    }

private:
    /// One key that holds throughout, or keys by their share of the clip.
    Track readTrack(const std::string& node, const Data& source, const Data& limb) const {
        Track track{model_.nodeNamed(node, source)};
        if (limb) track.limb = readLimb(track.node, limb);
        if (!source.isMap()) {
            track.keys.push_back(readKey(0, source));
            return track;
        }
        for (const auto& [label, value] : source.entries()) {
            if (label == "phase") {
                track.phase = value.as<float>();
            } else if (label == "pole" && limb) {
                track.limb->pole = value.as<Vec3>();
            } else {
                track.keys.push_back(readKey(Data::scalar(label, value).as<float>(), value));
            }
        }
        if (track.keys.empty()) source.fail("a track needs a key");
        std::ranges::sort(track.keys, {}, &Key::time);
        // Must follow the sorting, as the copies are only appended one cycle after another.
        if (loops_) wrapAround(track.keys);
        return track;
    }

    static void wrapAround(std::vector<Key>& keys) {
        const std::vector<Key> cycle = std::exchange(keys, {});
        // Copies one cycle earlier and one later give the curve neighbours across the seam. Keys
        // at 0 and 0.5 become -1, -0.5, 0, 0.5, 1 and 1.5, so the motion passes from the end to
        // the start without a halt.
        for (const float shift : {-1.f, 0.f, 1.f}) {
            for (const Key& key : cycle) keys.push_back({key.time + shift, key.anchor, key.move, key.turn});
        }
    }

    /// [pitch, yaw, roll] or [x, y, z, pitch, yaw, roll], after the name of a node or not; or that name alone.
    Key readKey(float time, const Data& source) const {
        Key key{time};
        std::vector<Data> items = source.isList() ? source.items() : std::vector{source};
        // A leading letter marks a node's name, since the numbers do not begin with one. It is
        // removed, so that what is left can be counted in threes.
        if (!items.empty() && std::isalpha(static_cast<unsigned char>(items.front().text()[0]))) {
            key.anchor = model_.nodeNamed(items.front().text(), source);
            items.erase(items.begin());
        }
        if (items.size() % 3 != 0 || items.size() > 6)
            source.fail("a key has three angles, or a move and three angles");
        if (items.size() == 6) key.move = Data::list({items.begin(), items.begin() + 3}, source).as<Vec3>() * unit_;
        if (!items.empty()) key.turn = Data::list({items.end() - 3, items.end()}, source).as<Vec3>();
        return key;
    }

    Limb readLimb(int node, const Data& source) const {
        source.allowKeys({"end", "bend", "pole", "twist", "slides"});
        const int end = source["end"] ? model_.nodeNamed(source["end"].text(), source) : node;
        // The two bones are the end's parent and grandparent; the end is the track's own node
        // unless the source names another.
        const int lower = model_.nodes[end].parent;
        if (lower == ModelFile::kNoParent || model_.nodes[lower].parent == ModelFile::kNoParent) {
            source.fail("a limb needs two bones above its end");
        }
        const Vec3 bend = source.at("bend").as<Vec3>();
        return {model_.nodes[lower].parent,
                lower,
                end,
                bend,
                source["pole"].valueOr(bend),
                source["twist"].valueOr(0.f),
                source["slides"].valueOr(false)};
    }

    static void offset(const Track& track, float time, Frame& frame) {
        std::vector<Vec4> moves, turns;
        for (const Key& key : track.keys) {
            moves.emplace_back(key.move, 0);
            turns.emplace_back(key.turn, 0);
        }
        frame.position += Vec3(curveAt(track.keys, moves, time));
        // The turn is multiplied from the left, so it acts about the parent's axes and not the
        // node's already turned ones.
        frame.rotation = fromEuler(curveAt(track.keys, turns, time)) * frame.rotation;
    }

    void place(const Track& track, float time, Pose& pose) const {
        // Worked out anew for each placed track, so a later one sees what earlier ones moved.
        const Pose placed = model_.inModelSpace(pose);
        std::vector<Vec4> positions, rotations;
        for (const Key& key : track.keys) {
            const Frame frame = frameOf(placed, key.anchor) * Frame{key.move, fromEuler(key.turn)};
            const Vec4 rotation{frame.rotation.x, frame.rotation.y, frame.rotation.z, frame.rotation.w};
            positions.emplace_back(frame.position, 0);
            // A quaternion and its negative are the same rotation, but a curve between them would
            // pass near zero. Each one is therefore given the sign that lies closer to the one
            // before it.
            rotations.push_back(!rotations.empty() && glm::dot(rotations.back(), rotation) < 0 ? -rotation : rotation);
        }
        // The curve runs through the four numbers separately, so its result must be brought back
        // to unit length.
        const Vec4 rotation = glm::normalize(curveAt(track.keys, rotations, time));
        const Frame goal{curveAt(track.keys, positions, time), Quat(rotation.w, rotation.x, rotation.y, rotation.z)};
        if (track.limb) {
            // The goal is meant for the track's node. If the limb ends at another node, that end
            // is sent to where it has to be for the present offset between the two to carry the
            // node to the goal.
            reach(*track.limb, goal * placed[track.node].inverse() * placed[track.limb->end], placed, pose);
        } else {
            pose[track.node] = frameOf(placed, model_.nodes[track.node].parent).inverse() * goal;
        }
    }

    static Frame frameOf(const Pose& placed, int node) { return node == ModelFile::kNoParent ? Frame{} : placed[node]; }

    void reach(const Limb& limb, const Frame& goal, const Pose& placed, Pose& pose) const {
        // Bone lengths come from the current pose, so moves by earlier tracks count.
        const Vec3 upperBone = pose[limb.lower].position, lowerBone = pose[limb.end].position;
        const float upperLength = glm::length(upperBone), lowerLength = glm::length(lowerBone);
        Vec3 socket = placed[limb.upper].position;
        const Vec3 heading = normalized(goal.position - socket);
        // Keeps the triangle of the two bones and the span from collapsing. Bones of 0.5 and 0.3
        // can span from about 0.2004 to 0.7984; a goal further off is approached but not met,
        // unless the limb slides.
        const float span =
            std::clamp(glm::distance(goal.position, socket), std::abs(upperLength - lowerLength) / kFullReach,
                       (upperLength + lowerLength) * kFullReach);
        // Pulls the socket along the heading until the clamped span ends exactly at the goal.
        if (limb.slides) socket = goal.position - heading * span;

        // The law of cosines gives how far along the heading the joint lies. With two bones of 5
        // and a span of 6 this is 3, and the joint stands off by the root of 25 - 9, which is 4,
        // on the pole's side.
        const float along = (span * span + upperLength * upperLength - lowerLength * lowerLength) / (2 * span);
        const Vec3 hinge = normalized(glm::cross(heading, limb.pole));
        const Vec3 joint =
            heading * along + glm::cross(hinge, heading) * std::sqrt(upperLength * upperLength - along * along);
        const Vec3 restHinge = glm::cross(upperBone + lowerBone, limb.restPole);
        const Vec3 onward = heading * span - joint;

        const Quat upper = aligning(upperBone, restHinge, joint, hinge);
        // The goal's rotation, turned just enough for the lower bone to point from the joint to
        // the end.
        const Quat twisted = rotationBetween(goal.rotation * lowerBone, onward) * goal.rotation;
        const Quat lower = blend(aligning(lowerBone, restHinge, onward, hinge), twisted, limb.twist);
        // Upper and lower are rotations in model space, while the pose holds frames in the
        // parent's space, so each parent's rotation is taken off. The lower bone and the end keep
        // their positions, and with them the bones' lengths.
        pose[limb.upper] = frameOf(placed, model_.nodes[limb.upper].parent).inverse() * Frame{socket, upper};
        pose[limb.lower].rotation = glm::conjugate(upper) * lower;
        pose[limb.end].rotation = glm::conjugate(lower) * goal.rotation;
    }

    const ModelFile& model_;
    float unit_;
    bool loops_;
    std::vector<Track> tracks_;
};

/// From [share of the clip, name, value].
Data eventsOf(const Data& source, float length) {
    std::vector<Data> events;
    for (const Data& event : source.items()) {
        const std::vector<Data>& items = event.items();
        if (items.size() < 2) event.fail("an event is [share of the clip, name, value]");
        // Events are written in seconds: a share of 0.5 in a clip of 1.2 seconds becomes 0.600.
        // The value is 0 when left out.
        events.push_back(Data::map({{"time", Data::scalar(fmt::format("{:.3f}", items[0].as<float>() * length))},
                                    {"name", items[1]},
                                    {"value", items.size() > 2 ? items[2] : Data::scalar("0")}}));
    }
    return Data::list(std::move(events));
}

}  // namespace

ModelFile::Clip bakeClip(const std::string& name, const Data& source, const ModelFile& model, const Data& limbs,
                         float unit) {
    source.allowKeys({"length", "loop", "events", "tracks"});
    ModelFile::Clip clip{name, source.at("length").as<float>()};
    if (clip.length <= 0) source.fail("a clip needs a length");
    clip.extras = Data::map({{"loop", Data::scalar(source["loop"].valueOr(false) ? "true" : "false")}});
    if (source["events"])
        clip.extras = clip.extras.merged(Data::map({{"events", eventsOf(source["events"], clip.length)}}));

    const ClipBaker baker(source, model, limbs, unit);
    // A clip of one second gets 30 steps; one of 0.2 seconds would get 6 and is raised to 12, so
    // that quick motion keeps its shape.
    const int steps = std::max(kFewestSteps, static_cast<int>(std::ceil(clip.length * kSamplesPerSecond)));
    // Both ends are sampled, so there is one pose more than steps. In a loop the last share wraps
    // to the first, and the two poses agree.
    for (int i = 0; i <= steps; ++i)
        clip.samples.push_back(baker.poseAt(static_cast<float>(i) / static_cast<float>(steps)));
    return clip;
}

}  // namespace qv::bake
