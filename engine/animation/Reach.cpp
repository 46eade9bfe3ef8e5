#include "engine/animation/Reach.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace qv {
namespace {

/// An arm never straightens fully, where its bend would have no direction.
constexpr float kFullReach = 0.998f;

float angleBetweenSides(float side, float other, float opposite) {
    return std::acos(std::clamp((side * side + other * other - opposite * opposite) / (2 * side * other), -1.f, 1.f));
}

/// How far `from` can go towards `to` and stay within `radius` of `centre`, where it starts.
Vec3 withinReach(Vec3 from, Vec3 to, Vec3 centre, float radius) {
    const Vec3 way = to - from, start = from - centre;
    if (glm::distance(to, centre) <= radius) return to;
    if (glm::dot(start, start) >= radius * radius) return from;
    const float along = glm::dot(start, way), length = glm::dot(way, way);
    const float share =
        (-along + std::sqrt(along * along - length * (glm::dot(start, start) - radius * radius))) / length;
    return from + way * share;
}

/// Moves `end` on the two bones above its parent straight towards `goal`, as far as they reach: an arm stretched aside
/// towards a hold beyond its reach would only leave the gun. The joint between them bends in the plane in which it
/// already bends.
void bendTowards(SceneObject& end, Vec3 goal) {
    SceneObject& lower = *end.parent()->parent();
    SceneObject& upper = *lower.parent();
    const Vec3 socket = upper.position(), joint = lower.position(), tip = end.position();
    const float upperLength = glm::distance(socket, joint), lowerLength = glm::distance(joint, tip);
    const float longest = (upperLength + lowerLength) * kFullReach;
    goal = withinReach(tip, goal, socket, longest);
    const float span =
        std::clamp(glm::distance(socket, goal), std::abs(upperLength - lowerLength) / kFullReach, longest);

    Quat bend = kNoRotation;
    const Vec3 hinge = glm::cross(socket - joint, tip - joint);
    if (glm::dot(hinge, hinge) > 0) {
        const float opening = angleBetweenSides(upperLength, lowerLength, span) -
                              angleBetweenSides(upperLength, lowerLength, glm::distance(socket, tip));
        bend = glm::angleAxis(opening, glm::normalize(hinge));
    }
    const Quat swing = rotationBetween(joint + bend * (tip - joint) - socket, goal - socket);
    const Quat lowerRotation = lower.rotation();
    upper.setRotation(swing * upper.rotation());
    lower.setRotation(swing * bend * lowerRotation);
}

}  // namespace

Reach::Reach(SceneObject& root, const Armature& armature, const StateGraph::Reach& reach)
    : reach_(&reach), palm_(root.findDescendant(reach.palm)), mount_(root.findDescendant(reach.mount)) {
    const SceneObject* lower = palm_ && palm_->parent() ? palm_->parent()->parent() : nullptr;
    const bool isPosed = lower && lower->parent() && armature.boneNamed(lower->name()) >= 0 &&
                         armature.boneNamed(lower->parent()->name()) >= 0;
    if (!isPosed) palm_ = nullptr;
}

SceneObject* Reach::findHold() {
    if (!hold_ || !hold_->active()) hold_ = mount_->findDescendant(reach_->hold, Inactive::Skip);
    return hold_.get();
}

void Reach::apply() {
    if (!palm_ || !mount_) return;
    SceneObject* hold = findHold();
    if (!hold) return;

    const Vec3 place = mount_->toWorldPoint(reach_->place);
    const Vec3 palm = palm_->position();
    const Vec3 held = hold->position();
    if (glm::distance(held, place) > reach_->most) return;
    const float share = 1 - glm::smoothstep(reach_->letGo.x, reach_->letGo.y, glm::distance(palm, place));
    const float toHold = glm::distance(palm, held);
    if (share <= 0 || toHold <= reach_->gap) return;

    const Vec3 touching = held + (palm - held) * (reach_->gap / toHold);
    bendTowards(*palm_, palm + (touching - palm) * share);
}

}  // namespace qv
