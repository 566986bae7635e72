// Gacha_StarCandy: the gacha screen's star-candy tab: draws of goods paid in star candy.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ComponentSubscription.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/Item.h"
#include "protocol/Messages.h"
#include "shop/GachaPanel.h"
#include "shop/IGachaDirtingCandy.h"

namespace plumvale {

/// The server answers one goods package per drawn item; the tab applies each package and hands
/// the flat items, with one costume-ticket quantity per item, to the scene's star-candy draw
/// presentation, found on first use (without one the items are only logged; the tickets are then
/// credited by the tab). Main thread only.
class Gacha_StarCandy final : public engine::Copyable<Gacha_StarCandy, GachaPanel> {
public:
    static constexpr const char* kComponentName = "Gacha_StarCandy";

    engine::Ref<engine::GameObject> obj_character;
    /// The scene's presentation; found on first use when left empty.
    engine::Ref<IGachaDirtingCandy> panel_gdcandy;
    engine::Ref<engine::Text> text_starcandy;

    /// The last successful draw: its flat items and one exchange quantity per item.
    std::vector<GoodsInfo::Item> lastItems;
    std::vector<std::int32_t> lastExchange;

    /// The star-candy pages and items, `obj_character` shown, then the base `Set`.
    void Set(PriceAction action, int index) override;
    /// Hides `obj_character`, removes the dots and fades out.
    void Close() override;
    /// Sends the draw of `curGachaID` when `draw` is true.
    void Request_Draw(bool draw) override;
    /// Applies a successful draw paid `price` in `goods`, then opens the presentation.
    void Response_Draw(const pt::PtGachaStarCandyResult& reply, GoodsInfo::GoodsType goods, std::int64_t price);
    void Set_Starcandy();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    const char* LogName() const override { return "Gacha_StarCandy"; }

private:
    IGachaDirtingCandy* Presentation();

    ComponentSubscription starcandyListener_;
};

}  // namespace plumvale
