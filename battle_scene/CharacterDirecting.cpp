// The pieces' staggered appearance.
#include "battle_scene/CharacterDirecting.h"

#include <any>
#include <utility>

#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IRoundPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/RoundPieceOf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"

namespace plumvale {
namespace {

// Reveals the pieces of both sides, staggered or all at once. Messages registered in Awake lead to
// PlayDirecting, which starts one Appear routine per side over the pieces present at that moment.
// A round change hides every piece first. Each piece is prepared for the round before it is shown,
// on both the staggered and the immediate path.
void Prepare(IBoardPiece& piece) {
    if (IRoundPiece* round = RoundPieceOf(&piece)) round->SetPrePareRound();
}

// Appear runs across frames, so it gets references it can test for null instead of raw pointers to
// pieces that may be gone by then.
std::vector<engine::Ref<IBoardPiece>> Snapshot(const std::vector<IBoardPiece*>& pieces) {
    std::vector<engine::Ref<IBoardPiece>> out;
    for (IBoardPiece* piece : pieces) out.push_back(RefTo(*piece));
    return out;
}

}  // namespace

void CharacterDirecting::Awake() {
    RegisterMessage("PlayDirecting", [this](const std::any& argument) {
        // The pointer form of any_cast yields null for an argument of another type, so such a
        // message is ignored.
        if (const auto* type = std::any_cast<eDirectingType>(&argument)) PlayDirecting(*type);
    });
    RegisterMessage("ResetDirecting", [this] { ResetDirecting(); });
}

std::vector<IBoardPiece*> CharacterDirecting::AllPieces(bool enemies) const {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return {};
    return enemies ? board->enemyChess().GetAllChess() : board->userChess().GetAllChess();
}

void CharacterDirecting::PlayDirecting(eDirectingType type) {
    if (type == eDirectingType::SetNextRound) {
        PlayRoundChangeDirecting();
    } else if (type == eDirectingType::StageInit) {
        PlayStageInitDirecting();
    }
}

void CharacterDirecting::ResetDirecting() {
    for (bool enemies : {true, false}) {
        for (IBoardPiece* piece : AllPieces(enemies)) piece->SetCurState(eCharacterState::Disable);
    }
}

void CharacterDirecting::PlayStageInitDirecting() {
    StartRoutine(Appear(Snapshot(AllPieces(true))));
    StartRoutine(Appear(Snapshot(AllPieces(false))));
}

void CharacterDirecting::PlayRoundChangeDirecting() {
    ResetDirecting();
    PlayStageInitDirecting();
}

// The list is taken by value so that the coroutine owns it; a reference could dangle after the
// first wait.
engine::Routine CharacterDirecting::Appear(std::vector<engine::Ref<IBoardPiece>> pieces) {
    for (const engine::Ref<IBoardPiece>& ref : pieces) {
        IBoardPiece* piece = ref.Get();
        // A piece already gone is skipped without using up a delay.
        if (piece == nullptr) continue;
        Prepare(*piece);
        co_await engine::WaitForNextFrame();
        // Read again because the piece may have gone during the frame's wait.
        if (IBoardPiece* still = ref.Get()) still->SetCurState(eCharacterState::OnChess);
        co_await engine::WaitForSeconds(delay);
    }
}

void CharacterDirecting::ShowAllRoundCharacters() {
    for (bool enemies : {true, false}) {
        for (IBoardPiece* piece : AllPieces(enemies)) {
            Prepare(*piece);
            piece->SetCurState(eCharacterState::OnChess);
        }
    }
}

// Five enemies at 0.2 s give 2 s; the user's pieces do not count.
float CharacterDirecting::GetDuration() const { return delay * static_cast<float>(AllPieces(true).size()) + 1.0f; }

}  // namespace plumvale
