// The shop's page toggles.
#include "shop/ShopCategoryButton.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Turns switching a toggle on into a call carrying its page key. The toggle is looked up on first
// use, and again if the kept one has died.
engine::Toggle* ShopCategoryButton::toggle() {
    if (!tg.IsAlive()) tg = GetGameObject().GetComponent<engine::Toggle>();
    return tg.Get();
}

void ShopCategoryButton::Awake() {
    engine::Toggle* t = toggle();
    if (t == nullptr) return;
    t->onValueChanged.RemoveAll();
    engine::Ref<ShopCategoryButton> self(this);
    t->onValueChanged.Add([self](bool on) {
        ShopCategoryButton* button = self.Get();
        // The toggle going off raises this too; only the one going on opens a page.
        if (on && button != nullptr && button->onChanged) button->onChanged(button->key);
    });
}

void ShopCategoryButton::OnCloned(const engine::CloneMap&) {
    onChanged = nullptr;  // the copy's body sets its own
}

}  // namespace plumvale
