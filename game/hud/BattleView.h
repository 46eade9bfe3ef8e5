#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Timer.h"
#include "game/foundation/data/KillInfoVo.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

class GameStatBar;
class GameUIDrag;
class Template;
class qx_FPPlayerEventHandler;
namespace ui {
class DropDown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace ui

/// The battle HUD over the 3D view of every battle: the kill feed, the chat lines, the arms-race next weapon and, on
/// desktop builds, health, ammunition and weapon slots; it drives the status bar and holds the option panel, the entry
/// to the layout editor and the way out. It decides no rule: it shows what the bus tells it.
class BattleView : public View<BattleView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/BattleView/BattleView";
    static constexpr int kMaxKillInfo = 4;
    static constexpr int kMaxMessages = 7;
    /// Feed ticks of 60 frames that an unchanged feed waits before its oldest entry goes.
    static constexpr int kKillInfoTicks = 3;
    static constexpr float kChatSeconds = 8;
    /// The player's own chat lines stand out in it.
    static constexpr Color kOwnLineColor = Color::hex(0xa8dcff);
    static constexpr float kKillInfoRowHeight = 28;

    /// Desktop builds show health, ammunition and weapon slots.
    static bool showsReadouts();

    /// 0 while dead; otherwise the hub's health in hundredths of the full 10, never below 0.
    int m_Health() const;
    /// The local player's hub, looked up again while it is missing.
    qx_FPPlayerEventHandler* Player();

    void Open() override;
    void Close() override;
    void showViewInfo() override {}
    /// Fills the option panel from the settings; the scene controller calls it when the player is ready.
    void updateViewInfo();

    // The option panel, the exit and the layout editor
    virtual void optionMenu();
    virtual void onClickControllerType(int index);
    void onPauseClick();
    void onResumeClick();
    /// Closes the option panel, whichever menu button opened it.
    void closeOptionPanel();
    void onExitClick();
    void onCustomButtonClick();
    void onSwitchTeamClick();
    void onExitCustomClick();
    void onSaveClick();
    void onResetClick();
    void onClickAutoPitch(bool on);
    void onClickDisplayName(bool on);
    void onClickMouseSensitivity(float value);
    void onClickZoomSensitivity(float value);
    void onClickSniperSensitivity(float value);
    void onClickScreenRatio(float value);
    void onClickAutoFire(bool on);
    void onClickCrouchBtn(bool on);
    void onClickLeftFireBtn(bool on);
    void onClickCrouchRunBtn(bool on);
    void onClickCustomScale(float value);
    void showCustomUI(bool show);
    /// Leaves the battle; the time scale is always given back.
    void exitGame();

    // What the bus brings
    void refTeamScore(MsgSender sender, const MsgArgs* args);
    void refChatMessages(MsgSender sender, const MsgArgs* args);
    void refWeaponView(MsgSender sender, const MsgArgs* args);
    void refNextStepWeapon(MsgSender sender, const MsgArgs* args);
    void addKillInfoList(MsgSender sender, const MsgArgs* args);
    void showOrHideBattleView(MsgSender sender, const MsgArgs* args);
    void showOrHideGameStatBar(MsgSender sender, const MsgArgs* args);
    void showOrHideKillerInfoView(MsgSender sender, const MsgArgs* args);
    void showOrHideOptionView(MsgSender sender, const MsgArgs* args);
    void exitToMainMenu(MsgSender sender, const MsgArgs* args);
    void showBattleResult(MsgSender sender, const MsgArgs* args);

    // The chat's input: a field and a button to send on a desktop, keys to type with on a phone
    void onSendChatClick();
    void onCloseChatClick();
    /// What a key of the phone's keyboard types: a character, or one of the keys below.
    void onChatKey(char32_t key);
    static constexpr char32_t kShiftKey = 1;
    static constexpr char32_t kBackKey = 8;

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    // The kill feed and the chat
    const Template* killInfoItem = nullptr;
    std::vector<KillInfoVo> killInfoList;
    int leftResKillCD = kKillInfoTicks;
    /// Sender id and line, oldest first.
    std::vector<std::pair<std::string, std::string>> messagesList;
    double refChatTime = 0;
    Color hpRedColor{1, 0.1f, 0.1f, 1};
    /// False while the option panel is open.
    bool isShowUI = true;

    // Children
    Handle<SceneObject> panel;
    Handle<SceneObject> leftRightView;
    Handle<SceneObject> dynamicLayer;
    Handle<SceneObject> killInfoView;
    Handle<SceneObject> minimap;
    Handle<GameStatBar> gameStatBar;
    Handle<SceneObject> weaponView;
    Handle<SceneObject> ammoView;
    Handle<ui::Image> ammoIcon;
    Handle<ui::Text> txtAmmoCount;
    Handle<ui::Text> txtClipCount;
    Handle<SceneObject> healthView;
    Handle<ui::Text> txtHealth;
    Handle<ui::Image> barHp;
    Handle<SceneObject> chatView;
    Handle<ui::Text> txtMsg;
    Handle<SceneObject> chatInput;
    Handle<SceneObject> chatKeyboard;
    Handle<SceneObject> nextStepWeapon;
    Handle<ui::Text> txtNextStepWeapon;
    Handle<ui::Image> imgNextStepWeapon;

    // The option panel
    Handle<SceneObject> optionView;
    Handle<ui::Toggle> toggleAutoPitch, toggleDisplayName, toggleAutoFire, toggleCrouchBtn, toggleLeftFireBtn,
        toggleCrouchRunBtn;
    Handle<ui::DropDown> cbControllerType;
    Handle<ui::Slider> mouseSensitivityBar, zoomSensitivityBar, sniperSensitivityBar, screenRatioBar;
    Handle<SceneObject> btnPause, btnExit, btnResume, btnCustomButton, btnSwitchTeam;
    Handle<SceneObject> customUI;
    Handle<ui::Slider> customScaleBar;
    Handle<SceneObject> btnExitCustom, btnSave, btnReset;
    std::vector<std::string> controllerTypeNames;
    float currScreenRatio = 0;
    Handle<GameUIDrag> gameUIDrag;

private:
    static const MessagerMgr::Listener<BattleView> kListeners[];

    void findChildren();
    void wireOptions();
    void placeForDesktop();
    /// Only a match of people in two teams or more can be switched; a room that a quick match filled with bots
    /// becomes one when a player comes and the bots go.
    void refSwitchTeamButton();
    void showReadouts(bool show);
    void updateReadouts();
    void updateDesktopKeys();
    void tickKillInfo();
    void hideIdleChat();
    void refKillInfoList();
    void fillKillInfoItem(SceneObject& item, const KillInfoVo& info) const;
    void refChatText();
    /// Whether the chat takes the keyboard, or is about to.
    static bool chatInputOpen();
    /// Whether the chat panel has lines to show, not yet idle.
    bool chatHasLines() const;
    /// The chat input of this platform, or none.
    SceneObject* chatBar() const;
    ui::InputField* chatField() const;
    void wireChat();
    void buildChatKeys();
    void refChatKeys();
    void updateChatInput();
    /// While the scoreboard is up, the feed, the minimap, the chat's lines, a desktop's readouts and, during a round,
    /// the status bar's face give it the room, the button that closes it staying; while a phone types, the feed and
    /// the minimap give their room to the chat's lines.
    void giveRoomToScoreBoard();
    /// Between rounds the round's board is up whenever the option panel and the layout editor are not: the board that
    /// comes up at a round's end would lie across them, and closing them brings it back.
    void keepBoardClearOfPanel();
    /// The battle views and touch controls that the board's panels would let show through them.
    static void fadeUnderScoreBoard(bool board);
    void refAmmoIcon();
    /// A slot whose weapon the player no longer carries is gone.
    void hideGoneWeaponSlots();
    void refWeaponSlot(SceneObject& slot, int weaponId, const class WeaponPo& weapon, int shownId);
    /// Whether the player has anything left to throw.
    bool refThrowableSlot(SceneObject& slot, int weaponId);
    void onEscape();
    /// Draws the view, with its option panel, over the views opened after it, such as the killer panel.
    void raiseOverOtherViews();
    /// Whether a box that Escape must leave alone is up: a result, a revive or a blocking one.
    static bool isBlockingBoxUp();
    void writeSensitivityLabel(ui::Slider* slider) const;
    void storeInt(std::string_view key, int value) const;

    Handle<qx_FPPlayerEventHandler> m_player;
    Timer ammoIconTimer_;
    /// Cleared while the panel shows the stick's own type because none is stored.
    bool storesControllerType_ = true;
    /// The chat's input was open at the end of the last frame.
    bool chatHadFocus_ = false;
    bool chatBarOpen_ = false;
    /// The HUD is shown: neither the scope, the option panel nor the end of the battle has put it away.
    bool battleViewShown_ = true;
    /// While the option panel is open the view is drawn over the other battle views; where it stood before.
    std::optional<int> placeUnderPanel_;
    bool scoreBoardShown_ = false;
    /// The option panel or the layout editor put the round's board away, and it comes back when they close.
    bool panelHidBoard_ = false;
    bool barGivenToBoard_ = false;
    bool feedGivenToChat_ = false;
    /// The next letter typed on the phone's keys is a capital.
    bool chatShift_ = true;
    Vec3 chatViewPosition_{0};
    std::vector<std::pair<Handle<ui::Text>, char32_t>> chatLetterKeys_;
    Handle<SceneObject> chatShiftKey_;
};

}  // namespace qv
