// The development game server on cpp-httplib: the adapter between its sockets and the handlers.
#include "app/dev_server/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace plumvale::devserver {
namespace {

/// Connections at once, each on a thread of its own; more wait for a thread to come free.
constexpr std::size_t kMaxConnectionThreads = 256;

/// A connection that sends nothing for this long is dropped.
constexpr int kReadTimeoutSeconds = 1;

/// The library's own pool has a fixed number of workers, and an idle connection holds one until
/// it times out, so a few idle clients stall everyone behind them. Here a connection finds a
/// thread free or gets a new one, up to a bound.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Starts a thread when there are more queued jobs than idle threads. A woken thread counts
        // as idle until it gets the lock, so testing idle_ for zero would not do: with one idle
        // thread and two quick jobs, the second sees 2 > 1 and gets its own thread.
        if (jobs_.size() > idle_ && threads_.size() < kMaxConnectionThreads) {
            threads_.emplace_back([this] { Work(); });
        } else {
            // At the thread limit there may be nobody to wake. The job then stays queued, and a
            // busy worker finds it on its next round, because the wait tests the queue before
            // sleeping.
            wake_.notify_one();
        }
    }

    // Lets the workers empty the queue, then joins them, so jobs already accepted still run.
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that a worker cannot test the flag, miss the change and then
            // sleep through the wake-up.
            stopping_ = true;
        }
        wake_.notify_all();
        // The lock is released before this point; workers need it to finish, so joining while
        // holding it would deadlock.
        for (std::thread& thread : threads_) thread.join();
    }

private:
    // Holds the lock at all times except while waiting or running a job, which keeps idle_ and the
    // queue consistent with each other.
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;  // stopping with nothing left to answer
            // The job is taken off the queue before the lock is released, so no other worker can
            // run it too.
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

/// The library listens with a backlog of 5, so a burst of connections has its handshakes dropped
/// and retried a second later; the queue is widened once the socket listens.
class LoopbackServer final : public httplib::Server {
public:
    // Calls listen again on the socket the library has already opened, so it must come after a
    // successful bind.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

/// Whether the request announces a body above the cap, or a length that is no number.
bool AnnouncesTooMuch(const httplib::Request& req) {
    // A body sent without a length, as with chunked encoding, passes here; ServeWithBody counts it
    // as it arrives.
    if (!req.has_header("Content-Length")) return false;
    const std::string text = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // Refuses a number too large for 64 bits, trailing characters as in "12abc", and a length
    // above the cap. A length exactly at the cap passes.
    return error != std::errc() || end != text.data() + text.size() || length > kMaxBodyBytes;
}

DevServerRequest ToRequest(const httplib::Request& req, std::string body) {
    DevServerRequest request;
    request.method = req.method;
    request.path = req.path;
    request.query.insert(req.params.begin(), req.params.end());
    request.headers.insert(req.headers.begin(), req.headers.end());
    request.body = std::move(body);
    return request;
}

void ToResponse(const DevServerReply& reply, httplib::Response& res) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

struct DevServer::Impl {
    Options options;
    std::chrono::milliseconds replyDelay{0};
    std::string unavailablePaths;
    std::unique_ptr<DevServerHandlers> handlers;
    LoopbackServer server;
    std::thread thread;
    // Guards port and running, which Start and Stop change while other threads may ask for the
    // port or address.
    mutable std::mutex mutex;
    int port = -1;
    // Never set back, so one object can be started once; running, by contrast, is cleared by Stop.
    bool started = false;
    bool running = false;

    void Serve(const httplib::Request& req, httplib::Response& res) {
        ToResponse(handlers->Handle(ToRequest(req, {})), res);
    }

    // Applies the cap twice: first to the announced length, before any of the body is read, then
    // to the bytes that actually arrive.
    void ServeWithBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        if (AnnouncesTooMuch(req)) {
            ToResponse(DevServerReply::TooLarge(), res);
            return;
        }
        std::string body;
        // The reader returns false both when the callback stops it and when the connection fails;
        // this flag tells the two apart, giving the too-large reply or a 400.
        bool tooMuch = false;
        const bool read = reader([&](const char* data, std::size_t size) {
            // Tested before appending, so the buffer does not grow past the cap.
            if (body.size() + size > kMaxBodyBytes) {
                tooMuch = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (tooMuch) {
            ToResponse(DevServerReply::TooLarge(), res);
            return;
        }
        if (!read) {
            res.status = 400;
            return;
        }
        ToResponse(handlers->Handle(ToRequest(req, std::move(body))), res);
    }

    void Route() {
        auto plain = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) { ServeWithBody(req, res, reader); };
        // The patterns match every path, so choosing by path is left to the handlers' Handle.
        server.Get(".*", plain);
        server.Options(".*", plain);
        server.Post(".*", withBody);
        server.Put(".*", withBody);
        server.Patch(".*", withBody);
        server.Delete(".*", withBody);
        // A client that sends "Expect: 100-continue" waits for this answer before sending its
        // body. 100 tells it to go on; 413 refuses an oversized body before it is sent.
        server.set_expect_100_continue_handler([](const httplib::Request& req, httplib::Response& res) {
            if (!AnnouncesTooMuch(req)) return 100;
            ToResponse(DevServerReply::TooLarge(), res);
            return 413;
        });
        if (replyDelay.count() > 0 || !unavailablePaths.empty()) {
            server.set_pre_routing_handler(
                [delay = replyDelay, down = unavailablePaths](const httplib::Request& req, httplib::Response& res) {
                    // Sleeps on the connection's own thread, so other connections are delayed only
                    // by their own wait.
                    if (delay.count() > 0) std::this_thread::sleep_for(delay);
                    // The empty test is needed when only a delay is set, since every path starts
                    // with an empty prefix and all would get 503. Unhandled passes the request on
                    // to the routes.
                    if (down.empty() || !req.path.starts_with(down)) return httplib::Server::HandlerResponse::Unhandled;
                    res.status = 503;
                    return httplib::Server::HandlerResponse::Handled;
                });
        }
        if (options.requestLog) {
            server.set_logger([log = options.requestLog](const httplib::Request& req, const httplib::Response& res) {
                log(req.method + " " + req.path + " " + std::to_string(res.status));
            });
        }
        // The library takes ownership of the returned queue and deletes it when listening ends.
        server.new_task_queue = [] { return new ConnectionThreads(); };
        server.set_payload_max_length(kMaxBodyBytes);
        // One request per connection, so a stop never waits on a kept-alive client.
        server.set_keep_alive_max_count(1);
        server.set_keep_alive_timeout(kReadTimeoutSeconds);
        server.set_read_timeout(kReadTimeoutSeconds, 0);
        server.set_write_timeout(5, 0);
    }
};

DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

// A std::thread destroyed while still joinable ends the program, so the listening thread must be
// joined first.
DevServer::~DevServer() { Stop(); }

// Judges the text alone, without a name lookup: a host name other than localhost is refused even
// if it would resolve to loopback.
bool DevServer::IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    // In host byte order the first part of an IPv4 address is the top byte, so shifting by 24
    // leaves 127 for the whole loopback range and, for example, 10 for a private address.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Takes effect only before Start, because Route copies both values into the handler it installs.
void DevServer::SetTestConditions(std::chrono::milliseconds delay, std::string unavailable) {
    impl_->replyDelay = delay;
    impl_->unavailablePaths = std::move(unavailable);
}

bool DevServer::Start(std::string* error) {
    auto fail = [&](std::string reason) {
        if (error != nullptr) *error = std::move(reason);
        return false;
    };
    if (impl_->started) return fail("the server has run before");
    // Set before the checks below, so a failed start also uses up the object.
    impl_->started = true;
    const Options& options = impl_->options;
    if (!IsLoopbackHost(options.host)) {
        return fail("refusing to listen on " + options.host +
                    ": the development server serves loopback only (127.0.0.0/8, ::1 or localhost)");
    }
    DevServerHandlers::Options run;
    run.dataFolder = options.dataFolder;
    run.playerFixture = options.playerFixture;
    run.seed = options.seed;
    run.clockStartMs = options.clockStartMs;
    std::string reason;
    // The handlers are created before the socket is opened, so bad data ends the start without a
    // port having been taken.
    std::unique_ptr<DevServerHandlers> handlers = DevServerHandlers::Create(run, nullptr, &reason);
    if (!handlers) return fail(reason);
    impl_->handlers = std::move(handlers);
    impl_->Route();
    // Port 0 asks the system for a free port and yields its number; a fixed port yields itself.
    // Both give -1 on failure.
    int port = options.port == 0 ? impl_->server.bind_to_any_port(options.host)
                                 : (impl_->server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) return fail("cannot listen on " + options.host + ":" + std::to_string(options.port));
    impl_->server.WidenBacklog();
    {
        // The block ends before BaseUrl is called, as that takes the same mutex, which cannot be
        // locked twice by one thread.
        std::lock_guard lock(impl_->mutex);
        impl_->port = port;
        impl_->running = true;
    }
    // Needs the real port, so it follows the bind, and it precedes the thread so that no request
    // is served without the address.
    impl_->handlers->SetBaseUrl(BaseUrl());
    // The thread uses a plain pointer to Impl, which stays valid because the destructor's Stop
    // joins it before impl_ is released.
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // A stop issued before the loop is up would be lost, so wait (bounded) until it is.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void DevServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Makes a second call, or one after a failed start, return at once. Clearing the flag
        // under the lock lets just one of two callers go on to join.
        if (!impl_->running) return;
        impl_->running = false;
    }
    // Done outside the lock, so a request that asks for Port or BaseUrl can finish while the
    // server winds down.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int DevServer::Port() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->port;
}

std::string DevServer::BaseUrl() const {
    std::lock_guard lock(impl_->mutex);
    const std::string& host = impl_->options.host;
    // A colon in the host marks an IPv6 address, which a URL needs in brackets so that the port's
    // colon stands apart.
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(impl_->port) + "/";
}

const std::string& DevServer::ServerToken() const {
    // The function returns a reference, so the value used before the handlers exist must outlive
    // the call; hence the static.
    static const std::string kNone;
    return impl_->handlers ? impl_->handlers->ServerToken() : kNone;
}

// Null until Start has created the handlers. The server keeps ownership, so the pointer must not
// outlive it.
DevServerHandlers* DevServer::Handlers() { return impl_->handlers.get(); }

}  // namespace plumvale::devserver
