// Fuzz target: the JSON definitions and configuration assets, read as the catalogue reads them.
//
// Input: a selector byte (which asset type), then the file's text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/CatalogueEntry.h"
#include "engine/story/StoryComponentTypes.h"
#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "lobby/TutorialSettings.h"

namespace {

struct Kind {
    const char* kind;
    const char* type;
};

// Every data-asset type the static data layer registers, the localization source kind, the
// platform settings, the story runtime's configuration and the main tutorials' characters.
constexpr std::array<Kind, 9> kKinds = {{{"json", "ConstValueSO"},
                                         {"json", "CharacterSpotSO"},
                                         {"json", "StageData"},
                                         {"json", "SD_VideoList"},
                                         {"json", "BattleMode_PrioritySO"},
                                         {"language", ""},
                                         {"json", "PlatformSettings"},
                                         {"json", "StoryConfiguration"},
                                         {"json", "TutorialSettings"}}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    plumvale::GameDataAssetTypes::Register();
    engine::RegisterStoryComponentTypes();
    plumvale::TutorialSettings::RegisterAssetType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const Kind& kind = kKinds[input.Byte() % kKinds.size()];
    engine::CatalogueEntry entry;
    entry.address = "Fuzz/Asset";
    entry.kind = kind.kind;
    entry.type = kind.type;
    entry.path = "Fuzz/Asset.json";
    std::string error;
    // Make turns a loader's exception into a refusal; a refusal names why.
    auto asset = engine::AssetRegistry::Make(entry, std::string(input.Rest()), error);
    if (!asset && error.empty()) __builtin_trap();
    return 0;
}
