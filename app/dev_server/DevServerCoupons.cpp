// Reading the development server's coupon file.
#include "app/dev_server/DevServerCoupons.h"

#include <nlohmann/json.hpp>

#include <set>
#include <utility>

#include "app/dev_server/PlayerFixture.h"

namespace plumvale::devserver {

// Turns the coupon text into a checked list, all or nothing: the first fault returns through
// `fail`, which prefixes the reason with the file's name, and no coupon read before it is kept.
// Each entry passes its code, its optional members and then its goods, which must both parse as a
// package and be grantable by the tables.
std::optional<std::vector<Coupon>> ReadCoupons(std::string_view text, const DevServerTables& tables,
                                               std::string* error) {
    using nlohmann::json;
    auto fail = [error](std::string reason) -> std::optional<std::vector<Coupon>> {
        if (error != nullptr) *error = "dev_server/coupons.json: " + std::move(reason);
        return std::nullopt;
    };
    const json file = json::parse(text, nullptr, false);
    // With exceptions off, a syntax error yields a discarded value, which is no object, so this
    // check catches broken JSON too.
    if (!file.is_object() || file.size() != 1 || !file.contains("coupons") || !file["coupons"].is_array()) {
        return fail("not {\"coupons\": [...]}");
    }
    std::vector<Coupon> coupons;
    std::set<std::string> codes;
    for (const json& entry : file["coupons"]) {
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() || !entry.contains("goods")) {
            return fail("a coupon without a code or goods");
        }
        Coupon coupon;
        coupon.code = entry["code"].get<std::string>();
        // `insert` reports false in `second` for a code already seen.
        if (coupon.code.empty() || !codes.insert(coupon.code).second) return fail("an empty or repeated code");
        for (const auto& [key, value] : entry.items()) {
            if (key == "expireAt") {
                // An unsigned value above `INT64_MAX`, such as 9223372036854775808, would turn
                // negative in the conversion below.
                if (!value.is_number_integer() ||
                    (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
                    return fail(coupon.code + ": expireAt is no 64-bit whole number");
                }
                coupon.expireAt = value.get<std::int64_t>();
            } else if (key == "type") {
                if (!value.is_string()) return fail(coupon.code + ": type is no text");
                coupon.type = value.get<std::string>();
            } else if (key != "code" && key != "goods") {
                // Refusing unknown members keeps a misspelt `expireAt` from passing as a coupon
                // that never expires.
                return fail(coupon.code + ": unknown member " + key);
            }
        }
        std::string reason;
        // The goods go back to text because the protobuf reader parses JSON text, not this
        // library's values.
        std::optional<pt::PtGoodsPackage> goods = ReadJsonMessage<pt::PtGoodsPackage>(entry["goods"].dump(), &reason);
        if (!goods) return fail(coupon.code + ": " + reason);
        if (std::string problem = tables.GrantProblem(*goods); !problem.empty()) {
            return fail(coupon.code + " grants " + problem);
        }
        coupon.goods = std::move(*goods);
        coupons.push_back(std::move(coupon));
    }
    return coupons;
}

}  // namespace plumvale::devserver
