// The battle runner: arguments, static data, the headless battle, the printed result, the log.
#include "app/battle_sim/BattleSim.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "app/battle_sim/LineupFile.h"
#include "app/battle_sim/PresentedBattle.h"
#include "app/battle_sim/SampleLineups.h"
#include "assets/AddressablesManager.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "gamedata/tables/GameDataManager.h"

#ifndef PLUMVALE_BATTLE_SIM_DATA
// This applies only when the build has not defined the macro. The path is relative, so it is
// looked up from the working directory of the process.
#define PLUMVALE_BATTLE_SIM_DATA "data/catalogue"
#endif

namespace plumvale {

namespace {

// Reads the whole text as one number or throws. std::from_chars skips no blanks and takes no
// leading plus sign, so " 7" and "+7" are refused. A minus sign is refused as well when T is
// unsigned.
template <class T>
T ParseInteger(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The pointer check catches trailing text: "12x" parses as 12 but stops before the end. A
    // number too large for T sets the error code, so it is refused instead of being cut to fit.
    if (text.empty() || error != std::errc() || ptr != end) {
        throw std::invalid_argument(flag + ": not a whole number: \"" + text + "\"");
    }
    return value;
}

// Accepts one number or a single fraction. Both error messages quote the full text, even when only
// one half of the fraction is bad.
double ParseNumber(const std::string& flag, const std::string& text) {
    auto parse = [&](const std::string& part) {
        double value = 0.0;
        const char* end = part.data() + part.size();
        auto [ptr, error] = std::from_chars(part.data(), end, value);
        // std::from_chars also accepts words such as "inf" and "nan", which is why the parsed
        // value must be finite as well.
        if (part.empty() || error != std::errc() || ptr != end || !std::isfinite(value)) {
            throw std::invalid_argument(flag + ": not a number: \"" + text + "\"");
        }
        return value;
    };
    // "1/60" reads as a fraction, so the usual frame rates need no rounding by hand.
    if (auto slash = text.find('/'); slash != std::string::npos) {
        // Only the first slash splits the text. "1/60" gives 1 and 60, thus about 0.016667, while
        // "1/2/3" leaves "2/3" as the denominator and fails there.
        const double numerator = parse(text.substr(0, slash));
        const double denominator = parse(text.substr(slash + 1));
        if (denominator == 0.0) throw std::invalid_argument(flag + ": division by zero in \"" + text + "\"");
        return numerator / denominator;
    }
    return parse(text);
}

// Formats with a fixed count of decimals, so 300 with two decimals becomes "300.00". std::snprintf
// never writes past the buffer and would cut a longer text.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Fills a table cell up to its width: "Left" at width 7 gets three blanks. Text that already fills
// the cell gets one blank, so that two columns never run together.
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string SideText(GroupType side) {
    return side == GroupType::Left ? "Left" : side == GroupType::Right ? "Right" : "none";
}

}  // namespace

std::filesystem::path BattleSim::DefaultDataFolder() { return PLUMVALE_BATTLE_SIM_DATA; }

// Only the data folder is inserted from code. The other defaults are typed into the text, so a
// changed default in Options must be changed here too.
std::string BattleSim::Usage() {
    return "usage: battle_sim [options]\n"
           "Runs one battle (headless unless --presented) and writes its CSV battle log.\n"
           "  --left FILE       line-up of the left side (JSON); default: the sample line-up\n"
           "  --right FILE      line-up of the right side (JSON); default: the sample line-up\n"
           "  --data DIR        asset catalogue with the static data; default: " +
           DefaultDataFolder().string() +
           "\n"
           "  --seed N          seed of the battle's random source; default: drawn and printed\n"
           "  --delta SECONDS   frame delta, a number or a fraction such as 1/60, at least 0.0001; default: 1/60\n"
           "  --max-time SECONDS  battle-time cap (no frame passes it); default: 300\n"
           "  --log-dir DIR     folder of the CSV log; default: ./SimulatorLog\n"
           "  --log-ticks N     fixed file name (N.csv) instead of the local time in ticks\n"
           "  --no-log          do not write the CSV log\n"
           "  --verbose         keep the engine's information lines on stderr\n"
           "  --presented       fight with the battle presentation (pieces, effect roots, cut-ins, directors)\n"
           "  --instant-hits    with --presented: every effect root lands its action whole when it starts\n"
           "  --help            this text\n"
           "Line-up file: {\"units\": [{\"id\": \"hero_bramble\", \"cell\": 1, \"rank\": 1, \"skillLevel\": "
           "0,\n"
           "  \"affinityLevel\": 0, \"pieceLevel\": 0, \"artifacts\": [-1, -1]}]}; id and cell (0 to 11,\n"
           "  row x 3 + column, row 0 in front) are required, artifact -1 means not made.\n";
}

// Works through the arguments from left to right on top of the defaults in Options. When a flag
// with a value is repeated, the last one wins.
BattleSim::Options BattleSim::ParseArgs(const std::vector<std::string>& args) {
    Options options;
    options.dataFolder = DefaultDataFolder();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves the shared index on to the value, so the loop does not read it again as a flag.
        // The reference `flag` was bound before that and still names the flag in error messages.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--left") {
            options.leftFile = value();
        } else if (flag == "--right") {
            options.rightFile = value();
        } else if (flag == "--data") {
            options.dataFolder = value();
        } else if (flag == "--seed") {
            options.seed = ParseInteger<std::uint64_t>(flag, value());
        } else if (flag == "--delta") {
            options.frameDelta = ParseNumber(flag, value());
            // Below it a battle takes millions of frames and the float battle clock stalls.
            if (!(options.frameDelta >= HeadlessBattle::kMinFrameDelta)) {
                throw std::invalid_argument("--delta must be at least 0.0001 seconds");
            }
        } else if (flag == "--max-time") {
            const double seconds = ParseNumber(flag, value());
            // The lower bound is exclusive and the upper one inclusive: 0 is refused and 10000000
            // is accepted. The value is checked as a double, before it is narrowed to float.
            if (!(seconds > 0.0) || seconds > 1.0e7) {
                throw std::invalid_argument("--max-time must be above 0 and at most 10000000 seconds");
            }
            options.maxBattleSeconds = static_cast<float>(seconds);
        } else if (flag == "--log-dir") {
            options.logFolder = value();
        } else if (flag == "--log-ticks") {
            options.logTicks = ParseInteger<std::int64_t>(flag, value());
            // The signed type lets "-5" parse, so the sign needs its own check.
            if (*options.logTicks < 0) throw std::invalid_argument("--log-ticks must not be negative");
        } else if (flag == "--no-log") {
            options.writeLog = false;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--presented") {
            options.presented = true;
        } else if (flag == "--instant-hits") {
            options.instantHits = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this flag, so a bad argument further on still throws, and Main
            // then reports a usage error in place of the help.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown argument \"" + flag + "\"");
        }
    }
    // Checked after the loop because the two flags may come in either order.
    if (options.instantHits && !options.presented) throw std::invalid_argument("--instant-hits needs --presented");
    return options;
}

// Sets up in a fixed order: reset, engine, static data, line-ups, battle. A failure in one of
// these steps prints one message and returns 1 before the battle starts. The result is printed
// before the log is saved.
int BattleSim::Run(const Options& options, std::ostream& out, std::ostream& err) {
    // Each run starts from a clean process and leaves one (singletons, caches, random source),
    // so that runs in one process are independent of each other.
    engine::ResetHooks::RunAll();
    // Declared before the engine and the battles because locals are destroyed in reverse order.
    // The battle goes first, then the engine, and the reset runs last, on early returns as well.
    struct ResetAtExit {
        ~ResetAtExit() { engine::ResetHooks::RunAll(); }
    } resetAtExit;
    auto fail = [&](const std::string& message) {
        err << "battle_sim: " << message << "\n";
        return 1;
    };
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>();
    } catch (const std::logic_error& e) {
        return fail(std::string("cannot start the engine: ") + e.what());
    }

    std::error_code error;
    // The overload with an error code does not throw, so a folder that is missing or cannot be
    // read ends in the same message as a missing catalogue file.
    if (!std::filesystem::is_regular_file(options.dataFolder / "catalogue.json", error)) {
        return fail(options.dataFolder.string() + ": no such asset catalogue (catalogue.json is missing)");
    }
    // The folder has to be set before the tables are loaded below.
    AddressablesManager::SetCatalogueFolder(options.dataFolder);
    GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr) data->LoadAllDatas();
    // A missing manager, missing sheet data and a failed load all count as the same error, and the
    // order of the tests keeps a null pointer from being followed.
    if (data == nullptr || data->Sheetdata() == nullptr || data->Sheetdata()->Failed()) {
        return fail(options.dataFolder.string() + ": the static data could not be loaded");
    }

    // Exactly one of the two is filled, depending on `presented`. The code below tests `presented`
    // and otherwise uses `battle` without a null check.
    std::unique_ptr<HeadlessBattle> battle;
    std::unique_ptr<PresentedBattle> presented;
    try {
        const HeadlessLineup left = options.leftFile ? LineupFile::Read(*options.leftFile) : SampleLineups::Left();
        const HeadlessLineup right = options.rightFile ? LineupFile::Read(*options.rightFile) : SampleLineups::Right();
        HeadlessBattle::Settings settings;
        settings.seed = options.seed;
        settings.frameDelta = options.frameDelta;
        settings.maxBattleSeconds = options.maxBattleSeconds;
        // The battle gets a log only when one is to be written, which matches the condition around
        // the saving step at the end.
        settings.withLog = options.writeLog;
        if (options.presented) {
            presented = std::make_unique<PresentedBattle>(left, right,
                                                          PresentedBattle::Settings{settings, options.instantHits});
        } else {
            battle = std::make_unique<HeadlessBattle>(left, right, settings);
        }
    } catch (const std::exception& e) {
        // Line-up files that cannot be read and line-ups or settings that the battle refuses both
        // end here, since files are read and sides are built in the same block.
        return fail(e.what());
    }
    const std::uint64_t seed = presented ? presented->Seed() : battle->Seed();
    const std::shared_ptr<SimulationLog>& battleLog = presented ? presented->Log() : battle->Log();

    // The seed comes from the battle and not from the options, so a drawn seed is printed too and
    // can be passed back with --seed.
    out << "seed: " << seed << (options.seed ? "" : " (drawn; pass --seed to replay)") << "\n";
    out << "frame delta: " << Fixed(options.frameDelta, 6)
        << " s, battle-time cap: " << Fixed(options.maxBattleSeconds, 2) << " s\n";
    out << "left: " << (options.leftFile ? options.leftFile->string() : std::string("sample line-up"))
        << ", right: " << (options.rightFile ? options.rightFile->string() : std::string("sample line-up")) << "\n";

    const HeadlessResult& result = presented ? presented->Run() : battle->Run();
    // The cap is tested first: a run that was cut off is reported as such whatever the count of
    // reports says. Two reports mean that both sides lost, and only after these cases does the
    // winner field count.
    if (result.timedOut) {
        out << "winner: none (battle-time cap reached)\n";
    } else if (result.reports > 1) {
        out << "winner: none (both sides fell in the same frame)\n";
    } else {
        out << "winner: " << SideText(result.winner) << "\n";
    }
    out << "battle time: " << Fixed(result.battleTime, 2) << " s\n";
    out << "frames: " << result.frames << "\n";
    out << "units:\n";
    out << "  " << Padded("side", 7) << Padded("cell", 6) << Padded("id", 16) << Padded("rank", 6) << Padded("HP", 13)
        << "MP\n";
    for (const HeadlessUnitResult& unit : result.units) {
        out << "  " << Padded(SideText(unit.side), 7) << Padded(std::to_string(unit.cell), 6) << Padded(unit.uid, 16)
            << Padded(std::to_string(unit.rank), 6)
            << Padded(std::to_string(unit.hp) + "/" + std::to_string(unit.maxHp), 13) << Fixed(unit.mp, 2) << "/"
            << unit.maxMp << "\n";
    }

    if (options.writeLog) {
        const auto& log = battleLog;
        log->SetFolder(options.logFolder);
        if (options.logTicks) {
            const std::int64_t ticks = *options.logTicks;
            // The number is copied into the closure, so the log's clock does not depend on the
            // options object.
            log->SetClock([ticks] { return ticks; });
        }
        std::string path;
        try {
            path = log->Save();
        } catch (const std::exception& e) {
            // The result has already been printed by now, yet the run returns 1 because the
            // requested log is missing.
            return fail(e.what());
        }
        out << "log: " << path << "\n";
    }
    return 0;
}

// Keeps the exit codes apart: 2 with the usage text on `err` for bad arguments, 0 with the usage
// on `out` for --help, and otherwise whatever Run returns.
int BattleSim::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = ParseArgs(args);
    } catch (const std::invalid_argument& e) {
        err << "battle_sim: " << e.what() << "\n" << Usage();
        return 2;
    }
    if (options.help) {
        out << Usage();
        return 0;
    }
    engine::Log::SetStderrMinLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    return Run(options, out, err);
}

}  // namespace plumvale
