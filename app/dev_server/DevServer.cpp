// The development game server on cpp-httplib: the start-up's endpoints answered from files.
#include "app/dev_server/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>
#include "app/dev_server/DevServerMaze.h"
#include "app/dev_server/DevServerReplies.h"
#include "app/dev_server/PlayerFixture.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {
namespace {

// Where the sample catalogue's video list says the videos are published.
constexpr std::string_view kPublishedVideos = "https://cdn.plumvale.invalid/";

// One path segment of letters, digits and "._-", not "." or "..": a name that stays in its
// folder.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// A relative path of plain names separated by "/".
bool IsPlainPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        if (!IsPlainName(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) {
            return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// "toast userId=<id>,token=<token>" with both parts non-empty.
bool IsPlatformAuthorization(std::string_view header) {
    constexpr std::string_view kUser = "toast userId=";
    constexpr std::string_view kToken = ",token=";
    if (!header.starts_with(kUser)) return false;
    std::size_t split = header.find(kToken, kUser.size());
    if (split == std::string_view::npos) return false;
    return split > kUser.size() && split + kToken.size() < header.size();
}

}  // namespace

struct DevServer::Impl {
    Options options;
    std::chrono::milliseconds replyDelay{0};
    std::string unavailablePaths;
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::string token;
    /// Stage tokens issued and not yet completed -> their stage id. Guarded by `mutex`.
    std::map<std::string, std::int32_t> stageTokens;
    /// Stages completed during this run. Guarded by `mutex`.
    std::set<std::int32_t> cleared;
    /// The maze run, begun when the server starts.
    std::optional<DevServerMaze> maze;
    int port = -1;
    bool started = false;
    bool running = false;

    std::filesystem::path Own() const { return options.dataFolder / "dev_server"; }

    void NotServed(const httplib::Request& req, httplib::Response& res) {
        res.status = 404;
        res.set_content(ErrorBody(pt::Unknown, "not served: " + req.path), kProtobuf);
    }

    void Authorize(const httplib::Request& req, httplib::Response& res) {
        pt::PtStringResp reply;
        if (IsPlatformAuthorization(req.get_header_value("Authorization"))) {
            reply.set_code(pt::SUCCEED);
            reply.set_value(token);
        } else {
            reply.set_code(pt::AccessDenied);
        }
        res.set_content(reply.SerializeAsString(), kProtobuf);
    }

    void UserInfo(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") != "Bearer " + token) {
            res.set_content(ErrorBody(pt::TokenExpired, "unknown server token"), kProtobuf);
            return;
        }
        std::optional<pt::PtUserReq> request = ParseMessage<pt::PtUserReq>(req.body);
        if (!request) {
            res.set_content(ErrorBody(pt::InvalidData, "unreadable PtUserReq"), kProtobuf);
            return;
        }
        std::string error;
        std::optional<pt::PtUserResp> player = ReadPlayerFixtureFile(Own() / "player.json", &error);
        if (!player) {
            res.status = 500;
            res.set_content(ErrorBody(pt::InternalServerError, error), kProtobuf);
            return;
        }
        player->set_code(pt::SUCCEED);
        player->set_contain(request->contain());
        if ((request->contain() & pt::GameMeta) != 0) *player->mutable_gamemeta()->mutable_maze() = maze->Meta();
        res.set_content(player->SerializeAsString(), kProtobuf);
    }

    bool Bearer(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == "Bearer " + token) return true;
        res.set_content(ErrorBody(pt::TokenExpired, "unknown server token"), kProtobuf);
        return false;
    }

    std::optional<nlohmann::json> StageRow(std::int32_t id) const {
        std::optional<std::string> text = ReadFile(options.dataFolder / "catalogue" / "GameDatas" / "Stages" /
                                                   ("Stage_" + std::to_string(id) + ".json"));
        if (!text) return std::nullopt;
        nlohmann::json row = nlohmann::json::parse(*text, nullptr, false);
        if (!row.is_object() || !row.contains("info") || !row["info"].is_object()) return std::nullopt;
        return row["info"];
    }

    void StageStart(const httplib::Request& req, httplib::Response& res) {
        if (!Bearer(req, res)) return;
        std::optional<pt::PtStage> request = ParseMessage<pt::PtStage>(req.body);
        if (!request) {
            res.set_content(ErrorBody(pt::InvalidData, "unreadable PtStage"), kProtobuf);
            return;
        }
        std::optional<std::string> stageToken = RandomToken();
        if (!StageRow(request->id()) || !stageToken) {
            res.set_content(ErrorBody(pt::InvalidData, "no stage " + std::to_string(request->id())), kProtobuf);
            return;
        }
        {
            std::lock_guard lock(mutex);
            stageTokens[*stageToken] = request->id();
        }
        pt::PtStringResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(*stageToken);
        res.set_content(reply.SerializeAsString(), kProtobuf);
    }

    void StageComplete(const httplib::Request& req, httplib::Response& res) {
        if (!Bearer(req, res)) return;
        std::optional<pt::PtString> request = ParseMessage<pt::PtString>(req.body);
        std::int32_t id = 0;
        bool first = false;
        {
            std::lock_guard lock(mutex);
            auto it = request ? stageTokens.find(request->value()) : stageTokens.end();
            if (it != stageTokens.end()) {
                id = it->second;
                stageTokens.erase(it);  // one completion per start
                first = cleared.insert(id).second;
            }
        }
        std::optional<nlohmann::json> row = id == 0 ? std::nullopt : StageRow(id);
        if (!row) {
            res.set_content(ErrorBody(pt::InvalidData, "unknown stage token"), kProtobuf);
            return;
        }
        pt::PtStageClearRewards reply;
        reply.set_code(pt::SUCCEED);
        if (first) *reply.mutable_firstclearreward() = GoodsOf(row->value("firstreward", nlohmann::json()));
        *reply.mutable_reward() = GoodsOf(row->value("reward", nlohmann::json()));
        res.set_content(reply.SerializeAsString(), kProtobuf);
    }

    bool ServeFile(const std::filesystem::path& path, const char* contentType, httplib::Response& res) {
        std::optional<std::string> bytes = ReadFile(path);
        if (!bytes) return false;
        res.set_content(*bytes, contentType);
        return true;
    }

    void Launching(const httplib::Request& req, httplib::Response& res) {
        const std::string sub = req.get_param_value("subKey");
        if (!IsPlainName(req.matches[1].str()) || !IsPlainName(sub) ||
            !ServeFile(Own() / "launching" / (sub + ".json"), "application/json", res)) {
            NotServed(req, res);
        }
    }

    void Content(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1].str();
        if (!IsPlainPath(path) || !ServeFile(options.dataFolder / "remote" / path, "application/octet-stream", res)) {
            NotServed(req, res);
        }
    }

    void Video(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1].str();
        const std::filesystem::path file = options.dataFolder / "videos" / name;
        if (!IsPlainName(name)) {
            NotServed(req, res);
            return;
        }
        if (!name.ends_with(".json")) {
            if (!ServeFile(file, "application/octet-stream", res)) NotServed(req, res);
            return;
        }
        std::optional<std::string> source = ReadFile(file);
        if (!source) {
            NotServed(req, res);
            return;
        }
        // The record as published, its download address moved from the video server to this one.
        nlohmann::json record = nlohmann::json::parse(*source, nullptr, false);
        if (record.is_object() && record.contains("content_link") && record["content_link"].is_string()) {
            std::string link = record["content_link"];
            if (link.starts_with(kPublishedVideos)) {
                record["content_link"] = BaseUrl() + link.substr(kPublishedVideos.size());
            }
            res.set_content(record.dump(), "application/json");
            return;
        }
        res.set_content(*source, "application/json");
    }

    std::string BaseUrl() const {
        std::lock_guard lock(mutex);
        return "http://" + options.host + ":" + std::to_string(port) + "/";
    }

    void Route() {
        server.Get("/api/auth/", [this](const auto& req, auto& res) { Authorize(req, res); });
        server.Post("/api/game/user/info", [this](const auto& req, auto& res) { UserInfo(req, res); });
        server.Post("/api/game/stage/start", [this](const auto& req, auto& res) { StageStart(req, res); });
        server.Post("/api/game/stage/complete", [this](const auto& req, auto& res) { StageComplete(req, res); });
        server.Post("/api/game/maze/stage/start", [this](const auto& req, auto& res) {
            if (Bearer(req, res)) res.set_content(maze->StageStart(), kProtobuf);
        });
        server.Post("/api/game/maze/stage/finish", [this](const auto& req, auto& res) {
            if (Bearer(req, res)) res.set_content(maze->StageFinish(req.body), kProtobuf);
        });
        server.Get(R"(/launching/v3\.0/appkeys/([^/]+)/configurations)",
                   [this](const auto& req, auto& res) { Launching(req, res); });
        server.Get(R"(/content/(.+))", [this](const auto& req, auto& res) { Content(req, res); });
        server.Get(R"(/videos/([^/]+))", [this](const auto& req, auto& res) { Video(req, res); });
        auto rest = [this](const httplib::Request& req, httplib::Response& res) { NotServed(req, res); };
        server.Get(".*", rest);
        server.Post(".*", rest);
        server.Put(".*", rest);
        server.Patch(".*", rest);
        server.Delete(".*", rest);
        if (replyDelay.count() > 0 || !unavailablePaths.empty()) {
            server.set_pre_routing_handler(
                [delay = replyDelay, down = unavailablePaths](const httplib::Request& req, httplib::Response& res) {
                    if (delay.count() > 0) std::this_thread::sleep_for(delay);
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
        // One request per connection, so a stop never waits on an idle kept-alive client.
        server.set_keep_alive_max_count(1);
        server.set_read_timeout(5, 0);
        server.set_write_timeout(5, 0);
    }
};

DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

DevServer::~DevServer() { Stop(); }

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
    impl_->started = true;
    std::string reason;
    if (!ReadPlayerFixtureFile(impl_->Own() / "player.json", &reason)) return fail(reason);
    std::optional<std::string> token = RandomToken();
    if (!token) return fail("no random bytes for the server token");
    impl_->token = *token;
    impl_->maze.emplace(impl_->options.dataFolder, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::system_clock::now().time_since_epoch())
                                                       .count());
    impl_->Route();
    int port = impl_->options.port == 0
                   ? impl_->server.bind_to_any_port(impl_->options.host)
                   : (impl_->server.bind_to_port(impl_->options.host, impl_->options.port) ? impl_->options.port : -1);
    if (port <= 0) {
        return fail("cannot listen on " + impl_->options.host + ":" + std::to_string(impl_->options.port));
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->port = port;
        impl_->running = true;
    }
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
        if (!impl_->running) return;
        impl_->running = false;
    }
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int DevServer::Port() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->port;
}

std::string DevServer::BaseUrl() const { return impl_->BaseUrl(); }

const std::string& DevServer::ServerToken() const { return impl_->token; }

}  // namespace plumvale::devserver
