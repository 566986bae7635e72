// The development server's profile endpoints: the nickname, the profile picture, the background.
#include "app/dev_server/DevServerArea.h"
#include "engine/core/Utf8.h"

namespace plumvale::devserver {
namespace {

/// The longest nickname, in characters.
constexpr std::size_t kMaxNicknameLength = 16;

/// Why `nick` is no nickname; empty when it is one: UTF-8 of 1 to 16 characters, not all blank,
/// without control characters.
std::string NicknameFault(std::string_view nick) {
    std::size_t characters = 0;
    bool blank = true;
    for (std::size_t at = 0; at < nick.size();) {
        const engine::Utf8::Step step = engine::Utf8::Decode(nick, at);
        if (!step.ok) return "the nickname is not UTF-8";
        if (step.code < 0x20 || (step.code >= 0x7F && step.code <= 0x9F)) {
            return "the nickname holds a control character";
        }
        if (step.code != U' ' && step.code != U'\u3000' && step.code != U'\u00A0') blank = false;
        ++characters;
        at += step.length;
    }
    if (blank) return "the nickname is blank";
    if (characters > kMaxNicknameLength) {
        return "the nickname has " + std::to_string(characters) + " characters, more than " +
               std::to_string(kMaxNicknameLength);
    }
    return {};
}

/// PUT "/api/game/user/nick" with `PtString`: the nickname, `InvalidNick` for a blank one, one of
/// more than 16 characters or one with a control character. PUT "/api/game/user/profile" and
/// "/api/game/user/background" with `PtString`: an owned profile picture or background becomes
/// the profile's, else `InvalidRequest`. Each answers `PtResponse`.
class ProfileArea final : public DevServerArea {
public:
    explicit ProfileArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtString>("PUT", "/api/game/user/nick", [this](const pt::PtString& nick, const auto&) {
            return DevServerReply::Result(context_.player.Change([&](PlayerState::Draft& draft) {
                if (std::string fault = NicknameFault(nick.value()); !fault.empty()) {
                    return Outcome::Refuse(pt::InvalidNick, fault);
                }
                draft.Player().mutable_info()->set_nick(nick.value());
                return Outcome();
            }));
        });
        routes.AddGame<pt::PtString>("PUT", "/api/game/user/profile", [this](const pt::PtString& id, const auto&) {
            return Choose(GoodsInfo::GoodsType::Profile, id.value(), &pt::PtUserInfo::mutable_profilepicture);
        });
        routes.AddGame<pt::PtString>("PUT", "/api/game/user/background", [this](const pt::PtString& id, const auto&) {
            return Choose(GoodsInfo::GoodsType::Background, id.value(), &pt::PtUserInfo::mutable_background);
        });
    }

private:
    DevServerReply Choose(GoodsInfo::GoodsType kind, const std::string& id, std::string* (pt::PtUserInfo::*field)()) {
        return DevServerReply::Result(context_.player.Change([&](PlayerState::Draft& draft) {
            if (!draft.Owns(kind, id)) {
                return Outcome::Refuse(pt::InvalidRequest, MemberName(kind) + " " + id + " is not owned");
            }
            *(draft.Player().mutable_info()->*field)() = id;
            return Outcome();
        }));
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeProfileArea(DevServerContext& context) {
    return std::make_unique<ProfileArea>(context);
}

}  // namespace plumvale::devserver
