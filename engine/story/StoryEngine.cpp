// The story runtime: its per-engine state, the player's run and the built-in commands.
#include "engine/story/StoryEngine.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"

namespace engine {
namespace {

constexpr double kMaxWaitSeconds = 3600.0;

bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

using CommandTable = std::map<std::string, StoryEngine::Command, std::less<>>;

struct Runtime;

/// One start of one script; lives until its run has ended and nobody refers to it.
struct Playing : std::enable_shared_from_this<Playing> {
    std::string name;
    StoryScript script;
    CommandTable commands;
    std::weak_ptr<Runtime> runtime;
    Task<void> run;
    bool waiting = false;
    bool proceed = false;

    // A member, not static: clang 14 cannot lay out a static coroutine under -fsanitize=function.
    Task<void> Run();
};

struct Runtime {
    struct ListenerEntry {
        StoryEngine::ListenerId id;
        bool onPlay;
        StoryEngine::Listener listener;
    };
    std::map<std::string, std::string, std::less<>> variables;
    std::vector<ListenerEntry> listeners;
    std::shared_ptr<Playing> playing;
    std::vector<StoryPrint> printed;

    std::string Expand(std::string_view text) const {
        return ExpandStoryVariables(text, [this](const std::string& name) -> std::string {
            if (auto it = variables.find(name); it != variables.end()) return it->second;
            Log::Warning("StoryEngine: the variable \"" + name + "\" is not set");
            return "{" + name + "}";
        });
    }

    void Emit(bool onPlay, const std::string& scriptName) {
        // A snapshot: listeners may add, remove or destroy the runtime while they run.
        const std::vector<ListenerEntry> snapshot = listeners;
        for (const ListenerEntry& entry : snapshot) {
            if (entry.onPlay != onPlay) continue;
            const bool stillThere = std::any_of(listeners.begin(), listeners.end(),
                                                [&](const ListenerEntry& e) { return e.id == entry.id; });
            if (stillThere && entry.listener) entry.listener(scriptName);
        }
    }

    /// Ends `which` when it is the playing script: its stop event runs once.
    void Finish(std::shared_ptr<Playing> which, bool cancelRun) {
        if (!which || playing != which) return;
        playing = nullptr;
        if (cancelRun) which->run.Cancel();
        Emit(false, which->name);
    }
};

struct StoryModule final : EngineModule {
    static constexpr const char* kModuleName = "engine_story.StoryEngine";

    CommandTable commands;
    std::shared_ptr<Runtime> runtime;
    bool initializing = false;
    StoryEngine::ListenerId nextListener = 1;

    StoryModule() {
        commands["wait"] = [](const StoryLine& line) -> Task<void> { return WaitCommand(line); };
        // "@stop" is handled by the run itself; the entry makes it a known command.
        commands["stop"] = [](const StoryLine&) -> Task<void> { return {}; };
    }

    void OnEngineTeardown() override { runtime.reset(); }

    static Task<void> WaitCommand(const StoryLine& line) {
        double seconds = -1.0;
        const std::string& text = line.value;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= 0.0 && seconds <= kMaxWaitSeconds)) {
            throw StoryScriptError("line " + std::to_string(line.number) +
                                   ": @wait needs seconds from 0 to 3600, not \"" + text + "\"");
        }
        return LambdaTask(
            [wait = static_cast<float>(seconds)]() -> Task<void> { co_await WaitForSecondsRealtime(wait); });
    }

    Task<void> Initialize();
    Task<void> PreloadAndPlay(std::string name);
};

StoryModule& Module() { return EngineModules::Get<StoryModule>(); }

Task<void> Playing::Run() {
    // Keep this alive for the frame's life even after the runtime forgets it.
    const std::shared_ptr<Playing> self = shared_from_this();
    for (const StoryLine& line : script.Lines()) {
        const std::shared_ptr<Runtime> rt = runtime.lock();
        if (!rt || rt->playing != self) co_return;
        if (line.kind == StoryLine::Kind::Print) {
            rt->printed.push_back({line.author, rt->Expand(line.text)});
            waiting = true;
            proceed = false;
            co_await WaitUntil([this] { return proceed; });
            waiting = false;
            continue;
        }
        if (line.command == "stop") break;
        StoryLine expanded = line;
        expanded.value = rt->Expand(line.value);
        for (auto& [key, value] : expanded.params) value = rt->Expand(value);
        const auto found = commands.find(line.command);
        Task<void> step;
        try {
            step = found->second(expanded);
        } catch (const std::exception& error) {
            Log::Error("StoryEngine: \"" + name + "\" " + error.what());
            break;
        }
        if (step.IsValid()) {
            bool failed = false;
            try {
                co_await step;
            } catch (const TaskCanceled&) {
                throw;
            } catch (const std::exception& error) {
                Log::Error("StoryEngine: \"" + name + "\" line " + std::to_string(line.number) + ": " + error.what());
                failed = true;
            }
            if (failed) break;
        }
    }
    if (const std::shared_ptr<Runtime> rt = runtime.lock()) rt->Finish(self, false);
}

Task<void> StoryModule::Initialize() {
    if (runtime) co_return;
    if (initializing) {
        co_await WaitUntil([this] { return !initializing; });
        if (!runtime) throw std::logic_error("StoryEngine: initialisation did not complete");
        co_return;
    }
    initializing = true;
    co_await WaitForNextFrame();
    initializing = false;
    if (!runtime) runtime = std::make_shared<Runtime>();
}

Task<void> StoryModule::PreloadAndPlay(std::string name) {
    if (!runtime) {
        Log::Error("StoryEngine: \"" + name + "\" played before the runtime is initialised");
        throw std::logic_error("StoryEngine: the runtime is not initialised");
    }
    const std::string address = StoryEngine::ScriptAddress(name);
    auto load = Assets::LoadAsync<TextAsset>(address);
    co_await load;
    const std::shared_ptr<TextAsset> text = load->Result<TextAsset>();
    Assets::Release(load->Handle());
    if (!text) {
        Log::Error("StoryEngine: no story script \"" + name + "\" (" + address + ")");
        throw StoryScriptError("no story script \"" + name + "\"");
    }
    auto playing = std::make_shared<Playing>();
    playing->name = name;
    try {
        playing->script = StoryScript::Parse(text->Text());
        for (const StoryLine& line : playing->script.Lines()) {
            if (line.kind == StoryLine::Kind::Command && !commands.contains(line.command)) {
                throw StoryScriptError("line " + std::to_string(line.number) + ": no command \"" + line.command + "\"");
            }
        }
    } catch (const StoryScriptError& error) {
        Log::Error("StoryEngine: the story script \"" + name + "\" does not read: " + error.what());
        throw;
    }
    const std::shared_ptr<Runtime> rt = runtime;
    if (!rt) throw std::logic_error("StoryEngine: the runtime was destroyed while \"" + name + "\" loaded");
    if (rt->playing) rt->Finish(rt->playing, true);
    if (runtime != rt) throw std::logic_error("StoryEngine: the runtime was destroyed while \"" + name + "\" started");
    playing->commands = commands;
    playing->runtime = rt;
    rt->playing = playing;
    rt->printed.clear();
    rt->Emit(true, name);
    // A play listener may have stopped it already; the run then ends at once.
    playing->run = playing->Run();
    playing->run.KeepAlive(playing);
}

}  // namespace

std::string StoryEngine::ScriptAddress(std::string_view name) { return "StoryScripts/" + std::string(name) + ".txt"; }

Task<void> StoryEngine::InitializeAsync() { return Module().Initialize(); }

bool StoryEngine::IsInitialized() { return Module().runtime != nullptr; }

void StoryEngine::Destroy() {
    StoryModule& module = Module();
    const std::shared_ptr<Runtime> rt = module.runtime;
    if (!rt) return;
    if (rt->playing) rt->Finish(rt->playing, true);
    if (module.runtime == rt) module.runtime.reset();
}

void StoryEngine::SetStringVariable(const std::string& name, std::string value) {
    if (!IsName(name)) throw std::invalid_argument("StoryEngine: \"" + name + "\" is not a variable name");
    StoryModule& module = Module();
    if (!module.runtime) throw std::logic_error("StoryEngine: the runtime is not initialised");
    module.runtime->variables[name] = std::move(value);
}

std::string StoryEngine::GetStringVariable(const std::string& name) {
    StoryModule& module = Module();
    if (!module.runtime) return {};
    auto it = module.runtime->variables.find(name);
    return it == module.runtime->variables.end() ? std::string() : it->second;
}

Task<void> StoryEngine::PreloadAndPlayAsync(std::string name) { return Module().PreloadAndPlay(std::move(name)); }

void StoryEngine::Stop() {
    if (const std::shared_ptr<Runtime> rt = Module().runtime; rt && rt->playing) rt->Finish(rt->playing, true);
}

bool StoryEngine::IsPlaying() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt && rt->playing;
}

std::string StoryEngine::PlayingScript() { return IsPlaying() ? Module().runtime->playing->name : std::string(); }

bool StoryEngine::IsWaitingForInput() { return IsPlaying() && Module().runtime->playing->waiting; }

void StoryEngine::Continue() {
    if (IsWaitingForInput()) Module().runtime->playing->proceed = true;
}

std::vector<StoryPrint> StoryEngine::PrintedLines() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->printed : std::vector<StoryPrint>();
}

namespace {
StoryEngine::ListenerId AddListener(bool onPlay, StoryEngine::Listener listener) {
    StoryModule& module = Module();
    if (!module.runtime) throw std::logic_error("StoryEngine: the runtime is not initialised");
    const StoryEngine::ListenerId id = module.nextListener++;
    module.runtime->listeners.push_back({id, onPlay, std::move(listener)});
    return id;
}
}  // namespace

StoryEngine::ListenerId StoryEngine::AddPlayListener(Listener listener) {
    return AddListener(true, std::move(listener));
}

StoryEngine::ListenerId StoryEngine::AddStopListener(Listener listener) {
    return AddListener(false, std::move(listener));
}

void StoryEngine::RemoveListener(ListenerId id) {
    if (const std::shared_ptr<Runtime>& rt = Module().runtime) {
        std::erase_if(rt->listeners, [id](const Runtime::ListenerEntry& e) { return e.id == id; });
    }
}

void StoryEngine::RegisterCommand(const std::string& name, Command command) {
    if (!IsName(name)) throw std::invalid_argument("StoryEngine: \"" + name + "\" is not a command name");
    Module().commands[name] = std::move(command);
}

bool StoryEngine::HasCommand(std::string_view name) { return Module().commands.contains(name); }

}  // namespace engine
