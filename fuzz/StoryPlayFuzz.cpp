// Fuzz target: story scripts played through the story engine with the commands scripts may call,
// frame by frame, every print line answered, until the script stops.
//
// Input: the script's text, served from a catalogue as the story engine loads it. A script
// either does not start (refused with a message, no event) or starts once and stops once, within
// a bounded number of frames; every line it printed is a print line of the script, in order, with
// its variables filled in. The commands below stand in for the game's: each records its call;
// some also fail, wait or stop and drop the runtime from inside, as a command may.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/core/Wait.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryScript.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using engine::StoryEngine;
using engine::StoryLine;
using engine::Task;

constexpr const char* kScript = "Fuzz";
/// Seconds of real time per frame: the longest wait (3600 s) ends within the frame bound.
constexpr double kFrameSeconds = 16.0;
constexpr int kMaxFrames = 2048;
constexpr const char* kUserName = "Rin {UserName}";

/// The commands a script may call besides the built-in "wait" and "stop", with what each does.
/// The game's own commands join this table as they are built.
const std::vector<std::pair<std::string, StoryEngine::Command>>& Commands() {
    static const std::vector<std::pair<std::string, StoryEngine::Command>> commands = {
        {"note", [](const StoryLine&) -> Task<void> { return {}; }},
        {"later",
         [](const StoryLine&) -> Task<void> {
             return engine::LambdaTask([]() -> Task<void> { co_await engine::WaitForNextFrame(); });
         }},
        {"fail",
         [](const StoryLine& line) -> Task<void> {
             throw engine::StoryScriptError("line " + std::to_string(line.number) + ": failed on purpose");
         }},
        {"halt",
         [](const StoryLine&) -> Task<void> {
             StoryEngine::Stop();
             return {};
         }},
        {"teardown",
         [](const StoryLine&) -> Task<void> {
             StoryEngine::Destroy();
             return {};
         }},
    };
    return commands;
}

/// A catalogue holding the one script, read from memory.
void ServeScript(std::string_view text) {
    const std::string address = StoryEngine::ScriptAddress(kScript);
    const nlohmann::json manifest = {
        {"entries", {{{"address", address}, {"kind", "text"}, {"size", text.size()}, {"path", address}}}}};
    engine::AssetCatalogue catalogue = engine::AssetCatalogue::FromManifest("fuzz", manifest);
    catalogue.SetFileReader(
        [script = std::string(text), address](const std::string& path) -> std::optional<std::string> {
            if (path != address) return std::nullopt;
            return script;
        });
    engine::Assets::SetCatalogue(std::move(catalogue));
}

std::string Expanded(const std::string& text) {
    return engine::ExpandStoryVariables(
        text, [](const std::string& name) { return name == "UserName" ? std::string(kUserName) : "{" + name + "}"; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plumvale::fuzz::FreshProcess process;
    engine::Engine& engine = process.Engine();
    ServeScript(text);
    for (const auto& [name, command] : Commands()) StoryEngine::RegisterCommand(name, command);

    Task<void> init = StoryEngine::InitializeAsync();
    for (int frame = 0; frame < 4 && !init.IsDone(); ++frame) engine.Tick(kFrameSeconds);
    if (!init.IsCompletedSuccessfully()) __builtin_trap();
    StoryEngine::SetStringVariable("UserName", kUserName);
    int plays = 0;
    int stops = 0;
    std::vector<engine::StoryPrint> printed;
    StoryEngine::AddPlayListener([&](const std::string&) { ++plays; });
    // The lines are read as the script stops: a command may drop the runtime right after.
    StoryEngine::AddStopListener([&](const std::string&) {
        ++stops;
        printed = StoryEngine::PrintedLines();
    });

    Task<void> play = StoryEngine::PreloadAndPlayAsync(kScript);
    for (int frame = 0; frame < 8 && !play.IsDone(); ++frame) engine.Tick(kFrameSeconds);
    if (!play.IsDone()) __builtin_trap();
    if (!play.IsCompletedSuccessfully()) {
        if (plays != 0 || stops != 0) __builtin_trap();  // refused: nothing played
        return 0;
    }
    if (plays != 1) __builtin_trap();
    for (int frame = 0; frame < kMaxFrames && StoryEngine::IsPlaying(); ++frame) {
        StoryEngine::Continue();
        engine.Tick(kFrameSeconds);
    }
    // More lines than the frames allow: stopped from outside, once.
    StoryEngine::Stop();
    if (stops != 1 || StoryEngine::IsPlaying()) __builtin_trap();

    // What was printed are the script's print lines, in order, filled in.
    const engine::StoryScript script = engine::StoryScript::Parse(text);
    std::size_t next = 0;
    for (const StoryLine& line : script.Lines()) {
        if (next == printed.size()) break;
        if (line.kind != StoryLine::Kind::Print) continue;
        if (printed[next].author != line.author || printed[next].text != Expanded(line.text)) __builtin_trap();
        ++next;
    }
    if (next != printed.size()) __builtin_trap();
    StoryEngine::Destroy();
    return 0;
}
