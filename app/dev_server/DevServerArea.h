// The development server's areas of endpoints: the request and reply values their handlers take
// and give, the route table they register with, and what a handler can reach of the run.
#pragma once

#include <google/protobuf/message_lite.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/dev_server/DevServerClock.h"
#include "app/dev_server/DevServerReplies.h"
#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerState.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// Bodies above this many bytes are refused with HTTP 413, unread.
inline constexpr std::size_t kMaxBodyBytes = 1 << 20;

/// Header names compare without regard to case.
struct HeaderNameLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

/// One request as the server received it, with no socket behind it.
struct DevServerRequest {
    /// "GET", "POST", "PUT", ... ("HEAD" is answered as "GET").
    std::string method;
    /// The decoded path, "/api/game/stage/start".
    std::string path;
    /// The decoded query parameters.
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string, HeaderNameLess> headers;
    std::string body;
    /// What the route's "{}" and "{...}" segments matched, in order; the router fills them.
    std::vector<std::string> captures;

    /// The first value of a header or query parameter; empty when absent.
    std::string Header(std::string_view name) const;
    std::string Query(std::string_view name) const;
};

/// One reply: the HTTP status, its content type and body.
struct DevServerReply {
    int status = 200;
    std::string contentType;
    std::string body;

    /// 200 with a protobuf body.
    static DevServerReply Protobuf(const google::protobuf::MessageLite& message);
    /// A refusal as a game endpoint answers it: 200 with `PtError` {code, why}.
    static DevServerReply Refused(pt::PtResultCode code, const std::string& why);
    static DevServerReply Refused(const Outcome& outcome) { return Refused(outcome.Code(), outcome.Why()); }
    /// The reply of an endpoint that answers only a code: `PtResponse` {0} when `outcome` was
    /// accepted, else its refusal.
    static DevServerReply Result(const Outcome& outcome);
    /// 200 with a JSON body.
    static DevServerReply Json(std::string text);
    /// 200 with the bytes of a file.
    static DevServerReply File(std::string bytes);
    /// 404 with `PtError` {Unknown, "not served: <path>"}.
    static DevServerReply NotServed(const std::string& path);
    /// 413 with `PtError` {InvalidData}: a body above `kMaxBodyBytes`.
    static DevServerReply TooLarge();
};

/// What an area's handlers reach of the run. Everything in it outlives the areas.
struct DevServerContext {
    /// The data folder holding "dev_server/", "remote/", "videos/", "catalogue/" and "tables/".
    std::filesystem::path dataFolder;
    const DevServerTables& tables;
    PlayerState& player;
    DevServerClock& clock;
    /// The server token that authorization hands out and every game endpoint wants.
    std::string serverToken;
    /// "http://<host>:<port>/" of the socket serving the handlers ("http://127.0.0.1:0/" without
    /// one); read-only once serving begins.
    std::string baseUrl;
    /// What areas bring up to date in a user-info reply, or add to it, beyond the player state's
    /// sections (the shop's stock counters refilled by the clock), each called with the reply
    /// whose `contain` is set. Filled while the areas are made.
    std::vector<std::function<void(pt::PtUserResp&)>> userInfoSections;
};

/// The route table the areas register with, and the shared checks in front of their handlers.
///
/// A pattern is a path of "/"-separated segments; "{}" matches one non-empty segment and a last
/// "{...}" the non-empty rest of the path, and what they matched is the request's `captures`.
/// Routes are tried in the order they were added; a path no route matches is `NotServed`.
class DevServerRoutes {
public:
    using Handler = std::function<DevServerReply(const DevServerRequest&)>;

    struct Route {
        std::string method;
        std::string pattern;
        /// Whether the route is a game endpoint, behind the server token.
        bool game = false;
        Handler handler;
    };

    explicit DevServerRoutes(std::string serverToken) : serverToken_(std::move(serverToken)) {}
    // The routes' checks refer to the table itself.
    DevServerRoutes(const DevServerRoutes&) = delete;
    DevServerRoutes& operator=(const DevServerRoutes&) = delete;

    /// A route open to any caller.
    void Add(std::string method, std::string pattern, Handler handler);

    /// A game endpoint: "Authorization: Bearer <server token>", else `PtError` {TokenExpired}.
    /// With a `Body` message type the body is read as that message first, an unreadable one
    /// refused with `PtError` {InvalidData} (an empty body reads as the message at its
    /// defaults); `handler` then takes (const Body&, const DevServerRequest&). With `void` it
    /// takes the request alone and the body is not read.
    template <class Body = void, class F>
    void AddGame(std::string method, std::string pattern, F handler) {
        if constexpr (std::is_void_v<Body>) {
            AddChecked(std::move(method), std::move(pattern), Handler(std::move(handler)));
        } else {
            AddChecked(std::move(method), std::move(pattern),
                       [handler = std::move(handler)](const DevServerRequest& request) -> DevServerReply {
                           std::optional<Body> body = ParseMessage<Body>(request.body);
                           if (!body) {
                               return DevServerReply::Refused(pt::InvalidData,
                                                              "unreadable " + Body::descriptor()->name());
                           }
                           return handler(*body, request);
                       });
        }
    }

    /// Answers `request`: 413 for a body above `kMaxBodyBytes`, else the first matching route's
    /// reply, else `NotServed`. A handler that throws answers 500 with `PtError`
    /// {InternalServerError}.
    DevServerReply Handle(DevServerRequest request) const;

    /// Every route in the order added.
    const std::vector<Route>& Routes() const { return routes_; }

    /// Whether the request carries the server token.
    bool HasServerToken(const DevServerRequest& request) const;

private:
    void AddChecked(std::string method, std::string pattern, Handler handler);

    std::string serverToken_;
    std::vector<Route> routes_;
};

/// One area of endpoints (stages, maze, ...): made with the run's context, it adds its routes
/// once. Areas live as long as the handlers that route to them.
class DevServerArea {
public:
    virtual ~DevServerArea() = default;
    virtual void Register(DevServerRoutes& routes) = 0;
};

/// Every area of the server, in registration order (see DevServerAreas.cpp).
std::vector<std::unique_ptr<DevServerArea>> MakeAreas(DevServerContext& context);

}  // namespace plumvale::devserver
