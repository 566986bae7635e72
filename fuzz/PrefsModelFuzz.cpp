// Fuzz target: the preferences store against a model of what it must hold.
//
// Input: a list of operations, each an operation byte, a key byte (one of 16 keys, a few with
// quotes, blanks or SQL in them) and, for writes, a length byte and that many value bytes. After
// every operation each getter must agree with the model; the last operation reopens the file.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/PlayerPrefs.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;
using Value = std::variant<std::string, std::int32_t, float>;

// Near twins sit side by side on purpose: "a", "A", "ab" and "a\t" differ only by case, length or
// a trailing blank, and "%" and "_" are wildcards in an SQL LIKE. A store that folds, trims or
// pattern-matches keys would answer for the wrong one. The empty key counts as an ordinary key.
const std::array<std::string, 16> kKeys = {"a",
                                           "b",
                                           "BGMVolume",
                                           "",
                                           "key with blanks",
                                           "quote'",
                                           "\"double\"",
                                           "x'); DROP TABLE prefs; --",
                                           "%",
                                           "_",
                                           "\xc3\xa9",
                                           "k\n",
                                           "1",
                                           "A",
                                           "ab",
                                           "a\t"};

const plumvale::fuzz::ScratchFolder& Folder() {
    static const plumvale::fuzz::ScratchFolder folder("prefs");
    return folder;
}

void Check(const PlayerPrefs& prefs, const std::map<std::string, Value>& model) {
    for (const std::string& key : kKeys) {
        auto it = model.find(key);
        if (prefs.HasKey(key) != (it != model.end())) __builtin_trap();
        const std::string* text = it == model.end() ? nullptr : std::get_if<std::string>(&it->second);
        const std::int32_t* number = it == model.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
        const float* real = it == model.end() ? nullptr : std::get_if<float>(&it->second);
        if (prefs.GetString(key, "<none>") != (text ? *text : std::string("<none>"))) __builtin_trap();
        if (prefs.GetInt(key, -7) != (number ? *number : -7)) __builtin_trap();
        // Compared as bits because a NaN never equals itself and -0.0 equals 0.0; a float
        // comparison would trap on the first and miss a lost sign on the second.
        const std::uint32_t want = std::bit_cast<std::uint32_t>(real ? *real : -7.5f);
        if (std::bit_cast<std::uint32_t>(prefs.GetFloat(key, -7.5f)) != want) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const std::string path = (Folder().Path() / "prefs.sqlite3").string();
    // The path is the same for each input, so the last input's file has to go: the model starts
    // empty and the store must too.
    std::filesystem::remove(path);
    std::map<std::string, Value> model;
    {
        // The inner scope destroys this store before the file is opened again below.
        PlayerPrefs prefs(path);
        for (int op = 0; op < 64 && !input.Rest().empty(); ++op) {
            // For example, bytes 8 and 18 give kind 2 (SetFloat) on key 2, "BGMVolume".
            const std::uint8_t kind = input.Byte() % 6;
            const std::string& key = kKeys[input.Byte() % kKeys.size()];
            std::string value;
            if (kind <= 2) {
                const std::size_t length = input.Byte();
                // substr stops at the end of the input, so a length of 200 with 10 bytes left
                // gives a 10-byte value, and the loop then consumes just those 10.
                value.assign(input.Rest().substr(0, length));
                for (std::size_t i = 0; i < value.size(); ++i) (void)input.Byte();
            }
            bool ok = true;
            switch (kind) {
                case 0:
                    ok = prefs.SetString(key, value);
                    model[key] = value;
                    break;
                case 1: {
                    std::int32_t number = 0;
                    // Fewer than four bytes leave the rest of the number zero; bytes past the
                    // fourth are consumed but ignored.
                    std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
                    ok = prefs.SetInt(key, number);
                    model[key] = number;
                    break;
                }
                case 2: {
                    std::uint32_t bits = 0;
                    std::memcpy(&bits, value.data(), std::min(value.size(), sizeof bits));
                    ok = prefs.SetFloat(key, std::bit_cast<float>(bits));
                    model[key] = std::bit_cast<float>(bits);
                    break;
                }
                case 3:
                    // Deleting a key that isn't stored must also report success, as the check
                    // after the switch traps on false.
                    ok = prefs.DeleteKey(key);
                    model.erase(key);
                    break;
                case 4:
                    ok = prefs.DeleteAll();
                    model.clear();
                    break;
                default:
                    break;  // read only
            }
            if (!ok) __builtin_trap();  // no storage error is expected on a private file
            Check(prefs, model);
        }
    }
    PlayerPrefs reopened(path);
    // Only what reached the file can match here, types included.
    Check(reopened, model);
    return 0;
}
