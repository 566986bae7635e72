// BattleSim: the battle runner: one headless battle from two line-ups, its result and its log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace plumvale {

/// The command line, parsing and the run. Each run creates its own engine, so none may be
/// current when it is called.
class BattleSim {
public:
    struct Options {
        /// Line-up files (LineupFile format); a side without one gets its sample line-up.
        std::optional<std::filesystem::path> leftFile;
        std::optional<std::filesystem::path> rightFile;
        /// The asset catalogue folder with the static data.
        std::filesystem::path dataFolder;
        /// Empty: a seed is drawn from the device and printed.
        std::optional<std::uint64_t> seed;
        /// Unscaled seconds per frame; at least 0.0001.
        double frameDelta = 1.0 / 60.0;
        /// Battle seconds the run may last; it ends without a winner before a frame that would
        /// pass them.
        float maxBattleSeconds = 300.0f;
        /// Where the CSV log goes; created when missing.
        std::filesystem::path logFolder = "SimulatorLog";
        bool writeLog = true;
        /// Fixed ticks for the log's file name instead of the local time.
        std::optional<std::int64_t> logTicks;
        /// Keep the engine's information lines (every log line, among others) on stderr.
        bool verbose = false;
        /// Fight with the battle presentation instead of the headless visuals.
        bool presented = false;
        /// With `presented`: every effect root lands its action whole when it starts.
        bool instantHits = false;
        bool help = false;
    };

    /// The catalogue folder of the build tree, the default of `dataFolder`.
    static std::filesystem::path DefaultDataFolder();
    /// Reads the arguments after the program name. Throws std::invalid_argument for an unknown
    /// flag, a missing value or a value that does not parse.
    static Options ParseArgs(const std::vector<std::string>& args);
    static std::string Usage();
    /// Loads the static data, builds both sides, runs the battle and prints the result to `out`;
    /// writes the log unless turned off. Errors go to `err` as one clear line each. Returns 0 on
    /// success (a battle that reached the cap included) and 1 for a missing file, bad data or
    /// line-up, or a log that could not be written.
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
    /// `ParseArgs`, then `Run`; 2 for a usage error. `--help` prints the usage and returns 0.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace plumvale
