// The development server's player level.
#include "app/dev_server/DevServerProgress.h"

namespace plumvale::devserver {

// Levels are climbed one row at a time, each requirement being taken off the running total. If
// level 1 needs 100 and level 2 needs 150, a total of 270 at level 1 ends as level 3 with 20 left.
void GrantExp(PlayerState::Draft& draft, const DevServerTables& tables, std::int64_t exp) {
    pt::PtUserInfo& info = *draft.Player().mutable_info();
    std::int64_t total = 0;
    if (__builtin_add_overflow(info.exp(), exp, &total)) total = INT64_MAX;
    const auto& levels = tables.Rows<SD_UserLevelInfo>();
    // The cap is read from the last row, so the rows must stand in ascending level order.
    const std::int32_t cap = levels.empty() ? 0 : levels.back().Level();
    while (info.level() < cap) {
        const auto* row = tables.Find<SD_UserLevelInfo>([](const auto& r) { return r.Level(); }, info.level());
        // A requirement of zero or less ends the climb; otherwise such a row would give its level
        // away for nothing.
        if (row == nullptr || row->ReqExp() <= 0 || total < row->ReqExp()) break;
        total -= row->ReqExp();
        info.set_level(info.level() + 1);
    }
    info.set_exp(total);
}

}  // namespace plumvale::devserver
