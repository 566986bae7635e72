// The engine's HTTP client: libcurl's multi interface, pumped once per frame, never blocking.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

/// The running engine's HTTP client. Main thread only.
///
/// Its transfers, cached connections and observer are per-engine state (an EngineModule named
/// "engine_net.HttpClient"): made on the first request, dropped at engine teardown as by
/// `Reset`, once every object's OnDestroy has run. Send, Download and SetRequestObserver need a
/// running engine (std::logic_error otherwise); the other calls do nothing without one.
///
/// Requests start on the next `Poll()`. Their completion callbacks run inside `Poll()`, in
/// the frame in which the exchange completes; any number may be in flight and replies come
/// in no particular order. A callback may start or cancel other requests. TLS peers and host
/// names are always verified; loopback addresses never go through a proxy.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestObserver = std::function<void(const HttpRequest&)>;

    /// Starts an exchange with the reply buffered in memory. `onComplete` may be empty.
    /// Never calls back from inside `Send`, even for a request refused at once.
    static std::shared_ptr<HttpOperation> Send(HttpRequest request, Completion onComplete);

    /// Starts a download straight into `path`. The bytes go to "<path>.part" first, which is
    /// renamed over `path` only after a complete 2xx reply; on any failure or cancel the
    /// partial file is removed and `path` is left as it was. Missing parent folders are made.
    /// Progress is read from the returned handle.
    static std::shared_ptr<HttpOperation> Download(HttpRequest request, std::string path, Completion onComplete);

    /// Advances every transfer without waiting and runs the callbacks of those that completed.
    /// Called once per frame by the frame loop.
    static void Poll();

    /// Waits up to `seconds` of real time for network activity, without running callbacks.
    /// For tools and tests that pump frames against a real server; the game never calls it.
    static void Wait(double seconds);

    /// Requests started and not yet delivered (cancelled ones excluded).
    static std::size_t InFlight();

    /// Aborts the exchange of `operation`; see `HttpOperation::Cancel`.
    static void Cancel(HttpOperation& operation);

    /// Sees every request as it is handed to the transport (network inspectors, tests).
    /// Empty to remove. Cleared by `Reset` and with the engine.
    static void SetRequestObserver(RequestObserver observer);

    /// Aborts everything in flight without callbacks and drops cached connections; requests
    /// asked for by the operations' "done" callbacks meanwhile are cancelled too. Tests get the
    /// same from a fresh engine, or from `ResetHooks::RunAll` with the engine running.
    static void Reset();

private:
    struct Impl;
    // Impl is a member, so it may use these to reach the handle's private state.
    static void SetProgress(HttpOperation& operation, std::int64_t downloaded, std::int64_t expected);
    static void SetResponse(HttpOperation& operation, HttpResponse response);
    static void SetDelivered(HttpOperation& operation) { operation.delivered_ = true; }
    static bool IsDelivered(const HttpOperation& operation) { return operation.delivered_; }
    static std::shared_ptr<HttpOperation> MakeOperation(std::uint64_t id);
};

}  // namespace engine
