// The development server's route table, its shared checks and its reply forms.
#include <algorithm>
#include <cctype>
#include <exception>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {
namespace {

// Whether `path` matches `pattern` (see DevServerRoutes), with what the wildcards matched.
bool Matches(std::string_view pattern, std::string_view path, std::vector<std::string>& captures) {
    // The caller tries route after route with the same vector, so whatever a failed pattern
    // captured must go first.
    captures.clear();
    if (pattern.empty() || path.empty() || pattern.front() != '/' || path.front() != '/') return false;
    pattern.remove_prefix(1);
    path.remove_prefix(1);
    while (true) {
        const std::size_t patternEnd = pattern.find('/');
        const std::string_view segment = pattern.substr(0, patternEnd);
        // "{...}" is a wildcard only as the last segment; elsewhere it is compared as plain text.
        // It takes the whole rest, slashes included: "/files/{...}" on "/files/a/b.png" captures
        // "a/b.png".
        if (segment == "{...}" && patternEnd == std::string_view::npos) {
            if (path.empty()) return false;
            captures.emplace_back(path);
            return true;
        }
        const std::size_t pathEnd = path.find('/');
        const std::string_view part = path.substr(0, pathEnd);
        if (segment == "{}") {
            if (part.empty()) return false;
            captures.emplace_back(part);
        } else if (segment != part) {
            return false;
        }
        // Both must end at the same segment. "/a/{}" therefore does not match "/a/b/", whose
        // trailing slash opens one more, empty segment.
        if ((patternEnd == std::string_view::npos) != (pathEnd == std::string_view::npos)) return false;
        if (patternEnd == std::string_view::npos) return true;
        pattern.remove_prefix(patternEnd + 1);
        path.remove_prefix(pathEnd + 1);
    }
}

// An absent name and an empty value both come back as empty text, so callers cannot tell them
// apart.
template <class Map>
std::string FirstValue(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? std::string() : it->second;
}

}  // namespace

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    // Names differing only in case are equivalent, as neither sorts before the other. The casts
    // are needed because `tolower` is undefined for negative values, which a plain `char` may
    // hold.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::string DevServerRequest::Header(std::string_view name) const { return FirstValue(headers, name); }

std::string DevServerRequest::Query(std::string_view name) const {
    auto it = query.find(std::string(name));
    return it == query.end() ? std::string() : it->second;
}

DevServerReply DevServerReply::Protobuf(const google::protobuf::MessageLite& message) {
    return {200, kProtobuf, message.SerializeAsString()};
}

// A refusal still travels with HTTP status 200; the client learns of it from the code in the
// `PtError` body.
DevServerReply DevServerReply::Refused(pt::PtResultCode code, const std::string& why) {
    return {200, kProtobuf, ErrorBody(code, why)};
}

DevServerReply DevServerReply::Result(const Outcome& outcome) {
    if (!outcome) return Refused(outcome);
    pt::PtResponse reply;
    reply.set_code(pt::SUCCEED);
    return Protobuf(reply);
}

DevServerReply DevServerReply::Json(std::string text) { return {200, "application/json", std::move(text)}; }

DevServerReply DevServerReply::File(std::string bytes) { return {200, "application/octet-stream", std::move(bytes)}; }

DevServerReply DevServerReply::NotServed(const std::string& path) {
    return {404, kProtobuf, ErrorBody(pt::Unknown, "not served: " + path)};
}

DevServerReply DevServerReply::TooLarge() {
    return {413, kProtobuf,
            ErrorBody(pt::InvalidData, "request bodies are at most " + std::to_string(kMaxBodyBytes) + " bytes")};
}

void DevServerRoutes::Add(std::string method, std::string pattern, Handler handler) {
    routes_.push_back({std::move(method), std::move(pattern), false, std::move(handler)});
}

void DevServerRoutes::AddChecked(std::string method, std::string pattern, Handler handler) {
    // The wrapper runs the token check before the handler. It captures `this`, so the table must
    // stay at its address while its routes are in use, and `serverToken_` is read at each request,
    // not at registration.
    routes_.push_back({std::move(method), std::move(pattern), true,
                       [this, handler = std::move(handler)](const DevServerRequest& request) {
                           if (!HasServerToken(request)) {
                               return DevServerReply::Refused(pt::TokenExpired, "unknown server token");
                           }
                           return handler(request);
                       }});
}

bool DevServerRoutes::HasServerToken(const DevServerRequest& request) const {
    // The comparison is exact, with "Bearer" in this case and one space. A missing header reads as
    // empty text and so never matches.
    return request.Header("Authorization") == "Bearer " + serverToken_;
}

// The request is taken by value because `Matches` writes the captures into it before the handler
// sees it.
DevServerReply DevServerRoutes::Handle(DevServerRequest request) const {
    if (request.body.size() > kMaxBodyBytes) return DevServerReply::TooLarge();
    // A HEAD request finds the GET routes, but the handler still sees "HEAD" in `request.method`
    // and the reply keeps its body.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const Route& route : routes_) {
        // The first match in order of registration wins, so a specific pattern must be added
        // before a wildcard one that also covers its path.
        if (route.method != method || !Matches(route.pattern, request.path, request.captures)) continue;
        try {
            return route.handler(request);
        } catch (const std::exception& failure) {
            // An exception from a handler becomes a 500 reply here instead of reaching the caller
            // of `Handle`.
            return {500, kProtobuf, ErrorBody(pt::InternalServerError, failure.what())};
        }
    }
    // A known path asked for with another method ends here too, as 404.
    return DevServerReply::NotServed(request.path);
}

}  // namespace plumvale::devserver
