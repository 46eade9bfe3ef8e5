#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/CreateMatchVo.h"
#include "game/battle/WeaponPo.h"

namespace qv {

class qx_FPController;
class qx_ItemIdentifier;
class SceneObject;

/// The one record of the battle in progress and of the choices that lead to it, kept for the whole run, and the
/// game's own controls on top of the kit's. Each control gives up silently when what it needs is not there.
class BattleMgr {
public:
    static constexpr int DEFAULT_SENSITIVITY = 9;
    static constexpr int TEAM_MATCH_SCORE = 100;
    static constexpr const char* DEFAULT_MP_TEMPLATE = "Terrorists|Swat";
    static constexpr const char* TEAM_1_SCORE = "Team1Score";
    static constexpr const char* TEAM_2_SCORE = "Team2Score";
    static constexpr float kMatchSeconds = 480;
    static constexpr int kPreviousWeapon = -1;

    /// The look sensitivities in use: ordinary, zoomed and through a scope.
    static inline int mouseSpeed = DEFAULT_SENSITIVITY;
    static inline int zoomSpeed = DEFAULT_SENSITIVITY;
    static inline int sniperSpeed = DEFAULT_SENSITIVITY;

    static BattleMgr& getInstance();

    bool isMode(GameModeType mode) const { return selectGameMode == mode; }
    bool isZombieMode() const { return isMode(GameModeType::ZombieMode); }

    /// Starts a battle's or a round's bookkeeping; choices, switches and air times carry over.
    void reset();
    void resetBotData();

    /// Side 0 is the local player's; any index but 0 and 1 is ignored.
    void addTeamScore(int teamIndex, int score);
    /// In a team match the master keeps the score in the room's properties: one more for team 1 or 2, or both to 0.
    void addTeamMatchScore(int teamNumber, bool isReset);

    /// Localized; empty where there is nothing to say.
    static std::string getGameModeStr(GameModeType gameModeType);
    std::string getTeamNameTitle(const std::string& teamName) const;

    static void setNameTagsEnabled(bool bol);
    SceneObject* lookPad();

    // The controls

    /// On a phone, fires a plain firearm while the view rests on an enemy.
    void tryAutoFire(qx_FPController& hero);
    /// Turns the view a little towards the visible enemy bot that it misses by least.
    void aimAssist();
    /// Takes up the next of the loadout's throwables that is not used up.
    void switchThrowable();
    /// Takes up the carried weapon of a slot, or `kPreviousWeapon`.
    static void setWeaponByType(int weaponType);
    /// Blocks the screen with a box that cannot be closed.
    static void ShowTipInfo();
    /// Shows the player's killer a second from now, or gives the player the view back.
    static void lockKillerTarget(bool isLock, SceneObject* target);
    void checkJumpFallTime();
    static void Disconnect();

    std::vector<Handle<qx_ItemIdentifier>> playerWeaponItems;

    // The choices
    JoinGameType selectJoinGameType = JoinGameType::CreateRoom;
    GameModeType selectGameMode = GameModeType::TeamDeathMatch;
    CreateMatchVo createMatchVo;
    std::string selectMatchName;
    /// 0 leaves these two to the scene and the platform.
    int selectBotNum = 0;
    int selectEnemyNum = 0;
    bool isBotRoom = false;

    // The switches
    bool isPingHighExit = false;
    bool isShowHUD = true;
    bool isShowName = true;
    bool isCrouchBtn = true;
    bool isLeftFireBtn = false;
    bool isCrouchRun = true;
    bool isAutoFire = false;
    bool isShowScoreBoard = false;
    bool isShowChatInput = false;

    // The battle
    std::map<std::string, int> revengeDic;
    /// The single-player clock: seconds left, or in zombie mode seconds survived.
    float gameLength = kMatchSeconds;
    std::array<int, 2> teamSocre{};
    int kills = 0;
    int deaths = 0;
    /// The longest streak, and the running one.
    int killInARow = 0;
    int currKillInARow = 0;
    int explosiveKill = 0;
    int headShots = 0;
    int shots = 0;
    int hits = 0;
    int pickupMoney = 0;
    int reloadCount = 0;
    int throwerCount = 0;
    /// Rounds started in this online match.
    int multiBattleCount = 0;

    // The controls' state
    /// Cleared to let exactly one switch go to a throwable.
    bool notSwitchThrowable = true;
    int throwableIndex = 0;
    bool startAimAssist = false;
    /// When the jump in progress began; 0 for none.
    float jumpTime = 0;
    std::vector<float> jumpTimeList;
    float averageJumpTime = 0;

private:
    Handle<SceneObject> lookPad_;
};

}  // namespace qv
