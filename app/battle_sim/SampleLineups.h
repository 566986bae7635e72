// SampleLineups: the runner's built-in line-ups over the sample characters.
#pragma once

#include "battle/HeadlessBattle.h"

namespace plumvale {

/// Eight units a side, fresh characters at rank 1, so that every class synergy but one is
/// active on some side. Row 0 is the front row.
class SampleLineups {
public:
    /// Two knights, two wizards, an archer, a thief, a healer and a summoner: sample heroes.
    static HeadlessLineup Left();
    /// Three knights, two thieves, an archer, a healer and a summoner: sample heroes and the
    /// three sample monsters.
    static HeadlessLineup Right();
};

}  // namespace plumvale
