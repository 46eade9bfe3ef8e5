#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/LoginView.h"
#include "game/menus/MainUI.h"
#include "game/menus/PlayerDataView.h"
#include "game/menus/SettingView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/ShopView.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/TaskView.h"
#include "game/menus/WeaponView.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The three shapes of screen that the menus are laid out for.
struct Shape {
    const char* name;
    PixelSize size;
};
constexpr Shape kShapes[] = {{"FourByThree", {1024, 768}}, {"Wide", {1280, 720}}, {"Long", {1600, 720}}};

/// A view, opened over the main screen as the menu opens it.
struct Screen {
    const char* name;
    PlatformType platform;
    std::function<void()> open;
};

Engine::Options optionsFor(PixelSize size) {
    Engine::Options options;
    options.window.size = size;
    return options;
}

class MenuLayoutTest : public EngineTest, public testing::WithParamInterface<std::tuple<Screen, Shape>> {
protected:
    MenuLayoutTest() : EngineTest(optionsFor(std::get<Shape>(GetParam()).size)) {
        BuildSettings build;
        build.platform = std::get<Screen>(GetParam()).platform;
        build.store = build.platform == PlatformType::PC ? StoreType::Steam : StoreType::GooglePlay;
        Main::configure(build);
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.loadSettingData();
        BasisXmlMgr::getInstance().loadTipLoadingData();
        SceneMgr::getInstance().loadScenesData();
        ShopMgr::getInstance().loadShopData();
        // A long name, and amounts of many digits, are what crowd a bar.
        data.setUserInfo("device", "Wolfgang Amadeus", 12, 90000, 1234567, 7654321, "11|6|9|8", "1");
        data.loadPlayerData();
    }

    /// Everything of a canvas that can be hit or read, with its rectangle on the screen.
    struct Piece {
        const SceneObject* object;
        Rect rect;
    };
    std::vector<Piece> pieces() const {
        ui::arrangeAll();
        std::vector<Piece> found;
        for (SceneObject* root : World::roots()) {
            root->visit(
                [&found](SceneObject& node) {
                    const bool shown =
                        node.get<ui::Control>() || (node.get<ui::Text>() && !node.get<ui::Text>()->text.empty());
                    if (shown && node.getInParents<ui::Canvas>()) {
                        found.push_back({&node, ui::Placement::of(node).screenRect()});
                    }
                },
                Inactive::Skip);
        }
        return found;
    }

    void expectLaidOut(const std::string& language) {
        const PixelSize screen = std::get<Shape>(GetParam()).size;
        const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        for (const Piece& piece : pieces()) {
            const std::string where = language + " " + piece.object->path();
            EXPECT_TRUE(whole.contains({piece.rect.x, piece.rect.y}) &&
                        whole.contains({piece.rect.x + piece.rect.width, piece.rect.y + piece.rect.height}))
                << where << " leaves the screen";
            if (const auto* text = piece.object->get<ui::Text>()) {
                const ui::Placement placement = ui::Placement::of(*piece.object);
                EXPECT_FALSE(text->layout(placement.area.size()).cutShort) << where << " is cut: " << text->text;
            }
            if (piece.object->get<ui::Control>() && piece.object->get<ui::Control>()->interactable) {
                const Vec2 middle{piece.rect.x + piece.rect.width / 2, piece.rect.y + piece.rect.height / 2};
                const SceneObject* hit = ui::objectAt(middle);
                EXPECT_TRUE(hit &&
                            (hit == piece.object || hit->isWithin(*piece.object) || piece.object->isWithin(*hit)))
                    << where << " is covered by " << (hit ? hit->path() : "nothing");
            }
        }
    }
};

TEST_P(MenuLayoutTest, NothingIsCutCoveredOrOffTheScreenInAnyLanguage) {
    for (std::string_view language : kLanguageNames) {
        LocalizationText::SetLanguage(language);
        World::clearScene();
        SceneObject& root = instantiate("UI/UIRoot");
        root.setName("UIRoot");
        instantiate("Prefab/UI/MainUI/MainUI", &root.child("Canvas/Game"));
        step();
        std::get<Screen>(GetParam()).open();
        step();
        expectLaidOut(std::string(language));
    }
}

void enter(BaseView& view, bool hideExp) {
    MainUI::instance->showEnterView(view, hideExp);
}

const Screen kScreens[] = {
    {"MainPhone", PlatformType::Mobile, [] { MainUI::instance->showViewInfo(); }},
    {"MainDesktop", PlatformType::PC, [] { MainUI::instance->showViewInfo(); }},
    {"Offline", PlatformType::Mobile,
     [] {
         PlayerDataMgr::getInstance().offlineMode = true;
         MainUI::instance->showViewInfo();
     }},
    {"Login", PlatformType::Mobile, [] { LoginView::getInstance().Open(); }},
    {"LoginAccount", PlatformType::Mobile,
     [] {
         LoginView::getInstance().Open();
         LoginView::getInstance().showView(LoginView::kAccount);
     }},
    {"Register", PlatformType::Mobile,
     [] {
         LoginView::getInstance().Open();
         LoginView::getInstance().showView(LoginView::kRegister);
     }},
    {"Singleplayer", PlatformType::Mobile, [] { enter(SingleplayerView::getInstance(), true); }},
    {"Zombie", PlatformType::PC,
     [] {
         BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
         enter(SingleplayerView::getInstance(), true);
     }},
    {"Shop", PlatformType::Mobile, [] { enter(ShopView::getInstance(), true); }},
    {"Armoury", PlatformType::Mobile, [] { enter(WeaponView::getInstance(), true); }},
    {"ArmouryDesktop", PlatformType::PC, [] { enter(WeaponView::getInstance(), true); }},
    {"Customization", PlatformType::Mobile,
     [] {
         WeaponView& armoury = WeaponView::getInstance();
         enter(armoury, true);
         armoury.showOrHideCustomize(true, false);
     }},
    {"Profile", PlatformType::Mobile,
     [] {
         enter(PlayerDataView::getInstance(), false);
         PlayerDataView::getInstance().ShowView(PlayerDataView::kProfile);
     }},
    {"Ranking", PlatformType::Mobile,
     [] {
         enter(PlayerDataView::getInstance(), false);
         PlayerDataView::getInstance().ShowView(PlayerDataView::kRanking);
     }},
    {"Tasks", PlatformType::PC, [] { enter(TaskView::getInstance(), false); }},
    {"SettingsPhone", PlatformType::Mobile, [] { enter(SettingView::getInstance(), true); }},
    {"SettingsDesktop", PlatformType::PC, [] { enter(SettingView::getInstance(), true); }},
};

INSTANTIATE_TEST_SUITE_P(Menus, MenuLayoutTest,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             return std::string(std::get<Screen>(info.param).name) + std::get<Shape>(info.param).name;
                         });

}  // namespace
}  // namespace qv
