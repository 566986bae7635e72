// Fuzz target: the development server's coupon file.
//
// Input: the file's text, read against the sample tables. A refused file says why; an accepted
// one holds unique non-empty codes whose goods are grants of the tables' goods, and reads the
// same again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerCoupons.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

std::unique_ptr<plumvale::devserver::DevServerTables> g_tables;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    g_tables = plumvale::devserver::DevServerTables::Load(std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data");
    if (!g_tables) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto coupons = devserver::ReadCoupons(text, *g_tables, &error);
    if (!coupons) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::set<std::string> codes;
    for (const devserver::Coupon& coupon : *coupons) {
        if (coupon.code.empty() || !codes.insert(coupon.code).second) __builtin_trap();
        if (!g_tables->GrantProblem(coupon.goods).empty()) __builtin_trap();
    }
    const auto again = devserver::ReadCoupons(text, *g_tables);
    if (!again || again->size() != coupons->size()) __builtin_trap();
    return 0;
}
