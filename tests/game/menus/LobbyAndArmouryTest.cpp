/*
 * Works the single-player lobby and the armoury as a player would, by clicks, pointer, wheel and
 * touch, and compares what the screens show with what PlayerDataMgr, BattleMgr and WeaponMgr hold.
 * The armoury is run as a desktop store build, with the menu fixture's defaults, and on four
 * shapes of screen. Each fixture enters the menu and, for the armoury, opens it, so a test begins
 * with the view in place.
 */
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/LoadingSceneView.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/WeaponView.h"
#include "tests/game/menus/MenuFixture.h"

namespace qv {
namespace {

class LobbyTest : public MenuTest {
protected:
    LobbyTest() {
        // This comes before enterMenu, so that the menu is already entered offline.
        Device::setOffline(true);
        enterMenu();
    }
    static SingleplayerView& lobby() { return *SingleplayerView::instance; }
    static ui::DropDown& dropDown(std::string_view name) { return lobby().object().require<ui::DropDown>(name); }
};

TEST_F(LobbyTest, TheRandomCardStartsARealMapThroughTheLoadingScreen) {
    click("LeftMenu/BtnSingleplayer");
    ASSERT_TRUE(lobby().isOpen());
    EXPECT_EQ(lobby().currScenePo().id, 0) << "the random card is chosen first";
    EXPECT_TRUE(lobby().object().child("SceneItemListBox/Viewport/Content/0/ImgSelect").activeSelf());
    // The value is a place in the list and not a number of bots: place 5 stands for 9 bots.
    dropDown("CbBotNum").setValue(5);
    EXPECT_EQ(BattleMgr::getInstance().selectBotNum, 9);

    lobby().object().require<ui::Button>("BtnStart").clicked.emit();
    ASSERT_TRUE(LoadingSceneView::instance);
    EXPECT_TRUE(LoadingSceneView::instance->isOpen());
    ASSERT_NE(SceneController::currScenePo, nullptr);
    // The map drawn may differ from run to run, so the test checks what holds for each valid draw
    // instead of one id.
    EXPECT_NE(SceneController::currScenePo->id, 0) << "never the random entry itself";
    EXPECT_TRUE(Scenes::exists(SceneController::currScenePo->scene)) << "a map that this build carries";
}

TEST_F(LobbyTest, ZombieModeOffersMonstersAndReopensOnTheCountChosenBefore) {
    // Set before the click, because the view picks the matching entry when it opens.
    BattleMgr::getInstance().selectEnemyNum = 30;
    click("LeftMenu/BtnZombie");
    EXPECT_FALSE(dropDown("CbBotNum").object().activeSelf());
    EXPECT_TRUE(dropDown("CbEnemyNum").object().activeSelf());
    // Comparing the text at the chosen place checks the list and the choice together.
    EXPECT_EQ(dropDown("CbEnemyNum").options()[dropDown("CbEnemyNum").value()], "30");
    dropDown("CbEnemyNum").setValue(5);
    EXPECT_EQ(BattleMgr::getInstance().selectEnemyNum, 80);
    dropDown("CbGameDifficulty").setValue(2);
    EXPECT_EQ(PlayerDataMgr::settings().difficulty, DifficultyLevel::Hard);
}

TEST_F(LobbyTest, AVisitAfterAChangeOfLanguageOffersTheSameChoicesInTheNewOne) {
    click("LeftMenu/BtnSingleplayer");
    dropDown("CbGameDifficulty").setValue(2);
    click("TopMenu/BtnBack");
    // The language changes while the lobby is closed, so its lists must be filled again on the
    // next visit, with the choice kept by place.
    LocalizationText::SetLanguage("ru");
    click("LeftMenu/BtnSingleplayer");
    EXPECT_EQ(dropDown("CbGameDifficulty").value(), 2);
    EXPECT_EQ(dropDown("CbGameDifficulty").options()[2], LocalizationText::GetText("Hard"));
    EXPECT_EQ(dropDown("CbBotNum").options()[0], LocalizationText::GetText("Defualt"));
    // If the lookup still gave the English word, the two comparisons above could pass without any
    // translation.
    EXPECT_NE(LocalizationText::GetText("Hard"), "Hard") << "the new language has its own words";
}

// The armoury on the desktop with the Steam store, where an offline buy needs neither a dialog nor
// a balance.
class ArmouryTest : public MenuTest {
protected:
    ArmouryTest() : MenuTest(PlatformType::PC, StoreType::Steam) {
        Device::setOffline(true);
        enterMenu();
        MainUI::instance->onWeaponClick();
    }
    static WeaponView& armoury() { return *WeaponView::instance; }
    static bool shows(std::string_view path) { return armoury().object().child(path).activeSelf(); }
    /// Turns the pages of the class until a weapon shows.
    static void showWeapon(int id) {
        // The limit of 40 pages ends the search for a weapon that never comes up.
        for (int page = 0; page < 40 && armoury().currWeaponPo()->id != id; ++page) armoury().onNextClick();
        // A failed ASSERT leaves only this helper, and the calling test goes on with whatever
        // weapon is shown.
        ASSERT_EQ(armoury().currWeaponPo()->id, id);
    }
};

TEST_F(ArmouryTest, AnOwnedWeaponIsNeverOfferedForSale) {
    ASSERT_EQ(armoury().currWeaponPo()->id, 11) << "the bag's rifle comes first";
    EXPECT_FALSE(shows("BtnBuy"));
    EXPECT_TRUE(shows("BtnEquiped"));
    // For the rifle the button only states that it is equipped. A throwable keeps it clickable,
    // because it can be unloaded.
    EXPECT_FALSE(armoury().object().require<ui::Button>("BtnEquiped").interactable) << "it is equipped";
    EXPECT_TRUE(shows("BtnCustomize"));
    ASSERT_NE(armoury().currWeapon(), nullptr);

    showWeapon(12);
    EXPECT_TRUE(shows("BtnBuy"));
    EXPECT_FALSE(shows("BtnEquiped"));
    EXPECT_FALSE(shows("BtnCustomize"));
}

/// The showroom's camera behind a tab view carries the picture's enhancement: on while the armoury is open at a
/// quality above the lowest, off again on the way back.
TEST_F(ArmouryTest, TheShowroomCameraEnhancesThePictureOnlyWhileTheArmouryIsOpen) {
    // Looks the main camera up at each call, as it may change between views. No camera, no effects
    // and effects switched off all count as not enhanced.
    const auto enhanced = [] {
        Camera* camera = Camera::main();
        const auto* effects = camera ? camera->object().get<ScreenEffects>() : nullptr;
        return effects && effects->enabled();
    };
    // At the lowest quality the effects stay off even in the armoury, and the next check would
    // prove nothing.
    ASSERT_GT(PlayerDataMgr::settings().graphicsQuality, QualityLevel::VeryLow);
    EXPECT_TRUE(enhanced());
    click("TopMenu/BtnBack");
    EXPECT_FALSE(enhanced());

    // Changed while the armoury is closed, so that opening it has to take the new quality into
    // account.
    PlayerDataMgr::settings().graphicsQuality = QualityLevel::VeryLow;
    MainUI::instance->onWeaponClick();
    ASSERT_TRUE(armoury().isOpen());
    EXPECT_FALSE(enhanced());
}

TEST_F(ArmouryTest, OfflineOnSteamABuyTakesAtOnceAndEquipsAndClearsTheClassLook) {
    PlayerDataVo& player = PlayerDataMgr::player();
    // With nothing in the balance, a buy that succeeds shows that the balance was not asked.
    player.banknote = 0;
    const int bag = PlayerDataMgr::getInstance().curBagId;
    // The look is set through weapon 11 but read back by class and bag, so it belongs to the
    // rifle's class in this bag and would pass to the next rifle if it were not cleared.
    WeaponMgr::setWeaponCamouflage(*WeaponMgr::getInstance().getWeaponById(11), 1, bag);
    ASSERT_EQ(WeaponMgr::customizeOf(CustomizeType::Camo, WeaponEquipType::Primary, bag), 1);

    showWeapon(12);
    armoury().onBuyClick();
    EXPECT_TRUE(player.ownsWeapon(12)) << "no dialog and no balance test";
    EXPECT_EQ(armoury().currWeaponPo()->id, 12) << "a bought weapon is equipped at once";
    EXPECT_TRUE(WeaponMgr::isEquipped(armoury().currWeaponPo() ? *armoury().currWeaponPo() : WeaponPo{}));
    EXPECT_EQ(WeaponMgr::customizeOf(CustomizeType::Camo, WeaponEquipType::Primary, bag), 0);
    EXPECT_FALSE(shows("BtnBuy"));
}

/// A bag keeps at least one throwable: more are added and unloaded, the last is refused. A change of bag keeps the
/// class and the place in its list.
TEST_F(ArmouryTest, ThrowablesComeAndGoButTheLastStaysAndAnotherBagKeepsTheClassAndPlace) {
    const int bag = PlayerDataMgr::getInstance().curBagId;
    // Returns a copy of the bag's list as it is at the time of the call, so each check sees the
    // latest state and holds no reference into it.
    const auto throwables = [bag] {
        return (*PlayerDataMgr::getInstance().getSelectBagWeaponList(bag))[WeaponEquipType::Throwable];
    };
    const auto equipText = [] { return armoury().object().require<ui::Text>("BtnEquiped/Text").text; };
    armoury().onClassClick(WeaponEquipType::Throwable);
    ASSERT_EQ(throwables().size(), 1u);
    const int first = throwables().front();
    EXPECT_EQ(armoury().currWeaponPo()->id, first) << "the bag's throwable comes first";
    EXPECT_EQ(equipText(), LocalizationText::GetText("Unload"));
    EXPECT_TRUE(armoury().object().require<ui::Button>("BtnEquiped").interactable);
    EXPECT_FALSE(shows("BtnCustomize")) << "a throwable has no customizations";
    EXPECT_FALSE(shows("WeaponAttr"));

    // On a throwable that is in the bag this click unloads it.
    armoury().onEquipedClick();
    EXPECT_EQ(messageBox(), LocalizationText::GetText("UnloadTips"));
    EXPECT_EQ(throwables(), std::vector<int>{first}) << "the last one stays";
    // Closes the box before the test goes on with the armoury.
    PopupMsgBox::OkOnClick();

    armoury().onNextClick();
    const int second = armoury().currWeaponPo()->id;
    ASSERT_NE(second, first);
    ASSERT_TRUE(shows("BtnBuy"));
    armoury().onBuyClick();
    EXPECT_EQ(throwables().size(), 2u) << "bought offline on the desktop's store, it joins the bag at once";
    // After the buy the view is back at the first place in the class, no longer on the page where
    // the weapon was bought.
    EXPECT_EQ(armoury().currWeaponTypeIndex(), 0);
    // Either of the two may stand first, so the one expected to remain is worked out from the one
    // shown: if that is `first`, `second` must be left.
    const int shown = armoury().currWeaponPo()->id;
    armoury().onEquipedClick();
    EXPECT_EQ(throwables(), std::vector<int>{shown == first ? second : first}) << "the one shown was unloaded";
    EXPECT_EQ(armoury().currWeaponPo()->id, throwables().front()) << "and the one left shows first";
    EXPECT_EQ(equipText(), LocalizationText::GetText("Unload"));

    // Another bag: the class and the place stay, and show what stands there in that bag's order.
    armoury().onClassClick(WeaponEquipType::Primary);
    armoury().onNextClick();
    // Picks a bag other than the current one, whichever that is; with the same bag the checks
    // below would show nothing.
    armoury().onBagClick(bag == 1 ? 2 : 1);
    EXPECT_EQ(armoury().currWeaponEquipType(), WeaponEquipType::Primary);
    EXPECT_EQ(armoury().currWeaponTypeIndex(), 1);
    EXPECT_EQ(armoury().currWeaponPo(), WeaponMgr::getInstance().getWeaponByType(WeaponEquipType::Primary, 1, 0));
}

/// The model's turn about its own up axis, in degrees.
float yawOf(const SceneObject& model) {
    // The angle wraps at a full turn, so callers pass differences through std::remainder: a step
    // from 0.05 to 359.95 differs by 359.9, which becomes the true -0.1.
    return toEuler(model.localRotation()).y;
}

TEST_F(ArmouryTest, TheModelSpinsSlowlyAtRestTurnsWithADragAndZoomsWithinItsLimits) {
    const SceneObject& model = *armoury().currWeapon();
    const float size = armoury().currWeaponPo()->showSize;
    const auto scale = [&model] { return model.localScale().x; };
    const float restScale = scale();

    float before = yawOf(model);
    // Ten frames at -0.1 degrees make the -1 expected below.
    step(10);
    EXPECT_NEAR(std::remainder(yawOf(model) - before, 360.f), -1, 0.05f) << "a tenth of a degree a frame at rest";

    // A drag over the background turns the model at once by what the pointer moved; let go, the turn dies away.
    const Rect area = ui::Placement::of(armoury().object().child("BgRect")).screenRect();
    const Vec2 from{area.x + area.width / 2, area.y + area.height * 0.9f};
    // The pointer is brought to its place a frame before the button goes down, so the way there
    // doesn't count as part of the drag.
    Input::post(PointerEvent{from});
    step();
    Input::post(KeyEvent{Key::MouseLeft, true});
    step();
    before = yawOf(model);
    Input::post(PointerEvent{from + Vec2(-30, 0)});
    step();
    const float dragged = std::remainder(yawOf(model) - before, 360.f);
    // The idle spin is negative, so a clearly positive turn can only come from the drag.
    EXPECT_GT(dragged, 5) << "dragged to the left, it turns the other way";
    Input::post(KeyEvent{Key::MouseLeft, false});
    step();
    before = yawOf(model);
    // The step before this one took in the release. This one shows the turn that is left, which
    // must keep the drag's direction but be slower.
    step();
    const float coasting = std::remainder(yawOf(model) - before, 360.f);
    EXPECT_GT(coasting, 0);
    EXPECT_LT(coasting, dragged);
    // Gives the coasting turn 120 frames to die away before the idle speed is measured.
    step(120);
    before = yawOf(model);
    step();
    EXPECT_NEAR(std::remainder(yawOf(model) - before, 360.f), -0.1f, 0.01f) << "back to the idle spin";

    // The wheel's axis moves a tenth a notch and the zoom twice that, from the weapon's own size to 1.5 more: a notch
    // brings the model a little nearer, not at once to the nearest.
    for (const auto& [notches, added] :
         {std::pair{1.f, 0.2f}, {10.f, 1.5f}, {-2.5f, 1.f}, {-10.f, 0.f}, {1.25f, 0.25f}}) {
        // The zoom carries over from one case to the next: 1 notch gives 0.2, 10 more would give
        // 2.2 and stop at 1.5, -2.5 takes 0.5 off to 1.0, -10 stops at 0, and 1.25 gives 0.25.
        // What goes past a limit is dropped; otherwise the third case would start from 2.2.
        Input::post(WheelEvent{notches});
        step();
        EXPECT_NEAR(armoury().addScale(), added, 1e-5f) << notches;
        // The zoom is added to the weapon's own size, so the model grows by the ratio of the sums:
        // for a size of 2, an added 0.2 gives 1.1.
        EXPECT_NEAR(scale() / restScale, (size + added) / size, 1e-4f) << notches;
    }
}

TEST_F(ArmouryTest, AMeleeWeaponShowsThreeBarsLowerDownAndAThrowableNone) {
    // Taken before any change of class, as the place to which the panel has to return.
    const Vec3 designed = armoury().object().child("WeaponAttr").localPosition();
    armoury().onClassClick(WeaponEquipType::Melee);
    EXPECT_FALSE(shows("WeaponAttr/BarStability"));
    EXPECT_FALSE(shows("WeaponAttr/LableReloadTime"));
    EXPECT_TRUE(shows("WeaponAttr/BarRange"));
    EXPECT_EQ(armoury().object().child("WeaponAttr").localPosition().y, designed.y - WeaponView::kMeleeDrop);
    armoury().onClassClick(WeaponEquipType::Throwable);
    EXPECT_FALSE(shows("WeaponAttr"));
    armoury().onClassClick(WeaponEquipType::Primary);
    EXPECT_TRUE(shows("WeaponAttr/BarStability"));
    // The way back leads through a throwable, which hides the panel. The melee drop must still be
    // undone in full, or it would add up from visit to visit.
    EXPECT_EQ(armoury().object().child("WeaponAttr").localPosition(), designed);
}

TEST_F(ArmouryTest, ALockedCamouflageIsShownButNeverStored) {
    const int bag = PlayerDataMgr::getInstance().curBagId;
    armoury().showOrHideCustomize(true, false);
    SceneObject& list = armoury().object().child("TabCustomize/CustomizeScrollView/Viewport/Content");
    // The list is given a frame before its items are looked up. Each item is named after its
    // camouflage's id.
    step();
    SceneObject* owned = list.find("1");
    SceneObject* locked = list.find("2");
    ASSERT_TRUE(owned && locked);
    EXPECT_FALSE(owned->child("ImgLock").activeSelf());
    EXPECT_TRUE(locked->child("ImgLock").activeSelf()) << "camouflage 2 is not owned";

    armoury().onCustomizeItemClick(*owned);
    EXPECT_EQ(WeaponMgr::customizeOf(CustomizeType::Camo, WeaponEquipType::Primary, bag), 1);
    armoury().onCustomizeItemClick(*locked);
    // The locked look is not stored, and the owned one chosen before it is gone as well: the class
    // is left with 0, no camouflage.
    EXPECT_EQ(WeaponMgr::customizeOf(CustomizeType::Camo, WeaponEquipType::Primary, bag), 0);
    EXPECT_TRUE(shows("TabCustomize/BtnUnlock"));
    EXPECT_EQ(armoury().object().require<ui::Text>("TabCustomize/BtnUnlock/Text").text, "1500");
}

/// What the desktop's guest buys offline is his again at the next offline start on the device: the weapon, the
/// camouflage, and the bag that holds the weapon.
TEST_F(ArmouryTest, WhatIsBoughtOfflineIsOwnedAgainAtTheNextStart) {
    const int bag = PlayerDataMgr::getInstance().curBagId;
    showWeapon(12);
    armoury().onBuyClick();
    ASSERT_TRUE(PlayerDataMgr::player().ownsWeapon(12));
    armoury().showOrHideCustomize(true, false);
    step();
    SceneObject* camouflage = armoury().object().child("TabCustomize/CustomizeScrollView/Viewport/Content").find("2");
    ASSERT_TRUE(camouflage);
    // onUnlockClick takes no argument and works on the item chosen last, so this click must come
    // first.
    armoury().onCustomizeItemClick(*camouflage);
    armoury().onUnlockClick();
    ASSERT_TRUE(PlayerDataMgr::player().ownsCustomize(2));
    // The desktop's own bag holds a chainsaw, which the guest lacks; with the knife it is whole.
    WeaponMgr::getInstance().equipWeapon(*WeaponMgr::getInstance().getWeaponById(9), bag);

    // The game ends and starts again, offline as before.
    PlayerDataMgr::getInstance() = {};
    // The reset above wiped both ids. They must be those of the same guest and device again, and
    // set before the menu is entered.
    PlayerDataMgr::getInstance().userId = PlayerDataMgr::getInstance().deviceId = "device-A";
    // Opens the same folder as before, so what the guest owns after the reset must come from what
    // was stored there.
    Device::openDataFolder(device.path());
    enterMenu();
    ASSERT_TRUE(PlayerDataMgr::getInstance().offlineMode);
    const PlayerDataVo& player = PlayerDataMgr::player();
    EXPECT_TRUE(player.ownsWeapon(12));
    EXPECT_TRUE(player.ownsCustomize(2));
    EXPECT_TRUE(player.ownsWeapon(11) && player.ownsWeapon(8) && player.ownsCustomize(1)) << "the starters stay";
    // The bag holds weapon 12 alone in this class: it took the place of the starting rifle instead
    // of joining it.
    EXPECT_EQ((*PlayerDataMgr::getInstance().getSelectBagWeaponList(bag))[WeaponEquipType::Primary],
              std::vector<int>{12});
}

// The armoury with the menu fixture's own defaults, where a buy asks first and free banknotes can
// be offered.
class PhoneArmouryTest : public MenuTest {
protected:
    PhoneArmouryTest() {
        Device::setOffline(true);
        enterMenu();
        MainUI::instance->onWeaponClick();
    }
};

/// Two fingers zoom by a tenth at each move, wider or narrower than at the last pinch; fingers that rest change
/// nothing, and the model does not turn meanwhile.
/// Once confirmed, a purchase goes to the server only with the whole price in the balance of its currency; short of
/// it, a box says so a moment later.
TEST_F(PhoneArmouryTest, APurchaseNeedsTheWholePriceInItsCurrency) {
    WeaponView& armoury = *WeaponView::instance;
    Device::setOffline(false);
    // The server is set to this machine itself, so the purchase is not sent out to a real one.
    Device::noteServer("127.0.0.1:9");
    for (int page = 0; page < 40 && PlayerDataMgr::player().ownsWeapon(armoury.currWeaponPo()->id); ++page) {
        armoury.onNextClick();
    }
    // A copy, so the price and the currency stay put whatever the view does with its own record.
    const WeaponPo weapon = *armoury.currWeaponPo();
    ASSERT_FALSE(PlayerDataMgr::player().ownsWeapon(weapon.id));
    // A reference to the balance in the weapon's own currency, so that the loop below changes the
    // player's data itself.
    int& balance = weapon.buyType == BuyType::Gold ? PlayerDataMgr::player().gold : PlayerDataMgr::player().banknote;
    // Tries both sides of the limit: a balance of price - 1 is refused, one of exactly the price
    // goes through.
    for (const int short_ : {1, 0}) {
        SCOPED_TRACE(short_);
        balance = weapon.price - short_;
        armoury.onBuyClick();
        ASSERT_FALSE(messageBox().empty()) << "it asks first";
        PopupMsgBox::OkOnClick();
        EXPECT_EQ(LoadingBox::isShow, short_ == 0) << "the purchase is sent with the whole price only";
        step();
        EXPECT_TRUE(messageBox().empty());
        // One frame after the answer there is still no box. After 0.3 seconds more it must be
        // there for the short balance, and still be absent for the full one.
        stepSeconds(0.3f);
        EXPECT_EQ(messageBox(), short_ ? LocalizationText::GetText("InsufficientBalance") : "");
        if (short_) PopupMsgBox::OkOnClick();
    }
}

TEST_F(PhoneArmouryTest, TwoFingersZoomByATenthAMoveAndHoldTheModelStill) {
    WeaponView& armoury = *WeaponView::instance;
    const SceneObject& model = *armoury.currWeapon();
    // Both fingers are posted before the step, so a single frame sees the two together. They lie
    // evenly about x = 640, and only their distance changes.
    const auto fingers = [this](TouchPhase phase, float apart) {
        Input::post(TouchEvent{1, phase, {640 - apart / 2, 600}});
        Input::post(TouchEvent{2, phase, {640 + apart / 2, 600}});
        step();
    };
    fingers(TouchPhase::Began, 100);
    const float yaw = yawOf(model);
    // Only the direction of the change counts, not its size. From 100 pixels, 200 and 300 add a
    // tenth each, 300 again adds nothing, and 250 and 100 take a tenth each. At 50 the zoom is
    // already at its lower limit, and the jump to 400 is again a mere tenth.
    const struct {
        float apart;
        float added;
    } moves[] = {{200, 0.1f}, {300, 0.2f}, {300, 0.2f}, {250, 0.1f}, {100, 0}, {50, 0}, {400, 0.1f}};
    for (const auto& move : moves) {
        fingers(TouchPhase::Moved, move.apart);
        EXPECT_NEAR(armoury.addScale(), move.added, 1e-5f) << move.apart;
    }
    EXPECT_FLOAT_EQ(yawOf(model), yaw) << "the idle spin waits while two fingers are down";
    fingers(TouchPhase::Ended, 400);
}

TEST_F(PhoneArmouryTest, TheFreeBanknoteLabelTakesTheWidthOfItsTextFromAHundredToAHundredAndSeventy) {
    WeaponView& armoury = *WeaponView::instance;
    SceneObject& button = armoury.object().child("BtnFreeBanknote");
    auto& label = button.require<ui::Text>("Text");
    EXPECT_FALSE(button.activeSelf()) << "offline no account can be credited, so no video is offered";
    // The flag is changed directly, so showViewInfo must run again to decide anew about the
    // button.
    PlayerDataMgr::getInstance().offlineMode = false;
    armoury.showViewInfo();
    ASSERT_TRUE(button.activeSelf()) << "phones offer free banknotes";
    struct Case {
        std::string text;
        /// 0 for the width that the text itself asks for.
        float width;
    };
    // One case for each branch: a text narrower than 100 gets 100, one in between gets its own
    // width, one wider than 170 gets 170.
    const Case cases[] = {{"OK", 100}, {"Free banknotes", 0}, {"Бесплатные купюры", 170}};
    for (const Case& each : cases) {
        label.text = each.text;
        armoury.showViewInfo();
        // The width set by showViewInfo reaches the placement only when the layout runs, so this
        // comes before the room is read.
        ui::arrangeAll();
        const Vec2 room = ui::Placement::of(label.object()).area.size();
        const float own = label.preferredSize().x;
        if (each.width == 0) {
            // Makes sure that the middle text really lies between the limits in the font used;
            // otherwise the case would test a limit instead.
            ASSERT_GT(own, 100.f);
            ASSERT_LT(own, 170.f);
            EXPECT_FLOAT_EQ(room.x, own) << each.text;
            EXPECT_EQ(label.layout(room).fontSize, label.fontSize) << each.text << " is shrunk";
        } else {
            EXPECT_FLOAT_EQ(room.x, each.width) << each.text;
        }
        // Holds at the upper limit too: a text that wants more than 170 must still be shown whole.
        EXPECT_FALSE(label.layout(room).cutShort) << each.text;
        EXPECT_LE(room.x, ui::Placement::of(button).area.size().x) << "the button holds its label";
    }
}

}  // namespace

/// The armoury on a screen of some shape, with its largest rifle in view.
class ArmouryShapeTest : public MenuTest, public testing::WithParamInterface<PixelSize> {
protected:
    // GetParam is static in GoogleTest, so it can be called here, before the parameter base is
    // constructed.
    ArmouryShapeTest() : MenuTest(PlatformType::Mobile, StoreType::GooglePlay, GetParam()) {
        Device::setOffline(true);
        enterMenu();
        MainUI::instance->onWeaponClick();
    }

    /// Where the model lies on the screen, in pixels, as the camera that draws it sees it.
    static Rect modelOnScreen() {
        const Camera* camera = WeaponView::previewCamera();
        // The edges start inside out, so the first corner sets all four. A model without renderers
        // keeps a negative width, which the caller's check on the width refuses.
        Rect box{kInfinity, kInfinity, 0, 0};
        float right = -kInfinity;
        float bottom = -kInfinity;
        for (const Renderer* part : WeaponView::instance->currWeapon()->getAllInChildren<Renderer>()) {
            const Bounds bounds = part->bounds();
            // The three bits of the number choose the smaller or larger value for x, y and z:
            // corner 5 is binary 101, so the larger x, the smaller y and the larger z.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 point{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                                 corner & 4 ? bounds.max.z : bounds.min.z};
                const Vec3 shown = camera->worldToScreen(point);
                box.x = std::min(box.x, shown.x);
                box.y = std::min(box.y, shown.y);
                right = std::max(right, shown.x);
                bottom = std::max(bottom, shown.y);
            }
        }
        box.width = right - box.x;
        box.height = bottom - box.y;
        return box;
    }
};

TEST_P(ArmouryShapeTest, TheModelStaysClearOfTheAttributesWhateverTheScreensShape) {
    // modelOnScreen uses this camera without a test of its own.
    ASSERT_TRUE(WeaponView::previewCamera());
    WeaponView& armoury = *WeaponView::instance;
    ui::arrangeAll();
    const Rect attributes = ui::Placement::of(armoury.object().child("WeaponAttr")).screenRect();
    for (int page = 0; page < 20; ++page) {
        step();
        const Rect model = modelOnScreen();
        ASSERT_GT(model.width, 0.f);
        // The parts' boxes stand out past the model's outline, by up to 8 percent of the screen's height on 16:9,
        // where the layout is made; a narrower screen that showed the model as large put it far under the panel.
        EXPECT_LT((model.x + model.width - attributes.x) / static_cast<float>(Screen::height()), 0.08f)
            << armoury.currWeaponPo()->name << " reaches under the attributes";
        armoury.onNextClick();
    }
}

/// A weapon lies broadside between the arrows and turns on the spot: at no point of a whole turn does any of it, the
/// stock of a long gun or its muzzle, reach under an arrow, on any shape of screen. Measured vertex by vertex, as the
/// camera that draws the model sees it.
TEST_P(ArmouryShapeTest, EveryWeaponTurnsBetweenTheArrows) {
    WeaponView& armoury = *WeaponView::instance;
    const Camera* camera = WeaponView::previewCamera();
    ASSERT_TRUE(camera);
    ui::arrangeAll();
    const Rect prev = ui::Placement::of(armoury.object().child("BtnPrev")).screenRect();
    const Rect next = ui::Placement::of(armoury.object().child("BtnNext")).screenRect();
    int shown = 0;
    // Walks the classes by number, which needs their values to follow one another without a gap.
    for (int type = WeaponEquipType::Primary; type <= WeaponEquipType::Throwable; ++type) {
        armoury.onClassClick(type);
        for (int index = 0; index < WeaponMgr::getInstance().getWeaponCountByType(type); ++index, ++shown) {
            // The frame runs before the model is turned by hand. None runs during the turn, so the
            // idle spin can't interfere.
            step();
            SceneObject& model = *armoury.currWeapon();
            const Quat broadside = model.localRotation();
            float left = kInfinity;
            float right = -kInfinity;
            // Steps of ten degrees give 36 positions, from 0 to 350.
            for (float turn = 0; turn < 360; turn += 10) {
                // Each position is worked out from the saved rotation and not from the last one,
                // so no error builds up. Multiplied on the right, the turn is about the model's
                // own up axis.
                model.setLocalRotation(broadside * fromEuler({0, turn, 0}));
                for (const SurfaceRenderer* surface : model.getAllInChildren<SurfaceRenderer>()) {
                    // Only the most detailed level is measured; surfaces without a mesh have no
                    // vertices to measure.
                    if (surface->lodLevel > 0 || !surface->mesh) continue;
                    for (std::uint32_t vertex = 0; vertex < surface->mesh->positions.size(); ++vertex) {
                        // The arrows stand to the left and right, so the horizontal position is
                        // enough.
                        const float x = camera->worldToScreen(surface->vertexPosition(vertex)).x;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const std::string& name = armoury.currWeaponPo()->name;
            EXPECT_GE(left, prev.x + prev.width) << name << " reaches under the left arrow";
            EXPECT_LE(right, next.x) << name << " reaches under the right arrow";
            armoury.onNextClick();
        }
    }
    // With empty classes the loops would check nothing and still pass; this asks for more than 20
    // weapons measured.
    EXPECT_GT(shown, 20);
}

// The shapes run from 4:3 through 16:9 to 20:9. The last argument names each case by its size, as
// in 1024x768, so a failure tells which screen it was.
INSTANTIATE_TEST_SUITE_P(Shapes, ArmouryShapeTest,
                         testing::Values(PixelSize{1024, 768}, PixelSize{1280, 720}, PixelSize{1560, 720},
                                         PixelSize{1600, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace qv
