// eDirectingType: the battle directings that the scene's objects receive by message.
#pragma once

namespace plumvale {

enum class eDirectingType { StageInit = 0, RoundStart = 1, SetNextRound = 2, Defeat = 3, Victory = 4, End = 5 };

}  // namespace plumvale
