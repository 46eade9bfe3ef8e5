/*
 * Checks the text form of a HUD layout, in which each control is stored as one string of three
 * numbers joined by bars. The cases go out through format and back through parse, and compare the
 * result with a fallback layout whose x values lie far from the stored ones, so it shows which
 * source each item came from.
 */
#include "game/hud/CustomUILayout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Layout = CustomUILayout::Layout;

Layout filled(float base) {
    Layout layout{};
    // x carries the index: item 5 is 5 in filled(0) but 55 in filled(50), so a swapped or
    // fallen-back item can't pass unnoticed.
    for (int k = 0; k < CustomUILayout::kCount; ++k) layout[k] = Vec3(base + static_cast<float>(k), -0.5f, 0);
    return layout;
}

TEST(CustomUILayoutTest, WhatIsWrittenReadsBackExactly) {
    // 0.1f has no exact binary form, so equality after the round trip needs enough digits in the
    // text.
    Layout layout = filled(0.1f);
    layout[3] = {-1.25f, 1e-7f, 100};
    layout[9] = {205, -90, 0};
    EXPECT_EQ(CustomUILayout::parse(CustomUILayout::format(layout), filled(50)), layout);
    EXPECT_EQ(CustomUILayout::format(layout)[3], "-1.25|1e-07|100");
}

TEST(CustomUILayoutTest, AStoredLayoutFallsBackItemByItem) {
    const Layout fallback = filled(50);
    const std::vector<std::string> good = CustomUILayout::format(filled(0));
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::vector<int> fallenBack;
    };
    std::vector<std::string> tooMany = good;
    // A thirteenth entry, past the last index, must be ignored without spoiling the twelve before
    // it.
    tooMany.push_back("1|2|3");
    std::vector<std::string> tooFew(good.begin(), good.begin() + 5);
    std::vector<std::string> broken = good;
    broken[0] = "1|2";
    broken[1] = "1|2|3|4";
    broken[2] = "a|2|3";
    broken[3] = "";
    broken[4] = "1,5|2|3";
    broken[5] = "nan|0|0";
    broken[6] = "1||3";
    const Case cases[] = {
        {"all twelve", good, {}},
        {"too many", tooMany, {}},
        {"too few", tooFew, {5, 6, 7, 8, 9, 10, 11}},
        {"malformed", broken, {0, 1, 2, 3, 4, 5, 6}},
        {"none", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        const Layout read = CustomUILayout::parse(c.items, fallback);
        for (int k = 0; k < CustomUILayout::kCount; ++k) {
            const bool fell = std::find(c.fallenBack.begin(), c.fallenBack.end(), k) != c.fallenBack.end();
            EXPECT_EQ(read[k], fell ? fallback[k] : filled(0)[k]) << c.what << ", item " << k;
        }
    }
}

}  // namespace
}  // namespace qv
