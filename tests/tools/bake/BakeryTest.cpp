/*
 * Runs whole bakes in a scratch folder with two tiny bakers, one of which reads what the other
 * wrote, and checks which jobs run again after a change. Each bake makes a new Bakery, so what one
 * bake knows of an earlier one comes from the output and cache folders. The global counters show
 * how often the text baker and its remembered step really ran.
 */
#include "tools/bake/Bakery.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "tools/bake/Job.h"

namespace qv::bake {
namespace {

// Atomic because jobs run on several threads at once.
std::atomic<int> runs;
std::atomic<int> slowSteps;

/// Writes the source's "text", followed by the file that its "append" names.
void bakeText(Job& job) {
    ++runs;
    const Data source = job.source();
    std::string text = job.remember(source.at("text").text(), [&] {
        ++slowSteps;
        return source["text"].text();
    });
    // Added outside the remembered step, so a changed tail runs the job again but not the slow
    // step.
    if (source["append"]) text += job.content(source["append"].text());
    job.write(job.name() + ".txt", text);
}

void bakeEcho(Job& job) {
    job.write(job.name() + ".txt", job.baked(job.source().at("of").text()));
}

class BakeryTest : public testing::Test {
protected:
    BakeryTest() {
        // The counters outlive each fixture, so they start again from 0 here.
        runs = slowSteps = 0;
        write("texts/a.yaml", "{text: A, append: texts/library/tail.yaml}");
        write("texts/b.yaml", "{text: B}");
        write("texts/library/tail.yaml", "1");
        write("echoes/e.yaml", "{of: Text/a.txt}");
    }
    ~BakeryTest() override { std::filesystem::remove_all(root); }

    void write(const std::string& path, std::string_view text) { saveFile(root / "content" / path, text); }
    std::optional<std::string> read(const std::string& path) { return loadFile(root / path); }
    Bakery::Summary bake(const std::string& output = "one") {
        return Bakery({root / "content", root / output, root / "cache"}, bakers).run();
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("quorvane-bakery-{}", getpid());
    // The echo baker stands first but has the later stage, so it is the stage that must put the
    // texts before it. Tests reach the text baker as bakers[1].
    std::vector<Baker> bakers = {{"echoes", "Echo", 1, 1, bakeEcho}, {"texts", "Text", 1, 0, bakeText}};
};

TEST_F(BakeryTest, BakesAgainOnlyWhatAChangeReaches) {
    // Three jobs: two texts and an echo. The tail lies in a library folder and is none.
    EXPECT_EQ(bake().baked, 3);
    EXPECT_EQ(bake().unchanged, 3);

    write("texts/library/tail.yaml", "2");
    // The new tail reaches a.yaml and, through its output, the echo; only b.yaml is left alone.
    EXPECT_EQ(bake().unchanged, 1);
    EXPECT_EQ(read("one/Echo/e.txt"), "A2");
    // One slow step each for A and B in the first bake; the second run for a.yaml found A
    // remembered.
    EXPECT_EQ(slowSteps, 2);

    ++bakers[1].version;
    EXPECT_EQ(bake().baked, 2);
}

TEST_F(BakeryTest, ANewCodeOfABakerBakesAgainWhatItMakesAndItsSlowSteps) {
    bake();
    bakers[1].code = "changed";
    const Bakery::Summary changed = bake();
    EXPECT_EQ(changed.baked, 2);
    EXPECT_EQ(changed.unchanged, 1) << "the echo of an equal result";
    EXPECT_EQ(slowSteps, 4);

    bakers[1].code.clear();
    EXPECT_EQ(bake().cached, 2) << "the earlier code's results are still known";
    EXPECT_EQ(slowSteps, 4);
}

TEST(Bakers, EachOfTheGamesBakersKnowsItsCode) {
    std::set<std::string> codes;
    for (const Baker& baker : allBakers()) codes.insert(baker.code);
    EXPECT_EQ(codes.size(), 4u) << "pictures of both kinds share a baker; sounds, models and maps each have their own";
    EXPECT_FALSE(codes.contains(""));
}

TEST_F(BakeryTest, CheckoutsThatShareACacheBakeEachJobOnce) {
    std::thread other([&] { bake("two"); });
    bake("one");
    other.join();

    // Two texts, each run once for both outputs together; echoes are not counted.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(read("one/Echo/e.txt"), "A1");
    EXPECT_EQ(read("two/Echo/e.txt"), "A1");
}

TEST_F(BakeryTest, ReplacesLostOutputsEvenFromADamagedCacheAndRemovesOrphans) {
    bake();
    std::filesystem::remove(root / "one/Text/a.txt");
    // Cached files are named by the digest of their bytes, so this one no longer fits its name and
    // must not be copied out.
    saveFile(root / "cache/files" / digestOf("A1"), "damaged");
    std::filesystem::remove(root / "content/texts/b.yaml");
    bake();

    EXPECT_EQ(read("one/Text/a.txt"), "A1");
    EXPECT_EQ(read("one/Text/b.txt"), std::nullopt);
}

TEST_F(BakeryTest, AWrongSourceIsNamedByFileAndLineAndStopsNothingElse) {
    write("texts/b.yaml", "# a comment\ntxet: B");

    EXPECT_THAT(bake().errors, testing::ElementsAre(testing::HasSubstr("texts/b.yaml:2")));
    EXPECT_EQ(read("one/Echo/e.txt"), "A1");
    // A failed job must not pass for done, so the next bake reports it again.
    EXPECT_EQ(bake().errors.size(), 1u);
}

}  // namespace
}  // namespace qv::bake
