// A TCP server on 127.0.0.1 that answers with scripted raw bytes: replies cut short, reset,
// endless or malformed, which no well-behaved HTTP server sends.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace plumvale::test {

/// Serves one connection at a time on its own thread: reads the request (head and a body of
/// its Content-Length), writes the scripted bytes, then ends the connection the scripted way.
/// Every member may be called from the test's thread at any time.
class RawHttpServer {
public:
    struct Reply {
        /// How the connection ends once `bytes` are written.
        enum class End {
            Close,    ///< an orderly close (the client sees the end of the stream)
            Reset,    ///< an abortive close (the client sees a connection reset)
            Endless,  ///< `bytes`, then `repeat` again and again until the client goes away
        };
        std::string bytes;
        End end = End::Close;
        std::string repeat;
    };

    RawHttpServer() = default;
    /// Stops the server if it still runs.
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    /// Binds 127.0.0.1 on a free port and starts serving; false when it cannot.
    bool Start();
    /// Stops serving and joins the thread; a connection being served is cut. Idempotent.
    void Stop();

    int Port() const { return port_; }
    /// "http://127.0.0.1:<port>/".
    std::string BaseUrl() const;

    /// The answer to every following connection.
    void SetReply(Reply reply);
    /// Connections served so far.
    std::size_t Connections() const { return connections_.load(); }
    /// Bytes of the repeated part written to the last endless reply before the client went.
    std::size_t EndlessBytesWritten() const { return endlessBytes_.load(); }

private:
    void Serve();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::atomic<std::size_t> endlessBytes_{0};
    mutable std::mutex mutex_;
    Reply reply_;
};

}  // namespace plumvale::test
