// One HTTP request as handed to the HttpClient.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/net/HttpHeaders.h"

namespace engine {

/// Everything the client needs to send one request. Plain data: copy or move freely.
struct HttpRequest {
    /// The verb, e.g. "GET", "POST", "PUT"; any other token is sent as it stands.
    std::string method = "GET";
    /// Absolute address, "http://" or "https://".
    std::string url;
    HttpHeaders headers;
    /// Raw body bytes; may hold zero bytes anywhere, the size is always taken from the string.
    /// Absent means no body. A POST or PUT without one still sends "Content-Length: 0".
    std::optional<std::string> body;
    /// Seconds allowed to establish the connection; 0 leaves the library default.
    double connectTimeout = 10.0;
    /// Seconds allowed for the whole exchange, connection included; 0 means no limit.
    double timeout = 0.0;
    /// Seconds the exchange may go without receiving a byte (reply or body) before it fails as
    /// TimedOut, counted in whole seconds (rounded up); 0 means no limit. Long downloads use it
    /// in place of `timeout`.
    double stallTimeout = 0.0;
    /// Most bytes of reply body kept in memory (a download's file is not counted); a longer
    /// body cancels the transfer, which fails. 0 means no limit.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{16} << 20;
};

}  // namespace engine
