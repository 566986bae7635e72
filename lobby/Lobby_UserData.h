// Lobby_UserData: the lobby's profile and wallet: picture and rank frame, nickname, level, the EXP
// bar, the mail marker, gold and diamonds, each redrawn by its observable value.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/IWealthEffect.h"
#include "lobby/PlayerSubscriptions.h"

namespace plumvale {

/// Subscribes when created and redraws everything once; the EXP bar starts one level-up check
/// per change of the EXP that fills it. Main thread only.
class Lobby_UserData final : public engine::Copyable<Lobby_UserData> {
public:
    static constexpr const char* kComponentName = "Lobby_UserData";
    /// Seconds the EXP bar takes to its new fill.
    static constexpr float kExpSeconds = 1.0f;

    engine::Ref<engine::Image> img_profile;
    std::array<engine::Ref<engine::Image>, 3> image_Ranks;
    engine::Ref<engine::Text> txt_nickname;
    engine::Ref<engine::Image> img_exp;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::GameObject> image_mailon;
    engine::Ref<IWealthEffect> we_gold;
    engine::Ref<IWealthEffect> we_diamond;

    void Set_Nickname();
    void Set_ProfilePicture();
    void Set_Level();
    void Set_Experience();
    void Set_Gold();
    void Set_Diamond();
    void Set_MailStatus();
    /// Rank frame i shows iff `rank` is i + 1.
    void SetRank(int rank);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

private:
    PlayerSubscriptions subscriptions_;
};

}  // namespace plumvale
