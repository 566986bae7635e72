// Fuzz target: the development server's maze, its floors file and the bodies of its requests.
//
// Input: the floors file's text, then a NUL and a body, sent as the finish request before any
// run and as the line-up of the run. A finish without a run is refused; a floors file that does
// not read starts no run; a started run stands at the file's first floor, keeps the line-up as
// sent, and a start's token finishes its floor once, moving the run to the second floor or
// ending it; every refusal leaves the state as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerHandlers.h"
#include "app/dev_server/DevServerMaze.h"
#include "fuzz/support/FuzzSupport.h"
#include "protocol/MessageIo.h"

namespace {

using namespace plumvale;

std::filesystem::path g_data;
std::shared_ptr<const devserver::DevServerTables> g_tables;

/// The reply to a POST of `body` to `path`, read as `Reply`; a refusal reads as its code alone.
/// Traps when a refusal changed the state.
template <class Reply = pt::PtResponse>
Reply Post(devserver::DevServerHandlers& run, const std::string& path, std::string body = {}) {
    devserver::DevServerRequest request;
    request.method = "POST";
    request.path = path;
    request.body = std::move(body);
    request.headers.emplace("Authorization", "Bearer " + run.ServerToken());
    const devserver::PlayerState::Snapshot before = run.State().Save();
    const devserver::DevServerReply reply = run.Handle(std::move(request));
    std::optional<pt::PtResponse> head = ParseMessage<pt::PtResponse>(reply.body);
    if (reply.status != 200 || !head) __builtin_trap();
    Reply read;
    if (head->code() != pt::SUCCEED) {
        if (!(run.State().Save() == before)) __builtin_trap();
        read.set_code(head->code());
        return read;
    }
    std::optional<Reply> full = ParseMessage<Reply>(reply.body);
    if (!full) __builtin_trap();
    return *full;
}

std::string Text(std::string_view value) {
    pt::PtString message;
    message.set_value(std::string(value));
    return message.SerializeAsString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // A data folder of its own: the floors file is rewritten per input, the player and the tables
    // are the sample's.
    const std::filesystem::path sample = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";
    g_data = std::filesystem::temp_directory_path() / ("plumvale-fuzz-maze-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_data / "dev_server");
    std::filesystem::copy_file(sample / "dev_server" / "player.json", g_data / "dev_server" / "player.json",
                               std::filesystem::copy_options::overwrite_existing);
    g_tables = devserver::DevServerTables::Load(sample);
    if (!g_tables) __builtin_trap();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_data, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view floorsText = input.substr(0, split);
    const std::string_view body = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    std::ofstream(g_data / "dev_server" / "maze.json", std::ios::binary | std::ios::trunc) << floorsText;

    std::unique_ptr<devserver::DevServerHandlers> run = devserver::DevServerHandlers::Create({g_data}, g_tables);
    if (!run) __builtin_trap();
    run->Clock().Set(1767225600000);
    if (Post<pt::PtMazeResult>(*run, "/api/game/maze/stage/finish", std::string(body)).code() == pt::SUCCEED) {
        __builtin_trap();
    }
    const std::optional<std::vector<pt::PtMazeStage>> floors = devserver::ReadMazeFloors(floorsText);
    const auto started = Post<pt::PtMazeStartResp>(*run, "/api/game/maze/start");
    if ((started.code() == pt::SUCCEED) != (floors && !floors->empty())) __builtin_trap();
    if (started.code() != pt::SUCCEED) return 0;
    if (started.stage().stage() != floors->front().stage() || !started.stage().lineup().empty()) __builtin_trap();

    const bool saved = Post(*run, "/api/game/maze/lineup", Text(body)).code() == pt::SUCCEED;
    if (saved == body.empty()) __builtin_trap();
    if (saved && run->State().Player().gamemeta().maze().stage().lineup() != body) __builtin_trap();

    const auto token = Post<pt::PtStringResp>(*run, "/api/game/maze/stage/start");
    if (token.code() != pt::SUCCEED) return 0;  // a floor without a table row
    const auto finished = Post<pt::PtMazeResult>(*run, "/api/game/maze/stage/finish", Text(token.value()));
    if (finished.code() != pt::SUCCEED) __builtin_trap();
    if (finished.has_stage() != (floors->size() > 1)) __builtin_trap();
    if (finished.has_stage() &&
        (finished.stage().stage() != (*floors)[1].stage() || !finished.stage().lineup().empty())) {
        __builtin_trap();
    }
    if (Post(*run, "/api/game/maze/stage/finish", Text(token.value())).code() == pt::SUCCEED) __builtin_trap();
    return 0;
}
