// Fuzz target: the static data file as a whole, decoded into the 24 tables.
//
// Input: the file's bytes. Seeded with the packed sample file.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/AllSheetData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::FreshProcess process;
    auto sheets = plumvale::AllSheetData::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // A table that loaded writes its rows back; one that failed has none.
    for (std::size_t i = 0; i < plumvale::AllSheetData::kTableCount; ++i) {
        if (const auto* table = sheets->TableAtIndex(i)) (void)table->RowsToJson();
    }
    return 0;
}
