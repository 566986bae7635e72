// Fuzz target: story scripts played through the story runtime with the commands scripts may call,
// frame by frame, every print line answered and every choice picked, until the script stops.
//
// Input: the script's text, served from a catalogue as the runtime loads it (its configuration
// and templates are the built-in ones). A script either does not start (refused with a message,
// no event) or starts once and stops once within a bounded number of frames; every line it
// printed is a print line of the script with its variables filled in. The commands below stand
// in for the game's: each is declared with typed parameters; some also wait, fail, pause for a
// tap, or stop and drop the runtime from inside, as a command may.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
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
#include "engine/story/StoryCommand.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryScript.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using engine::CancellationToken;
using engine::StoryEngine;
using engine::StoryLine;
using engine::Task;

constexpr const char* kScript = "Fuzz";
/// Seconds of real time per frame: the longest wait (3600 s) ends within the frame bound.
constexpr double kFrameSeconds = 16.0;
constexpr int kMaxFrames = 300;
constexpr const char* kUserName = "Rin {UserName}";

/// Takes its values and goes on.
struct Note final : engine::StoryCommand {
    std::string what;
    std::string mood;
    float volume = 1.0f;
    std::int32_t times = 1;
    bool loud = false;
    std::vector<std::string> tags;
    Task<void> ExecuteAsync(CancellationToken) override { return {}; }
};

/// Goes on a frame later.
struct Later final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override { return Run(); }
    Task<void> Run() { co_await engine::WaitForNextFrame(); }
};

/// A task that fails after a frame: the script ends there.
struct Fail final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override { return Run(); }
    Task<void> Run() {
        co_await engine::WaitForNextFrame();
        throw engine::StoryScriptError("line " + std::to_string(LineNumber()) + ": failed on purpose");
    }
};

/// Waits for a tap, as a command that hands over to another screen.
struct Pause final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::SetWaitingForInput(true);
        return {};
    }
};

struct Halt final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::Stop();
        return {};
    }
};

struct Teardown final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::Destroy();
        return {};
    }
};

/// The commands a script may call besides the built-in ones; the game's own join them here as
/// they are built.
void RegisterCommands() {
    StoryEngine::RegisterCommand<Note>("note")
        .Nameless(&Note::what)
        .Parameter("mood", &Note::mood)
        .Parameter("volume", &Note::volume, 1.0f)
        .Parameter("times", &Note::times, 1)
        .Parameter("loud", &Note::loud)
        .Parameter("tags", &Note::tags);
    StoryEngine::RegisterCommand<Later>("later");
    StoryEngine::RegisterCommand<Fail>("fail");
    StoryEngine::RegisterCommand<Pause>("pause");
    StoryEngine::RegisterCommand<Halt>("halt");
    StoryEngine::RegisterCommand<Teardown>("teardown");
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The runtime's registered types and built-in templates stay from one input to the next;
    // a leak scan after each input would cost five times the input.
    plumvale::fuzz::KeepStateAcrossInputs(argc, argv);
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plumvale::fuzz::FreshProcess process;
    engine::Engine& engine = process.Engine();
    ServeScript(text);
    RegisterCommands();

    Task<void> init = StoryEngine::InitializeAsync();
    for (int frame = 0; frame < 8 && !init.IsDone(); ++frame) engine.Tick(kFrameSeconds);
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
        const std::vector<std::string> choices = StoryEngine::Choices();
        if (!choices.empty() && !StoryEngine::Choose(static_cast<std::size_t>(frame) % choices.size())) {
            __builtin_trap();
        }
        StoryEngine::Continue();
        engine.Tick(kFrameSeconds);
    }
    // More lines than the frames allow (or a loop of jumps): stopped from outside, once.
    StoryEngine::Stop();
    if (stops != 1 || StoryEngine::IsPlaying()) __builtin_trap();

    // What was printed are print lines of the script, filled in.
    const engine::StoryScript script = engine::StoryScript::Parse(text);
    std::set<std::pair<std::string, std::string>> lines;
    for (const StoryLine& line : script.Lines()) {
        if (line.kind == StoryLine::Kind::Print) lines.emplace(line.author, Expanded(line.text));
    }
    for (const engine::StoryPrint& print : printed) {
        if (lines.count({print.author, print.text}) == 0) __builtin_trap();
    }
    StoryEngine::Destroy();
    return 0;
}
