#include "kit/bots/Squads.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "kit/bots/Combatant.h"
#include "kit/spawning/qx_SpawnPoint.h"

namespace qv::Vireon {

QV_COMPONENT(Squads, Component) {
    fields.add("spawnTags", &Squads::spawnTags);
}

namespace {

constexpr int kMostDraws = 24;
constexpr float kElbowRoom = 1.5f;

}  // namespace

void Squads::onStart() {
    // The player is placed as the scene starts, too.
    after(0, this, [this] { deploy(); });
}

void Squads::deploy() {
    std::vector<Vec3> taken;
    for (const Combatant* present : Combatant::all()) taken.push_back(present->object().position());
    const auto isTaken = [&](Vec3 place) {
        return std::ranges::any_of(taken, [&](Vec3 other) { return glm::distance(place, other) < kElbowRoom; });
    };

    for (Combatant* bot : object().getAllInChildren<Combatant>(Inactive::Include)) {
        const std::string& tag = spawnTags.at(bot->myTeamID - 1);
        auto place = qx_SpawnPoint::randomPlacement(tag);
        for (int draw = 0; place && isTaken(place->position) && draw < kMostDraws; ++draw) {
            place = qx_SpawnPoint::randomPlacement(tag);
        }
        if (!place) continue;
        bot->object().setPose(place->position, place->rotation);
        taken.push_back(place->position);
    }
}

}  // namespace qv::Vireon
