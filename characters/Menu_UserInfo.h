// Menu_UserInfo: the account page of the lobby's menu: profile picture and rank frame, nickname,
// level, owned characters, total combat power, platform id and provider; renaming, linking the
// account to a provider, the contact page and the log-out (a guest's withdraws the account).
#pragma once

#include <string>
#include <vector>

#include "core/ScopedSubscription.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"
#include "ui/ImageChangeButton.h"

namespace plumvale {

/// Main thread only. The nickname and combat power texts follow the player state while the page
/// exists; the other texts are filled by every `Open`.
class Menu_UserInfo final : public engine::Copyable<Menu_UserInfo, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "Menu_UserInfo";
    /// The platform's error when the provider's account is mapped to another one already.
    static constexpr int kAlreadyMapped = 3302;

    engine::Ref<engine::Image> img_profileface;
    engine::Ref<engine::Text> txt_nickname;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_characterqty;
    engine::Ref<engine::Text> txt_overall;
    engine::Ref<engine::Text> txt_id;
    engine::Ref<engine::Text> txt_accounttype;
    engine::Ref<ImageChangeButton> btn_google;
    engine::Ref<ImageChangeButton> btn_facebook;
    /// The frames of picture ranks 1, 2 and 3.
    std::vector<engine::Ref<engine::GameObject>> image_Ranks;

    /// Fades in and fills the page. A picture without a row is logged and the texts keep what
    /// they showed before.
    void Open() override;
    void SetRank(int rank);
    void SetExternalAccountMappingSetting();
    void OnClickChangeNickname();
    void OnClickMapGoogleAccount() { Map("google"); }
    void OnClickMApFacebookAccount() { Map("facebook"); }
    /// Asks first; yes withdraws a guest's account or logs any other out. On success the player
    /// state and every local setting go and the launcher scene loads.
    void OnClickLogout();
    void OnClickedSendEmail();
    void OnChangedUserNickName();
    void OnChangedTotalOverall();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Map(const std::string& provider);
    ImageChangeButton* ButtonOf(const std::string& provider) const;
    static void Lock(ImageChangeButton* button, bool linked);

    /// A subscription that a copy of the page does not share.
    struct Watch {
        ScopedSubscription subscription;
        Watch() = default;
        Watch(const Watch&) {}
        Watch& operator=(const Watch&) {
            subscription.Reset();
            return *this;
        }
    };
    Watch nicknameWatch_;
    Watch overallWatch_;
};

}  // namespace plumvale
