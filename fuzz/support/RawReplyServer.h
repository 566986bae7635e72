// The raw reply server of the HTTP targets: one per process, started on first use.
#pragma once

#include "tests/support/loopback/RawHttpServer.h"

namespace plumvale::fuzz {

/// The loopback server that writes each input's bytes back; serves until the process ends.
/// Traps when it cannot start. Targets that use it link plumvale_fuzz_raw_http.
inline test::RawHttpServer& RawReplyServer() {
    static test::RawHttpServer* server = [] {
        auto* started = new test::RawHttpServer();  // never stopped: inputs run until exit
        if (!started->Start()) __builtin_trap();
        return started;
    }();
    return *server;
}

}  // namespace plumvale::fuzz
