/*
 * Checks how the server's JSON replies are read into typed values. A reply that is accepted must
 * have every field readable, or nothing of it is returned; a refusal gets by with its verdict
 * alone. The tests start from one good body and spoil a single part of it at a time, so each
 * failure has one cause.
 */
#include <gtest/gtest.h>

#include "game/foundation/server/ServerReplies.h"

namespace qv {
namespace {

// Numbers come both plain and as text, as the reader must take either. The edits below search for
// these exact spellings, so a change here has to be made there too.
constexpr const char* kLogin =
    R"({"stat":"1","userId":"ada","name":"Ada","lv":2,"exp":"45.5","banknote":900,"gold":"7",)"
    R"("buyWeaponList":"11|6|9|8","buyCustomizeList":"1","kills":3,"deaths":1,"wins":1,"matches":2,)"
    R"("killInARow":2,"maxKill":3,"knifeKill":0,"explosiveKill":0,"headShots":1,"shots":40,"hits":9,)"
    R"("dayLoginReward":"1"})";

// Removes the first place only. A part that does not occur makes erase throw, so a misspelt one
// cannot pass as a spoilt body. The same holds for the replacement below.
std::string without(std::string body, const std::string& part) {
    body.erase(body.find(part), part.size());
    return body;
}

std::string replaced(std::string body, const std::string& part, const std::string& by) {
    return body.replace(body.find(part), part.size(), by);
}

TEST(ServerReplies, AReplyIsTakenWholeOrNotAtAll) {
    const std::optional<replies::Login> login = replies::read<replies::Login>("onLogin", std::string(kLogin));
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isAccepted());
    EXPECT_EQ(login->exp, 45.5);
    EXPECT_EQ(login->gold, 7) << "numbers may come as text";
    // The statistics follow the order kills, deaths, wins and so on, counted from 0, which puts
    // shots at 9.
    EXPECT_EQ(login->statistics[9], 40);
    EXPECT_TRUE(login->dayLoginReward);

    const std::string broken[] = {
        "",
        "not json",
        "[1,2]",
        without(kLogin, R"("gold":"7",)"),
        without(kLogin, R"(,"hits":9)"),
        replaced(kLogin, R"("banknote":900)", R"("banknote":"lots")"),
        replaced(kLogin, R"("11|6|9|8")", R"("11|x")"),
        replaced(kLogin, R"("exp":"45.5")", R"("exp":{})"),
    };
    for (const std::string& body : broken) {
        EXPECT_FALSE(replies::read<replies::Login>("onLogin", body)) << body;
    }
    // No body at all is read like a broken one.
    EXPECT_FALSE(replies::read<replies::Login>("onLogin", std::nullopt));

    // A refusal needs nothing but its verdict, which may be a number.
    const auto refused = replies::read<replies::Login>("onLogin", std::string(R"({"stat":3})"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isUnknownUser());
    EXPECT_FALSE(replies::read<replies::Purchase>("onBuyWeapon", std::string(R"({"stat":"1"})")))
        << "a purchase without the id bought";
    // The verdict has to be a number or the text of one.
    EXPECT_FALSE(replies::read<replies::Credit>("onADSuccessfully", std::string(R"({"stat":"error"})")));
}

TEST(ServerReplies, ARankingWithOneBadRowIsDropped) {
    const std::string good = R"({"name":"Ada","exp":1,"banknote":2,"gold":3,"language":"English",)"
                             R"("kills":4,"deaths":3,"wins":1,"matches":3})";
    const auto ranking = replies::readRanking("onRankingList", "[" + good + "]");
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->size(), 1u);
    // One win in 3 matches is 33.33 percent, and 4 kills to 3 deaths is 1.33: both are rounded to
    // two places.
    EXPECT_FLOAT_EQ(ranking->front().winRate, 33.33f);
    EXPECT_FLOAT_EQ(ranking->front().kdRate, 1.33f);
    // The good first row goes with the bad second one; no shortened ranking is returned.
    EXPECT_FALSE(replies::readRanking("onRankingList", "[" + good + "," + without(good, R"("kills":4,)") + "]"));
    EXPECT_FALSE(replies::readRanking("onRankingList", std::string(R"({"stat":"1"})")));
}

}  // namespace
}  // namespace qv
