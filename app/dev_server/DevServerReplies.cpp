// The development server's shared reply pieces.
#include "app/dev_server/DevServerReplies.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "protocol/OrderedMap.h"

namespace plumvale::devserver {

std::string ErrorBody(pt::PtResultCode code, const std::string& message) {
    pt::PtError error;
    error.set_code(code);
    error.set_debugmsg(message);
    return error.SerializeAsString();
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::string> RandomToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    std::string text;
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

pt::PtGoodsPackage GoodsOf(const nlohmann::json& row) {
    pt::PtGoodsPackage goods;
    if (!row.is_object()) return goods;
    auto number = [&row](const char* key) -> std::int64_t {
        auto it = row.find(key);
        return it != row.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    };
    goods.set_gold(number("Gold"));
    goods.set_diamond(number("Diamond"));
    goods.set_artifactseal(number("ArtifactSeal"));
    goods.set_enhancestone(number("EnhanceStone"));
    goods.set_highenhancestone(number("HighEnhanceStone"));
    goods.set_costumeticket(number("CostumeTicket"));
    goods.set_sweepticket(number("SweepTicket"));
    goods.set_starcandy(number("StarCandy"));
    goods.set_mazecoin(number("MazeCoin"));
    goods.set_mileage(number("Mileage"));
    goods.set_staminapoint(number("StaminaPoint"));
    auto counts = [&row](const char* key, auto* out) {
        auto it = row.find(key);
        if (it == row.end() || !it->is_array()) return;
        auto map = OrderedMap(out);
        for (const auto& entry : *it) {
            if (entry.is_object() && entry.value("id", nlohmann::json()).is_string()) {
                const std::string id = entry["id"].get<std::string>();
                map.Set(id, map.Find(id).value_or(0) + entry.value("qty", std::int64_t{0}));
            }
        }
    };
    counts("Materials", goods.mutable_materials());
    counts("CharacterPieces", goods.mutable_characterpieces());
    auto names = [&row](const char* key, google::protobuf::RepeatedPtrField<std::string>& out) {
        auto it = row.find(key);
        if (it == row.end() || !it->is_array()) return;
        for (const auto& name : *it) {
            if (name.is_string()) out.Add(name.get<std::string>());
        }
    };
    names("Characters", *goods.mutable_characters());
    names("Costumes", *goods.mutable_costumes());
    names("Profiles", *goods.mutable_profiles());
    names("Backgrounds", *goods.mutable_backgrounds());
    return goods;
}

}  // namespace plumvale::devserver
