// Fuzz target: the asset catalogue's manifest, opened from a folder and every listed asset loaded.
//
// Input: the text of "catalogue.json" in a copy of the sample catalogue, so that entries may name
// its real files under any kind and type.
#include <cstddef>
#include <cstdint>

#include "engine/assets/AssetCatalogue.h"
#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/GameDataAssetTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    plumvale::GameDataAssetTypes::Register();
    (void)plumvale::fuzz::ScratchCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    const auto& folder = fuzz::ScratchCatalogue();
    if (!fuzz::WriteFile(folder / engine::AssetCatalogue::kManifestName,
                         std::string_view(reinterpret_cast<const char*>(data), size))) {
        __builtin_trap();
    }
    auto catalogue = engine::AssetCatalogue::Open(folder);
    if (!catalogue) return 0;
    std::size_t loads = 0;
    for (const engine::CatalogueEntry& entry : catalogue->Entries()) {
        // Every path the catalogue kept stays inside its folder.
        if (!engine::AssetCatalogue::IsSafeRelativePath(entry.path)) __builtin_trap();
        if (catalogue->Find(entry.address) == nullptr) __builtin_trap();
        if (++loads <= 16) (void)catalogue->Load(entry.address);
    }
    (void)catalogue->EntriesWithLabel("default");
    return 0;
}
