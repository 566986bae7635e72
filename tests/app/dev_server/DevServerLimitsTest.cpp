// The development server's limits on loopback: oversized bodies, idle connections, folders, and
// the interfaces it agrees to listen on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "app/dev_server/DevServer.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "tests/app/dev_server/DevServerHttpTest.h"

namespace plumvale::devserver {
namespace {

/// A raw client socket to the server, each read waiting at most 3 s.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // With a receive timeout, a server that stays silent makes `recv` fail, and the test fails
        // instead of hanging.
        timeval wait{3, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A constructor cannot report failure by a return value, so the result is kept and the
        // tests ask for it with `Connected` before sending.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) const {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the whole test program. A partial send counts as failure too.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    /// What arrives until the server closes; none when a read waits past its 3 s.
    std::optional<std::string> ReadToClose() const {
        std::string received;
        char buffer[4096];
        // A reset is taken as a close, because a server that closes with unread input may send
        // one. Other errors, the timeout among them, give no value, so a connection left open
        // differs from one closed without a word.
        while (true) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno == ECONNRESET) {
                return received;
            } else {
                return std::nullopt;
            }
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

using DevServerLimitsTest = DevServerHttpTest;

TEST_F(DevServerLimitsTest, ABodyAnnouncedOverOneMebibyteIsAnswered413Unread) {
    // The lengths are 1 GiB, one byte over the cap of 1,048,576, and a number too large for 64
    // bits, which must not be taken for a small one.
    for (const char* length : {"1073741824", "1048577", "99999999999999999999999"}) {
        RawConnection connection(server.Port());
        ASSERT_TRUE(connection.Connected());
        // The token is valid and the head is complete, so the announced length is the only reason
        // left to refuse.
        ASSERT_TRUE(connection.Send("POST /api/game/user/info HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                    server.ServerToken() + "\r\nContent-Type: application/x-protobuf\r\n" +
                                    "Content-Length: " + length + "\r\n\r\n"));
        // Nothing of the body is sent: the answer must not wait for it.
        std::optional<std::string> reply = connection.ReadToClose();
        ASSERT_TRUE(reply) << "no answer within 3 s for Content-Length " << length;
        EXPECT_TRUE(reply->starts_with("HTTP/1.1 413")) << *reply;
    }
    // An ordinary request on another connection shows that the refusals did not stop the server.
    pt::PtUserReq request;
    request.set_contain(pt::Info);
    auto res = http->Post("/api/game/user/info", bearer, request.SerializeAsString(), "application/x-protobuf");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << "the server still answers";
}

TEST_F(DevServerLimitsTest, IdleConnectionsHoldUpNoRequestAndAreDropped) {
    // More connections than a fixed pool of workers of one per core would have, half of them
    // silent and half stopping in the middle of their head.
    const unsigned idleCount = std::min(64u, std::thread::hardware_concurrency() + 8u);
    // Held by pointer because a RawConnection cannot be copied or moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (unsigned i = 0; i < idleCount; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(idle.back()->Connected());
        // Every second connection sends a request line and one header but not the blank line that
        // ends a head, so the server is left waiting for more.
        if (i % 2 == 1) {
            ASSERT_TRUE(idle.back()->Send("GET /api/auth/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        }
    }
    // A client of its own with 3 s limits, so a request stuck behind the idle connections fails
    // instead of waiting longer.
    httplib::Client client("127.0.0.1", server.Port());
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    auto res = client.Get("/api/auth/", {{"Authorization", "toast userId=u-1,token=t-1"}});
    ASSERT_TRUE(res) << "a request waited behind " << idleCount << " idle connections";
    auto reply = ParseMessage<pt::PtStringResp>(res->body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->value(), server.ServerToken());
    // Checked only after the answer, so the connections were opened before the request was sent.
    // Anything the server writes before closing is accepted; what matters is that it closes.
    for (const auto& connection : idle) {
        std::optional<std::string> rest = connection->ReadToClose();
        ASSERT_TRUE(rest) << "an idle connection was kept past 3 s";
    }
}

TEST_F(DevServerLimitsTest, AFolderIsNotServed) {
    for (const char* path : {"/content/release", "/content/release/Voice", "/videos/.."}) {
        auto res = http->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        // The message repeats the path as it was asked, with the ".." left in place.
        EXPECT_EQ(ParseMessage<pt::PtError>(res->body)->debugmsg(), std::string("not served: ") + path);
    }
}

TEST(DevServerHostTest, OnlyLoopbackAddressesAreListenedOn) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},          {"127.8.9.10", true},   {"::1", true},
        {"localhost", true},          {"0.0.0.0", false},     {"::", false},
        {"128.0.0.1", false},         {"192.168.1.4", false}, {"", false},
        {"localhost.example", false}, {"127.0.0.1 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DevServer::IsLoopbackHost(c.host), c.loopback) << c.host;

    // This test has no fixture whose SetUp would note its kind, so it does so itself before it
    // starts servers.
    engine::test::NoteTestKind(engine::test::TestKind::Integration);
    for (const char* host : {"0.0.0.0", "::", "10.1.2.3"}) {
        DevServer server({host, 0, kData, nullptr});
        std::string error;
        EXPECT_FALSE(server.Start(&error)) << host;
        EXPECT_NE(error.find("loopback"), std::string::npos) << error;
        // The host is refused before a socket is bound, so the port keeps its value of -1.
        EXPECT_EQ(server.Port(), -1) << "nothing was bound";
    }
}

}  // namespace
}  // namespace plumvale::devserver
