/*
 * Checks UTF-8 conversion and strict number parsing at their edges.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Text, Utf8SurvivesARoundTripAndMalformedBytesDoNot) {
    EXPECT_EQ(decodeUtf8("aé中🙂"), U"aé中🙂");
    EXPECT_EQ(encodeUtf8(U"aé中🙂"), "aé中🙂");
    // However many bytes are malformed, one U+FFFD replaces them and the x still decodes.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(decodeUtf8(std::string(bad) + "x"), U"\uFFFDx");
    }
}

TEST(Text, OnlyAWholeFiniteNumberParses) {
    EXPECT_EQ(parseNumber<float>("-2.5"), -2.5f);
    for (const char* bad : {"", "2,5", "1 ", "inf", "nan", "1e99"}) EXPECT_FALSE(parseNumber<float>(bad)) << bad;
    // One above the largest 32-bit int: refused, not wrapped.
    EXPECT_FALSE(parseNumber<int>("2147483648"));
}

}  // namespace
}  // namespace qv
