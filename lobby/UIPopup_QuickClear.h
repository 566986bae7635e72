// UIPopup_QuickClear: the sweep result: the runs revealed one by one, then, at the result button,
// their goods and EXP applied and summed up in one row.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "gamedata/definitions/GoodsData.h"
#include "lobby/QuickClearDirector.h"
#include "protocol/Messages.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading popup of the stage detail. The stamina and tickets were taken when the reply came;
/// the goods and EXP wait for the result button. Main thread only.
class UIPopup_QuickClear : public engine::Copyable<UIPopup_QuickClear, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_QuickClear";
    static constexpr const char* kRowTemplate = "StageRewardItem";

    engine::Ref<engine::RecyclingListView> listView;
    engine::Ref<engine::GameObject> obj_resultBtn;
    engine::Ref<engine::GameObject> obj_confirmBtn;
    /// Blocks input while the runs are revealed.
    engine::Ref<engine::Image> image_block;
    /// True once the summary shows.
    bool skip = false;
    pt::PtStageQuickPassRewards rewards;
    std::vector<GoodsInfo::GoodsData> allData;
    /// The runs revealed so far.
    std::vector<pt::PtGoodsPackage> rewardDatas;
    int perexp = 0;
    std::function<void()> onClose;
    /// Found on its object or below on first use.
    engine::Ref<QuickClearDirector> di;

    /// Opens on the reply of `count` sweeps and reveals the runs it holds (a shorter reply is
    /// logged); `closed` runs when the popup closes.
    void Set(int count, const pt::PtStageQuickPassRewards& reply, std::function<void()> closed);
    /// The director's per-run callback.
    void AddCurRewardItem(int index, bool isLast);
    /// The result button: the summary, each run's goods added in run order, then the EXP.
    void OnButtonCompleteQuickClear();
    /// Each run's goods added in run order, then the EXP (the result button's taking).
    static void ApplyRuns(const std::vector<GoodsInfo::GoodsData>& runs, std::int64_t exp);
    /// The goods of the runs a reply to `count` sweeps holds: at most `count`, at most its list.
    static std::vector<GoodsInfo::GoodsData> HeldRuns(int count, const pt::PtStageQuickPassRewards& reply);
    /// Empties the list, runs `onClose` (once) and fades out.
    void Close() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& view, int index);
    void OnContentsizeChanged();
    QuickClearDirector* Director();
    void Prepare();

    bool prepared_ = false;
};

}  // namespace plumvale
