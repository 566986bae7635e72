// dev_server: the development game server, from the sample data, until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

#include "app/dev_server/DevServer.h"

namespace {

constexpr const char* kUsage =
    "usage: dev_server [--host ADDRESS] [--port N] [--data FOLDER] [--quiet]\n"
    "  --host   the interface to listen on (default 127.0.0.1)\n"
    "  --port   the port; 0 or none chooses a free one\n"
    "  --data   the data folder with dev_server/, remote/, videos/, catalogue/ and tables/\n"
    "           (default: the source tree's data/)\n"
    "  --quiet  no line per request\n"
    "Prints \"Listening on <address>\" once it serves; stops on SIGINT or SIGTERM.\n";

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
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--host" || arg == "--port" || arg == "--data") {
            const char* text = value();
            if (text == nullptr) return Usage(std::string(arg) + " needs a value");
            if (arg == "--host") {
                options.host = text;
            } else if (arg == "--data") {
                options.dataFolder = text;
            } else {
                char* end = nullptr;
                long port = std::strtol(text, &end, 10);
                if (*text == '\0' || *end != '\0' || port < 0 || port > 65535)
                    return Usage("bad port: " + std::string(text));
                options.port = static_cast<int>(port);
            }
        } else {
            return Usage("unknown argument: " + std::string(arg));
        }
    }
    static std::mutex out;
    if (!quiet) {
        options.requestLog = [](const std::string& line) {
            std::lock_guard lock(out);
            std::cout << line << std::endl;
        };
    }

    // The signals are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    plumvale::devserver::DevServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "dev_server: " << error << "\n";
        return 1;
    }
    {
        std::lock_guard lock(out);
        std::cout << "Listening on " << server.BaseUrl() << std::endl;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
