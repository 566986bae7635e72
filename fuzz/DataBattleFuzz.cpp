// Fuzz target: the data loader end to end into a battle. One table of the packed sample file is
// replaced by the input's rows (scrambled and signed as the packer does), the catalogue is loaded
// through GameDataManager and, when it loads, the sample line-ups fight a short headless battle.
//
// Input: a selector byte (the table, modulo 24), then the CBOR row record of that table.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "app/battle_sim/SampleLineups.h"
#include "battle/headless/HeadlessBattle.h"
#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataSettings.h"

namespace {

using namespace plumvale;

const SDDataFormat::Outer& SampleEntries() {
    static const SDDataFormat::Outer outer = SDDataFormat::ReadOuter(
        fuzz::ReadFile(fuzz::SampleCatalogue() / AllSheetData::kAddress), StaticDataSettings::Limits());
    return outer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    (void)SampleEntries();
    (void)fuzz::ScratchCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::size_t index = input.Byte() % AllSheetData::kTableCount;
    std::vector<std::string> entries = SampleEntries().entries;
    entries[index] = SDDataFormat::ScrambleRowBytes(input.Rest(), StaticDataSettings::Key());
    if (!fuzz::WriteFile(fuzz::ScratchCatalogue() / AllSheetData::kAddress, SDDataFormat::WriteOuter(entries))) {
        __builtin_trap();
    }

    fuzz::FreshProcess process;
    if (!fuzz::LoadStaticData(fuzz::ScratchCatalogue())) return 0;
    HeadlessBattle::Settings settings;
    settings.seed = 1;
    settings.frameDelta = 1.0 / 20.0;
    settings.maxBattleSeconds = 60.0f;
    try {
        HeadlessBattle battle(SampleLineups::Left(), SampleLineups::Right(), settings);
        battle.Run();
    } catch (const std::invalid_argument&) {
        // The changed table no longer holds a character of the sample line-ups.
    }
    return 0;
}
