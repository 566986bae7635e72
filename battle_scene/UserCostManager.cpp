// UserCostManager: spending, refunds and the HUD text of the in-battle currency.
#include "battle_scene/UserCostManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace plumvale {

// Keeps the HUD text in step with the observable amount: Awake finds the text and subscribes the
// redraw, and SubCost and Refund write through CurCost.
void UserCostManager::Awake() {
    if (engine::GameObject* ui = engine::Engine::Current().Find("UICost")) {
        if (engine::GameObject* child = ui->FindChild("TextCost")) textCost = child->GetComponent<engine::Text>();
    }
    redraw_ = CurCost.Subscribe([this] {
        if (engine::Text* text = textCost.Get()) text->text = std::to_string(CurCost.value());
    });
}

bool UserCostManager::SubCost(int subValue) {
    // With 5 left, a price of 5 passes and leaves 0, while 6 fails and leaves 5.
    if (subValue < 0 || CurCost.value() < subValue) return false;
    CurCost.value(CurCost.value() - subValue);
    return true;
}

void UserCostManager::Refund(int price) {
    if (price > 0) CurCost.value(CurCost.value() + price);
}

}  // namespace plumvale
