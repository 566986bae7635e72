// One step of the advertisement centre's ladder.
#include "shop/AdRewardItem.h"

#include <string>

#include "gamedata/definitions/GoodsDataWithType.h"

namespace plumvale {

// Fills one ladder step from its number and reward, and keeps the received state in the mark
// object's own active flag instead of a separate field. `Set` hides the mark, so `Receive` has to
// come after it; with no mark object, `Received` stays false.
void AdRewardItem::Set(int count, const GoodsInfo::GoodsData& reward) {
    if (engine::Text* text = text_day.Get()) text->text = std::to_string(count);
    if (ItemIcon* icon = item.Get()) {
        const GoodsInfo::GoodsDataWithType items(reward);
        if (items.itemlist.empty()) {
            icon->Clear();
        } else {
            icon->SetWithName(items.itemlist.front());
        }
    }
    if (engine::GameObject* mark = image_receive.Get()) mark->SetActive(false);
}

void AdRewardItem::Receive() {
    if (engine::GameObject* mark = image_receive.Get()) mark->SetActive(true);
}

bool AdRewardItem::Received() const {
    const engine::GameObject* mark = image_receive.Get();
    return mark != nullptr && mark->ActiveSelf();
}

}  // namespace plumvale
