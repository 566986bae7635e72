// The reply to one HTTP request, as handed to its completion callback.
#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpResult.h"

namespace engine {

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    /// HTTP status; 0 when no status line arrived. A transfer that failed after its status
    /// line keeps the status, with a result other than Success or ProtocolError.
    long status = 0;
    /// The transport's error text; empty on success. A non-2xx reply reads "HTTP <status>".
    std::string error;
    /// Reply body bytes (zero bytes included), only from a transfer that completed: a reply
    /// cut short (reset, fewer bytes than announced, an unfinished chunked body, a body over
    /// the request's limit) has none, whatever its status. Empty for a successful download,
    /// whose bytes went to the file; a failed download's error page lands here instead.
    std::string body;
    HttpHeaders headers;

    /// True for a 2xx reply that was received completely.
    bool Succeeded() const { return result == HttpResult::Success; }
};

}  // namespace engine
