/*
 * Starts the bench program once for each scenario, with counts small enough to finish soon, and
 * reads its output as a child process. A run must print a single line holding a JSON object, then
 * end with status 0. Some scenarios have further figures checked against the options they were
 * given.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/drive/Process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

struct Scenario {
    // Serves as the program's first argument, the "scenario" figure expected back and the end of
    // the test's name, so it must be unique and hold only letters, digits or underscores.
    std::string name;
    std::vector<std::string> options;
    /// Figures that must be there, each a number above 0.
    std::vector<std::string> positive;
};

// GoogleTest finds this by the argument's type and shows the name, where it would otherwise print
// the struct's raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class BenchTest : public testing::TestWithParam<Scenario> {};

/// A handful of frames each: what is checked is that a scenario plays through and reports, not how fast.
const Scenario kScenarios[] = {
    {"bots",
     {"--frames", "4", "--warm-up", "1"},
     {"creatures", "awake", "fps", "p99FrameMs", "triangles", "draws", "maxTriangles", "maxDraws", "msWithoutDrawing"}},
    {"horde", {"--frames", "4", "--warm-up", "1"}, {"creatures", "awake", "fps", "triangles", "msWithoutDrawing"}},
    {"start",
     {"--frames", "4", "--warm-up", "1", "--loadings", "1"},
     {"menuSeconds", "slowestLoadingSeconds", "firstShotWorstMs", "blastWorstMs", "deathWorstMs"}},
    {"memory", {"--frames", "4", "--warm-up", "1", "--battles", "2"}, {"inBattleMB", "peakMB"}},
    {"accounts", {"--clients", "6", "--requests", "5"}, {"p99Ms", "medianMs", "requestsPerSecond"}},
};

TEST_P(BenchTest, AScenarioPrintsOneLineOfFiguresAndEndsWell) {
    const Scenario& scenario = GetParam();
    std::vector<std::string> arguments = {scenario.name};
    arguments.insert(arguments.end(), scenario.options.begin(), scenario.options.end());
    Process bench("quorvane-bench", arguments);

    const std::optional<std::string> line = bench.readLine();
    ASSERT_TRUE(line);
    // With false, bad JSON gives a discarded value instead of an exception, so the next check
    // fails and shows the line.
    const Json figures = Json::parse(*line, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << *line;
    EXPECT_EQ(figures["scenario"], scenario.name);
    for (const std::string& name : scenario.positive) {
        EXPECT_TRUE(figures[name].is_number() && figures[name] > 0) << name << " in " << *line;
    }
    // This read comes back empty only once the output has ended, so it also waits for the program
    // to be done printing.
    EXPECT_FALSE(bench.readLine()) << "one line only";
    EXPECT_EQ(bench.finish(), 0);

    if (scenario.name == "accounts") {
        EXPECT_EQ(figures["failures"], 0);
        // 6 clients with 5 requests each.
        EXPECT_EQ(figures["requests"], 30);
    }
    if (scenario.name == "memory") {
        // One reading for each of the 2 battles asked for.
        EXPECT_EQ(figures["atMenuMB"].size(), 2u);
    }
    if (scenario.name == "start") {
        EXPECT_GE(figures["loadingSeconds"].size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BenchTest, testing::ValuesIn(kScenarios),
                         [](const auto& info) { return info.param.name; });

TEST(BenchTest, AnUnknownScenarioFailsWithAMessage) {
    Process bench("quorvane-bench", {"sideways"});
    // No figures may appear for a name that is not known, and the status must tell a calling
    // script of the failure.
    EXPECT_FALSE(bench.readLine());
    EXPECT_NE(bench.finish(), 0);
}

}  // namespace
}  // namespace qv
