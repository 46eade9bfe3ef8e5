/*
 * Runs one benchmark scenario named on the command line and prints its figures as a single line of
 * JSON on standard output. The name "rooms" goes to benchRooms; any other name goes to Bench with
 * the parsed options. A failure is written to standard error with a failing exit code, so a script
 * reading the output never takes an error for figures.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "tools/bench/Bench.h"
#include "tools/bench/RoomsLoad.h"

/// Figures are for eight cores, whatever the machine has.
constexpr const char* kRendererThreads = "8";

int main(int argumentCount, char** arguments) {
    using namespace qv;
    BenchOptions options;
    CLI::App app("Measures the game as it plays; prints one JSON line of figures.");
    app.add_option("scenario", options.scenario, "bots, horde, start, memory, accounts or rooms")->required();
    app.add_option("--frames", options.frames, "Frames measured in each part")->capture_default_str();
    app.add_option("--warm-up", options.warmUp, "Game seconds of battle before measuring")->capture_default_str();
    app.add_option("--map", options.map, "The battles' map")->capture_default_str();
    app.add_option("--battles", options.battles, "Battles in a row, for memory")->capture_default_str();
    app.add_flag("--every-map", options.everyMap, "Battles of memory on every map in turn");
    app.add_option("--loadings", options.loadings, "Maps loaded by start; 0 for all")->capture_default_str();
    app.add_option("--clients", options.clients, "Clients at once, for accounts")->capture_default_str();
    app.add_option("--requests", options.requests, "Requests of each client, for accounts")->capture_default_str();
    app.add_option("--shot", options.shot, "A PNG of the last frame measured");
    // This macro returns from main on bad arguments or a request for help, so nothing below runs
    // then.
    CLI11_PARSE(app, argumentCount, arguments);

    // A value already in the environment wins, since overwrite is 0. It has to be set before a
    // scenario starts, because the software renderer reads it when it sets itself up.
    setenv("LP_NUM_THREADS", kRendererThreads, /*overwrite=*/0);
    try {
        // Here RoomsLoadOptions keeps its defaults: 100 rooms of 10 players, 3 seconds of warm-up
        // and 20 measured.
        if (options.scenario == "rooms") {
            std::cout << benchRooms({}).dump() << std::endl;
            return EXIT_SUCCESS;
        }
        Bench bench(options);
        std::cout << bench.run().dump() << std::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "quorvane-bench: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
