// IBattleParty: the party of the running battle, as the recruiting shop draws from it (the round
// flow implements it).
#pragma once

#include <string>
#include <vector>

namespace plumvale {

/// Main thread only.
class IBattleParty {
public:
    virtual ~IBattleParty() = default;
    /// The party's character ids, in party order.
    virtual const std::vector<std::string>& PartySetting() const = 0;
};

}  // namespace plumvale
