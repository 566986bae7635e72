// The reward popup's action: prints the goods the popup shows and closes it with a tap.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "engine/text/NumberFormat.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::client {
namespace {

class RewardActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override { return {{"reward", 0, nullptr}}; }

    Outcome Perform(const ScriptAction&, ActionContext& context) override {
        if (!popup_.IsAlive()) popup_ = engine::Engine::Current().FindObjectRefOfType<UIPopup_Reward>(true);
        UIPopup_Reward* popup = popup_.Get();
        if (popup == nullptr) return Outcome::NotYet();
        if (!tapped_) {
            if (!popup->isOpen || !TapObject(popup->GetGameObject())) return Outcome::NotYet();
            std::vector<std::string> goods;
            for (const auto& entry : popup->items) {
                const GoodsInfo::Item& item = entry.item;
                std::string name = item.id.empty() ? std::string(MemberName(item.type)) : item.id;
                if (item.qty > 0) name += " x" + engine::NumberFormat::Format(item.qty, "N0");
                goods.push_back(name);
            }
            line_ = "reward: " + (goods.empty() ? std::string("nothing") : Joined(goods));
            tapped_ = true;
            return Outcome::NotYet();
        }
        if (popup->isOpen) return Outcome::NotYet();
        tapped_ = false;
        context.print(line_);
        return Outcome::Done();
    }

private:
    engine::Ref<UIPopup_Reward> popup_;
    bool tapped_ = false;
    std::string line_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeRewardActions() { return std::make_unique<RewardActions>(); }

}  // namespace plumvale::client
