// client: the game client from cold start to the lobby, and through stages from there, driven by
// an input script.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/client/ClientRun.h"
#include "engine/assets/AssetCatalogue.h"

namespace {

constexpr const char* kUsage =
    "usage: client --script FILE [--server URL] [--services FILE] [--catalogue FOLDER]\n"
    "              [--persistent FOLDER] [--headless] [--fast] [--timeout SECONDS]\n"
    "  --script      the timed actions, one a line: '<seconds> tap', '<seconds> press <name>',\n"
    "                '<seconds> answer yes|no|confirm'; in the lobby and a battle:\n"
    "                '<seconds> seed <number>', '<seconds> enter <stage id>', '<seconds> buy <offer>',\n"
    "                '<seconds> place <hand slot> <tile>', '<seconds> sell hand <slot>|tile <tile>',\n"
    "                '<seconds> reroll', '<seconds> lock', '<seconds> start', '<seconds> continue',\n"
    "                '<seconds> victory lobby|next|retry', '<seconds> defeat lobby|retry|characters',\n"
    "                '<seconds> achievements [General|Daily|Profile|Story]',\n"
    "                '<seconds> achievements claim <id>|all', '<seconds> adcenter [watch]',\n"
    "                '<seconds> events', '<seconds> reward';\n"
    "                each action waits, up to the time-out, for what it acts on\n"
    "  --server      the game server, e.g. http://127.0.0.1:8080/ (default: the launching\n"
    "                information's address in the services settings)\n"
    "  --services    the local platform stand-ins' settings (default: the source tree's\n"
    "                data/services/local_services.json)\n"
    "  --catalogue   the asset catalogue (default: the build's data/catalogue)\n"
    "  --persistent  the data folder kept between runs (default: a fresh one per run)\n"
    "  --headless    no display (this engine never draws; accepted for scripts)\n"
    "  --fast        frames as fast as possible with the fixed 1/60 s delta\n"
    "  --timeout     seconds of engine time before giving up (default 120)\n"
    "Exit codes: 0 the script ran out in the lobby, 1 bad setup, 2 time-out, 3 dead end, 4 quit\n"
    "before the lobby, 5 an action that cannot run (e.g. a victory expected, the battle lost).\n";

// For faults in the command line or the script's text: the problem goes first, then the whole
// usage text, both to the error stream so standard output stays free.
int Usage(const std::string& problem) {
    std::cerr << "client: " << problem << "\n" << kUsage;
    return plumvale::client::kSetupFailed;
}

/// A path that cannot serve: one line naming it, no usage text.
int SetupError(const std::string& problem) {
    std::cerr << "client: " << problem << "\n";
    return plumvale::client::kSetupFailed;
}

}  // namespace

int main(int argc, char** argv) {
    plumvale::client::ClientOptions options;
    // The build's default paths are set before the arguments are read, so an option on the command
    // line replaces them.
    options.catalogue = PLUMVALE_CLIENT_CATALOGUE;
    options.services = PLUMVALE_CLIENT_SERVICES;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. With nothing left it returns null and leaves i alone. The following word is
        // taken as it stands, even if it begins with dashes.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Help ends the program at once with code 0, before the required script or any path is
        // checked.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--headless") {
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--script" || arg == "--server" || arg == "--services" || arg == "--catalogue" ||
                   arg == "--persistent" || arg == "--timeout") {
            // The value is fetched once for all options that need one, so a missing value is
            // reported in one place. If an option is repeated, the later value replaces the
            // earlier one.
            const char* text = value();
            if (text == nullptr) return Usage(std::string(arg) + " needs a value");
            if (arg == "--script") {
                script = text;
            } else if (arg == "--server") {
                options.server = text;
            } else if (arg == "--services") {
                options.services = text;
            } else if (arg == "--catalogue") {
                options.catalogue = text;
            } else if (arg == "--persistent") {
                options.persistent = text;
            } else {
                // strtod leaves end at the first character it could not use, which shows whether
                // the whole text was a number.
                char* end = nullptr;
                double seconds = std::strtod(text, &end);
                // "30" passes; "30s" fails because end stops at the s. Empty text needs its own
                // test, since end then points at the terminator as after a full parse. Writing
                // !(seconds > 0.0) also refuses NaN, for which every ordering comparison is false.
                // The upper bound of 86400 seconds, one day, is itself allowed and stops infinity.
                if (*text == '\0' || *end != '\0' || !(seconds > 0.0) || seconds > 86400.0) {
                    return Usage("bad time-out: " + std::string(text));
                }
                options.timeout = seconds;
            }
        } else {
            return Usage("unknown argument: " + std::string(arg));
        }
    }
    // Checked after the loop because the options may come in any order. An empty value given to
    // --script is refused here too.
    if (script.empty()) return Usage("--script is required");
    // With an error code passed in, the file tests below return false on failure and do not throw.
    // A script path that does not exist therefore goes on to ReadScriptFile.
    std::error_code ignored;
    // A folder opens as an empty stream, which would read as a script without actions.
    if (std::filesystem::is_directory(script, ignored)) {
        return SetupError("--script " + script + " is a folder, not a script file");
    }
    // The catalogue is probed before the script is read and before the client runs, so a wrong
    // folder ends with one line naming it. Only the manifest's presence is tested here, not its
    // content.
    const std::filesystem::path manifest = options.catalogue / engine::AssetCatalogue::kManifestName;
    if (!std::filesystem::is_regular_file(manifest, ignored)) {
        return SetupError("--catalogue " + options.catalogue.string() + " is no asset catalogue: " + manifest.string() +
                          " is missing");
    }
    std::string error;
    // An empty result means the script was not accepted, and error then supplies the reason. This
    // goes through Usage because the usage text lists the script's actions.
    auto actions = plumvale::client::ReadScriptFile(script, &error);
    if (!actions) return Usage("the script: " + error);
    // The actions are moved, not copied; the local variable is not used after this.
    options.script = std::move(*actions);
    // The run's result becomes the process exit code unchanged.
    return plumvale::client::RunClient(options, std::cout, std::cerr);
}
