// Selling a piece for its deploy price.
#include "battle_scene/UISellCharacter.h"

#include <string>

#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/UserCostManager.h"
#include "engine/core/GameObject.h"
#include "gamedata/tables/GameDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

void UISellCharacter::Awake() {
    // An image set in the scene wins; the one on this object is only the fallback.
    if (Image.Get() == nullptr) Image = GetComponent<engine::Image>();
    ImmediateltyClose();
}

void UISellCharacter::SellCharacter(IBoardPiece& piece) {
    // The piece is destroyed below: everything the refund needs is read first.
    const std::string id = piece.CharacterId();
    const int rank = piece.Rank();
    const int handIndex = piece.HandIndex();
    CharacterTile* tile = piece.GetTile();
    // Both the state and a tile are required, because the board removal below works by tile.
    const bool onBoard = piece.CurState() == eCharacterState::OnChess && tile != nullptr;
    InGameCharacterManager* board = characterManager.Get();
    if (board != nullptr) {
        // A piece is taken from one place only: the board if it stands there, otherwise the hand.
        // A negative hand index means it is not in the hand.
        if (onBoard) {
            board->userChess().RemoveChess(tile, true, true);
        } else if (handIndex >= 0) {
            // The state is changed while the piece is still held, ahead of the removal that
            // destroys it.
            piece.SetCurState(eCharacterState::Disable);
            board->hand().RemoveHand(handIndex, true);
        }
    }
    const GameDataManager* data = GameDataManager::Instance();
    const auto* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
    // The price comes from the id and rank copied above, as the piece must not be read any more.
    // An id without a table entry refunds nothing, though the sound still plays.
    if (UserCostManager* cost = costManager.Get(); cost != nullptr && info != nullptr)
        cost->Refund(info->Get_SpawnCost(rank));
    if (auto* sfx = AudioFXManager::Instance()) sfx->PlayOneShot(sfx_sell, 0.0f);
}

// The colour is set, not blended, so repeated calls are harmless and UnFocus restores plain white
// whatever came before.
void UISellCharacter::OnFocus() {
    if (engine::Image* image = Image.Get()) image->SetColor(FocusColor);
}

void UISellCharacter::UnFocus() {
    if (engine::Image* image = Image.Get()) image->SetColor(engine::Color::White());
}

}  // namespace plumvale
