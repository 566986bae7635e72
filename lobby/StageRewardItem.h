// StageRewardItem: one row of the sweep result: a run's goods and EXP, or the summary of all runs.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/GoodsData.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// A row of the sweep result's list. Main thread only.
class StageRewardItem : public engine::Copyable<StageRewardItem> {
public:
    static constexpr const char* kComponentName = "StageRewardItem";
    /// The local x the row body slides in from.
    static constexpr float kSlideFrom = -828.0f;
    static constexpr float kSlideSeconds = 0.35f;

    engine::Ref<engine::GameObject> itemParent;
    /// The sliding row body.
    engine::Ref<engine::RectTransform> item;
    /// The goods icon copied once per item (an inactive object of the row).
    engine::Ref<ItemIcon> prefab_icon;
    engine::Ref<engine::Text> text_exp;
    engine::Ref<engine::Text> text_count;
    engine::Ease ease = engine::Ease::QuadOut;

    /// Run `index` (from 0): its number, `exp` and one icon per item of `data`.
    void Set(const GoodsInfo::GoodsData& data, int exp, int index);
    /// The summary: "UI_Lobby/ResultReward", the total `exp` and one icon per item of the runs'
    /// sum (`Sum`).
    void Set(const std::vector<GoodsInfo::GoodsData>& datas, int exp);
    /// The icons shown, in order.
    std::vector<ItemIcon*> Icons() const;

    /// Every run added up: amounts summed (at most the 64-bit limit), id lists appended, materials
    /// and character pieces merged by id.
    static GoodsInfo::GoodsData Sum(const std::vector<GoodsInfo::GoodsData>& datas);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void SlideIn();
    void ShowIcons(const GoodsInfo::GoodsData& data);
};

}  // namespace plumvale
