// One request as the loopback server received it.
#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"

namespace plumvale::test {

struct RecordedRequest {
    std::string method;
    /// The path as sent, without the query, e.g. "/api/game/user/info".
    std::string path;
    /// The wire headers only (no peer-address pseudo fields); look up with `headers.Get`.
    engine::HttpHeaders headers;
    /// Body bytes exactly as received.
    std::string body;
};

}  // namespace plumvale::test
