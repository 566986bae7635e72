// eCharacterState: where a battle piece is (hand, board, buy panel) or that it is hidden.
#pragma once

namespace plumvale {

enum class eCharacterState { OnHand = 0, OnChess = 1, OnChessStageEnd = 2, OnBuyPanel = 3, Disable = 4 };

}  // namespace plumvale
