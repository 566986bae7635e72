// MailListItem: one row of the mailbox's grid.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/MailData.h"
#include "ui/FadeGroup.h"

namespace plumvale {

/// The row template "MailItem": the mail's title, its expiry date and the mail icon. Main thread
/// only.
class MailListItem final : public engine::Copyable<MailListItem> {
public:
    static constexpr const char* kComponentName = "MailListItem";
    static constexpr const char* kIcon = "GUI/Icons/Mail/MailIcon_Event.png";

    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::Text> txt_expiredate;
    engine::Ref<engine::Image> img_icon;
    /// Added to the row when it has none.
    engine::Ref<FadeGroup> fadegroup;
    std::function<void(const std::shared_ptr<MailData>&)> OnSelect;
    std::shared_ptr<MailData> curdata;

    /// Shows `data`, visible or hidden by `on` (a hidden row waits for `PlayFadeIn`).
    void Set(std::shared_ptr<MailData> data, std::function<void(const std::shared_ptr<MailData>&)> onSelect, bool on);
    /// Fades the row in over `fadeTime` after `delay` seconds (scaled clock).
    void PlayFadeIn(float fadeTime, float delay);
    /// The row's button: `OnSelect(curdata)` when both are set.
    void OnClick();

    /// `expireAt` (Unix milliseconds) as the device's local date, "yyyy-MM-dd".
    static std::string ExpiryDate(std::int64_t expireAt);

private:
    FadeGroup* Fade();
};

}  // namespace plumvale
