// SpriteGridLayout: copies of a sprite laid out on a grid (the buff icons above a fighter).
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

/// Cells are counted from the layout object's world position. Main thread only.
class SpriteGridLayout : public engine::Copyable<SpriteGridLayout> {
public:
    /// Scale of each copy.
    float width = 1.0f;
    float height = 1.0f;
    /// Cell step.
    float space_x = 1.0f;
    float space_y = 1.0f;
    /// 0 fills rows first, any other value columns first.
    int fix = 0;
    /// Cells per row (or column).
    int fixCount = 1;
    /// Copies shown at most.
    int MaxCount = 1;
    engine::Ref<engine::SpriteRenderer> prefab;
    std::vector<engine::Ref<engine::GameObject>> objs;

    /// Sets the five values; nothing at all when any of the four floats is negative.
    void Set(float w, float h, float x, float y, int fixValue);
    /// A copy of `prefab` under the layout, scaled and placed at its cell, hidden past
    /// `MaxCount`. None when `fixCount` is 0 or less (the copy stays unplaced) or there is no prefab.
    engine::GameObject* AddSprite();
    void RemoveSprite(engine::GameObject* copy);
    void RemoveSprite(int index);
    /// Every copy back to its cell; those below `MaxCount` shown.
    void RefreshAllShowSprites();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Place(engine::GameObject& copy, int k) const;
};

}  // namespace plumvale
