// UserCostManager: the in-battle currency: an observable amount shown on the HUD, spent on
// recruits and rerolls and refilled each round; never stored or sent.
#pragma once

#include "core/BV_ObscuredInt.h"
#include "core/ScopedSubscription.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace plumvale {

/// A component of the battle scene. Main thread only.
class UserCostManager final : public engine::Component {
public:
    /// The text of the child "TextCost" of the scene object "UICost"; none when missing.
    engine::Ref<engine::Text> textCost;
    /// 0 when the scene starts; the round flow and the sell button write it directly.
    BV_ObscuredInt CurCost;

    /// Spends `subValue`: false and nothing changed when the amount is short or `subValue` is
    /// negative (a price of "no row"); else the amount drops by it and true.
    bool SubCost(int subValue);
    /// Adds a sale's refund; a price of 0 or less refunds nothing.
    void Refund(int price);

protected:
    void Awake() override;

private:
    ScopedSubscription redraw_;
};

}  // namespace plumvale
