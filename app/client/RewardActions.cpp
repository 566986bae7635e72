// The reward popup's action: whichever reward popup shows is read out and closed with a tap.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/definitions/GoodsType.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::client {
namespace {

// All the conditions must hold: a canvas group that blocks raycasts, an active object and the open
// flag. Perform uses the same test to find the popup and to see that it has gone.
bool Showing(UIPopup_Reward* popup) {
    engine::CanvasGroup* group = popup != nullptr ? popup->canvasGroup() : nullptr;
    return group != nullptr && popup->GetGameObject().ActiveInHierarchy() && group->blocksRaycasts && popup->isOpen;
}

/// "Gold x1000, Profile pf_cinder" of what the popup lists.
std::string GoodsLine(const UIPopup_Reward& popup) {
    std::vector<std::string> items;
    for (const auto& shown : popup.items) {
        std::string item(MemberName(shown.item.type));
        if (!shown.item.id.empty()) item += " " + shown.item.id;
        // A quantity of 1 or less is left out, so a single item reads as its kind and id alone.
        if (shown.item.qty > 1) item += " x" + std::to_string(shown.item.qty);
        items.push_back(item);
    }
    return items.empty() ? std::string("nothing") : Joined(items);
}

// Works in two phases told apart by closing_: while it is empty a popup is looked for and tapped,
// and once it is set the action waits for that same popup to go before printing.
class RewardActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override { return {{"reward", 0, nullptr}}; }

    Outcome Perform(const ScriptAction&, ActionContext& context) override {
        if (UIPopup_Reward* closing = closing_.Get()) {
            if (Showing(closing)) return Outcome::NotYet();
            context.print("reward: " + line_ + "; closed");
            closing_ = nullptr;
            return Outcome::Done();
        }
        UIPopup_Reward* popup = nullptr;
        // The loop does not stop at the first match, so with several popups showing the last one
        // found is used.
        for (UIPopup_Reward* candidate : engine::Engine::Current().FindObjectsOfType<UIPopup_Reward>()) {
            if (Showing(candidate)) popup = candidate;
        }
        // The popup takes its closing tap once it has faded in.
        if (popup == nullptr || popup->canvasGroup()->Alpha() < 1.0f) return Outcome::NotYet();
        // The goods are read before the tap, while the popup still lists them.
        const std::string line = GoodsLine(*popup);
        if (!TapObject(popup->GetGameObject())) return Outcome::NotYet();
        // Stored only once the tap has landed; after a missed tap closing_ stays empty and the
        // search starts over next frame.
        line_ = line;
        closing_ = popup;
        return Outcome::NotYet();
    }

private:
    engine::Ref<UIPopup_Reward> closing_;
    std::string line_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeRewardActions() { return std::make_unique<RewardActions>(); }

}  // namespace plumvale::client
