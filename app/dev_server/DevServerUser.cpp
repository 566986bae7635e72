// The development server's authorization and user-info endpoints.
#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {
namespace {

// "toast userId=<id>,token=<token>" with both parts non-empty.
bool IsPlatformAuthorization(std::string_view header) {
    constexpr std::string_view kUser = "toast userId=";
    constexpr std::string_view kToken = ",token=";
    if (!header.starts_with(kUser)) return false;
    std::size_t split = header.find(kToken, kUser.size());
    if (split == std::string_view::npos) return false;
    return split > kUser.size() && split + kToken.size() < header.size();
}

/// GET "/api/auth/" with the platform values: `PtStringResp` {0, the server token}, else
/// {AccessDenied}. POST "/api/game/user/info" with `PtUserReq`: the run's player as `PtUserResp`
/// with the sections the request's `contain` names.
class UserArea final : public DevServerArea {
public:
    explicit UserArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.Add("GET", "/api/auth/", [this](const DevServerRequest& request) {
            pt::PtStringResp reply;
            if (IsPlatformAuthorization(request.Header("Authorization"))) {
                reply.set_code(pt::SUCCEED);
                reply.set_value(context_.serverToken);
            } else {
                reply.set_code(pt::AccessDenied);
            }
            return DevServerReply::Protobuf(reply);
        });
        routes.AddGame<pt::PtUserReq>("POST", "/api/game/user/info",
                                      [this](const pt::PtUserReq& request, const DevServerRequest&) {
                                          pt::PtUserResp reply = context_.player.UserInfo(request.contain());
                                          for (const auto& add : context_.userInfoSections) add(reply);
                                          return DevServerReply::Protobuf(reply);
                                      });
    }

private:
    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeUserArea(DevServerContext& context) { return std::make_unique<UserArea>(context); }

}  // namespace plumvale::devserver
