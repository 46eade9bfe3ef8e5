#include "engine/core/Time.h"
#include "game/battle/BattleMgr.h"
#include "game/creatures/bots/TargetScript.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using TargetScriptTest = EngineTest;

TEST_F(TargetScriptTest, TheLocalPlayersShotsAreHeardByBots) {
    const auto& player = build("{layer: LocalPlayer, components: [TargetScript]}").require<Vireon::TargetScript>();
    step(5);
    EXPECT_LT(player.lastNoiseTime(), 0);

    BattleMgr::getInstance().shots += 1;
    step();
    EXPECT_EQ(player.lastNoiseTime(), Time::now());
    step(5);
    EXPECT_LT(player.lastNoiseTime(), Time::now()) << "one shot, one noise";
}

}  // namespace
}  // namespace qv
