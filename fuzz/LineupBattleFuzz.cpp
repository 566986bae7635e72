// Fuzz target: a line-up file into a headless battle against a sample line-up.
//
// Input: a selector byte (bit 0: the file is the right side instead of the left; bit 1: both
// sides), then the file's text. The static data is the packed sample file, loaded once for many
// inputs.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "app/battle_sim/LineupFile.h"
#include "app/battle_sim/SampleLineups.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Engine.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

const plumvale::fuzz::ScratchFolder& Folder() {
    static const plumvale::fuzz::ScratchFolder folder("lineup");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plumvale::fuzz::KeepStateAcrossInputs(argc, argv);
    plumvale::fuzz::QuietLog();
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const auto file = Folder().Path() / "lineup.json";
    if (!fuzz::WriteFile(file, input.Rest())) __builtin_trap();

    engine::Engine& engine = fuzz::SampleDataProcess();
    HeadlessLineup read;
    try {
        read = LineupFile::Read(file);
    } catch (const std::runtime_error&) {
        return 0;  // not a line-up file: refused with a message
    }
    const bool both = (selector & 2) != 0;
    const bool right = (selector & 1) != 0;
    HeadlessBattle::Settings settings;
    settings.seed = selector;
    settings.frameDelta = 1.0 / 20.0;
    settings.maxBattleSeconds = 60.0f;
    try {
        HeadlessBattle battle(both || !right ? read : SampleLineups::Left(),
                              both || right ? read : SampleLineups::Right(), settings);
        battle.Run();
        (void)LineupFile::ToJson(read);
    } catch (const std::invalid_argument&) {
        // Unknown ids, cells outside the board or taken twice, levels out of range.
    }
    engine.Tick(settings.frameDelta);  // the battle's objects go at the end of a frame
    return 0;
}
