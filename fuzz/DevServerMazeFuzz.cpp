// Fuzz target: the development server's maze run, its floors file and its finish request body.
//
// Input: the floors file's text, then a NUL and the body of a finish request. A body sent before
// any start is refused; a start's token finishes its floor once and is spent afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerMaze.h"
#include "fuzz/support/FuzzSupport.h"
#include "protocol/MessageIo.h"

namespace {

std::filesystem::path g_data;
std::unique_ptr<plumvale::devserver::DevServerTables> g_tables;

bool Succeeded(const std::string& reply) {
    auto head = plumvale::ParseMessage<plumvale::pt::PtResponse>(reply);
    return head && head->code() == plumvale::pt::SUCCEED;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    // A data folder of its own: the floors file is rewritten per input, the tables are the sample's.
    g_data = std::filesystem::temp_directory_path() / ("plumvale-fuzz-maze-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_data / "dev_server");
    g_tables = plumvale::devserver::DevServerTables::Load(std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data");
    if (!g_tables) __builtin_trap();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_data, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view floors = input.substr(0, split);
    const std::string_view body = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    std::ofstream(g_data / "dev_server" / "maze.json", std::ios::binary | std::ios::trunc) << floors;

    devserver::DevServerMaze maze(g_data, *g_tables, 0);
    if (Succeeded(maze.StageFinish(body))) __builtin_trap();
    (void)maze.Meta();
    const std::string started = maze.StageStart();
    if (!Succeeded(started)) return 0;
    auto token = ParseMessage<pt::PtStringResp>(started);
    if (!token || token->value().empty()) __builtin_trap();
    pt::PtString finish;
    finish.set_value(token->value());
    const std::string request = finish.SerializeAsString();
    if (!Succeeded(maze.StageFinish(request))) __builtin_trap();
    if (Succeeded(maze.StageFinish(request))) __builtin_trap();
    return 0;
}
