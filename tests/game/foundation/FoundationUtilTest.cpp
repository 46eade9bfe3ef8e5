/*
 * Tests the foundation helpers: time texts, numbers, random draws, map geometry, stored arrays,
 * the message bus, the store page and tweens. Most cases are plain calls compared with worked
 * values; those that need scene objects or passing time use the engine fixture. The bus tests
 * register small listeners that write to one shared list, so the list shows the order of delivery.
 * The bus, the device and the build settings outlive a test, so the store test puts back the
 * settings it replaced.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "game/foundation/Main.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/util/MapUtil.h"
#include "game/foundation/util/MathC.h"
#include "game/foundation/util/PrefsX.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/foundation/util/TimeUtil.h"
#include "game/foundation/util/TweenUtil.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

TEST(FoundationUtil, TimesNumbersAndDraws) {
    // Seconds are cut, not rounded, and negative times read as zero. Minutes appear from 60 on and
    // hours from 3600 on, with the hours unpadded: 3605 is 1 hour, 0 minutes and 5 seconds.
    const std::pair<float, std::string> shortTimes[] = {
        {-3, "00"},     {5, "05"},         {59.9f, "59"},     {60, "01:00"},     {65, "01:05"},
        {605, "10:05"}, {3600, "1:00:00"}, {3605, "1:00:05"}, {3665, "1:01:05"}, {36000, "10:00:00"}};
    for (const auto& [seconds, text] : shortTimes) EXPECT_EQ(TimeUtil::GetFormattedTime(seconds), text) << seconds;
    // This form shows minutes even below 60 seconds and pads hours to two digits, though 100 hours
    // still take three.
    const std::pair<float, std::string> paddedTimes[] = {{-1, "00:00"},      {5, "00:05"},       {59, "00:59"},
                                                         {3600, "01:00:00"}, {3605, "01:00:05"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : paddedTimes) EXPECT_EQ(TimeUtil::GetFormattedTime2(seconds), text) << seconds;

    EXPECT_EQ(MathC::findNum(1234, 2), 3);
    // The 26 entries are 25 equal steps apart: 100 / 25 = 4, so entry 25 lands on 100.
    const auto steps = MathC::divNumbers(0, 100);
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(steps[1], 4);
    EXPECT_EQ(steps[25], 100);
    // The step is a whole number: 10 / 25 is 0, so even the last entry stays at 0 instead of
    // reaching 10.
    EXPECT_EQ(MathC::divNumbers(0, 10), (std::array<int, 26>{}));
    EXPECT_EQ(MathC::sum(std::vector{4, -7, 5}), 2);
    EXPECT_EQ(MathC::sum(std::vector<int>{}), 0);
    EXPECT_DOUBLE_EQ(MathC::getVector3Size({2, -3, 6}), 7);

    // Two clock readings bracket the call. The lower one is floored, which leaves room for a
    // coarser clock.
    const double before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double now = TimeUtil::getCurrLocalTime();
    EXPECT_GE(now, std::floor(before)) << "seconds since 1970, with their fraction";
    EXPECT_LE(now, std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());

    EXPECT_EQ(RandomUtil::getRandomInt(3, 3), 3);
    EXPECT_EQ(RandomUtil::getRandomInt(5, 4), 0) << "reversed bounds";
    std::vector<int> shuffled = RandomUtil::randomSortList(std::vector{1, 2, 3, 4, 5});
    // The order is random, so sorting is what lets the test see that nothing was lost or doubled.
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, (std::vector{1, 2, 3, 4, 5}));
    std::set<int> seen;
    // With even draws, 500 tries miss a given one of the ten values with a chance of about 10^-23,
    // so the count of 10 below is dependable. It also shows that both bounds, 0 and 9, can be
    // drawn.
    for (int draw = 0; draw < 500; ++draw) {
        seen.insert(RandomUtil::getRandomInt(0, 9));
        // Entries of weight 0 cannot be picked, which leaves index 1.
        EXPECT_EQ(RandomUtil::randomByWeight(std::vector{0, 5, 0}), 1);
        EXPECT_FALSE(RandomUtil::randomPercentage(0));
        EXPECT_TRUE(RandomUtil::randomPercentage(100));
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(RandomUtil::randomByWeight(std::vector<int>{}), -1);
    // Weights that add up to nothing give -1, just as an empty list does.
    EXPECT_EQ(RandomUtil::randomByWeight(std::vector{0, 0}), -1);
}

TEST(FoundationUtil, BearingsSectorsAndLayoutsOnTheMapPlane) {
    // Bearings run clockwise from +z, from 0 up to 360, so due west is 270 and not -90. Two equal
    // points have no direction and read as 90.
    const struct {
        double x, z, bearing;
    } bearings[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {1, 1, 45}, {-1, -1, 225}, {0, 0, 90}};
    for (const auto& b : bearings) EXPECT_DOUBLE_EQ(MapUtil::getAngle(0, 0, b.x, b.z), b.bearing) << b.x << "," << b.z;

    // The range is the full width of the sector, half to either side of the centre. A width of 90
    // about 10 runs from 325 through 0 to 55, so 350 is inside and 60 is not. The edge belongs to
    // the sector: 180 + 45 = 225 is inside. A range of 1 still takes in a bearing 100 degrees off
    // the centre.
    const struct {
        int range;
        double centre, bearing;
        bool inside;
    } sectors[] = {{90, 10, 350, true},   {90, 10, 60, false}, {1, 100, 200, true},  {90, 180, 225, true},
                   {90, 180, 226, false}, {90, 350, 30, true}, {90, 350, 300, false}};
    for (const auto& c : sectors) {
        EXPECT_EQ(MapUtil::isInAngel(c.range, c.centre, c.bearing), c.inside) << c.centre << " " << c.bearing;
    }

    // Further than the two lie apart: beyond the start, still that far from the target on the line through both.
    const Vec3 near = MapUtil::getNearVector({3, 0, 0}, {0, 0, 0}, 5);
    EXPECT_FLOAT_EQ(near.x, 5);
    EXPECT_FLOAT_EQ(near.z, 0);

    std::vector<std::pair<float, float>> diamond;
    for (const Vec3 p : MapUtil::getItemPosList(2, {10.7f, 0, 5.2f})) diamond.emplace_back(p.x, p.z);
    // The centre is cut to whole cells, (10, 5). Cells come by rising x, and within the middle
    // column the centre cell comes before its neighbours; the comparison pins that order.
    EXPECT_EQ(diamond, (std::vector<std::pair<float, float>>{{9, 5}, {10, 5}, {10, 4}, {10, 6}, {11, 5}}));
    // The counts follow n * n + (n - 1) * (n - 1): 4 + 1 = 5 for size 2 and 16 + 9 = 25 for size
    // 4. Size 0 is the exception and gives no cell.
    EXPECT_EQ(MapUtil::getItemPosList(4, {}).size(), 25u);
    EXPECT_TRUE(MapUtil::getItemPosList(0, {}).empty());
}

TEST(FoundationUtil, DistancesTurnsAndAreasOnTheMapPlane) {
    EXPECT_DOUBLE_EQ(MapUtil::getRange(1, 1, 4, 5), 5);
    // The offset is 3 by 4, so the distance is exactly 5.
    EXPECT_FALSE(MapUtil::isPositionOutRadius({1, 1}, {4, 5}, 5)) << "on the circle is within it";
    EXPECT_TRUE(MapUtil::isPositionOutRadius({1, 1}, {4, 5}, 4.9f));

    // Compares all three coordinates, so a changed height fails too, although the message prints x
    // and z.
    const auto expectNear = [](Vec3 actual, Vec3 expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f) << what << ": " << actual.x << "," << actual.z;
    };
    // Bearings turn clockwise from +z, seen from above.
    expectNear(MapUtil::getOffsetAngleDir({0, 1, 2}, 90), {2, 1, 0}, "a quarter turn keeps the height");
    expectNear(MapUtil::getTargetVectorByAngle({1, 5, 1}, 180, 3), {1, 5, -2}, "ahead on a bearing");
    // Places around a target fan out from the side that faces the one placing them.
    const Vec3 target{10, 0, 10};
    const Vec3 role{10, 0, 0};
    expectNear(MapUtil::getAnglePosByIndex(role, target, 0, 2), {10, 0, 8}, "the first faces it");
    // Seen from the target, the role stands on bearing 180, and 20 degrees more makes 200.
    const float turned = glm::radians(200.f);
    expectNear(MapUtil::getAnglePosByIndex(role, target, 1, 2),
               target + 2.f * Vec3(std::sin(turned), 0, std::cos(turned)), "the second turns 20 degrees clockwise");
    expectNear(MapUtil::getAnglePosByIndex(role, target, 19, 2), {10, 0, 8}, "past the list, unturned");

    // The results match a cross product taken from the third point: (3 - 1) * (3 - 1) - 0 = 4.
    // Swapping the first two points flips the sign, which tells on which side of a line a point
    // lies.
    EXPECT_FLOAT_EQ(MapUtil::Multiply(3, 1, 1, 3, 1, 1), 4);
    EXPECT_FLOAT_EQ(MapUtil::Multiply(1, 3, 3, 1, 1, 1), -4);
    // The corners go round in order and form a slanted shape: at height z on the map its sides are
    // at x = z / 3 and x = 4 + z / 3.
    const Vec3 a{0, 0, 0}, b{4, 0, 0}, c{5, 0, 3}, d{1, 0, 3};
    const struct {
        Vec3 point;
        // The point (4.5, 1.5) lies exactly on the right side, 4 + 0.5, and counts as inside. At z
        // = 2 the left side is at 0.67, so x = 0 is outside. The 7 in the first point shows that y
        // is ignored.
        bool inside;
    } places[] = {{{2, 7, 1}, true}, {{4.5f, 0, 1.5f}, true}, {{0, 0, 2}, false}, {{3, 0, 3.1f}, false}};
    for (const auto& place : places) {
        EXPECT_EQ(MapUtil::isInRect(place.point, a, b, c, d), place.inside) << place.point.x << "," << place.point.z;
    }

    // The pairs fit half the number of items but at least 2, with a lone item as the exception at
    // 1.
    const std::pair<int, float> spacings[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {7, 3.5f}};
    for (const auto& [items, spacing] : spacings) EXPECT_FLOAT_EQ(MapUtil::getTreasureDist(items), spacing) << items;
}

TEST(FoundationUtil, StoredArraysKeepTheirPartsAndAnEmptyOneIsNeverStored) {
    EXPECT_TRUE(PrefsX::SetIntArray("Bag", {11, -6, 9, 8}));
    EXPECT_EQ(Device::settings().getText("Bag"), "11|-6|9|8");
    EXPECT_EQ(PrefsX::GetIntArray("Bag"), (std::vector<int>{11, -6, 9, 8}));
    EXPECT_FALSE(PrefsX::SetIntArray("Bag", {}));
    // The refused write left the earlier four numbers in place.
    EXPECT_EQ(PrefsX::GetIntArray("Bag").size(), 4u);
    EXPECT_TRUE(PrefsX::GetIntArray("Nothing").empty());
    // The leading 3 could be read, but one bad part discards the whole array.
    Device::settings().set("Broken", "3||x");
    EXPECT_TRUE(PrefsX::GetIntArray("Broken").empty()) << "a malformed array reads as absent";

    EXPECT_TRUE(PrefsX::SetStringArray("Layout", {"a", "", "b"}));
    // Strings are joined by line breaks, and the empty part survives as two breaks in a row.
    EXPECT_EQ(Device::settings().getText("Layout"), "a\n\nb");
    EXPECT_EQ(PrefsX::GetStringArray("Layout"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(PrefsX::SetStringArray("One", {""}));
    EXPECT_EQ(PrefsX::GetStringArray("One"), (std::vector<std::string>{""}));
    EXPECT_TRUE(PrefsX::GetStringArray("Nothing").empty());
}

/// Notes who heard what, in order.
struct Ear : Tracked {
    // Keeps a reference to the caller's list, so the list must outlive the listener; the tests
    // declare it first.
    Ear(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
    // The plus sign records that the message carried arguments.
    void first(MsgSender, const MsgArgs* args) { heard.push_back(name + "1" + (args ? "+" : "")); }
    void second(MsgSender, const MsgArgs*) { heard.push_back(name + "2"); }
    std::string name;
    std::vector<std::string>& heard;
};

TEST(FoundationUtil, TheBusDeliversByReceiverInTheOrderTheyCameAndForgetsTheGone) {
    MessagerMgr& bus = MessagerMgr::getInstance();
    std::vector<std::string> heard;
    Ear a("a", heard);
    Ear b("b", heard);
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto c = std::make_unique<Ear>("c", heard);
    bus.addMessageLister(&a, MsgType::REF_PLAYER_INFO, {&a, &Ear::first});
    bus.addMessageLister(&b, MsgType::REF_PLAYER_INFO, {&b, &Ear::first});
    bus.addMessageLister(&a, MsgType::REF_PLAYER_INFO, {&a, &Ear::second});
    bus.addMessageLister(c.get(), MsgType::REF_PLAYER_INFO, {c.get(), &Ear::first});
    bus.sendMessage(MsgType::REF_PLAYER_INFO);
    // The second handler of a runs before b although it was added after it: a receiver's handlers
    // run together, at the place where the receiver first registered.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b1", "c1"}));

    heard.clear();
    bus.delMessageLister(&a, MsgType::REF_PLAYER_INFO, {&a, &Ear::first});
    bus.delMessageLister(&a, MsgType::REF_PLAYER_INFO, {&a, &Ear::second});
    // Removing b under another message type leaves its registration for this one untouched.
    bus.delMessageLister(&b, MsgType::CHECK_TASK_STATE, {&b, &Ear::first});
    // With both its handlers removed, a has lost its place and now comes after b.
    bus.addMessageLister(&a, MsgType::REF_PLAYER_INFO, {&a, &Ear::first});
    // Destroyed without being removed from the bus; the next delivery must skip it.
    c.reset();
    bus.sendMessage(nullptr, MsgType::REF_PLAYER_INFO, 5);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1+", "a1+"}));
}

TEST(FoundationUtil, TheStorePageOpensOnlyForAStoreThatSellsTheGame) {
    // A copy, because the loop configures the program anew for each case.
    const BuildSettings before = Main::settings();
    BuildSettings build;
    // A page for every store, so that only the store decides.
    for (const StoreType store : {StoreType::None, StoreType::Steam, StoreType::Appstore, StoreType::GooglePlay,
                                  StoreType::Android, StoreType::Android_Tarsk}) {
        build.storePages[store] = "https://store.test/" + std::to_string(static_cast<int>(store));
    }
    std::vector<std::string> opened;
    // Collects the addresses instead of opening a page on the machine that runs the test.
    Device::setPageOpener([&opened](const std::string& url) { opened.push_back(url); });
    const struct {
        StoreType store;
        const char* page;
    } cases[] = {{StoreType::None, nullptr},
                 {StoreType::Steam, nullptr},
                 {StoreType::Appstore, "https://store.test/2"},
                 {StoreType::GooglePlay, "https://store.test/3"},
                 {StoreType::Android, "https://store.test/4"},
                 {StoreType::Android_Tarsk, "https://store.test/5"}};
    for (const auto& [store, page] : cases) {
        opened.clear();
        build.store = store;
        // The store has to be configured before the call, which chooses the page from these
        // settings.
        Main::configure(build);
        Main::supportUS();
        EXPECT_EQ(opened, page ? std::vector<std::string>{page} : std::vector<std::string>{})
            << static_cast<int>(store);
    }
    // The opener refers to the local list, so it must be replaced before that list goes away.
    Device::setPageOpener({});
    Main::configure(before);
}

/// Fails whenever it hears anything.
struct Broken : Tracked {
    void fail(MsgSender, const MsgArgs*) { throw Error("broken listener"); }
};

TEST(FoundationUtil, TheBusRefusesNullsAndAFailingHandlerEndsTheDeliveryAtTheSender) {
    MessagerMgr& bus = MessagerMgr::getInstance();
    std::vector<std::string> heard;
    Ear a("a", heard);
    Broken broken;
    Ear b("b", heard);
    // The receiver is valid and the method is null. The cast gives the null a type from which the
    // constructor can tell the listener class.
    const MsgHandler none(&a, static_cast<MsgHandler::Method<Ear>>(nullptr));
    for (const auto& call : std::vector<std::function<void()>>{
             [&] {
                 bus.addMessageLister(nullptr, MsgType::CHECK_TASK_STATE, {&a, &Ear::first});
             },
             [&] {
                 bus.addMessageLister(&a, "", {&a, &Ear::first});
             },
             [&] { bus.addMessageLister(&a, MsgType::CHECK_TASK_STATE, none); },
             [&] {
                 bus.delMessageLister(nullptr, MsgType::CHECK_TASK_STATE, {&a, &Ear::first});
             },
         }) {
        // Caught by hand because the text of the error is checked as well as the throw.
        // ADD_FAILURE does not throw by default, so a call that was accepted is reported and the
        // loop goes on.
        try {
            call();
            ADD_FAILURE() << "a null was taken";
        } catch (const Error& refusal) {
            EXPECT_STREQ(refusal.what(), "传入的参数含有null值");
        }
    }

    // The same handler added twice runs twice; one removal takes one of them out.
    bus.addMessageLister(&a, MsgType::CHECK_TASK_STATE, {&a, &Ear::first});
    bus.addMessageLister(&a, MsgType::CHECK_TASK_STATE, {&a, &Ear::first});
    bus.addMessageLister(&broken, MsgType::CHECK_TASK_STATE, {&broken, &Broken::fail});
    bus.addMessageLister(&b, MsgType::CHECK_TASK_STATE, {&b, &Ear::first});
    // The bus does not swallow the listener's error: it leaves through sendMessage, and b,
    // registered last, is not reached.
    EXPECT_THROW(bus.sendMessage(MsgType::CHECK_TASK_STATE), Error);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a1"})) << "those after the failure hear nothing";

    heard.clear();
    bus.delMessageLister(&a, MsgType::CHECK_TASK_STATE, {&a, &Ear::first});
    bus.delMessageLister(&broken, MsgType::CHECK_TASK_STATE, {&broken, &Broken::fail});
    bus.sendMessage(MsgType::CHECK_TASK_STATE);
    // One of the two equal registrations remains, and the interrupted delivery has not kept the
    // bus from delivering again.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
}

using MapUtilTest = EngineTest;

TEST_F(MapUtilTest, HowFarATargetLiesOffAnObjectsForwardIsMeasuredInThreeDimensions) {
    SceneObject& looker = SceneObject::create("Looker");
    looker.setPosition({1, 0, 1});
    // The offset is (2, 2, 1) with length 3, and forward is +z, so the cosine is 1 / 3 and the
    // angle 70.53. On the map plane alone it would be 63.43.
    EXPECT_NEAR(MapUtil::getAngle(looker, {3, 2, 2}), 70.53f, 0.01f);
    EXPECT_NEAR(MapUtil::getAngle(looker, {1, 0, -3}), 180, 0.01f);
    looker.setEulerAngles({0, 180, 0});
    EXPECT_NEAR(MapUtil::getAngle(looker, {1, 0, -3}), 0, 0.01f);
}

using TweenUtilTest = EngineTest;

TEST_F(TweenUtilTest, MovesGoAtConstantSpeedTheOthersEaseAndEachEndsWhereItWasSent) {
    SceneObject& mover = SceneObject::create("Mover");
    SceneObject& walker = SceneObject::create("Walker");
    SceneObject& curver = SceneObject::create("Curver");
    SceneObject& grower = SceneObject::create("Grower");
    SceneObject& turner = SceneObject::create("Turner");
    SceneObject& spinner = SceneObject::create("Spinner");
    int done = 0;
    // Passed to four of the six tweens; the curved path and the turn to a point run without a
    // callback.
    const auto count = [&] { ++done; };
    TweenUtil::moveTo(mover, {10, 0, 0}, 1, count);
    TweenUtil::movePath(walker, {{4, 0, 0}, {4, 0, 6}}, PathKind::Straight, 1, count);
    TweenUtil::movePath(curver, {{4, 0, 0}, {4, 0, 6}}, PathKind::Curved, 1);
    TweenUtil::scaleTo(grower, {3, 3, 3}, 1, count);
    TweenUtil::lookTo(turner, {0, 0, -5}, 1);
    TweenUtil::rotateTo(spinner, {0, 90, 0}, 1, count);

    stepSeconds(0.5f);
    // At 10 units a second, the tolerance of 0.2 allows for 0.02 seconds of frame timing.
    EXPECT_NEAR(mover.position().x, 5, 0.2f);
    // The path is 4 + 6 = 10 long, so after half the time 5 are covered: 4 to the corner and 1
    // along z.
    EXPECT_NEAR(walker.position().x, 4, 0.2f) << "half the way is one past the corner";
    EXPECT_NEAR(walker.position().z, 1, 0.2f);
    // Linear growth from 1 to 3 would stand at 2 here.
    EXPECT_GT(grower.localScale().x, 2.2f) << "the library's default easing is ahead of the linear half";
    EXPECT_GT(spinner.forward().x, std::sin(glm::radians(45.f)) + 0.05f);
    EXPECT_EQ(done, 0);

    // Brings the total to 1.1 seconds, past the end of the one-second tweens.
    stepSeconds(0.6f);
    EXPECT_EQ(done, 4);
    for (SceneObject* walked : {&walker, &curver}) {
        EXPECT_NEAR(walked->position().x, 4, 1e-3f);
        EXPECT_NEAR(walked->position().z, 6, 1e-3f);
    }
    EXPECT_NEAR(mover.position().x, 10, 1e-3f);
    EXPECT_NEAR(grower.localScale().y, 3, 1e-3f);
    EXPECT_NEAR(turner.forward().z, -1, 1e-3f);
    EXPECT_NEAR(spinner.forward().x, 1, 1e-3f) << "a quarter turn clockwise, by the shortest way";
}

}  // namespace
}  // namespace qv
