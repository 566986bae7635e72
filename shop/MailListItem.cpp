// The mailbox's rows.
#include "shop/MailListItem.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "assets/AddressablesManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"

namespace plumvale {

// Fills a mailbox row and hands its mail to the owner's callback when clicked. Set binds the mail
// and decides visibility, and PlayFadeIn can bring a hidden row in later; both reach the same
// FadeGroup through Fade.
std::string MailListItem::ExpiryDate(std::int64_t expireAt) {
    const engine::LocalMilliseconds local =
        engine::Services::Clock().ToLocal(engine::SysMilliseconds(std::chrono::milliseconds(expireAt)));
    // Flooring after the shift to local time drops the time of day. On a UTC device 86400000 gives
    // 1970-01-02, and -1 gives 1969-12-31, where truncation would give 1970-01-01.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

FadeGroup* MailListItem::Fade() {
    // Looks on the row before adding, so an existing group is reused; a dead reference repeats the
    // search.
    if (!fadegroup.IsAlive()) {
        auto* own = GetGameObject().GetComponent<FadeGroup>();
        fadegroup = own != nullptr ? own : &GetGameObject().AddComponent<FadeGroup>();
    }
    return fadegroup.Get();
}

void MailListItem::Set(std::shared_ptr<MailData> data, std::function<void(const std::shared_ptr<MailData>&)> onSelect,
                       bool on) {
    curdata = std::move(data);
    if (engine::Text* date = txt_expiredate.Get()) {
        // A null mail keeps the translated text with an empty date.
        date->text = engine::Format(engine::Localization::GetTranslation("UI_Lobby/MailExpireDate"),
                                    curdata != nullptr ? ExpiryDate(curdata->expireAt) : std::string());
    }
    if (engine::Image* icon = img_icon.Get()) AddressablesManager::Instance()->LoadAsset_Image(kIcon, *icon, true);
    if (FadeGroup* fade = Fade()) fade->SetVisible(on);
    if (engine::Text* title = txt_title.Get()) title->text = curdata != nullptr ? curdata->title : std::string();
    OnSelect = std::move(onSelect);
}

void MailListItem::PlayFadeIn(float fadeTime, float delay) {
    if (FadeGroup* fade = Fade()) fade->PlayFadeIn(fadeTime, delay);
}

void MailListItem::OnClick() {
    if (OnSelect && curdata) OnSelect(curdata);
}

}  // namespace plumvale
