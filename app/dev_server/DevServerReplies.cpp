// The development server's shared reply pieces.
#include "app/dev_server/DevServerReplies.h"

#include <google/protobuf/descriptor.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "protocol/OrderedMap.h"

namespace plumvale::devserver {

// This is only the body: the caller picks the HTTP status, which is 200 for a refused request and
// 404, 413 or 500 for the route table's own errors.
std::string ErrorBody(pt::PtResultCode code, const std::string& message) {
    pt::PtError error;
    error.set_code(code);
    error.set_debugmsg(message);
    return error.SerializeAsString();
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // A folder opens as a stream on Linux and reads as nothing: it is no file.
    std::error_code error;
    // The overload with an error code answers false when the lookup fails, where the other one
    // would throw.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only `in` is asked here. An empty file makes the insertion above set the fail bit of
    // `bytes`, which is no read error, and so comes back as an empty string rather than none.
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

std::optional<std::string> RandomToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::array<unsigned char, 16> bytes{};
    // `RAND_bytes` returns 1 only on success; on any other result the buffer must not be used, as
    // it could still hold its zeros and give a predictable token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    std::string text;
    for (unsigned char byte : bytes) {
        // The high half of the byte comes first, so 0xA7 becomes "a7" and 16 bytes give 32 digits.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

pt::PtGoodsPackage PackageOf(const GoodsInfo::GoodsData& goods) {
    pt::PtGoodsPackage package;
    package.set_gold(goods.Gold);
    package.set_diamond(goods.Diamond);
    package.set_artifactseal(goods.ArtifactSeal);
    package.set_enhancestone(goods.EnhanceStone);
    package.set_highenhancestone(goods.HighEnhanceStone);
    package.set_costumeticket(goods.CostumeTicket);
    package.set_sweepticket(goods.SweepTicket);
    package.set_starcandy(goods.StarCandy);
    package.set_mazecoin(goods.MazeCoin);
    package.set_mileage(goods.Mileage);
    package.set_staminapoint(goods.StaminaPoint);
    // Merges repeated ids: `Find` gives the count stored so far, or 0 for a new id, so two entries
    // of one id with 3 and 4 end as a single entry of 7.
    auto counts = [](const std::vector<GoodsInfo::Material>& items, auto* out) {
        auto map = OrderedMap(out);
        for (const auto& item : items) {
            // Sums past 64 bits stay at the last count that fitted; crediting checks them anyway.
            std::int64_t sum = 0;
            if (!__builtin_add_overflow(map.Find(item.id).value_or(0), item.qty, &sum)) map.Set(item.id, sum);
        }
    };
    counts(goods.Materials, package.mutable_materials());
    counts(goods.CharacterPieces, package.mutable_characterpieces());
    for (const auto& id : goods.Characters) package.add_characters(id);
    for (const auto& id : goods.Costumes) package.add_costumes(id);
    for (const auto& id : goods.Profiles) package.add_profiles(id);
    for (const auto& id : goods.Backgrounds) package.add_backgrounds(id);
    return package;
}

std::optional<pt::PtGoodsPackage> PackageOf(GoodsInfo::GoodsType kind, std::int64_t amount) {
    // The currencies are fields 2 to 11 in `GoodsType` order, stamina points field 21.
    const auto value = static_cast<std::int32_t>(kind);
    // The kind with value 0 is field 2 and the one with value 9 is field 11. Stamina points break
    // the pattern and need their own number.
    const int number = kind == GoodsInfo::GoodsType::StaminaPoint ? 21 : value + 2;
    // Kinds numbered above `StaminaPoint` are turned away here, before value plus 2 could pick an
    // unrelated field of the package.
    if (value < 0 || value > static_cast<std::int32_t>(GoodsInfo::GoodsType::StaminaPoint)) return std::nullopt;
    pt::PtGoodsPackage package;
    // The field is found by number at run time, so the compiler notices no mismatch: reordering
    // `GoodsType` or renumbering the message breaks this silently. `SetInt64` also requires a
    // singular 64-bit integer field.
    const google::protobuf::FieldDescriptor* field = package.GetDescriptor()->FindFieldByNumber(number);
    if (field == nullptr) return std::nullopt;
    package.GetReflection()->SetInt64(&package, field, amount);
    return package;
}

}  // namespace plumvale::devserver
