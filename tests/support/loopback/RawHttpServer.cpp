// The raw reply server: plain POSIX sockets on 127.0.0.1.
#include "tests/support/loopback/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace plumvale::test {
namespace {

// Safety bound of an endless reply when the client never stops reading.
constexpr std::size_t kEndlessLimit = std::size_t{1} << 30;
// Real milliseconds a connection may stay silent before it is given up.
constexpr int kIdleMs = 2000;

// Also true when the peer has closed or reset the connection, since poll reports those as events
// too; the recv that follows then tells data from an end. A timeout and a poll error both give
// false.
bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop drops what went out and offers the
        // rest. MSG_NOSIGNAL turns a write to a client that has gone into a plain error instead of
        // a SIGPIPE that would kill the test program.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads the request's head and as much body as its Content-Length announces.
void ReadRequest(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t need = std::string::npos;
    // Until the blank line ending the head is found, need is npos and the size test cannot end the
    // loop. With a head of 60 bytes before the blank line and Content-Length: 10, it becomes 60 +
    // 4 + 10 = 74.
    while (data.size() < need && WaitReadable(fd, kIdleMs)) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        data.append(buffer, static_cast<std::size_t>(got));
        if (need == std::string::npos) {
            const std::size_t headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            std::size_t length = 0;
            const std::size_t at = data.find("\r\nContent-Length:");
            // 17 is the length of the searched text, line break included; strtoul skips the space
            // after the colon and stops at the end of the line.
            if (at != std::string::npos && at < headEnd) length = std::strtoul(data.c_str() + at + 17, nullptr, 10);
            need = headEnd + 4 + length;
        }
    }
}

}  // namespace

RawHttpServer::~RawHttpServer() { Stop(); }

bool RawHttpServer::Start() {
    if (listener_ >= 0) return false;
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void RawHttpServer::Stop() {
    // The order matters: the thread uses listener_ until it has been joined, so the socket is
    // closed only afterwards.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

std::string RawHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void RawHttpServer::SetReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
}

void RawHttpServer::Serve() {
    while (!stopping_) {
        // The short wait lets the loop look at stopping_ about every 20 ms instead of blocking in
        // accept.
        if (!WaitReadable(listener_, 20)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        ++connections_;
        Answer(connection);
    }
}

void RawHttpServer::Answer(int connection) {
    Reply reply;
    {
        // Works on a copy, so the lock is not held while sending and SetReply never waits for a
        // long reply; a new script applies from the next connection.
        std::lock_guard lock(mutex_);
        reply = reply_;
    }
    ReadRequest(connection);
    bool open = SendAll(connection, reply.bytes);
    // An empty repeat is left out because it would never move the written count towards its limit.
    if (open && reply.end == Reply::End::Endless && !reply.repeat.empty()) {
        std::size_t written = 0;
        while (!stopping_ && written < kEndlessLimit && SendAll(connection, reply.repeat)) {
            written += reply.repeat.size();
            endlessBytes_ = written;
        }
    }
    if (reply.end == Reply::End::Reset) {
        // Lingering for zero seconds makes close drop the connection with a reset instead of an
        // orderly end.
        const linger abortive{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    } else {
        // Lets the client read what was written before it sees the end of the stream.
        ::shutdown(connection, SHUT_WR);
        char buffer[1024];
        // Reads away leftover input until the client closes or is silent for 200 ms; closing with
        // unread input could send a reset and cost the client the end of the reply.
        while (!stopping_ && WaitReadable(connection, 200) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {}
    }
    ::close(connection);
}

}  // namespace plumvale::test
