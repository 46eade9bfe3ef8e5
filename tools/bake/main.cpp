/*
 * Reads the command line into a workspace, limits the threads, runs the bakery over all bakers and
 * prints the errors and counts. After a run the exit code is 0 only when no job failed.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "engine/core/Content.h"
#include "tools/bake/Bakery.h"
#include "tools/bake/Parallel.h"

int main(int argc, char** argv) {
    using namespace qv::bake;
    Workspace workspace{.content = qv::content::sourceFolder(), .baked = qv::content::bakedFolder(), .cache = {}};
    std::vector<std::string> filters;
    int threads = static_cast<int>(std::thread::hardware_concurrency());

    CLI::App app("Bakes the art sources into glTF, PNG and WAV files.", "quorvane-bake");
    app.add_option("names", filters, "Bake only the jobs whose name holds one of these texts, such as Map/City");
    app.add_option("--content", workspace.content, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--output", workspace.baked, "The folder for the results");
    app.add_option("--cache", workspace.cache, "The folder of earlier results")->envname("QUORVANE_BAKE_CACHE");
    app.add_option("--threads", threads, "How many cores to use")->check(CLI::PositiveNumber);
    app.add_flag("--draft", workspace.draft, "Bake light quickly and roughly");
    app.add_flag("--fresh", workspace.fresh, "Bake even what has not changed, without the cache");
    // Returns from main by itself after --help or a wrong argument.
    CLI11_PARSE(app, argc, argv);
    // Beside the results rather than among them: /work/baked gets /work/bake-cache.
    if (workspace.cache.empty()) workspace.cache = workspace.baked.parent_path() / "bake-cache";
    // Must come before the bakery runs, since it overwrites the count of idle threads that running
    // jobs draw on.
    limitThreads(threads);

    try {
        const Bakery::Summary summary = Bakery(workspace, allBakers()).run(filters);
        for (const std::string& error : summary.errors) fmt::print(stderr, "error: {}\n", error);
        fmt::print("{} baked, {} from the cache, {} unchanged\n", summary.baked, summary.cached, summary.unchanged);
        return summary.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        // Failing jobs end up in the summary; this catches what fails around them, such as the
        // search for sources.
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
