// UIPopup_Costume: the confirmation of a costume purchase: the costume, its price currency and the
// wallet against the price.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_CostumeInfo.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Closing it any other way than its buy button answers nothing. Main thread only.
class UIPopup_Costume : public engine::Copyable<UIPopup_Costume, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_Costume";

    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Image> image_currency;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_currency;
    engine::Ref<engine::Text> text_count;
    std::function<void(bool)> onResualt;

    /// Fills the popup with `row` and opens it with a fade.
    void Set(const SD_CostumeInfo::RowData& row, std::function<void(bool)> result);
    /// The buy button: answers yes, then closes with a fade.
    void OnButtonBuy();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
