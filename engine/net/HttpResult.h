// How an HTTP exchange ended.
#pragma once

namespace engine {

enum class HttpResult {
    /// Still running.
    InProgress,
    /// A reply with a 2xx status arrived (and, for a download, its file is in place).
    Success,
    /// A reply arrived, but its status is not 2xx.
    ProtocolError,
    /// No complete reply: refused, reset, cut short, unresolvable or malformed address, TLS
    /// failure, a body over the request's limit.
    ConnectionError,
    /// The connect or total time-out ran out.
    TimedOut,
    /// A download's file could not be written or moved into place.
    FileError,
    /// Cancelled by its owner or by a reset; its callback never runs.
    Cancelled,
};

const char* HttpResultName(HttpResult result);

}  // namespace engine
