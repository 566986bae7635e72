// The advertisement centre's claims of the day and the last advertisement draw.
#include "player/AdCenterData.h"

#include "protocol/Messages.h"

namespace plumvale {

void AdCenterData::Set(const pt::PtAdMeta& meta) {
    viewcount = meta.rewardviewcnt();
    timestamp = meta.rewardts();
    gachatimestamp = meta.gachats();
}

}  // namespace plumvale
