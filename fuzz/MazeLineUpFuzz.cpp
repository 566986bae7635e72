// Fuzz target: a stored maze line-up, unscrambled with the player's user id and read.
//
// Input: a selector byte (the user id's length, 0 to 15 bytes, taken from the front of the rest),
// then user id and stored text. A text that reads places at most 12 monsters on distinct cells of
// the enemy side, and its stored form made again reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/MazeLineUp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::MazeLineUp;
    plumvale::fuzz::Input input(data, size);
    const std::size_t keyLength = input.Byte() % 16;
    const std::string_view rest = input.Rest();
    const std::string key(rest.substr(0, keyLength));
    const std::string_view stored = rest.substr(key.size());

    auto account = std::make_shared<engine::LocalPlatformAccount>();
    account->SetUserId(key);
    engine::PlatformSdk::SetAccount(account);

    const std::optional<MazeLineUp> lineup = MazeLineUp::Decryption(stored);
    if (lineup) {
        const auto& characters = lineup->monsters.characters;
        if (characters.size() > 12) __builtin_trap();
        std::set<std::int32_t> cells;
        for (const auto& character : characters) {
            if (character.position < 0 || character.position > 11) __builtin_trap();
            if (!cells.insert(character.position).second) __builtin_trap();
        }
        const std::optional<std::string> again = MazeLineUp::Encryption(*lineup);
        if (!again) __builtin_trap();  // a text read with a key always scrambles with it
        const std::optional<MazeLineUp> reread = MazeLineUp::Decryption(*again);
        if (!reread || MazeLineUp::ToJson(*reread) != MazeLineUp::ToJson(*lineup)) __builtin_trap();
    }
    engine::PlatformSdk::ResetForTests();
    return 0;
}
