// InGameVisual::SynergyManager: following the board's sides.
#include "battle_scene/SynergyManager.h"

#include "battle_scene/InGameCharacterManager.h"

namespace plumvale::InGameVisual {

// Passes changes on the board's two sides to listeners of two events. OnEnable subscribes to both
// sides, the handlers forward the changed side's `preMadeGroup`, and OnDestroy unsubscribes.
void SynergyManager::Awake() { board_.Get(); }

InGameCharacterManager* SynergyManager::inGameCharacterManager() { return board_.Get(); }

void SynergyManager::OnEnable() {
    // Enabling again must not subscribe twice. If no board is found the flag stays false, so a
    // later enable can still subscribe.
    if (subscribed_) return;
    InGameCharacterManager* board = board_.Get();
    if (board == nullptr) return;
    subscribed_ = true;
    // The board may outlive this component, so the handlers check a reference instead of using
    // `this`.
    engine::Ref<SynergyManager> self(*this);
    userId_ = board->userChess().event_chess_update.Add([self] {
        if (SynergyManager* relay = self.Get()) relay->OnUserChessUpdate();
    });
    enemyId_ = board->enemyChess().event_chess_update.Add([self] {
        if (SynergyManager* relay = self.Get()) relay->OnEnemyChessUpdate();
    });
}

void SynergyManager::OnDestroy() {
    // The ids mean something only after a subscription, and the board may already be gone at this
    // point.
    if (InGameCharacterManager* board = board_.Get(); board != nullptr && subscribed_) {
        board->userChess().event_chess_update.Remove(userId_);
        board->enemyChess().event_chess_update.Remove(enemyId_);
    }
}

void SynergyManager::OnUserChessUpdate() {
    if (InGameCharacterManager* board = board_.Get()) event_updateUser(board->userChess().preMadeGroup);
}

void SynergyManager::OnEnemyChessUpdate() {
    if (InGameCharacterManager* board = board_.Get()) event_updateEnemy(board->enemyChess().preMadeGroup);
}

}  // namespace plumvale::InGameVisual
