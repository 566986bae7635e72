// Hand: the user's bench of six slots beside the board.
#pragma once

#include <map>
#include <vector>

#include "battle_scene/IndexEvent.h"
#include "engine/core/Ref.h"

namespace plumvale {

class IBoardPiece;

/// At most one piece per slot, slots 0 to `kMaxHand` - 1. Main thread only.
class Hand {
public:
    static constexpr int kMaxHand = 6;

    /// Run with the slot after every add and remove. A merged copy's slot is announced only
    /// once its fade has ended (see `TakeOut`).
    IndexEvent event_handUpdate;

    /// Nothing for a slot outside 0..5 or a taken one; else the entry, `SetHand(index)` and the
    /// event.
    void AddHand(int index, IBoardPiece& character);
    /// Into the lowest free slot; nothing with all six taken.
    void AddHand(IBoardPiece& character);
    /// For an occupied slot: the piece's `handIndex` becomes -1, the entry goes, the event runs,
    /// and with `destroy` the piece's object is destroyed. An empty slot changes nothing.
    void RemoveHand(int index, bool destroy);
    /// Takes `character` out of its slot at once without an event and keeps its `handIndex` (a
    /// merged copy whose slot view still fades): the caller announces the slot afterwards.
    /// Returns the slot, or -1 when it is not in the hand.
    int TakeOut(IBoardPiece& character);

    /// Whether the slot holds a live piece, and which (null when not).
    bool GetHand(int index, IBoardPiece*& character) const;
    int GetHandCount() const;
    /// A new list of the hand's live pieces in slot order.
    std::vector<IBoardPiece*> GetUserHands() const;
    /// The lowest free slot, or -1.
    int FirstFreeSlot() const;

private:
    std::map<int, engine::Ref<IBoardPiece>> handCharacter_;
};

}  // namespace plumvale
