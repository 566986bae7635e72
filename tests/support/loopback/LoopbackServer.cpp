// The loopback game server: cpp-httplib on its own thread, scripted per path.
#include "tests/support/loopback/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/main/TestRules.h"

namespace plumvale::test {

// Answers HTTP requests with replies that a test has scripted by path, and keeps a record of each
// request. The test's thread changes the maps and settings while the server's threads read them in
// Handle, so both sides take the one mutex. Handle records the request, picks a reply, waits if
// the reply is held or delayed, and writes the response after letting go of the lock. Start binds,
// launches the thread and waits for the loop; Stop wakes the waiting handlers before it joins.
struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, ScriptedReply, std::less<>> scripts;
    std::map<std::string, std::deque<ScriptedReply>, std::less<>> queued;
    // Number of releases so far for each path. A held request remembers the number it found and
    // leaves once that has changed.
    std::map<std::string, std::uint64_t, std::less<>> releases;
    ScriptedReply fallback;
    std::vector<RecordedRequest> requests;
    std::size_t held = 0;
    double holdLimit = 5.0;
    // Never set back, so a server that was stopped cannot be started again.
    bool started = false;
    bool running = false;
    bool stopping = false;
    int port = -1;

    Impl() {
        fallback.status = 404;
        fallback.contentType = "text/plain";
        // One handler on a pattern that matches any path serves all five verbs; choosing by path
        // is left to Pick.
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server.Get(".*", handler);
        server.Post(".*", handler);
        server.Put(".*", handler);
        server.Patch(".*", handler);
        server.Delete(".*", handler);
        // One request per connection, so a stop never waits on an idle kept-alive client.
        server.set_keep_alive_max_count(1);
        server.set_keep_alive_timeout(1);
        server.set_read_timeout(2, 0);
        server.set_write_timeout(2, 0);
    }

    // The HTTP library puts these four entries among the headers itself. Leaving them out keeps
    // the record to what the client sent.
    static bool IsPseudoHeader(const std::string& name) {
        return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
    }

    // The caller must hold the mutex, as this takes replies out of the queue. With A and B queued
    // and C scripted, four requests get A, B, C and C.
    ScriptedReply Pick(const std::string& path) {
        if (auto it = queued.find(path); it != queued.end() && !it->second.empty()) {
            ScriptedReply reply = std::move(it->second.front());
            it->second.pop_front();
            return reply;
        }
        if (auto it = scripts.find(path); it != scripts.end()) {
            return it->second;
        }
        return fallback;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest record;
        record.method = req.method;
        record.path = req.path;
        for (const auto& [name, value] : req.headers) {
            if (!IsPseudoHeader(name)) {
                record.headers.Add(name, value);
            }
        }
        record.body = req.body;

        ScriptedReply reply;
        {
            // Recording and picking happen under one lock, so two requests at once cannot take the
            // same queued reply. The reply is fixed before the wait, so scripting the path again
            // does not change a request already held.
            std::unique_lock lock(mutex);
            requests.push_back(std::move(record));
            reply = Pick(req.path);
            if (reply.held || reply.delay > 0.0) {
                // A hold outranks a delay. With the limit at 5, a delay of 10 seconds waits 5.
                double wait = reply.held ? holdLimit : std::min(reply.delay, holdLimit);
                auto deadline =
                    std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(wait));
                if (reply.held) {
                    ++held;
                    const std::uint64_t seen = releases[req.path];
                    // Waiting gives up the mutex, so other requests and the test go on meanwhile.
                    // If seen is 2, a release makes it 3 and lets go all that wait on this path; a
                    // request arriving later sees 3 and waits. When the deadline passes, the
                    // scripted reply is sent all the same.
                    wake.wait_until(lock, deadline, [&] { return stopping || releases[req.path] != seen; });
                    --held;
                } else {
                    // Release has no effect on a plain delay; only stopping cuts it short.
                    wake.wait_until(lock, deadline, [&] { return stopping; });
                }
            }
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) {
            res.set_header(name, value);
        }
        res.set_content(reply.body, reply.contentType);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {}

// Destroying a thread that is still joinable would end the program, so the join in Stop has to
// come first.
LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start() {
    if (impl_->started) {
        return false;
    }
    // Set before binding, so a failed bind uses up the server too.
    impl_->started = true;
    engine::test::NoteTestKind(engine::test::TestKind::Integration);
    int port = impl_->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        return false;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->port = port;
        impl_->running = true;
    }
    // The socket already listens, so connections made before the loop runs wait in its backlog.
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // A stop issued before the loop is up would be lost, so wait (bounded) until it is.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Covers a second call as well as a server that never started.
        if (!impl_->running) {
            return;
        }
        // Changed under the mutex, so a handler cannot test the flag, miss the wake-up and then
        // sleep on until its deadline.
        impl_->stopping = true;
        impl_->running = false;
    }
    // Must come before the join, which waits for handlers that may still be held.
    impl_->wake.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

bool LoopbackServer::Running() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->running;
}

int LoopbackServer::Port() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->port;
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

void LoopbackServer::Script(std::string path, ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[std::move(path)] = std::move(reply);
}

void LoopbackServer::ScriptOnce(std::string path, ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->queued[std::move(path)].push_back(std::move(reply));
}

void LoopbackServer::SetDefault(ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

void LoopbackServer::Release(std::string_view path) {
    {
        std::lock_guard lock(impl_->mutex);
        // Looking up by string_view works because the map's comparison accepts it; a new string is
        // made only for a path not seen before.
        auto it = impl_->releases.find(path);
        if (it == impl_->releases.end()) {
            it = impl_->releases.emplace(std::string(path), 0).first;
        }
        // Releases are not saved up: with nobody waiting, the number goes from 0 to 1, and the
        // next held request takes 1 as its starting point and waits.
        ++it->second;
    }
    impl_->wake.notify_all();
}

void LoopbackServer::SetHoldLimit(double seconds) {
    std::lock_guard lock(impl_->mutex);
    // Read when a wait begins, so requests already waiting keep their old deadline.
    impl_->holdLimit = seconds;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // Hands out a copy, so the test can look through it while new requests arrive.
    return impl_->requests;
}

std::vector<RecordedRequest> LoopbackServer::Requests(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& r : impl_->requests) {
        if (r.path == path) {
            matching.push_back(r);
        }
    }
    return matching;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

std::size_t LoopbackServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(
        std::count_if(impl_->requests.begin(), impl_->requests.end(), [&](const auto& r) { return r.path == path; }));
}

std::optional<RecordedRequest> LoopbackServer::LastRequest(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    // Searches from the newest request back, so the first match is the latest.
    for (auto it = impl_->requests.rbegin(); it != impl_->requests.rend(); ++it) {
        if (it->path == path) {
            return *it;
        }
    }
    return std::nullopt;
}

std::size_t LoopbackServer::HeldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    // Empties only the record; scripts, queued replies and release numbers stay.
    impl_->requests.clear();
}

}  // namespace plumvale::test
