// ItemIcon: the goods icon, one goods item as a picture with an amount text; pressing it shows the
// goods tooltip.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/Item.h"

namespace plumvale {

/// Pictures come from the static tables (`GameDataManager`) by the item's goods type and are
/// loaded through `AddressablesManager`; owned amounts come from `UserDataManager`. The address
/// and sprite forms of `Set` change neither the remembered item nor the tooltip flag. Main thread
/// only.
class ItemIcon : public engine::Copyable<ItemIcon>, public engine::PointerReceiver {
public:
    static constexpr const char* kComponentName = "ItemIcon";

    /// What a press shows: localization keys and the amount the player owns.
    struct TooltipContent {
        std::string namekey;
        std::string desckey;
        std::int64_t owned = 0;
    };

    /// Where an item's picture is, and whether pressing its icon shows the tooltip. None when a
    /// material or character-piece row does not exist.
    struct Picture {
        std::string address;
        bool tooltip = true;
    };

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_qty;
    /// Whether pressing shows the tooltip.
    bool tooltip = true;
    /// The item last given to `Set(item)`; none until then.
    std::optional<GoodsInfo::Item> item;

    /// The picture's rectangle, taken from `img_icon` on first use; none without a picture.
    engine::RectTransform* rt();

    /// The picture and amount for `item` (see `PictureOf`); remembers the item. The icon is
    /// cleared first, so an item whose row is missing shows nothing rather than the previous
    /// item (recycled rows).
    virtual void Set(const GoodsInfo::Item& item);
    /// The sprite at `address` (none for an empty address; an unknown one is logged by the
    /// loader), then `Set(sprite, amount)`.
    virtual void Set(const std::string& address, std::int64_t amount);
    /// Picture = `sprite`; amount text empty when `amount` < 1, else `amount` as "N0".
    virtual void Set(engine::SpritePtr sprite, std::int64_t amount);
    /// `Set(item)`, then the amount text "{prefix} {amount as N0}".
    virtual void SetWithPrefix(const GoodsInfo::Item& item, std::string_view prefix);
    /// `Set(item)`, then the amount text is the item's name, a blank and the amount text.
    virtual void SetWithName(const GoodsInfo::Item& item);

    /// Enables or disables the picture and the amount text together.
    void SetVisible(bool on);
    /// No picture, empty amount text.
    void Clear();

    /// The tiered pictures: the Gold (Diamond) wealth row's icon pattern filled with the tier 1
    /// to 4; empty for an amount of 0 or less or without the row.
    static std::string Get_GoldIconPathWithQty(std::int64_t amount);
    static std::string Get_DiaIconPathWithQty(std::int64_t amount);
    /// The tier of an amount above 0: Gold below 3000, 10000, 100000, then 4; Diamond below 300,
    /// 500, 1000, then 4.
    static int GoldTier(std::int64_t amount);
    static int DiaTier(std::int64_t amount);

    static std::optional<Picture> PictureOf(const GoodsInfo::Item& item);
    /// The item's display name (translated); empty for a missing row or a kind without one.
    static std::string NameOf(const GoodsInfo::Item& item);
    /// Currencies, materials and character pieces; empty keys and 0 for any other kind or a
    /// missing row.
    static TooltipContent TooltipOf(const GoodsInfo::Item& item);

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Nothing when the tooltip is off or no item was set; otherwise the tooltip beside `rt`.
    virtual void OnPointerDown(engine::PointerEvent& event);
    /// Hides the tooltip when it is on.
    virtual void OnPointerUp(engine::PointerEvent& event);

private:
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace plumvale
