// data_packer: writes "GameDatas/SDData.txt" from the table sources.
//
//   data_packer --tables <folder> --out <file> [--repeat <n>] [--manifest-in <catalogue.json>
//               --manifest-out <catalogue.json>]
//
// Packs the 24 sources of the folder with the data layer's key (with --repeat, every table's
// rows n times over), checks that the result loads back with the same row counts, writes it,
// and optionally writes a copy of the catalogue manifest whose "GameDatas/SDData.txt" entry
// carries the new size.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/data_packer/DataPacker.h"
#include "engine/core/Log.h"
#include "gamedata/tables/StaticDataSettings.h"

namespace {

int Usage() {
    std::cerr << "usage: data_packer --tables <folder> --out <file> [--repeat <n>] [--manifest-in <file> "
                 "--manifest-out <file>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path tables, out, manifestIn, manifestOut;
    std::size_t repeat = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        std::filesystem::path value = argv[++i];
        if (arg == "--tables") {
            tables = value;
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--repeat") {
            const std::string text = value.string();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), repeat);
            if (error != std::errc() || end != text.data() + text.size() || repeat == 0) return Usage();
        } else if (arg == "--manifest-in") {
            manifestIn = value;
        } else if (arg == "--manifest-out") {
            manifestOut = value;
        } else {
            return Usage();
        }
    }
    if (tables.empty() || out.empty() || manifestIn.empty() != manifestOut.empty()) return Usage();

    // The tables' " Load Complete" lines are noise here; warnings and errors still show.
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    try {
        auto result = plumvale::DataPacker::PackFolder(tables, plumvale::StaticDataSettings::Key(), repeat);
        plumvale::DataPacker::Verify(result.bytes, result.rowCounts);
        if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
        std::filesystem::path temporary = out;
        temporary += ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
            if (!file) throw plumvale::DataPackError(temporary.string() + ": cannot be written");
        }
        std::filesystem::rename(temporary, out);
        if (!manifestIn.empty()) {
            plumvale::DataPacker::WriteManifest(manifestIn, manifestOut, plumvale::AllSheetData::kAddress,
                                                result.bytes.size());
        }
    } catch (const std::exception& error) {
        std::cerr << "data_packer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
