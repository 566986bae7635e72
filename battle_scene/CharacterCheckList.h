// CharacterCheckList and CharacterCheckData: the copies of one character found for a rank-up
// merge, and the id, rank and target tile of the piece a merge makes.
#pragma once

#include <string>
#include <vector>

namespace plumvale {

class CharacterTile;
class IBoardPiece;

struct CharacterCheckList {
    /// Copies on the user's board, in board order; then copies in the hand, in slot order.
    std::vector<IBoardPiece*> OnChess;
    std::vector<IBoardPiece*> OnHand;

    int Count() const { return static_cast<int>(OnChess.size() + OnHand.size()); }
    /// Appends the other list's copies, keeping their order.
    void AddRange(const CharacterCheckList& other) {
        OnChess.insert(OnChess.end(), other.OnChess.begin(), other.OnChess.end());
        OnHand.insert(OnHand.end(), other.OnHand.begin(), other.OnHand.end());
    }
};

struct CharacterCheckData {
    std::string id;
    int rank = 0;
    CharacterTile* tile = nullptr;
    friend bool operator==(const CharacterCheckData&, const CharacterCheckData&) = default;
};

}  // namespace plumvale
