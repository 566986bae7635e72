// Fuzz target: the development server's request handling, through its handler functions.
//
// Input: up to eight requests (fuzz/support/DevServerRequestInput.h), each to one of the routes
// every area registers (or to a raw path), with its path's wildcards, its query, its
// Authorization header and its body, answered in order by one fresh run. After each: no handler
// threw (500), a protobuf reply reads as a reply, and a refused request (a code other than 0, or
// a status other than 200) left the run's state exactly as it was; so did every GET, and every
// game endpoint asked without the server token answered TokenExpired.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerHandlers.h"
#include "fuzz/support/DevServerRequestInput.h"
#include "fuzz/support/FuzzSupport.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace {

using namespace plumvale;
using devserver::DevServerRequest;
using fuzz::DevServerRequestInput;

std::shared_ptr<const devserver::DevServerTables> g_tables;

const std::filesystem::path kData = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";

// The route's pattern with its wildcards filled from "/"-separated `pieces`.
std::string PathOf(const std::string& pattern, std::string_view pieces) {
    std::string path;
    std::size_t start = 0;
    while (start < pattern.size()) {
        const std::size_t end = pattern.find('/', start + 1);
        std::string segment = pattern.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment == "/{}" || segment == "/{...}") {
            const std::size_t cut = segment == "/{}" ? pieces.find('/') : std::string_view::npos;
            segment = "/" + std::string(pieces.substr(0, cut));
            pieces.remove_prefix(cut == std::string_view::npos ? pieces.size() : cut + 1);
        }
        path += segment;
        start = end == std::string::npos ? pattern.size() : end;
    }
    return path;
}

void AddQuery(DevServerRequest& request, std::string_view query) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        request.query.emplace(std::string(pair.substr(0, eq)),
                              eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1)));
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    g_tables = devserver::DevServerTables::Load(kData);
    if (!g_tables) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<devserver::DevServerHandlers> run = devserver::DevServerHandlers::Create({kData}, g_tables);
    if (!run) __builtin_trap();
    run->Clock().Set(1767225600000);
    const auto& routes = run->Routes();
    std::string lastToken;
    for (const DevServerRequestInput& input :
         DevServerRequestInput::Decode(std::string_view(reinterpret_cast<const char*>(data), size))) {
        DevServerRequest request;
        const devserver::DevServerRoutes::Route* route = nullptr;
        if (input.route == DevServerRequestInput::kRaw) {
            request.method = DevServerRequestInput::kMethods[((input.flags >> 4) & 7) % 7];
            request.path = input.fields[0];
        } else {
            route = &routes[input.route % routes.size()];
            request.method = route->method;
            request.path = PathOf(route->pattern, input.fields[0]);
        }
        AddQuery(request, input.fields[1]);
        switch (input.flags & 3) {
            case DevServerRequestInput::kServerToken:
                request.headers.emplace("Authorization", "Bearer " + run->ServerToken());
                break;
            case DevServerRequestInput::kAsGiven:
                request.headers.emplace("Authorization", input.fields[2]);
                break;
            case DevServerRequestInput::kPlatform:
                request.headers.emplace("Authorization", "toast userId=u-1,token=t-1");
                break;
            default:
                break;
        }
        if ((input.flags & DevServerRequestInput::kLastToken) != 0) {
            pt::PtString token;
            token.set_value(lastToken);
            request.body = token.SerializeAsString();
        } else {
            request.body = input.fields[3];
        }

        const bool bearer = run->HasServerToken(request);
        const std::string method = request.method;
        const devserver::PlayerState::Snapshot before = run->State().Save();
        const devserver::DevServerReply reply = run->Handle(std::move(request));
        if (reply.status == 500) __builtin_trap();

        bool refused = reply.status != 200;
        if (reply.contentType == devserver::kProtobuf) {
            std::optional<pt::PtResponse> head = ParseMessage<pt::PtResponse>(reply.body);
            if (!head) __builtin_trap();
            refused = refused || head->code() != pt::SUCCEED;
            if (route != nullptr && route->game && !bearer && reply.status == 200 && head->code() != pt::TokenExpired) {
                __builtin_trap();
            }
            if (!refused) {
                auto handed = ParseMessage<pt::PtStringResp>(reply.body);
                if (handed && !handed->value().empty()) lastToken = handed->value();
            }
        }
        if ((refused || method == "GET" || method == "HEAD") && !(run->State().Save() == before)) __builtin_trap();
    }
    const pt::PtUserResp all = run->State().UserInfo(pt::All);
    if (all.code() != pt::SUCCEED || all.contain() != pt::All) __builtin_trap();
    return 0;
}
