// The development server's coupon file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dev_server/DevServerTables.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// One coupon code and what it grants.
struct Coupon {
    /// Matched exactly as typed; never empty.
    std::string code;
    pt::PtGoodsPackage goods;
    /// Unix milliseconds after which the code is refused as expired; 0: never.
    std::int64_t expireAt = 0;
    /// Codes of one non-empty type are redeemed once a player between them.
    std::string type;
};

/// The coupons of "dev_server/coupons.json" (read at each request):
///
///     {"coupons": [{"code": "<code>", "goods": <package>, "expireAt": <Unix ms>, "type": "<type>"},
///                  ...]}
///
/// a package being a `PtGoodsPackage` in protobuf's JSON form ({"gold": 5000}); `expireAt` and
/// `type` may be left out. Codes are unique and non-empty, goods grants of the tables' goods
/// (`DevServerTables::GrantProblem`). None, with the reason in `error` when given, for text that
/// does not read as such a list.
std::optional<std::vector<Coupon>> ReadCoupons(std::string_view json, const DevServerTables& tables,
                                               std::string* error = nullptr);

}  // namespace plumvale::devserver
