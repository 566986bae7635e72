// Hand: slot adds, removes and look-ups of the user's bench.
#include "battle_scene/Hand.h"

#include "battle_scene/IBoardPiece.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Keeps the bench as a map from slot to a piece reference and tells listeners which slot changed.
// A slot counts as taken only while its reference still leads to a live piece, so an entry left by
// a destroyed piece reads as free and is overwritten here. The map and the piece's own hand index
// are both updated before the event runs, so a listener that looks the slot up sees the new state.
void Hand::AddHand(int index, IBoardPiece& character) {
    if (index < 0 || index >= kMaxHand) return;
    IBoardPiece* taken = nullptr;
    if (GetHand(index, taken)) return;
    handCharacter_[index] = RefTo(character);
    character.SetHand(index);
    event_handUpdate.Invoke(index);
}

void Hand::AddHand(IBoardPiece& character) {
    const int slot = FirstFreeSlot();
    if (slot >= 0) AddHand(slot, character);
}

void Hand::RemoveHand(int index, bool destroy) {
    IBoardPiece* character = nullptr;
    if (!GetHand(index, character)) return;
    character->ReleaseHand();
    handCharacter_.erase(index);
    event_handUpdate.Invoke(index);
    // Destroyed last: listeners have already seen the slot empty, and the piece must still be
    // alive to give its object.
    if (destroy) engine::Destroy(character->PieceObject());
}

int Hand::TakeOut(IBoardPiece& character) {
    for (auto it = handCharacter_.begin(); it != handCharacter_.end(); ++it) {
        // Compared by address, so an entry whose piece is gone yields null and cannot match.
        if (it->second.Get() == &character) {
            const int slot = it->first;
            handCharacter_.erase(it);
            return slot;
        }
    }
    return -1;
}

bool Hand::GetHand(int index, IBoardPiece*& character) const {
    const auto it = handCharacter_.find(index);
    character = it != handCharacter_.end() ? it->second.Get() : nullptr;
    return character != nullptr;
}

int Hand::GetHandCount() const { return static_cast<int>(GetUserHands().size()); }

std::vector<IBoardPiece*> Hand::GetUserHands() const {
    std::vector<IBoardPiece*> pieces;
    for (const auto& [slot, piece] : handCharacter_) {
        if (IBoardPiece* live = piece.Get()) pieces.push_back(live);
    }
    return pieces;
}

int Hand::FirstFreeSlot() const {
    for (int slot = 0; slot < kMaxHand; ++slot) {
        IBoardPiece* taken = nullptr;
        // With live pieces in slots 0, 1 and 3 this returns 2.
        if (!GetHand(slot, taken)) return slot;
    }
    return -1;
}

}  // namespace plumvale
