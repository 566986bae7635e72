// HeadlessPiece: board state of a piece without a presentation.
#include "battle_scene/HeadlessPiece.h"

#include "battle_scene/CharacterTile.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

namespace {
// Keeps a piece's board state consistent without drawing: placing, benching and releasing it set
// the matching state, and BodyShown derives from state and alpha whether a body would be visible.
// The rank-up fade is only a timed wait that ends with alpha 0, and nothing in this class raises
// it again.
constexpr float kRankUpFadeSeconds = 0.5f;
}  // namespace

void HeadlessPiece::SetData(std::shared_ptr<const CharacterSettingData> settingData,
                            std::shared_ptr<const CharacterSpotSO> spotSO, int rank) {
    serverData_ = std::move(settingData);
    spot_ = std::move(spotSO);
    rank_ = rank;
    characterId_.clear();
    if (serverData_ != nullptr) {
        const auto* info = serverData_->infodata();
        // The table entry's id is preferred, with the setting data's own id as fallback. With null
        // data the id stays empty, since it was cleared above.
        characterId_ = info != nullptr ? info->id : serverData_->id;
    }
}

CharacterTile* HeadlessPiece::GetTile() const { return tile_.Get(); }

void HeadlessPiece::SetTile(CharacterTile& tile) {
    tile_ = tile;
    // The piece stands half a unit below the tile's position: a tile at y = 2 puts it at 1.5.
    GetTransform().SetPosition(tile.GetPos() + engine::Vector3{0.0f, -0.5f, 0.0f});
}

void HeadlessPiece::ReleaseTile() {
    tile_ = nullptr;
    // An enemy keeps its state when it leaves a tile; a user piece is disabled.
    if (!enemy_) SetCurState(eCharacterState::Disable);
}

void HeadlessPiece::SetHand(int index) {
    handIndex_ = index;
    SetCurState(eCharacterState::OnHand);
}

void HeadlessPiece::SetCurState(eCharacterState state) {
    // Disable is never remembered as the previous state: going from OnHand to Disable and then to
    // another state leaves `preState_` at OnHand.
    if (state_ != eCharacterState::Disable) preState_ = state_;
    state_ = state;
}

bool HeadlessPiece::BodyShown() const {
    return alpha_ > 0.0f && state_ != eCharacterState::OnHand && state_ != eCharacterState::Disable;
}

void HeadlessPiece::DoRankUpFade(std::function<void()> done) { StartRoutine(RankUpFade(std::move(done))); }

engine::Routine HeadlessPiece::RankUpFade(std::function<void()> done) {
    co_await engine::WaitForSeconds(kRankUpFadeSeconds);
    // Set before `done` runs, so the callback already finds BodyShown false.
    alpha_ = 0.0f;
    if (done) done();
}

}  // namespace plumvale
