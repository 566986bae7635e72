// The development server's party presets.
#include <set>

#include "app/dev_server/DevServerArea.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

/// Presets 1 to 5 are the player's; 0 is the party of the last battle start.
constexpr std::int32_t kLastPreset = 5;
constexpr int kMaxParty = 8;

/// PUT "/api/game/character/preset" with `PtSetPreset`: the preset's label and line-up stored
/// under `seq` 0 to 5, answered `PtResponse` {0}, when the line-up holds at most 8 distinct
/// characters the player owns (or none: a rename may store an empty line-up); any other
/// request is `PtError` {InvalidRequest} and stores nothing.
class PartyArea final : public DevServerArea {
public:
    explicit PartyArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.AddGame<pt::PtSetPreset>(
            "PUT", "/api/game/character/preset",
            [this](const pt::PtSetPreset& body, const DevServerRequest&) { return SetPreset(body); });
    }

private:
    DevServerReply SetPreset(const pt::PtSetPreset& body) {
        Outcome outcome = context_.player.Change([&](PlayerState::Draft& draft) {
            if (body.seq() < 0 || body.seq() > kLastPreset) {
                return Outcome::Refuse(pt::InvalidRequest, "no preset " + std::to_string(body.seq()));
            }
            const auto& lineup = body.preset().lineup();
            if (lineup.size() > kMaxParty) return Outcome::Refuse(pt::InvalidRequest, "more than 8 in a party");
            std::set<std::string> seen;
            for (const std::string& id : lineup) {
                if (!seen.insert(id).second) return Outcome::Refuse(pt::InvalidRequest, id + " twice in a party");
                if (draft.Character(id) == nullptr) return Outcome::Refuse(pt::InvalidRequest, id + " is not owned");
            }
            OrderedMap(draft.Player().mutable_characters()->mutable_presets()).Set(body.seq(), body.preset());
            return Outcome();
        });
        if (!outcome) return DevServerReply::Refused(outcome);
        pt::PtResponse reply;
        reply.set_code(pt::SUCCEED);
        return DevServerReply::Protobuf(reply);
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakePartyArea(DevServerContext& context) { return std::make_unique<PartyArea>(context); }

}  // namespace plumvale::devserver
