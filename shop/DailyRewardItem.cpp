// One day cell of the attendance sheet.
#include "shop/DailyRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/GoodsDataWithType.h"

namespace plumvale {

// Shows one day's number, reward and stamp, and reports back once the stamp has landed. Set stores
// the reward and callback and makes the stamp transparent; after that the stamp appears either at
// once through Check, without a callback, or by a fade that ends in the callback.
ItemIcon* DailyRewardItem::Icon() {
    if (item.Get() == nullptr) item = GetGameObject().GetComponentInChildren<ItemIcon>(true);
    return item.Get();
}

void DailyRewardItem::Set(int day, const GoodsInfo::GoodsData& reward, std::function<void(DailyRewardItem&)> callback) {
    curReward = reward.Clone();
    action = std::move(callback);
    if (engine::Text* text = text_day.Get()) {
        text->text = engine::Format(engine::Localization::GetTranslation("UI_Lobby/Day"), day);
    }
    if (ItemIcon* icon = Icon()) {
        const GoodsInfo::GoodsDataWithType items(curReward);
        if (items.itemlist.empty()) {
            icon->Clear();
        } else {
            icon->SetWithPrefix(items.itemlist.front(), "x");
        }
    }
    if (engine::Image* stamp = image_check.Get()) {
        // A fade left from earlier use would go on raising the alpha after this reset.
        engine::Tweens::Kill(*stamp);
        stamp->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void DailyRewardItem::Check() {
    if (engine::Image* stamp = image_check.Get()) {
        engine::Tweens::Kill(*stamp);
        stamp->SetAlpha(1.0f);
    }
}

void DailyRewardItem::PlayStampAnimation() {
    engine::Image* stamp = image_check.Get();
    engine::Ref<DailyRewardItem> self(this);
    // The fade can outlast the cell, so the cell is looked up again through the Ref when it ends.
    auto landed = [self] {
        DailyRewardItem* cell = self.Get();
        if (cell != nullptr && cell->action) cell->action(*cell);
    };
    // With no stamp to fade, the callback runs before this method returns, so the reward still
    // gets shown.
    if (stamp == nullptr) {
        landed();
        return;
    }
    engine::Tweens::Kill(*stamp);
    engine::UiTweens::Fade(*stamp, 1.0f, kStampSeconds).SetEase(engine::Ease::Linear).OnCompleted(landed);
}

}  // namespace plumvale
