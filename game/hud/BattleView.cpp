#include "game/hud/BattleView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Box.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/battle/ArmsRaceMgr.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/creatures/bots/BaseScript.h"
#include "game/creatures/bots/HealthScript.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/CustomUILayout.h"
#include "game/hud/GameStatBar.h"
#include "game/hud/GameUIDrag.h"
#include "game/hud/GeneralOperationBar.h"
#include "game/hud/HudParts.h"
#include "game/hud/KillerInfoView.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPDemoChat.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPTeamManager.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"
#include "net/Client.h"

namespace qv {

using hud::findObject;
using hud::findPart;
using hud::setShown;

QV_COMPONENT(BattleView, BaseView) {
    fields.add("killInfoItem", &BattleView::killInfoItem);
}

namespace {

constexpr const char* kWhiteIcons = "Image/Icon/Weapon/WhiteIcon/";
constexpr Color kDimIcon{0.62f, 0.62f, 0.62f, 1};
constexpr const char* kGreen = "<color='#00FF2C'>";
constexpr const char* kBlue = "<color='#7db7d5'>";
constexpr const char* kRed = "<color='#ff0000'>";
constexpr int kHeadshotGap = 17;
constexpr int kPlainGap = 13;
constexpr float kIconsRight = 88;
constexpr float kAmmoIconDelay = 0.1f;

/// As a rich text's colour tag takes it.
std::string hexOf(Color color) {
    const auto byte = [](float share) { return static_cast<int>(std::lround(std::clamp(share, 0.f, 1.f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

const std::string& localName() {
    static const std::string none;
    const PlayerDataVo* player = PlayerDataMgr::getInstance().playerDataVo.get();
    return player ? player->name : none;
}

/// The killer as its senders give it: a component, a handle to one, or the object of a network player.
Component* killerOf(const std::any& killer) {
    if (const auto* handle = std::any_cast<Handle<Component>>(&killer)) return handle->get();
    if (const auto* bot = std::any_cast<Vireon::BaseScript*>(&killer)) return *bot;
    if (const auto* player = std::any_cast<qx_MPNetworkPlayer*>(&killer)) return *player;
    if (const auto* component = std::any_cast<Component*>(&killer)) return *component;
    if (const auto* object = std::any_cast<SceneObject*>(&killer); object && *object) {
        return (*object)->getInParents<qx_MPNetworkPlayer>();
    }
    return nullptr;
}

/// The piece of text of a name, safe from anyone who put tags into it.
std::string tinted(const char* tag, const std::string& name) {
    return tag + ui::literal(name) + "</color>";
}

}  // namespace

const MessagerMgr::Listener<BattleView> BattleView::kListeners[] = {
    {MsgType::REF_TEAM_SCORE, &BattleView::refTeamScore},
    {MsgType::REF_CHAT_MESSAGES, &BattleView::refChatMessages},
    {MsgType::REF_WEAPON_VIEW, &BattleView::refWeaponView},
    {MsgType::REF_NEXTSTEP_WEAPON, &BattleView::refNextStepWeapon},
    {MsgType::ADD_KILL_INFO_LIST, &BattleView::addKillInfoList},
    {MsgType::SHOW_OR_HIDE_BATTLE_VIEW, &BattleView::showOrHideBattleView},
    {MsgType::SHOW_OR_HIDE_GAME_STAT_BAR, &BattleView::showOrHideGameStatBar},
    {MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, &BattleView::showOrHideKillerInfoView},
    {MsgType::SHOW_OR_HIDE_OPTION_VIEW, &BattleView::showOrHideOptionView},
    {MsgType::EXIT_TO_MAIN_MEMU, &BattleView::exitToMainMenu},
    {MsgType::SHOW_BATTLE_RESULT, &BattleView::showBattleResult},
};

bool BattleView::showsReadouts() {
    return Main::isPC() || Main::store == StoreType::Steam;
}

int BattleView::m_Health() const {
    const qx_FPPlayerEventHandler* player = m_player.get();
    if (!player || player->Dead.active()) return 0;
    const int health = static_cast<int>(player->Health.get() * 10);
    return health < 0 ? 0 : health;
}

qx_FPPlayerEventHandler* BattleView::Player() {
    if (!m_player) m_player = qx_LocalPlayer::hub();
    return m_player.get();
}

void BattleView::Open() {
    if (isOpen()) return;
    object().setActive(true);
    // The desktop's readouts are there from the start of the battle.
    if (Main::isPC()) showReadouts(true);
}

void BattleView::Close() {
    object().setActive(false);
}

void BattleView::onWake() {
    viewTitle = "战场";
    findChildren();
    wireOptions();
    wireChat();
    showReadouts(false);
    if (showsReadouts()) placeForDesktop();
    refSwitchTeamButton();
}

void BattleView::refSwitchTeamButton() {
    const bool teams =
        qx_Gameplay::IsMultiplayer && !BattleMgr::getInstance().isBotRoom && qx_MPTeamManager::TeamCount() > 1;
    setShown(btnSwitchTeam.get(), teams);
}

void BattleView::findChildren() {
    panel = findObject(&object(), "Panel");
    leftRightView = findObject(panel.get(), "LeftRightView");
    dynamicLayer = findObject(panel.get(), "DynamicLayer");
    killInfoView = findObject(panel.get(), "KillInfoView");
    minimap = findObject(leftRightView.get(), "Minimap");
    gameStatBar = findPart<GameStatBar>(panel.get(), "GameStatBar");
    weaponView = findObject(panel.get(), "WeaponView");
    ammoView = findObject(panel.get(), "AmmoView");
    ammoIcon = findPart<ui::Image>(ammoView.get(), "AmmoIcon");
    txtAmmoCount = findPart<ui::Text>(ammoView.get(), "TxtAmmoCount");
    txtClipCount = findPart<ui::Text>(ammoView.get(), "TxtClipCount");
    healthView = findObject(panel.get(), "HealthView");
    txtHealth = findPart<ui::Text>(healthView.get(), "TxtHealth");
    barHp = findPart<ui::Image>(healthView.get(), "BarHp/BarHp");
    chatView = findObject(panel.get(), "ChatView");
    txtMsg = findPart<ui::Text>(chatView.get(), "TxtMsg");
    chatInput = findObject(panel.get(), "ChatInput");
    chatKeyboard = findObject(panel.get(), "ChatKeyboard");
    nextStepWeapon = findObject(panel.get(), "NextStepWeapon");
    txtNextStepWeapon = findPart<ui::Text>(nextStepWeapon.get(), "TxtNextStepWeapon");
    imgNextStepWeapon = findPart<ui::Image>(nextStepWeapon.get(), "ImgNextStepWeapon");
}

void BattleView::placeForDesktop() {
    if (killInfoView) {
        // A desktop has no touch controls at the top right, and there the feed goes.
        if (auto* box = killInfoView->get<ui::Box>()) box->anchor = {{1, 1}, {1, 1}};
        killInfoView->setLocalPosition({-140, -30, 0});
    }
    if (minimap) minimap->setLocalPosition({205, -20, 100});
}

void BattleView::showReadouts(bool show) {
    setShown(weaponView.get(), show);
    setShown(ammoView.get(), show);
    setShown(healthView.get(), show);
}

void BattleView::onEnable() {
    MessagerMgr::getInstance().setListening<BattleView>(this, kListeners, true);
}

void BattleView::onDisable() {
    MessagerMgr::getInstance().setListening<BattleView>(this, kListeners, false);
    // The chat draws its own input again while nothing here shows it.
    if (qx_MPDemoChat* chat = qx_MPDemoChat::Chat()) chat->inputShownElsewhere = false;
    chatBarOpen_ = false;
    setShown(chatBar(), false);
}

void BattleView::onDestroy() {
    if (gameUIDrag) gameUIDrag->destroy();
}

void BattleView::onUpdate() {
    if (gameStatBar) gameStatBar->updateInfo();
    if (showsReadouts()) updateReadouts();
    if (Time::frame() % 60 == 0) {
        tickKillInfo();
        hideIdleChat();
    }
    updateChatInput();
    keepBoardClearOfPanel();
    giveRoomToScoreBoard();
    onEscape();
    if (Main::isPC()) updateDesktopKeys();
}

namespace {

/// Faded rather than hidden, so that whatever shows or hides it meanwhile keeps its say.
void fadeAway(SceneObject* object, bool away, bool keepsPointer = false) {
    if (!object) return;
    auto* group = object->get<ui::Group>();
    if (!group) {
        if (!away) return;
        group = &object->add<ui::Group>();
    }
    group->alpha = away ? 0 : 1;
    group->takesPointer = !away || keepsPointer;
}

}  // namespace

void BattleView::fadeUnderScoreBoard(bool board) {
    // The board's panels are translucent: the pick-up prompt's bright card and the killer panel would read through
    // them, and so would a phone's weapon switcher and ammunition among the rows of the right column; a timed bar such
    // as the spawn protection's, on the overlay above the board, would lie across its rows. They come and go while
    // the board is up, so they are seen to every frame.
    if (WeaponPickupView::instance) fadeAway(&WeaponPickupView::instance->object(), board);
    if (KillerInfoView::instance) fadeAway(&KillerInfoView::instance->object(), board);
    if (GeneralOperationBox::generalOperationBar) fadeAway(&GeneralOperationBox::generalOperationBar->object(), board);
    SceneObject* touch = SceneController::instance ? SceneController::instance->uiRootMobile.get() : nullptr;
    if (touch && Main::isMobile()) {
        fadeAway(touch->find("WeaponSwitcher"), board);
        // Only read: the fingers keep every button of the controls, the board being no pause.
        fadeAway(touch->find("AmmoLabel"), board, true);
    }
}

void BattleView::giveRoomToScoreBoard() {
    const bool board = qx_DMDemoScoreBoard::ShowScore();
    fadeUnderScoreBoard(board);
    // The option panel and the layout editor fill the middle of the screen, where a timed bar would lie across their
    // controls; it runs on unseen while they are open.
    const bool panel = (optionView && optionView->activeSelf()) || (customUI && customUI->activeSelf());
    if (GeneralOperationBox::generalOperationBar && panel)
        fadeAway(&GeneralOperationBox::generalOperationBar->object(), true);
    // The layout editor's fingers are for placing the controls: the pick-up prompt under them would swap the weapon
    // in hand at a touch. It comes back when the editor closes.
    if (WeaponPickupView::instance && gameUIDrag) fadeAway(&WeaponPickupView::instance->object(), true);
    const bool typing = chatBarOpen_ && Main::isMobile();
    // Between rounds the bar's clock holds the round's result, which the board's caption does not give; the bar lies
    // above the board's columns and beside its caption.
    const bool barGiven = board && qx_MPMaster::isPlaying();
    if (board == scoreBoardShown_ && typing == feedGivenToChat_ && barGiven == barGivenToBoard_) return;
    scoreBoardShown_ = board;
    feedGivenToChat_ = typing;
    barGivenToBoard_ = barGiven;
    fadeAway(killInfoView.get(), board || typing);
    fadeAway(minimap.get(), board || typing);
    // The chat's lines and a desktop's readouts would stand out of the board's edges.
    fadeAway(chatView.get(), board);
    fadeAway(healthView.get(), board);
    fadeAway(weaponView.get(), board);
    // A desktop pauses with Escape as well; a phone keeps its pause button for the way out.
    fadeAway(btnPause.get(), board && !Main::isMobile());
    if (gameStatBar) {
        SceneObject& bar = gameStatBar->object();
        for (int i = 0; i < bar.childCount(); ++i) {
            if (bar.childAt(i)->name() != "BtnOpenStat") fadeAway(bar.childAt(i), barGiven);
        }
    }
}

void BattleView::updateReadouts() {
    qx_FPPlayerEventHandler* player = Player();
    if (!player) return;
    const bool melee = player->CurrentWeaponType.get() == WeaponType::Melee;
    if (txtAmmoCount && txtClipCount) {
        if (melee) {
            txtAmmoCount->text.clear();
            txtClipCount->text.clear();
            if (ammoIcon) ammoIcon->object().setActive(false);
        } else {
            txtAmmoCount->text = std::to_string(player->CurrentWeaponAmmoCount.get());
            txtClipCount->text = "/" + std::to_string(player->CurrentWeaponClipCount.get());
        }
    }
    // A blade counts nothing: its empty panel steps aside, as it does for the scoreboard; faded, so that what shows or
    // hides it keeps its say.
    if (ammoView) {
        auto* group = ammoView->get<ui::Group>();
        if (!group) group = &ammoView->add<ui::Group>();
        group->alpha = melee || qx_DMDemoScoreBoard::ShowScore() ? 0 : 1;
    }
    // A death takes every weapon, and changes none in hand that would bring the slots up to date.
    if (player->Dead.active()) hideGoneWeaponSlots();
    const int health = m_Health();
    if (txtHealth) {
        txtHealth->color = health < 30 ? hpRedColor : kWhite;
        txtHealth->text = std::to_string(health);
    }
    if (barHp) barHp->fill = static_cast<float>(health) / 100;
}

// The kill feed

void BattleView::tickKillInfo() {
    if (leftResKillCD > 0) --leftResKillCD;
    if (leftResKillCD <= 0 && !killInfoList.empty()) {
        killInfoList.erase(killInfoList.begin());
        refKillInfoList();
    }
}

void BattleView::addKillInfoList(MsgSender, const MsgArgs* args) {
    if (!args || args->paramList.empty()) return;
    const auto* info = std::any_cast<KillInfoVo>(&args->paramList[0]);
    if (!info || info->srcPlayer == info->deadPlayer) return;
    if (killInfoList.size() >= kMaxKillInfo) killInfoList.erase(killInfoList.begin());
    killInfoList.push_back(*info);
    if (instance) instance->refKillInfoList();
}

void BattleView::refKillInfoList() {
    if (killInfoView) {
        for (int i = killInfoView->childCount() - 1; i >= 0; --i) killInfoView->childAt(i)->destroyNow();
        if (killInfoItem) {
            for (std::size_t i = 0; i < killInfoList.size(); ++i) {
                SceneObject& item = instantiate(*killInfoItem, kZero, kNoRotation, killInfoView.get());
                item.setLocalPosition({70, -kKillInfoRowHeight * static_cast<float>(i), 0});
                fillKillInfoItem(item, killInfoList[i]);
                item.setLocalScale(kOne);
            }
        }
    }
    leftResKillCD = kKillInfoTicks;
}

void BattleView::fillKillInfoItem(SceneObject& item, const KillInfoVo& info) const {
    const std::string& me = localName();
    const char* killerTag = kRed;
    const char* victimTag = info.deadPlayer == me ? kGreen : kBlue;
    if (info.myteamKill) {
        killerTag = info.srcPlayer == me ? kGreen : kBlue;
        victimTag = kRed;
    }
    const std::string gap(info.headshot ? kHeadshotGap : kPlainGap, ' ');
    // A line too long for its row is drawn smaller, and the icons keep to the gap between its names.
    float shrunk = 1;
    if (auto* line = item.get<ui::Text>("TxtInfo")) {
        line->rich = true;
        line->text = tinted(killerTag, info.srcPlayer) + gap + tinted(victimTag, info.deadPlayer);
        if (const auto* box = line->object().get<ui::Box>(); box && line->fontSize > 0) {
            const ui::TextLayout layout = ui::TextLayout::of(line->text, *line, box->actualSize());
            shrunk = std::clamp(layout.fontSize / line->fontSize, 0.f, 1.f);
        }
    }
    auto* killer = item.get<ui::Text>("Txt1");
    auto* victim = item.get<ui::Text>("Txt2");
    if (killer) killer->text = info.srcPlayer;
    if (victim) victim->text = info.deadPlayer;

    auto* weaponIcon = item.get<ui::Image>("ImgWeapon");
    const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponByName(info.weapon);
    if (weaponIcon && weapon) weaponIcon->loadPicture(kWhiteIcons + weapon->icon);

    const float w = victim ? victim->preferredSize().x : 0;
    const auto leftOfVictim = [&](float gapToIcon) { return kIconsRight - (w + gapToIcon) * shrunk; };
    const auto moveX = [](SceneObject* object, float x) {
        if (object) object->setLocalPosition({x, object->localPosition().y, 0});
    };
    SceneObject* headshot = item.find("ImgHeadShot");
    if (info.headshot) {
        setShown(headshot, true);
        moveX(headshot, leftOfVictim(40));
        moveX(weaponIcon ? &weaponIcon->object() : nullptr, leftOfVictim(82));
    } else {
        moveX(weaponIcon ? &weaponIcon->object() : nullptr, leftOfVictim(60));
    }
}

// The chat lines

void BattleView::refChatMessages(MsgSender, const MsgArgs* args) {
    if (!chatView) return;
    refChatTime = Time::now();
    if (args) {
        const auto text = [args](std::size_t index) {
            const auto* value =
                index < args->paramList.size() ? std::any_cast<std::string>(&args->paramList[index]) : nullptr;
            return value ? *value : std::string();
        };
        if (messagesList.size() >= kMaxMessages) messagesList.erase(messagesList.begin());
        messagesList.emplace_back(text(0), text(1));
        refChatText();
    }
    // An empty panel is only a dark patch over the battle; a line said while the HUD is away shows when it comes back.
    chatView->setActive(battleViewShown_ && !messagesList.empty());
}

void BattleView::refChatText() {
    if (!txtMsg) return;
    const net::Client& client = net::client();
    const std::string own = client.inRoom() ? std::to_string(client.localId()) : std::string();
    const ui::Box* box = txtMsg->object().get<ui::Box>();
    const Vec2 room = box ? box->actualSize() : Vec2(0);
    ui::TextStyle style = *txtMsg;
    style.rich = true;
    const std::string ownTag = hexOf(kOwnLineColor);
    // The newest lines that fit at full size, wrapped by words; older ones give way.
    std::string lines;
    for (auto record = messagesList.rbegin(); record != messagesList.rend(); ++record) {
        const auto& [sender, line] = *record;
        // Other players' words are never read as tags.
        const std::string shown = ui::literal(line);
        std::string more =
            !sender.empty() && sender == own ? fmt::format("<color={}>{}</color>\n", ownTag, shown) : shown + "\n";
        more += lines;
        if (!lines.empty() && room.x > 0 && room.y > 0) {
            const ui::TextLayout layout = ui::TextLayout::of(more, style, room);
            if (layout.cutShort || layout.fontSize < style.fontSize) break;
        }
        lines = std::move(more);
    }
    txtMsg->rich = true;
    txtMsg->text = lines;
}

bool BattleView::chatHasLines() const {
    return !messagesList.empty() && Time::now() - refChatTime < kChatSeconds;
}

void BattleView::hideIdleChat() {
    if (chatView && chatView->activeSelf() && Time::now() - refChatTime >= kChatSeconds && !chatBarOpen_)
        chatView->setActive(false);
}

// The weapon slots

void BattleView::refWeaponView(MsgSender, const MsgArgs* args) {
    if (!showsReadouts()) return;
    const int weaponId = args && !args->paramList.empty() ? args->get<int>(0) : 0;
    const WeaponMgr& weapons = WeaponMgr::getInstance();
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    if (weaponView && weaponView->active() && weapons.getWeaponById(weaponId) && inventory) {
        // A slot shows only while the player carries a weapon for it.
        for (int type = 1; type <= 4; ++type) setShown(weaponView->find(fmt::format("WeaponItem{}", type)), false);
        for (const ItemStack& stack : inventory->items()) {
            const WeaponPo* weapon = stack.Type ? weapons.getWeaponByItemType(stack.Type) : nullptr;
            SceneObject* slot = weapon ? weaponView->find(fmt::format("WeaponItem{}", weapon->type)) : nullptr;
            if (!slot) continue;
            slot->setActive(true);
            if (weapon->type == 4) {
                // A throwable slot with nothing left to throw is gone with its last one.
                slot->setActive(refThrowableSlot(*slot, weaponId));
            } else {
                refWeaponSlot(*slot, weaponId, *weapon, weapon->id);
            }
        }
    }
    ammoIconTimer_.cancel();
    ammoIconTimer_ = after(kAmmoIconDelay, this, [this] { refAmmoIcon(); });
}

void BattleView::refWeaponSlot(SceneObject& slot, int weaponId, const WeaponPo& weapon, int shownId) {
    auto* name = slot.get<ui::Text>("TxtWeaponName");
    if (name) name->text = LocalizationText::GetText(weapon.name);
    auto* icon = slot.get<ui::Image>("ImgWeapon");
    if (!icon || !icon->loadPicture(kWhiteIcons + weapon.icon)) return;
    const bool current = shownId == weaponId;
    icon->color = current ? kWhite : kDimIcon;
    setShown(slot.find("WeaponBg"), current);
    setShown(slot.find("Plate"), !current);
    if (name) name->object().setActive(current);
}

bool BattleView::refThrowableSlot(SceneObject& slot, int weaponId) {
    SceneObject* list = slot.find("WeaponItemList");
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    if (!list || !inventory) return true;
    for (int i = list->childCount() - 1; i >= 0; --i) list->childAt(i)->destroyNow();

    const WeaponMgr& weapons = WeaponMgr::getInstance();
    const qx_MPItemList* items = SceneController::instance ? SceneController::instance->itemList() : nullptr;
    const SceneObject* hero = SceneController::heroObject();
    const WeaponSelector* selector = hero ? hero->getInChildren<WeaponSelector>(Inactive::Include) : nullptr;
    std::vector<const WeaponPo*> carried;
    const BagWeaponList& bag = PlayerDataMgr::getInstance().getCurbagWeaponList();
    if (const auto throwables = bag.find(4); throwables != bag.end() && items) {
        for (const int id : throwables->second) {
            const WeaponPo* weapon = weapons.getWeaponById(id);
            const ItemType* type = weapon ? items->getItemTypeByItemId(weapon->itemId) : nullptr;
            const qx_Weapon* held = selector ? selector->weaponAt(id) : nullptr;
            if (type && inventory->holds(*type) && inventory->GetAmmoInWeapon(held) > 0) carried.push_back(weapon);
        }
    }
    setShown(slot.find("TxtKey"), !carried.empty());
    setShown(slot.find("WeaponBg"), false);
    setShown(slot.find("Plate"), true);
    for (std::size_t k = 0; k < carried.size(); ++k) {
        SceneObject& item = instantiate("Prefab/UI/BattleView/WeaponItem", list);
        item.setLocalScale(kOne);
        item.setLocalPosition({-50.f * static_cast<float>(k), 0, 0});
        auto* name = item.get<ui::Text>("TxtWeaponName");
        if (name) {
            name->text = LocalizationText::GetText(carried[k]->name);
            // Left of the whole list, whichever of it is in hand.
            const Vec3 at = name->object().localPosition();
            name->object().setLocalPosition({at.x - 50.f * static_cast<float>(carried.size() - 1 - k), at.y, at.z});
        }
        auto* icon = item.get<ui::Image>("ImgWeapon");
        if (!icon || !icon->loadPicture(kWhiteIcons + carried[k]->icon)) continue;
        const bool current = carried[k]->id == weaponId;
        icon->color = current ? kWhite : kDimIcon;
        if (current) {
            setShown(slot.find("WeaponBg"), true);
            setShown(slot.find("Plate"), false);
        }
        if (name) name->object().setActive(current);
    }
    return !carried.empty();
}

void BattleView::refAmmoIcon() {
    if (!ammoIcon) return;
    ammoIcon->object().setActive(true);
    const qx_FPPlayerEventHandler* player = Player();
    const std::string icon = player ? player->CurrentAmmoIcon.get() : std::string();
    if (!icon.empty()) ammoIcon->loadPicture(icon);
}

// The arms race

void BattleView::refNextStepWeapon(MsgSender, const MsgArgs* args) {
    const int kills = args && !args->paramList.empty() ? args->get<int>(0) : 0;
    const ArmsRacePo* step = ArmsRaceMgr::getInstance().getArmsRacePoByKills(kills + 2);
    const WeaponPo* weapon = step ? WeaponMgr::getInstance().getWeaponById(step->weaponId) : nullptr;
    if (weapon) {
        if (txtNextStepWeapon) txtNextStepWeapon->text = LocalizationText::GetText(weapon->name);
        if (imgNextStepWeapon) imgNextStepWeapon->loadPicture(kWhiteIcons + weapon->icon);
    }
    if (BattleMgr::getInstance().isMode(GameModeType::ArmsRace) && nextStepWeapon && !nextStepWeapon->activeSelf()) {
        nextStepWeapon->setActive(true);
    }
}

// Showing and hiding

void BattleView::refTeamScore(MsgSender, const MsgArgs*) {
    if (!gameStatBar) return;
    if (!qx_Gameplay::IsMultiplayer) {
        gameStatBar->refTeamScore();
    } else if (BattleMgr::getInstance().isMode(GameModeType::TeamMatch)) {
        gameStatBar->refTeamMatchScore();
    }
}

void BattleView::showOrHideBattleView(MsgSender, const MsgArgs* args) {
    const bool show = args && !args->paramList.empty() && args->get<bool>(0);
    battleViewShown_ = show;
    setShown(killInfoView.get(), show);
    setShown(minimap.get(), show);
    if (gameStatBar) gameStatBar->object().setActive(show);
    setShown(chatView.get(), show && chatHasLines());
    if (BattleMgr::getInstance().isMode(GameModeType::ArmsRace)) setShown(nextStepWeapon.get(), show);
    if (Main::isPC()) showReadouts(show);
}

void BattleView::showOrHideGameStatBar(MsgSender, const MsgArgs* args) {
    if (gameStatBar) gameStatBar->object().setActive(args && !args->paramList.empty() && args->get<bool>(0));
}

void BattleView::hideGoneWeaponSlots() {
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    if (!showsReadouts() || !weaponView || !inventory) return;
    std::array<bool, 5> held{};
    for (const ItemStack& stack : inventory->items()) {
        const WeaponPo* weapon = stack.Type ? WeaponMgr::getInstance().getWeaponByItemType(stack.Type) : nullptr;
        if (weapon && weapon->type >= 1 && weapon->type <= 4) held[weapon->type] = true;
    }
    for (int type = 1; type <= 4; ++type) {
        if (!held[type]) setShown(weaponView->find(fmt::format("WeaponItem{}", type)), false);
    }
}

void BattleView::showOrHideKillerInfoView(MsgSender, const MsgArgs* args) {
    if (!BattleMgr::getInstance().isShowHUD || !args || args->paramList.empty()) return;
    if (!args->get<bool>(0)) {
        if (KillerInfoView::instance) KillerInfoView::instance->Close();
        // A spawn hands the player's input back as it closes the panel; under the option panel or the layout editor
        // it stays off until they close, or the player would turn and fire behind the panel, his cursor caught.
        if (!isShowUI && SceneController::instance) SceneController::instance->setInputEnable(false);
        return;
    }
    if (args->paramList.size() < 3) return;
    const auto* info = std::any_cast<KillInfoVo>(&args->paramList[2]);
    const std::any& killer = args->paramList[1];
    Component* who = killerOf(killer);
    if (!who || !info) return;
    if (auto* player = dynamic_cast<qx_MPNetworkPlayer*>(who)) {
        KillerInfoView& view = KillerInfoView::getInstance();
        view.Open();
        view.showViewInfo(player->DamageHandler(), nullptr, qx_MPNetworkPlayer::GetName(player->ID()), *info);
    } else if (auto* bot = dynamic_cast<Vireon::BaseScript*>(who)) {
        const std::string name = bot->myTargetScript ? bot->myTargetScript->roleNameReal : info->srcPlayer;
        KillerInfoView& view = KillerInfoView::getInstance();
        view.Open();
        view.showViewInfo(nullptr, bot->myHealthScript.get(), name, *info);
    }
    if (placeUnderPanel_) raiseOverOtherViews();
}

void BattleView::showOrHideOptionView(MsgSender, const MsgArgs* args) {
    const bool show = args && !args->paramList.empty() && args->get<bool>(0);
    // Whichever menu button opened it, a phone's or this view's.
    if (show) refSwitchTeamButton();
    setShown(optionView.get(), show);
    if (show) {
        if (!placeUnderPanel_) placeUnderPanel_ = object().siblingIndex();
        raiseOverOtherViews();
    } else if (placeUnderPanel_) {
        object().setSiblingIndex(*placeUnderPanel_);
        placeUnderPanel_.reset();
    }
}

void BattleView::raiseOverOtherViews() {
    if (SceneObject* layer = object().parent()) object().setSiblingIndex(layer->childCount());
}

void BattleView::exitToMainMenu(MsgSender, const MsgArgs*) {
    qx_TimeUtility::setPaused(false);
    Time::setScale(1);
    if (SceneController::instance) SceneController::instance->backMainMenu();
}

void BattleView::showBattleResult(MsgSender, const MsgArgs* args) {
    const auto* title = args && !args->paramList.empty() ? std::any_cast<std::string>(&args->paramList[0]) : nullptr;
    if (title && !title->empty() && gameStatBar) gameStatBar->showResult(*title);
}

}  // namespace qv
