#pragma once

#include <string>

#include "engine/core/Component.h"

namespace qv {

namespace ui {
class Button;
class Text;
}  // namespace ui

/// The top bar of the battle HUD: the two sides' scores (or, in an online free-for-all, the local player's rank), the
/// clock and, in a team match, the score to reach. It advances the single-player clock once a second; online it only
/// shows what the master decides. The battle view steps it, so it stands still while that view is closed.
class GameStatBar : public Component {
public:
    /// The clock reads this at the tick that reports the battle's counters to the account server.
    static constexpr float kReportAt = 200;
    /// Count-down tips come while fewer seconds than this are left.
    static constexpr float kTipsBelow = 6;
    static constexpr int kTipFontSize = 60;
    static constexpr int kTipOffset = 80;
    static constexpr int kScoreEveryFrames = 20;

    void updateInfo();
    void showGameTime();
    void refTeamScore();
    void refTeamMatchScore();
    void updateTeamScoreInfo();
    void showResult(const std::string& text);
    void OnOpenStatPointerDown();

    void onWake() override;
    void onStart() override;

    Handle<ui::Text> txtBlueScore;
    Handle<ui::Text> txtRedScore;
    Handle<ui::Text> txtTime;
    Handle<ui::Text> txtGameInfo;
    Handle<ui::Button> btnOpenStat;
    /// Of the last one-second tick.
    double refTime = 0;

private:
    void tick();
    void showCountDown();
    void refBotRoomScore();
    void refRankScore();
    void refTeamsScore();
};

}  // namespace qv
