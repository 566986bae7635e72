// CostumeItem: one card of the Closet's grid, a two-sided picture that flips when picked: the
// costume's picture in front, its name, description and price or worn mark behind.
#pragma once

#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_CostumeInfo.h"
#include "ui/PriceTag.h"
#include "ui/TweenKill.h"

namespace plumvale {

/// Each half of a flip takes 0.15 s (linear, game time). Main thread only.
class CostumeItem : public engine::Copyable<CostumeItem> {
public:
    static constexpr const char* kComponentName = "CostumeItem";
    /// The card's template name in the grid.
    static constexpr const char* kTemplate = "CostumeItem";
    static constexpr float kFlipSeconds = 0.15f;

    engine::Ref<engine::Image> image_front;
    engine::Ref<engine::Image> image_back;
    engine::Ref<engine::GameObject> image_lock;
    engine::Ref<engine::GameObject> image_new;
    engine::Ref<engine::Text> text_wear;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_desc;
    engine::Ref<PriceTag> priceTag;
    engine::Ref<PriceTag> priceTag1;
    /// The worn mark.
    engine::Ref<engine::GameObject> obj_wear;
    bool wear = false;
    /// Its costume row; none before `Set`.
    const SD_CostumeInfo::RowData* data = nullptr;
    bool front = true;
    std::function<void(CostumeItem&)> onClick;
    engine::Ref<TweenKill> tweenkill;

    /// Front side up; not owned: the lock and both price tags with the row's price, the worn
    /// mark hidden; owned: no lock and no prices. The picture, name and description of `row`.
    void Set(const SD_CostumeInfo::RowData& row, std::function<void(CostumeItem&)> click, bool owned);
    /// Bound to the card's button: turns it to its back, then the callback.
    void OnClickCard();
    /// `front` true turns the front away and the back up (a worn card hides its mark); false the
    /// other way (a worn card shows its mark again). Stops a running flip first.
    void TurnCard(bool frontAway);
    /// Marks the card worn or not.
    void Wear(bool on);
    /// Owned: the worn label shown, lock and prices hidden.
    void Own();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    TweenKill& Tweens();
};

}  // namespace plumvale
