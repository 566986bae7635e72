// InGameVisual::SynergyManager: the battle scene's relay from the board's side changes to the
// synergy HUD, as events carrying the changed side's logic group.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "battle_view/MulticastCallback.h"
#include "battle_view/SceneLookup.h"
#include "core/ChangeEvent.h"
#include "engine/core/Component.h"

namespace plumvale {

class BattleMode_CharacterGroup;
class InGameCharacterManager;

/// The step count the relay keeps per synergy id.
struct SynergyInfo {
    int count = 0;
};

namespace InGameVisual {

/// A scene component. When first enabled it follows the board's two sides; every add or remove
/// on a side raises that side's event with the side's pre-made logic group. Main thread only.
class SynergyManager final : public engine::Component {
public:
    using GroupEvent = MulticastCallback<const std::shared_ptr<BattleMode_CharacterGroup>&>;

    std::unordered_map<std::string, SynergyInfo> synergies;
    GroupEvent event_updateUser;
    GroupEvent event_updateEnemy;

    void OnUserChessUpdate();
    void OnEnemyChessUpdate();

    InGameCharacterManager* inGameCharacterManager();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    SceneLookup<InGameCharacterManager> board_;
    bool subscribed_ = false;
    ChangeEvent::SubscriptionId userId_ = 0;
    ChangeEvent::SubscriptionId enemyId_ = 0;
};

}  // namespace InGameVisual
}  // namespace plumvale
