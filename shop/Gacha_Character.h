// Gacha_Character: the gacha screen's character tab: paid draws of one or ten cards, the daily
// draw paid for by an advertisement, the draw that ends the guided tutorial, and the mileage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ComponentSubscription.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/Messages.h"
#include "shop/GachaPanel.h"
#include "shop/IGachaDirecting.h"

namespace plumvale {

/// Every draw is decided by the server; the tab applies a successful reply to the player state
/// itself (cards, price, mileage, star candy) and hands the cards to the scene's character draw
/// presentation, found on first use (without one the cards are only logged). Main thread only.
class Gacha_Character final : public engine::Copyable<Gacha_Character, GachaPanel> {
public:
    static constexpr const char* kComponentName = "Gacha_Character";
    static constexpr const char* kMileageShop = "MileageShop";

    /// One card of the last draw applied, in reply order (cards the table lacks left out).
    struct DrawnCard {
        std::string id;
        std::int32_t grade = 0;
        bool own = false;
    };

    /// The scene's presentation; found on first use when left empty.
    engine::Ref<IGachaDirecting> panel_gd;
    engine::Ref<GachaSampleCharacter> sampleCharacter;
    /// Shown while today's advertisement draw has been used.
    engine::Ref<engine::Image> image_adComplete;
    engine::Ref<engine::Text> text_mileage;

    /// What the last successful draw gave, for the screen's readers.
    std::vector<DrawnCard> lastDrawn;

    /// The character pages and items, the base `Set`, then the marker and the featured character.
    void Set(PriceAction action, int index) override;
    /// Sends the paid draw of `curGachaID` when `draw` is true.
    void Request_Draw(bool draw) override;
    void OnItemValueChanged(int move) override;

    void Set_Sample();
    void Set_Mileage();
    /// Shows or hides the marker by the last advertisement draw's day.
    void CheckADGacha();
    /// The advertisement draw: an advertisement first, the draw once it has been watched.
    void OnButtonAD();
    void OnRespAdComplete(bool earned);
    /// The draw that ends the tutorial; only while a tutorial plays and the tutorial is not done.
    void TutorialGacha();
    /// The mileage button: the shop on its mileage page (logged without a shop in the scene).
    void OnClickExchange();
    /// The probability button: nothing.
    void OnClickProbability() {}
    /// Applies a successful draw and opens the presentation: unless `free` the price is taken
    /// from `goods`; `button` offers "one more" at `price`.
    void ResultGacha(const pt::PtGachaCharacterResult& reply, bool free, bool button, std::function<void()> then,
                     GoodsInfo::GoodsType goods, std::int64_t price);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    const char* LogName() const override { return "Gacha_Character"; }

private:
    IGachaDirecting* Presentation();
    void ResualtADSucceed(const pt::PtGachaCharacterResult& reply);
    void SetMarker(bool on);

    ComponentSubscription mileageListener_;
};

}  // namespace plumvale
