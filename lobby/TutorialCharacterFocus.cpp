// The tutorial step focused on a board piece.
#include "lobby/TutorialCharacterFocus.h"

#include <algorithm>

#include "battle_scene/ChessGroup.h"
#include "battle_scene/FindChildDeep.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"

namespace plumvale {

// Centres the mask's cut-out on a piece of the player's board, taking the first with
// targetCharacterID or else the first of all, and placing the hole at its kAnchorName child or,
// without one, at the piece itself.
void TutorialCharacterFocus::SetHole() {
    UI_Hole* hole = UI_Hole::Instance();
    if (hole == nullptr) return;
    auto* board = engine::Engine::Current().FindObjectOfType<InGameCharacterManager>();
    std::vector<IBoardPiece*> pieces =
        board != nullptr ? board->userChess().GetAllChess() : std::vector<IBoardPiece*>{};
    // Null entries go first, because the search and front() below use the pointers unchecked.
    std::erase(pieces, nullptr);
    // A scene without an InGameCharacterManager ends here too, as its list is empty.
    if (pieces.empty()) {
        PrintLog::LogError("[Tutorial] step " + std::to_string(stepNum) + " of \"" + tutorialID +
                           "\": no piece on the board to focus");
        hole->OffMask();
        return;
    }
    auto found = std::find_if(pieces.begin(), pieces.end(),
                              [&](IBoardPiece* piece) { return piece->CharacterId() == targetCharacterID; });
    IBoardPiece* piece = found != pieces.end() ? *found : pieces.front();
    engine::GameObject& object = piece->PieceObject();
    engine::GameObject* anchor = FindChildDeep(object, kAnchorName);
    const engine::Vector3 at = (anchor != nullptr ? *anchor : object).GetTransform().Position();
    hole->SetWithSize(size, at, hole_interactive, {}, 0.0f, UI_Hole::TextDirection::Left);
}

}  // namespace plumvale
