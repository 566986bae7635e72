// The round calls forwarded to the fighter visual.
#include "battle_scene/FighterRoundPiece.h"

#include "battle_scene/IBoardPiece.h"
#include "battle_scene/RoundPieceOf.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/SpineObject.h"
#include "battle_view/eSpineCharacterAni.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/eIngameVoice.h"

namespace plumvale {

// Finds or makes the round view of a board piece, then forwards the round calls to the fighter on
// the same object. A round piece already on the object wins, whatever its kind. Otherwise one is
// added only beside an InGameCharacter, so a second request finds the first one's component and no
// duplicate arises. The result is null for a null piece or an object with neither component, and
// callers have to check for it.
IRoundPiece* RoundPieceOf(IBoardPiece* piece) {
    if (piece == nullptr) return nullptr;
    engine::GameObject& object = piece->PieceObject();
    if (auto* round = object.GetComponent<IRoundPiece>()) return round;
    if (object.GetComponent<InGameCharacter>() == nullptr) return nullptr;
    return &object.AddComponent<FighterRoundPiece>();
}

// Looked up on each call and not stored, so the methods here test the result before using it.
InGameCharacter* FighterRoundPiece::Fighter() const { return GetComponent<InGameCharacter>(); }

void FighterRoundPiece::OnRoundStart() {
    if (InGameCharacter* fighter = Fighter()) fighter->OnRoundStart();
}

void FighterRoundPiece::ShowStatus(bool on) {
    if (InGameCharacter* fighter = Fighter()) fighter->ShowStatus(on);
}

void FighterRoundPiece::ReleaseAllBuffItems() {
    // The reactions' state mirrors go with the piece's effects and icons.
    if (auto* reactions = GetComponent<FighterReactions>()) {
        reactions->ReleaseAllBuffItems();
    } else if (InGameCharacter* fighter = Fighter()) {
        // Reached only when no FighterReactions sits beside the fighter. Just one of the two
        // branches runs in a call.
        fighter->ReleaseAllBuffItems();
    }
}

void FighterRoundPiece::SetPrePareRound() {
    if (InGameCharacter* fighter = Fighter()) fighter->SetPrePareRound();
}

void FighterRoundPiece::PlayVictory() {
    InGameCharacter* fighter = Fighter();
    if (fighter == nullptr) return;
    if (SpineObject* spine = fighter->Spine()) spine->PlayAnimation(eSpineCharacterAni::Victory, false, false);
    // Outside the skeleton check, so the status is hidden even for a fighter that has no skeleton
    // to animate.
    fighter->ShowStatus(false);
}

void FighterRoundPiece::PlayLifted(bool lifted) {
    InGameCharacter* fighter = Fighter();
    SpineObject* spine = fighter != nullptr ? fighter->Spine() : nullptr;
    if (spine != nullptr)
        spine->PlayAnimation(lifted ? eSpineCharacterAni::Groggy : eSpineCharacterAni::Idle, true, false);
}

void FighterRoundPiece::PlaySpawnVoice() {
    if (InGameCharacter* fighter = Fighter()) fighter->PlayCharacterVoice(eIngameVoice::Spawn);
}

}  // namespace plumvale
