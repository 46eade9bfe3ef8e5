/*
 * Wraps a Detour crowd for one walk mesh and steps it together with the running members. Members
 * register in a process-wide list and get a slot when a crowd first admits them. `update` lets
 * each admitted member write its record, moves the whole crowd, then lets each read the result.
 */
#include "engine/navigation/Crowd.h"

namespace qv {
namespace {

// Past this many, `addAgent` gives -1 and `admit` returns null; `update` asks again at each step,
// so a member gets in once a slot is free.
constexpr int kMostMembers = 192;
constexpr float kWidestRadius = 1;
/// In a member's radii: how far it looks for neighbours, and for short cuts.
constexpr float kNeighbourRange = 6;
constexpr float kShortCutRange = 30;
constexpr float kSeparationWeight = 0.6f;

}  // namespace

Crowd::Crowd(WalkMesh& mesh, LayerMask groundLayers) : mesh_(mesh), groundLayers_(groundLayers) {
    native_.init(kMostMembers, kWidestRadius, &mesh.native());
    // New agents have avoidance type 0, so they all use this one set.
    dtObstacleAvoidanceParams avoidance = *native_.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.horizTime = 1;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    native_.setObstacleAvoidanceParams(0, &avoidance);
}

Crowd::~Crowd() {
    // A slot number means something in this crowd alone; -1 makes the next crowd admit the member
    // anew.
    for (CrowdMember* member : members()) member->slot_ = -1;
}

std::vector<CrowdMember*>& Crowd::members() {
    // Not destroyed at exit, so members that go late can still leave the list.
    static auto& running = *new std::vector<CrowdMember*>;
    return running;
}

dtCrowdAgent* Crowd::admit(CrowdMember& member) {
    if (member.slot_ < 0) {
        dtCrowdAgentParams params{};
        params.radius = member.radius;
        params.height = member.height;
        // A radius of 0.4 looks 2.4 around for neighbours.
        params.collisionQueryRange = member.radius * kNeighbourRange;
        params.pathOptimizationRange = member.radius * kShortCutRange;
        params.separationWeight = kSeparationWeight;
        const Vec3 position = member.object().position();
        member.slot_ = native_.addAgent(&position.x, &params);
    }
    return native_.getEditableAgent(member.slot_);
}

void Crowd::release(CrowdMember& member) {
    native_.removeAgent(std::exchange(member.slot_, -1));
}

void Crowd::update(float seconds) {
    for (CrowdMember* member : members()) {
        if (dtCrowdAgent* record = admit(*member)) member->beforeCrowdStep(*this, *record);
    }
    native_.update(seconds, nullptr);
    for (CrowdMember* member : members()) {
        if (dtCrowdAgent* record = native_.getEditableAgent(member->slot_)) member->afterCrowdStep(*this, *record);
    }
}

}  // namespace qv
