// The built-in sample line-ups.
#include "app/battle_sim/SampleLineups.h"

#include <string>
#include <utility>
#include <vector>

namespace plumvale {

namespace {

// Builds the two built-in line-ups from lists of character id and board cell, giving each unit the
// same fresh progress values. Left and Right supply only the lists, and units keep the order in
// which they are written, which is not cell order: the first entry stands on cell 1, the second on
// cell 0.
HeadlessLineup Make(const std::vector<std::pair<std::string, int>>& units) {
    HeadlessLineup lineup;
    for (const auto& [id, cell] : units) {
        HeadlessUnit unit;
        unit.character.Character_ID = id;
        unit.character.Character_Rank = 1;
        unit.character.Affinity_Level = 0;
        unit.character.ActiveSkill_Level = 0;
        unit.character.PassiveSkill_Level = 0;
        unit.character.Artifact_1_Level = -1;
        unit.character.Artifact_2_Level = -1;
        unit.cell = cell;
        lineup.push_back(std::move(unit));
    }
    return lineup;
}

}  // namespace

HeadlessLineup SampleLineups::Left() {
    return Make({{"hero_bramble", 1},
                 {"hero_cinder", 0},
                 {"hero_fennel", 2},
                 {"hero_hazel", 3},
                 {"hero_juniper", 4},
                 {"hero_sorrel", 5},
                 {"hero_clover", 6},
                 {"hero_willow", 8}});
}

// Takes the same cells as Left, 0 to 6 and 8, so cell 7 stays empty on both sides.
HeadlessLineup SampleLineups::Right() {
    return Make({{"mon_golem", 1},
                 {"hero_marigold", 0},
                 {"mon_slime", 2},
                 {"hero_thistle", 3},
                 {"mon_bat", 4},
                 {"hero_nettle", 5},
                 {"hero_quill", 6},
                 {"hero_ember", 8}});
}

}  // namespace plumvale
