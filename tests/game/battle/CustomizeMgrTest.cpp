/*
 * Dresses small test guns through the customization singleton and checks which parts change. A gun
 * is built from a template whose parts differ in name, tag or active state; a setter is then
 * called on it, and the test reads back materials, child objects or particle values. The list of
 * customizations and the effects put on weapons are held by the singleton and outlast a single
 * call, so the fixture reloads the list for every test. Removed effects are looked for only after
 * a further step.
 */
#include "engine/core/Template.h"
#include "engine/render/MeshEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/CustomizeMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class CustomizeMgrTest : public EngineTest {
protected:
    CustomizeMgrTest() {
        // The singleton outlives a test, so its list is emptied before loading; that also drops
        // rows a test has added, such as the broken sight with id 2999.
        CustomizeMgr::getInstance().customizeList.clear();
        CustomizeMgr::getInstance().loadData();
    }

    /// A gun with a body, a scope, a strap that takes no dress, a part that is put away, iron sights and a sight
    /// mount.
    SceneObject& gun() {
        return build(R"(
name: Gun
children:
  - {name: Body, components: [MeshRenderer: {mesh: Quad}]}
  - {name: Scope, components: [MeshRenderer: {mesh: Quad}]}
  - {name: Strap, components: [MeshRenderer: {mesh: Quad}, WeaponNoEffectTag]}
  - {name: Spare, active: false, components: [MeshRenderer: {mesh: Quad}]}
  - {name: IronSights, components: [MeshRenderer: {mesh: Quad}, WeaponAccessoriesTag: {accessoriesType: Machine}]}
  - {name: SightRoot}
)");
    }
    static const Material& look(SceneObject& gun, std::string_view part) {
        return gun.require<MeshRenderer>(part).material();
    }
};

// Body and Scope have the same components and differ only in name, yet Body is dressed and Scope
// is not. Strap is refused for its tag and Spare for being inactive.
TEST_F(CustomizeMgrTest, CamouflageAndTheCheapShaderDressOnlyTheShownPartsThatTakeThem) {
    SceneObject& dressed = gun();
    CustomizeMgr::getInstance().setWeaponCamouflage(&dressed, 1);
    CustomizeMgr::setWeaponLowShader(&dressed, "Mobile/Diffuse");
    const TexturePtr camouflage = Texture::find("Image/Customize/CamoWoodland");
    ASSERT_TRUE(camouflage);
    const struct {
        const char* part;
        bool dressed;
    } cases[] = {{"Body", true}, {"IronSights", true}, {"Scope", false}, {"Strap", false}, {"Spare", false}};
    for (const auto& [part, expected] : cases) {
        // Comparing the equality with `expected` tests both directions: a dressed part must have
        // the camouflage, and the others must not have it.
        EXPECT_EQ(look(dressed, part).values.mainTexture == camouflage, expected) << part;
        EXPECT_EQ(look(dressed, part).shader() == Shader::Diffuse, expected) << part;
    }

    // An id of another type, or none at all, dresses nothing.
    SceneObject& plain = gun();
    // 2001 exists, but as a sight; 99999 is in no row. Both calls must return normally and leave
    // the material as it was.
    for (const int id : {2001, 99999}) CustomizeMgr::getInstance().setWeaponCamouflage(&plain, id);
    EXPECT_NE(look(plain, "Body").values.mainTexture, camouflage);
}

TEST_F(CustomizeMgrTest, ASightHidesTheIronSightsEvenWhenItsModelIsMissing) {
    CustomizeMgr& customizer = CustomizeMgr::getInstance();
    const CustomizePo* sight = customizer.getCustomizeById(2001, CustomizeType::Sight);
    ASSERT_NE(sight, nullptr);
    SceneObject& mounted = gun();
    customizer.setWeaponSight(&mounted, sight->id, 31);
    EXPECT_EQ(mounted.child("SightRoot").children().size(), 1u);
    // Hiding may be done by disabling the renderer or by deactivating the object; either one makes
    // this condition false, so the test does not tie the code to one way.
    EXPECT_FALSE(mounted.child("IronSights").require<MeshRenderer>().enabled() &&
                 mounted.child("IronSights").activeSelf());

    // A copy of a valid row, changed below so that only its id and model file differ. Growing the
    // list may invalidate `sight`, so from here on only `broken` is used.
    CustomizePo& broken = customizer.customizeList.emplace_back(*sight);
    broken.id = 2999;
    broken.file = "NoSuchSight";
    SceneObject& bare = gun();
    customizer.setWeaponSight(&bare, broken.id, 31);
    // No model was mounted, yet the iron sights must still go: hiding them may not depend on the
    // model having loaded.
    EXPECT_TRUE(bare.child("SightRoot").children().empty());
    EXPECT_FALSE(bare.child("IronSights").require<MeshRenderer>().enabled() && bare.child("IronSights").activeSelf());
}

/// An effect covers each shown part that takes one, the scope too, and shrinks, with half its particles, on a part that
/// is drawn at half its size; the weapon's own effects go at the next switch.
TEST_F(CustomizeMgrTest, AnEffectCoversEachShownPartAndShrinksOnAPartDrawnSmaller) {
    CustomizeMgr& customizer = CustomizeMgr::getInstance();
    SceneObject& dressed = gun();
    // Added under the gun before the effect is set, as the effect is laid over the parts the
    // weapon has at that moment.
    SceneObject& small =
        build("{name: Grip, scale: [0.5, 0.5, 0.5], components: [MeshRenderer: {mesh: Quad}]}", &dressed);
    customizer.setWeaponEffect(&dressed, 1001, 31, CustomizeMgr::kLocalPlayer);

    // An effect hangs as a direct child of the part it covers and is known by its MeshEmitter.
    // Gives null for a part without one.
    const auto effectOn = [&](SceneObject& part) -> SceneObject* {
        for (SceneObject* child : part.children()) {
            if (child->get<MeshEmitter>()) return child;
        }
        return nullptr;
    };
    for (const auto& [part, covered] : {std::pair{"Body", true}, std::pair{"Scope", true}, std::pair{"Strap", false},
                                        std::pair{"Spare", false}, std::pair{"Grip", true}}) {
        EXPECT_EQ(effectOn(dressed.child(part)) != nullptr, covered) << part;
    }

    // An untouched instance of the effect's prefab serves as the measure. Copies of one prefab
    // list their particle systems in the same order, so once the counts agree they can be compared
    // by index.
    SceneObject& original = instantiate("Prefab/Effect/PC Effects/EffectEmber");
    const std::vector<ParticleSystem*> template_ = original.getAllInChildren<ParticleSystem>();
    ASSERT_FALSE(template_.empty());
    const std::vector<ParticleSystem*> onBody = effectOn(dressed.child("Body"))->getAllInChildren<ParticleSystem>();
    const std::vector<ParticleSystem*> onGrip = effectOn(small)->getAllInChildren<ParticleSystem>();
    ASSERT_EQ(onBody.size(), template_.size());
    ASSERT_EQ(onGrip.size(), template_.size());
    EXPECT_EQ(effectOn(small)->layer(), 31);
    for (std::size_t index = 0; index < template_.size(); ++index) {
        const ParticleSystem& from = *template_[index];
        EXPECT_FLOAT_EQ(onBody[index]->startSize.min, from.startSize.min)
            << "a part at its own size keeps the template";
        EXPECT_FLOAT_EQ(onBody[index]->startSize.max, from.startSize.max);
        EXPECT_EQ(onBody[index]->maxParticles, from.maxParticles);
        const ParticleSystem& shrunk = *onGrip[index];
        // On the shrunk part a range collapses to one value: size takes half the template's
        // minimum, speed half its maximum. A size of 2 to 4 becomes 1, and a speed of 2 to 4
        // becomes 2.
        EXPECT_NEAR(shrunk.startSize.min, from.startSize.min / 2, 1e-4f);
        EXPECT_FLOAT_EQ(shrunk.startSize.max, shrunk.startSize.min);
        EXPECT_NEAR(shrunk.startSpeed.min, from.startSpeed.max / 2, 1e-4f);
        EXPECT_FLOAT_EQ(shrunk.startSpeed.max, shrunk.startSpeed.min);
        EXPECT_EQ(shrunk.maxParticles, from.maxParticles / 2);
    }

    customizer.clearCurrEffectList();
    // The effects are looked for only after a frame has passed, so removal at the end of a frame
    // is enough.
    step();
    EXPECT_EQ(effectOn(dressed.child("Body")), nullptr);
    EXPECT_EQ(effectOn(small), nullptr);
}

TEST_F(CustomizeMgrTest, ClearingTheOthersEffectsSparesOnesOwn) {
    CustomizeMgr& customizer = CustomizeMgr::getInstance();
    SceneObject& own = gun();
    SceneObject& first = gun();
    SceneObject& second = gun();
    // The last argument names the owner: the local player here, and players 7 and 8 below. It
    // decides which effects the clearing spares.
    customizer.setWeaponEffect(&own, 1001, 31, CustomizeMgr::kLocalPlayer);
    customizer.setWeaponEffect(&first, 1001, 0, 7);
    customizer.setWeaponEffect(&second, 1001, 0, 8);
    const auto effects = [](SceneObject& weapon) { return weapon.getAllInChildren<MeshEmitter>().size(); };
    // Without effects to begin with, the zeros checked after the clearing would prove nothing.
    ASSERT_GT(effects(first), 0u);
    ASSERT_GT(effects(second), 0u);

    customizer.clearWeaponEffectListDic();
    step();
    EXPECT_EQ(effects(first), 0u);
    EXPECT_EQ(effects(second), 0u);
    EXPECT_GT(effects(own), 0u);
    // Called once more when the others' effects are already gone; it has to cope with that.
    customizer.clearWeaponEffectListDic();
}

TEST_F(CustomizeMgrTest, OnTheDesktopEveryPriceIsInBanknotesAtTenTimesTheGold) {
    const PlatformType platform = Main::platform;
    std::map<int, std::pair<BuyType, int>> onPhone;
    // The key joins id and type, as an id alone need not be unique: id 1001 with type 2 gives
    // 10012. It holds while type values stay below 10.
    for (const CustomizePo& customize : CustomizeMgr::getInstance().customizeList)
        onPhone[customize.id * 10 + static_cast<int>(customize.type)] = {customize.buyType, customize.price};
    Main::platform = PlatformType::PC;
    CustomizeMgr::getInstance().customizeList.clear();
    CustomizeMgr::getInstance().loadData();
    // Put back as soon as the list is loaded, since only loading needs the desktop platform and
    // later tests share the static.
    Main::platform = platform;
    int gold = 0;
    for (const CustomizePo& customize : CustomizeMgr::getInstance().customizeList) {
        // `at` throws if the desktop list has an entry that the phone list lacks, which fails the
        // test.
        const auto [buyType, price] = onPhone.at(customize.id * 10 + static_cast<int>(customize.type));
        EXPECT_EQ(customize.buyType, BuyType::Banknote);
        // A price of 50 gold becomes 500 banknotes, while 50 banknotes stay 50.
        EXPECT_EQ(customize.price, buyType == BuyType::Gold ? price * 10 : price) << customize.id;
        // Adds 1 for each row priced in gold; the check after the loop needs at least one, or the
        // tenfold rule was never tried.
        gold += buyType == BuyType::Gold;
    }
    EXPECT_GT(gold, 0) << "no customization is priced in gold on a phone";
}

}  // namespace
}  // namespace qv
