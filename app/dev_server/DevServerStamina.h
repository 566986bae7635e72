// The development server's stamina rules: the level's cap, the timed recharge's clock, spending.
#pragma once

#include <cstdint>

#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerState.h"

namespace plumvale::devserver {

/// One stamina point comes due every this many milliseconds after `chargedAt`.
inline constexpr std::int64_t kStaminaPeriodMs = 10 * 60 * 1000;

/// No paid refill is sold at or above this much stamina, and a refill stops here.
inline constexpr std::int64_t kStaminaRefillCeiling = 999;

/// The timed recharge's cap at a player level: `maxsp` of its level row; 0 without a row.
std::int64_t MaxStamina(const DevServerTables& tables, std::int32_t level);

/// Takes `amount` stamina points for a play (`NotEnoughActionPoint` when fewer are held). When
/// that takes the player from the cap or above to below it, the timed recharge starts counting
/// from `nowMs`: time spent full earns nothing.
Outcome SpendStamina(PlayerState::Draft& draft, const DevServerTables& tables, std::int64_t amount, std::int64_t nowMs);

}  // namespace plumvale::devserver
