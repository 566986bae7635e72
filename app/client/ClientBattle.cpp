// The client's battle: the player's goods before and after.
#include "app/client/ClientBattle.h"

#include <sstream>
#include <vector>

#include "app/client/ClientActions.h"
#include "player/UserDataManager.h"

namespace plumvale::client {

// Reports how a player's goods and stage progress moved between two moments. One snapshot copies
// the figures out of the shared UserDataManager into a map keyed by printed label; a second, taken
// later, is passed to the first one's ChangesTo. Since the values are copies, later changes to the
// user data leave a snapshot as it was.
PlayerSnapshot PlayerSnapshot::Take() {
    UserDataManager& user = UserDataManager::Instance();
    PlayerSnapshot s;
    s.amounts = {{"gold", user.gold.value()},
                 {"diamond", user.diamond.value()},
                 {"artifact seals", user.artifactseal.value()},
                 {"enhance stones", user.enhancestone.value()},
                 {"high enhance stones", user.highenhancestone.value()},
                 {"costume tickets", user.costumeticket.value()},
                 {"sweep tickets", user.sweepticket.value()},
                 {"star candy", user.starcandy.value()},
                 {"maze coins", user.mazecoin.value()},
                 {"mileage", user.mileage.value()},
                 {"stamina", user.cur_staminapoint.value()},
                 {"level", user.level.value()},
                 {"exp", user.exp.value()}};
    // The prefix keeps an id found in both maps as two entries, and apart from the fixed labels
    // above.
    for (const auto& [id, count] : user.materialitems) s.amounts["material " + id] = count;
    for (const auto& [id, count] : user.characterPieces) s.amounts["pieces of " + id] = count;
    s.normalStageId = user.normalStageId;
    s.hardStageId = user.hardStageId;
    return s;
}

std::string PlayerSnapshot::ChangesTo(const PlayerSnapshot& after) const {
    std::vector<std::string> changes;
    auto add = [&](const std::string& name, std::int64_t from, std::int64_t to) {
        if (from == to) return;
        std::ostringstream line;
        // A negative difference brings its own minus sign, so only a gain needs one added: 700 to
        // 200 prints "(-500)".
        line << name << " " << from << " -> " << to << " (" << (to > from ? "+" : "") << (to - from) << ")";
        changes.push_back(line.str());
    };
    // A name missing from the earlier snapshot counts as 0, so a first material reads "0 -> 3
    // (+3)".
    for (const auto& [name, to] : after.amounts) {
        auto found = amounts.find(name);
        add(name, found != amounts.end() ? found->second : 0, to);
    }
    // Catches names that are gone from the later snapshot, which the loop above cannot meet; they
    // are reported as falling to 0.
    for (const auto& [name, from] : amounts) {
        if (!after.amounts.contains(name)) add(name, from, 0);
    }
    auto stage = [&](const std::string& name, std::int32_t from, std::int32_t to) {
        if (from != to) changes.push_back(name + " " + std::to_string(from) + " -> " + std::to_string(to));
    };
    stage("last cleared normal stage", normalStageId, after.normalStageId);
    stage("last cleared hard stage", hardStageId, after.hardStageId);
    return changes.empty() ? "nothing" : Joined(changes);
}

}  // namespace plumvale::client
