// GiftItem: one gift slot of the Friendship tab: the gift's picture and held against needed
// counts; a press shows the material's tooltip.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/MaterialInfo.h"
#include "gamedata/tables/SD_MaterialItemInfo.h"

namespace plumvale {

/// Main thread only.
class GiftItem : public engine::Copyable<GiftItem>, public engine::PointerReceiver {
public:
    static constexpr const char* kComponentName = "GiftItem";

    engine::Ref<engine::Image> image_icon;
    /// The icon's rectangle, taken when the item is created.
    engine::Ref<engine::RectTransform> rt_img;
    engine::Ref<engine::Text> text_ownQty;
    /// The material's row; none when it is missing.
    const SD_MaterialItemInfo::RowData* matdata = nullptr;
    std::int32_t needQty = 0;
    std::int64_t curQty = 0;
    /// Held >= needed.
    bool full = false;

    /// Shows the slot with the held and needed counts; a missing material row is logged and
    /// leaves the picture empty (the counts and `full` are written first).
    void Set(const CharacterDatas::MaterialInfo& material);

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace plumvale
