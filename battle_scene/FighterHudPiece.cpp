// FighterHudPiece: forwarding to the fighter piece.
#include "battle_scene/FighterHudPiece.h"

#include "battle/BattleMode_Character.h"
#include "battle_scene/StatusProfileCard.h"
#include "battle_view/StatusEffects.h"
#include "engine/core/GameObject.h"
#include "engine/media/Renderer.h"

namespace plumvale {

// Passes each HUD request to the fighter held in `fighter_`, which is looked up again on every
// call because it can be gone while this piece still exists. A bar listener goes straight into the
// fighter's own callback, and the id that comes back belongs to that callback, so it has to be
// handed to the matching Remove method. Without a fighter the Add methods return 0 and drop the
// listener, and the getters fall back to neutral values.
IHudPiece::ListenerId FighterHudPiece::AddHpListener(std::function<void(int, int, bool)> listener) {
    InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr ? fighter->callback_update_hp.Add(std::move(listener)) : 0;
}

void FighterHudPiece::RemoveHpListener(ListenerId id) {
    if (InGameCharacter* fighter = fighter_.Get()) fighter->callback_update_hp.Remove(id);
}

IHudPiece::ListenerId FighterHudPiece::AddMpListener(std::function<void(float, int, bool)> listener) {
    InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr ? fighter->callback_update_mp.Add(std::move(listener)) : 0;
}

void FighterHudPiece::RemoveMpListener(ListenerId id) {
    if (InGameCharacter* fighter = fighter_.Get()) fighter->callback_update_mp.Remove(id);
}

IHudPiece::ListenerId FighterHudPiece::AddVisibleListener(std::function<void(bool)> listener) {
    InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr ? fighter->callback_status_visible.Add(std::move(listener)) : 0;
}

void FighterHudPiece::RemoveVisibleListener(ListenerId id) {
    if (InGameCharacter* fighter = fighter_.Get()) fighter->callback_status_visible.Remove(id);
}

void FighterHudPiece::SetStatsListener(std::function<void(const BattleMode_Character&)> listener) {
    stats_ = std::move(listener);
}

void FighterHudPiece::SetStatusProfileCard(StatusProfileCard* card) {
    InGameCharacter* fighter = fighter_.Get();
    // Both are needed, as the card supplies the icon row and the fighter takes it. A null card
    // leaves the fighter's present row in place instead of clearing it.
    if (fighter == nullptr || card == nullptr) return;
    fighter->SetBuffIconRow(card->GetGameObject().GetComponentInChildren<BuffIconManager>(true));
}

bool FighterHudPiece::IsAlive() const {
    const InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr && fighter->IsAlive();
}

engine::Vector3 FighterHudPiece::SpotPosition(int index) const {
    InGameCharacter* fighter = fighter_.Get();
    if (fighter == nullptr) return {};
    engine::Transform* spot = fighter->SpotTransform(index);
    // An index without an anchor falls back to the fighter's own position, so the caller still
    // gets a point on the piece. The default vector above is returned only when the fighter itself
    // is gone.
    return spot != nullptr ? spot->Position() : fighter->GetGameObject().GetTransform().Position();
}

int FighterHudPiece::SortingOrder() const {
    InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr ? fighter->sortingGroup().SortingOrder() : 0;
}

std::string FighterHudPiece::SortingLayer() const {
    InGameCharacter* fighter = fighter_.Get();
    return fighter != nullptr ? fighter->sortingGroup().SortingLayerName() : std::string();
}

}  // namespace plumvale
