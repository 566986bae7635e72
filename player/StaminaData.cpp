// Today's paid stamina recharges, as the daily-check section last reported them.
#include "player/StaminaData.h"

#include "protocol/Messages.h"

namespace plumvale {

void StaminaData::Set(const pt::PtSpMeta& meta) {
    timestamp = meta.timestamp();
    rechargecount = meta.todayrechargecnt();
}

}  // namespace plumvale
