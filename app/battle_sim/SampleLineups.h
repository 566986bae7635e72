// SampleLineups: the runner's built-in line-ups over the sample characters.
#pragma once

#include "battle/headless/HeadlessBattle.h"

namespace plumvale {

/// Eight units a side, fresh characters at rank 1, chosen so that each of the six class
/// synergies is active on one side (step 1). Row 0 is the front row.
class SampleLineups {
public:
    /// Two each of knights, archers, summoners and healers; sample heroes.
    static HeadlessLineup Left();
    /// Three knights, three thieves and two wizards; sample heroes and the three monsters.
    static HeadlessLineup Right();
};

}  // namespace plumvale
