// The handle of one request in flight: done, progress, the reply, cancel.
#pragma once

#include <cstdint>

#include "engine/core/AsyncOperation.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient;

/// Shared between the caller and the HttpClient; safe to keep after completion or reset.
/// Awaitable like any AsyncOperation: done once the reply is in (or the exchange was
/// cancelled), just before the completion callback runs. `Progress()` is the download
/// progress: received / expected bytes while the size is known, 0 while it is not, 1 once
/// done. Read on the main thread only.
class HttpOperation final : public AsyncOperation {
public:
    std::uint64_t Id() const { return id_; }
    bool IsCancelled() const { return response_.result == HttpResult::Cancelled; }
    std::int64_t DownloadedBytes() const { return downloaded_; }
    /// The announced body size in bytes; -1 while unknown.
    std::int64_t ExpectedBytes() const { return expected_; }
    /// The reply; its `result` reads InProgress until the operation is done.
    const HttpResponse& Response() const { return response_; }

    /// Aborts the exchange at once. The completion callback will not run (also when the
    /// exchange finished this frame and its callback has not run yet); a download's
    /// temporary file is removed. No effect once the callback has run.
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpOperation(std::uint64_t id) : id_(id) {}
    void UpdateProgress(std::int64_t downloaded, std::int64_t expected);
    void Finish(HttpResponse response);

    std::uint64_t id_ = 0;
    std::int64_t downloaded_ = 0;
    std::int64_t expected_ = -1;
    bool delivered_ = false;
    HttpResponse response_;
};

}  // namespace engine
