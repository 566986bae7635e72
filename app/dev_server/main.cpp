// dev_server: the development game server, from the sample data, until interrupted.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

#include "app/dev_server/DevServer.h"
#include "engine/core/Log.h"

namespace {

// Turns the command line into server options, starts one server and parks the main thread until a
// stop signal arrives. Arguments are read left to right, and the first bad one ends the run with
// status 2 before a server exists; a server that cannot start gives 1, a normal stop 0. The signal
// mask has to be in place before the server is built, because the closing wait depends on it.
constexpr const char* kUsage =
    "usage: dev_server [--host ADDRESS] [--port N] [--data FOLDER] [--player FILE] [--seed N]\n"
    "                  [--clock MOMENT] [--quiet]\n"
    "  --host    the loopback interface to listen on (default 127.0.0.1; any other than\n"
    "            127.0.0.0/8, ::1 or localhost is refused)\n"
    "  --port    the port; 0 or none chooses a free one\n"
    "  --data    the data folder with dev_server/, remote/, videos/, catalogue/ and tables/\n"
    "            (default: the source tree's data/)\n"
    "  --player  the player fixture the run starts from, a relative path taken from the data\n"
    "            folder (default dev_server/player.json)\n"
    "  --seed    the seed of the run's draws, a whole number (default 1)\n"
    "  --clock   where the server's clock starts, for its daily rules: Unix milliseconds or a\n"
    "            local YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS; it runs on from there (default: now)\n"
    "  --quiet   no line per request\n"
    "Keeps one player state for the run, read from the fixture at the start and changed by the\n"
    "requests it accepts. Prints \"Listening on <address>\" once it serves; stops on SIGINT or\n"
    "SIGTERM.\n";

// Returns the exit status as well as printing, so a parsing branch can report and leave main in
// one statement.
int Usage(const std::string& problem) {
    std::cerr << "dev_server: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    plumvale::devserver::DevServer::Options options;
    options.dataFolder = PLUMVALE_DEV_SERVER_DATA;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves `i` onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: `--host --quiet` makes "--quiet" the host. As
        // the last argument, an option gets null and `i` stays.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--host" || arg == "--port" || arg == "--data" || arg == "--player" || arg == "--seed" ||
                   arg == "--clock") {
            const char* text = value();
            if (text == nullptr) return Usage(std::string(arg) + " needs a value");
            const std::string_view given = text;
            if (arg == "--host") {
                options.host = text;
            } else if (arg == "--data") {
                options.dataFolder = text;
            } else if (arg == "--player") {
                if (given.empty()) return Usage("--player needs a file");
                options.playerFixture = text;
            } else if (arg == "--seed") {
                std::uint64_t seed = 0;
                auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), seed);
                // Parsing stops without an error at the first character that is no digit, so the
                // end must be compared too: "12x" yields 12 but is refused. A number beyond 64
                // bits sets `error`.
                if (given.empty() || error != std::errc() || end != given.data() + given.size()) {
                    return Usage("bad seed: " + std::string(given));
                }
                options.seed = seed;
            } else if (arg == "--clock") {
                std::optional<std::int64_t> moment = plumvale::devserver::DevServerClock::ParseMoment(given);
                if (!moment) return Usage("bad clock: " + std::string(given));
                options.clockStartMs = *moment;
            } else {
                char* end = nullptr;
                long port = std::strtol(text, &end, 10);
                // Empty text needs its own test, since strtol then gives 0 with `end` on the
                // terminator and would pass as port 0. "80a" leaves `end` on the "a"; a number too
                // big for long is clamped and fails the range test.
                if (*text == '\0' || *end != '\0' || port < 0 || port > 65535)
                    return Usage("bad port: " + std::string(text));
                options.port = static_cast<int>(port);
            }
        } else {
            return Usage("unknown argument: " + std::string(arg));
        }
    }
    // Tested after the loop, so it judges the last `--host` given, or the default.
    if (!plumvale::devserver::DevServer::IsLoopbackHost(options.host)) {
        std::cerr << "dev_server: --host " << options.host
                  << " is not a loopback address; the development server listens on 127.0.0.0/8, ::1 or "
                     "localhost only\n";
        return 2;
    }
    static std::mutex out;
    if (!quiet) {
        options.requestLog = [](const std::string& line) {
            std::lock_guard lock(out);
            std::cout << line << std::endl;
        };
    }
    // The tables' " Load Complete" lines are noise here; warnings and errors still show.
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);

    // The signals are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so blocking comes before the
    // server is constructed. In a thread that left these signals unblocked, their default action
    // would end the process before `sigwait` saw them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    plumvale::devserver::DevServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "dev_server: " << error << "\n";
        return 1;
    }
    {
        // Shares the request log's lock, so this line and a request's line cannot mix.
        std::lock_guard lock(out);
        std::cout << "Listening on " << server.BaseUrl() << std::endl;
    }
    int received = 0;
    // A signal that came during start-up has stayed pending, so this returns at once and the
    // server still stops in order.
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
