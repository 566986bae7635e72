// PageSpots, Spot and Slot: page-indicator dots and a check-mark slot.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace plumvale {

/// One page dot.
class Spot : public engine::Copyable<Spot> {
public:
    engine::Ref<engine::Image> image_highlight;
    bool on = false;

    /// Lights or dims the dot (enables or disables `image_highlight`).
    void Set(bool lit);

    void OnCloned(const engine::CloneMap& map) override;
};

/// A row of page dots copied from one prefab.
class PageSpots : public engine::Copyable<PageSpots> {
public:
    engine::Ref<engine::RectTransform> myrect;
    engine::Ref<engine::GameObject> prefab_spot;
    std::vector<engine::Ref<Spot>> list_spots;

    /// Copies `prefab_spot` `count` times under itself, keeping each copy's Spot.
    void SetSpots(int count);
    /// Lights the dot at `index`, dims the others, then lays `myrect` out at once.
    void SelectSpot(int index);
    /// Forgets the dots and destroys every child object.
    void Clear();

    void OnCloned(const engine::CloneMap& map) override;
};

/// A content slot with a check mark.
class Slot : public engine::Copyable<Slot> {
public:
    engine::Ref<engine::Image> image_content;
    engine::Ref<engine::Image> image_check;

    void CheckContent();
    void UncheckContent();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
