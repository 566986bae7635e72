// Static data load: decoding "GameDatas/SDData.txt" into the 24 tables, once for the sample
// tables and once for a file with every table's rows ten times over (written at build time by
// the data packer). The time is that of one whole decode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "gamedata/tables/AllSheetData.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BM_StaticDataLoad(benchmark::State& state, const char* catalogue) {
    const auto path = std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / catalogue / "GameDatas" / "SDData.txt";
    const std::string bytes = ReadFile(path);
    if (bytes.empty()) {
        state.SkipWithError(("no data file at " + path.string()).c_str());
        return;
    }
    // The tables' " Load Complete" lines still go through the log, as at start-up; only stderr
    // is kept quiet.
    engine::Log::SetStderrMinLevel(engine::LogLevel::Warning);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto data = plumvale::AllSheetData::FromBytes(bytes);
        if (data->Failed()) {
            state.SkipWithError(data->FailureText().c_str());
            break;
        }
        rows = 0;
        for (std::size_t i = 0; i < plumvale::AllSheetData::kTableCount; ++i) rows += data->TableAtIndex(i)->RowCount();
        benchmark::DoNotOptimize(data);
    }
    engine::Log::SetStderrMinLevel(engine::LogLevel::Info);
    state.counters["file_KiB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_StaticDataLoad, sample_tables, "catalogue")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StaticDataLoad, rows_x10, "catalogue_x10")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
