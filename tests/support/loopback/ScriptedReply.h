// What the loopback server answers on a path.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plumvale::test {

struct ScriptedReply {
    int status = 200;
    /// Raw body bytes (a protobuf encoding, garbage, or empty).
    std::string body;
    std::string contentType = "application/x-protobuf";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Real seconds to wait before answering; cut short by `Stop`.
    double delay = 0.0;
    /// Hold the answer until `LoopbackServer::Release(path)` or `Stop` (or the server's hold
    /// bound). A held reply that is never released is the "server never answers" case.
    bool held = false;

    /// A 200 reply carrying `bytes`.
    static ScriptedReply Bytes(std::string bytes, int status = 200) {
        ScriptedReply reply;
        reply.status = status;
        reply.body = std::move(bytes);
        return reply;
    }
    /// A reply that is held until released.
    static ScriptedReply Held(std::string bytes, int status = 200) {
        ScriptedReply reply = Bytes(std::move(bytes), status);
        reply.held = true;
        return reply;
    }
};

}  // namespace plumvale::test
