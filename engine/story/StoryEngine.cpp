// The story runtime: its per-engine state, bringing it up from its configuration, the player's
// run, actors, spawned objects and the built-in commands.
#include "engine/story/StoryEngine.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EngineModules.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/story/StoryActorListener.h"
#include "engine/story/StoryChoicePanel.h"
#include "engine/story/StoryComponentTypes.h"
#include "engine/story/StoryConfiguration.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryPrinterPanel.h"
#include "engine/story/StorySpawnListener.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Plays story scripts, one at a time, as a coroutine that walks parsed lines. StoryModule keeps
// the command table, which outlives a single Runtime; Runtime holds the variables, listeners,
// objects and the current Playing. Initialize must have built the Runtime before PreloadAndPlay
// can load and check a script and start Playing::Run. The run pauses by polling `waiting` and
// `picked`, which Continue and Choose change from outside. Stopping, replacing and reaching the
// end go through Runtime::Finish, which raises the stop event once.
constexpr float kMaxWaitSeconds = 3600.0f;

bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string LinePrefix(int number) { return "line " + std::to_string(number) + ": "; }

using CommandTable = std::map<std::string, std::shared_ptr<StoryCommandType>, std::less<>>;

struct Runtime;

/// One start of one script; lives until its run has ended and nobody refers to it.
struct Playing : std::enable_shared_from_this<Playing> {
    std::string name;
    StoryScript script;
    // A copy of the table taken at the start: registering a name again puts a new type in the
    // module's table and leaves this script with the one it started with.
    CommandTable commands;
    // Weak because the Runtime owns the Playing; a strong pointer back would keep both alive. It
    // reads empty once the Runtime is gone.
    std::weak_ptr<Runtime> runtime;
    // Its token goes to the commands the run executes, and Finish cancels it, so a command can
    // tell that its script has stopped.
    CancellationTokenSource cancel;
    Task<void> run;
    // True while the run holds for input. Print lines set it, as can SetWaitingForInput from a
    // command; Continue clears it. Run tests it before each line.
    bool waiting = false;
    /// The script lines of the choice group it waits at, and the pick (-1: none yet).
    std::vector<std::size_t> choiceLines;
    std::vector<std::string> choiceTexts;
    int picked = -1;

    // A member, not static: clang 14 cannot lay out a static coroutine under -fsanitize=function.
    Task<void> Run();
    /// Whether this is still the playing script of a live runtime.
    bool IsCurrent() const;
};

// What exists between Initialize and StoryEngine::Destroy. Variables, listeners, actors and
// spawned objects therefore carry over from one script to the next, but not to a new Runtime.
struct Runtime {
    struct ListenerEntry {
        StoryEngine::ListenerId id;
        // True for a play listener, false for a stop listener; both kinds share one list and one
        // sequence of ids.
        bool onPlay;
        StoryEngine::Listener listener;
    };
    std::map<std::string, std::string, std::less<>> variables;
    std::vector<ListenerEntry> listeners;
    std::shared_ptr<Playing> playing;
    // The lines printed since the latest script started. They stay readable after it ends and are
    // cleared by the next start.
    std::vector<StoryPrint> printed;
    bool processInput = true;

    StoryConfiguration configuration;
    /// The configuration (and so its templates) came from the built-in resources.
    bool builtinSource = false;
    // Handles of the configuration and templates loaded from the catalogue, kept so that Teardown
    // can release them. Built-in resources have no entry here.
    std::vector<AssetHandle> handles;
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> templates;
    Ref<GameObject> root;
    Ref<Camera> uiCamera;
    Ref<StoryPrinterPanel> printer;
    Ref<StoryContinueMarker> marker;
    Ref<StoryChoicePanel> choicePanel;
    std::vector<Ref<GameObject>> customUi;
    // References, not ownership: the objects are made under `root`, and an entry reads null once
    // its object is destroyed. ActorCommand then makes a new one.
    std::map<std::string, Ref<GameObject>, std::less<>> actors;
    std::map<std::string, Ref<GameObject>, std::less<>> spawned;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;

    std::string Expand(std::string_view text) const {
        return ExpandStoryVariables(text, [this](const std::string& name) -> std::string {
            // An unset variable stays visible in the text: with no "hero" set, "Hi {hero}" comes
            // out unchanged and a warning is logged. For a typed parameter, such leftover text
            // then fails to parse in StoryCommandType::Create.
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
            // An earlier listener may have removed this entry from the real list, so its id is
            // looked up again before the call. Listeners added during the loop are not in the
            // snapshot and hear only later events.
            const bool stillThere = std::any_of(listeners.begin(), listeners.end(),
                                                [&](const ListenerEntry& e) { return e.id == entry.id; });
            if (stillThere && entry.listener) entry.listener(scriptName);
        }
    }

    /// Ends `which` when it is the playing script: its stop event runs once.
    void Finish(std::shared_ptr<Playing> which, bool cancelRun) {
        // `which` is taken by value because callers pass `playing` itself, which is emptied on the
        // next line. The comparison makes a late or repeated call do nothing, also when another
        // script has taken over.
        if (!which || playing != which) return;
        // Emptied before anything else runs, so that code reached from the cancellation or the
        // stop listeners sees no playing script, and a Stop from there returns without a second
        // event.
        playing = nullptr;
        which->waiting = false;
        which->choiceLines.clear();
        which->choiceTexts.clear();
        if (StoryChoicePanel* panel = choicePanel.Get()) panel->ClearChoices();
        // The token is cancelled even when the run is not, so work that still holds it learns of
        // the end.
        which->cancel.Cancel();
        // False comes from the run itself as it ends, which must not cancel the coroutine it is
        // executing in.
        if (cancelRun) which->run.Cancel();
        Emit(false, which->name);
    }

    /// A template named by the configuration, from the configuration's source; loaded once.
    std::shared_ptr<ObjectTemplate> Template(const std::string& address) {
        if (auto found = templates.find(address); found != templates.end()) return found->second;
        std::shared_ptr<ObjectTemplate> loaded;
        if (builtinSource) {
            loaded = Assets::LoadBuiltin<ObjectTemplate>(address);
        } else {
            AssetHandle handle = Assets::Load<ObjectTemplate>(address);
            loaded = handle.Get<ObjectTemplate>();
            // Keeping the handle holds the asset until Teardown; without it there would be nothing
            // to release later.
            if (loaded) handles.push_back(std::move(handle));
        }
        // A failed load is not cached, so a later call for the same address tries again.
        if (!loaded) throw std::runtime_error("the template \"" + address + "\" does not load");
        templates.emplace(address, loaded);
        return loaded;
    }

    /// Destroys the runtime's objects (end of frame) and gives its assets back.
    void Teardown() {
        // The UIs, actors and spawned objects are all made under the root, so destroying it takes
        // them along.
        if (GameObject* object = root.Get()) engine::Destroy(*object);
        for (AssetHandle& handle : handles) Assets::Release(handle);
        handles.clear();
        templates.clear();
    }
};

// Compares identity, not names: if the same script is started again, the older Playing is no
// longer current. Run calls this after waits to learn whether it should go on.
bool Playing::IsCurrent() const {
    const std::shared_ptr<Runtime> rt = runtime.lock();
    return rt && rt->playing.get() == this;
}

/// Calls `call` on every actor listener of `object`; a listener's exception is logged.
template <class F>
void TellActor(GameObject& object, std::string_view actor, F&& call) {
    // The try block sits inside the loop so that one failing listener does not keep the others
    // from hearing the change.
    for (StoryActorListener* listener : object.GetComponentsInChildren<StoryActorListener>(true)) {
        try {
            call(*listener);
        } catch (const std::exception& error) {
            Log::Error("StoryEngine: actor \"" + std::string(actor) + "\": " + error.what());
        }
    }
}

/// A task that has already ended, for commands that finish at once.
Task<void> Finished() {
    return LambdaTask([]() -> Task<void> { co_return; });
}

struct StoryModule final : EngineModule {
    static constexpr const char* kModuleName = "engine_story.StoryEngine";

    CommandTable commands;
    std::shared_ptr<Runtime> runtime;
    // True from the start of Initialize until its build has ended, well or badly. `runtime` is set
    // partway through the build, so both are needed to tell whether the runtime is ready.
    bool initializing = false;
    // Kept in the module and not in Runtime, so an id from a destroyed runtime does not match a
    // listener of the next one.
    StoryEngine::ListenerId nextListener = 1;
    std::string configurationAddress = StoryConfiguration::kAddress;

    StoryModule();
    // The engine's objects and asset state are going too: nothing to destroy or give back.
    void OnEngineTeardown() override { runtime.reset(); }

    Task<void> Initialize();
    Task<void> PreloadAndPlay(std::string name);
    void Build(const std::shared_ptr<Runtime>& rt);
};

StoryModule& Module() { return EngineModules::Get<StoryModule>(); }

/// The runtime, or std::logic_error for a command that runs without one.
Runtime& LiveRuntime() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    if (!rt) throw std::logic_error("the story runtime is not up");
    return *rt;
}

// ---- Built-in commands ---------------------------------------------------------------------

struct WaitCommand final : StoryCommand {
    float seconds = 0.0f;

    Task<void> ExecuteAsync(CancellationToken) override {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. This function is not a coroutine, so the error is thrown at the call and not when
        // the task is awaited; the message therefore carries its own line prefix.
        if (!(seconds >= 0.0f && seconds <= kMaxWaitSeconds)) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
            throw StoryScriptError(LinePrefix(LineNumber()) + "@wait needs seconds from 0 to 3600, not " +
                                   std::string(text, end));
        }
        return Wait(seconds);
    }
    Task<void> Wait(float wait) { co_await WaitForSecondsRealtime(wait); }
};

/// "@stop" is handled by the run itself; run from code it stops the playing script.
struct StopCommand final : StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::Stop();
        return Finished();
    }
};

// Accepts "#RRGGBB" and "#RRGGBBAA" in either letter case. "#FF8000" runs the loop three times and
// gives 255, 128, 0, with alpha left at 255; nine characters run it a fourth time for alpha.
std::optional<Color> ParseTint(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        const auto [end, ec] = std::from_chars(first, first + 2, channels[i], 16);
        // Both digits must be consumed: for "1G" from_chars stops after the "1" without an error,
        // and only the end pointer shows it.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<StoryLookDirection> ParseLook(std::string_view text) {
    if (text == "Center") return StoryLookDirection::Center;
    if (text == "Left") return StoryLookDirection::Left;
    if (text == "Right") return StoryLookDirection::Right;
    return std::nullopt;
}

struct ActorCommand final : StoryCommand {
    std::string actor;
    std::string appearance;
    std::string tint;
    std::string look;
    // Scripts take their default from the registration in StoryModule's constructor, which passes
    // true as well; this initialiser serves commands made by code.
    bool visible = true;

    Task<void> ExecuteAsync(CancellationToken) override {
        const std::string at = LinePrefix(LineNumber()) + "@actor " + actor + ": ";
        // Every value is checked before the actor changes at all.
        std::optional<Color> color;
        if (!tint.empty() && !(color = ParseTint(tint)))
            throw StoryScriptError(at + "tint \"" + tint + "\" is no #RRGGBB[AA]");
        std::optional<StoryLookDirection> direction;
        if (!look.empty() && !(direction = ParseLook(look))) {
            throw StoryScriptError(at + "look \"" + look + "\" is not Left, Right or Center");
        }
        Runtime& rt = LiveRuntime();
        GameObject* object = nullptr;
        // A destroyed actor leaves an entry whose reference reads null, which is treated like an
        // actor that was not made yet.
        if (auto found = rt.actors.find(actor); found != rt.actors.end()) object = found->second.Get();
        if (object == nullptr) {
            const auto entry = rt.configuration.actors.find(actor);
            if (entry == rt.configuration.actors.end())
                throw StoryScriptError(at + "no such actor in the configuration");
            // The first mention of an actor makes it from its configured template; later lines
            // reuse the same object. Names missing from the configuration are refused here, while
            // the script plays.
            object = &rt.Template(entry->second)->Instantiate(rt.root.Get());
            rt.actors[actor] = Ref<GameObject>(*object);
            // A new actor is told that it is hidden before anything else, so its listeners start
            // from a known state.
            TellActor(*object, actor, [](StoryActorListener& l) { l.OnVisibilityChanged(false); });
        }
        if (!appearance.empty())
            TellActor(*object, actor, [&](StoryActorListener& l) { l.OnAppearanceChanged(appearance); });
        if (color) TellActor(*object, actor, [&](StoryActorListener& l) { l.OnTintChanged(*color); });
        if (direction) TellActor(*object, actor, [&](StoryActorListener& l) { l.OnLookDirectionChanged(*direction); });
        // Visibility comes last, so an actor that appears already has its new appearance, tint and
        // direction. It is told on each @actor line, also when the value has not changed.
        TellActor(*object, actor, [&](StoryActorListener& l) { l.OnVisibilityChanged(visible); });
        return Finished();
    }
};

struct SpawnCommand final : StoryCommand {
    std::string spawn;
    std::vector<std::string> params;

    Task<void> ExecuteAsync(CancellationToken) override {
        Runtime& rt = LiveRuntime();
        GameObject* object = nullptr;
        // Spawning a name whose object still lives makes no second one; the object just receives
        // the new parameters.
        if (auto found = rt.spawned.find(spawn); found != rt.spawned.end()) object = found->second.Get();
        if (object == nullptr) {
            const auto entry = rt.configuration.spawns.find(spawn);
            if (entry == rt.configuration.spawns.end()) {
                throw StoryScriptError(LinePrefix(LineNumber()) + "@spawn " + spawn +
                                       ": no such spawn in the configuration");
            }
            object = &rt.Template(entry->second)->Instantiate(rt.root.Get());
            rt.spawned[spawn] = Ref<GameObject>(*object);
        }
        for (StorySpawnListener* listener : object->GetComponentsInChildren<StorySpawnListener>(true)) {
            // Called even with an empty list. Unlike in TellActor, an exception is not caught
            // here, so it leaves the command and ends the script.
            listener->SetSpawnParameters(params);
        }
        return Finished();
    }
};

struct DespawnCommand final : StoryCommand {
    std::string spawn;
    /// Told to the object only when the line gives some.
    std::vector<std::string> params;

    Task<void> ExecuteAsync(CancellationToken) override {
        Runtime& rt = LiveRuntime();
        const auto found = rt.spawned.find(spawn);
        GameObject* object = found == rt.spawned.end() ? nullptr : found->second.Get();
        if (object == nullptr) {
            Log::Warning("StoryEngine: " + LinePrefix(LineNumber()) + "@despawn " + spawn +
                         ": nothing of that name is spawned");
            return Finished();
        }
        if (!params.empty()) {
            for (StorySpawnListener* listener : object->GetComponentsInChildren<StorySpawnListener>(true)) {
                listener->SetDestroyParameters(params);
            }
        }
        // Forgotten before it is destroyed: the object itself goes at the end of the frame, but
        // the name is free at once, and an @spawn right after makes a new object.
        rt.spawned.erase(found);
        engine::Destroy(*object);
        return Finished();
    }
};

StoryModule::StoryModule() {
    // The table shares ownership of the type, so the returned reference stays good for the builder
    // that goes on to declare its parameters.
    auto add = [this](const std::string& name, auto make) -> StoryCommandType& {
        auto type = std::make_shared<StoryCommandType>(name, make);
        commands[name] = type;
        return *type;
    };
    // Required applies to the parameter declared just before it, so it has to follow Nameless
    // directly. A bare "@wait" is then refused by Check while the script loads.
    StoryCommandBuilder<WaitCommand>(add("wait", [] { return std::make_shared<WaitCommand>(); }))
        .Nameless(&WaitCommand::seconds)
        .Required();
    add("stop", [] { return std::make_shared<StopCommand>(); });
    StoryCommandBuilder<ActorCommand>(add("actor", [] { return std::make_shared<ActorCommand>(); }))
        .Nameless(&ActorCommand::actor)
        .Required()
        .Parameter("appearance", &ActorCommand::appearance)
        .Parameter("tint", &ActorCommand::tint)
        .Parameter("look", &ActorCommand::look)
        .Parameter("visible", &ActorCommand::visible, true);
    StoryCommandBuilder<SpawnCommand>(add("spawn", [] { return std::make_shared<SpawnCommand>(); }))
        .Nameless(&SpawnCommand::spawn)
        .Required()
        .Parameter("params", &SpawnCommand::params);
    StoryCommandBuilder<DespawnCommand>(add("despawn", [] { return std::make_shared<DespawnCommand>(); }))
        .Nameless(&DespawnCommand::spawn)
        .Required()
        .Parameter("params", &DespawnCommand::params);
}

// ---- The run -------------------------------------------------------------------------------

Task<void> Playing::Run() {
    // Keep this alive for the frame's life even after the runtime forgets it.
    const std::shared_ptr<Playing> self = shared_from_this();
    // The reference stays good across the waits below because `self` keeps this object, and so the
    // script, alive.
    const std::vector<StoryLine>& lines = script.Lines();
    std::size_t at = 0;
    while (at < lines.size()) {
        // Each pass begins here, so a stop or a replacement that happened during a wait or inside
        // a command ends the run before another line plays.
        if (!IsCurrent()) co_return;
        // Catches a command that asked for input through SetWaitingForInput(true). `at` already
        // points to the next line, which plays once the flag is cleared.
        if (waiting) {
            co_await WaitUntil([this] { return !IsCurrent() || !waiting; });
            continue;
        }
        const StoryLine& line = lines[at];
        switch (line.kind) {
            case StoryLine::Kind::Label:
                ++at;
                continue;
            case StoryLine::Kind::Goto: {
                // The target is the index of the label line, which the loop then steps over. With
                // a label at 2 and the goto at 5, 2 <= 5 is a jump back and costs one frame; a
                // jump forward costs none.
                const auto target = static_cast<std::size_t>(script.LabelIndex(line.label));
                // A loop without a wait in it must not hold the frame.
                if (target <= at) co_await WaitForNextFrame();
                at = target;
                continue;
            }
            case StoryLine::Kind::Choice: {
                // Not tested for null: IsCurrent has just succeeded and nothing has been awaited
                // since.
                const std::shared_ptr<Runtime> rt = runtime.lock();
                choiceLines.clear();
                choiceTexts.clear();
                for (std::size_t i = at; i < lines.size() && lines[i].kind == StoryLine::Kind::Choice; ++i) {
                    choiceLines.push_back(i);
                    choiceTexts.push_back(rt->Expand(lines[i].text));
                }
                // Reset before the wait, since an earlier group may have left its pick here;
                // Choose accepts a pick only while this is negative.
                picked = -1;
                // Held as a reference and looked up again after the wait, as the panel may be
                // destroyed in between. Without a panel the choice is still open to
                // StoryEngine::Choose.
                Ref<StoryChoicePanel> panel = rt->choicePanel;
                if (StoryChoicePanel* shown = panel.Get()) shown->ShowChoices(choiceTexts);
                co_await WaitUntil([this] { return !IsCurrent() || picked >= 0; });
                if (!IsCurrent()) co_return;
                if (StoryChoicePanel* shown = panel.Get()) shown->ClearChoices();
                at = static_cast<std::size_t>(
                    script.LabelIndex(lines[choiceLines[static_cast<std::size_t>(picked)]].label));
                // Emptied so that Choices() offers nothing and Choose refuses once the run has
                // moved on.
                choiceLines.clear();
                choiceTexts.clear();
                continue;
            }
            case StoryLine::Kind::Print: {
                const std::shared_ptr<Runtime> rt = runtime.lock();
                StoryPrint print{line.author, rt->Expand(line.text)};
                rt->printed.push_back(print);
                if (StoryPrinterPanel* printer = rt->printer.Get()) {
                    printer->SetMessage(print.author, print.text);
                    if (!printer->IsVisible()) printer->Show();
                }
                // The speaker is remembered by reference, so the same object hears the end of the
                // line even if the actor table changes, and a destroyed one is skipped. An author
                // without an actor object is fine.
                Ref<GameObject> speaker;
                if (auto found = rt->actors.find(line.author); found != rt->actors.end()) speaker = found->second;
                if (GameObject* actor = speaker.Get()) {
                    TellActor(*actor, line.author, [](StoryActorListener& l) { l.OnStartedSpeaking(); });
                }
                // Set after the printer and the listeners have been told, so a Continue called
                // from one of them does not skip the line.
                waiting = true;
                ++at;
                co_await WaitUntil([this] { return !IsCurrent() || !waiting; });
                if (GameObject* actor = speaker.Get()) {
                    TellActor(*actor, line.author, [](StoryActorListener& l) { l.OnFinishedSpeaking(); });
                }
                continue;
            }
            case StoryLine::Kind::Command:
                break;
        }
        // Handled before the table lookup: leaving the loop leads to Finish, whereas StopCommand
        // would cancel the run from within itself.
        if (line.command == "stop") break;
        std::shared_ptr<StoryCommand> command;
        Task<void> step;
        try {
            const std::shared_ptr<Runtime> rt = runtime.lock();
            // Works on a copy, so the script keeps its variables unexpanded and a line played
            // again in a loop picks up their current values.
            StoryLine expanded = line;
            expanded.value = rt->Expand(line.value);
            for (auto& [key, value] : expanded.params) value = rt->Expand(value);
            // The lookup is not tested because PreloadAndPlay refuses a script that names an
            // unknown command.
            command = commands.find(line.command)->second->Create(expanded);
            step = command->ExecuteAsync(cancel.Token());
        } catch (const std::exception& error) {
            // Covers a parameter that does not parse and an error thrown directly by ExecuteAsync.
            // No line prefix is added, since StoryScriptError texts from these places already
            // start with one.
            Log::Error("StoryEngine: \"" + name + "\" " + error.what());
            break;
        }
        // A command may return no task at all, which counts as finished.
        if (step.IsValid()) {
            // A coroutine member function reaches its object through `this`, so the command has to
            // live as long as its task.
            step.KeepAlive(command);
            step.WithCancellation(cancel.Token());
            bool failed = false;
            try {
                co_await step;
            } catch (const TaskCanceled&) {
                // Cancellation is not a failure of the command: it is passed on without an error
                // in the log, ahead of the general handler, and the run ends with it.
                throw;
            } catch (const std::exception& error) {
                // An error from inside the task knows nothing of the script, so the line number is
                // added here.
                Log::Error("StoryEngine: \"" + name + "\" " + LinePrefix(line.number) + error.what());
                failed = true;
            }
            if (failed) break;
        }
        ++at;
    }
    // Reached at the last line, at "@stop" and after a failed command. Finish does nothing if this
    // script has already been stopped or replaced.
    if (const std::shared_ptr<Runtime> rt = runtime.lock()) rt->Finish(self, false);
}

// ---- Bringing the runtime up ---------------------------------------------------------------

Task<void> StoryModule::Initialize() {
    // Already true while Build is still setting up the UIs, so a call from their set-up returns at
    // once and does not wait for itself.
    if (runtime) co_return;
    if (initializing) {
        // A second caller shares the attempt in progress. It does not get the original error, only
        // the logic_error below when no runtime came of it.
        co_await WaitUntil([this] { return !initializing; });
        if (!runtime) throw std::logic_error("StoryEngine: initialisation did not complete");
        co_return;
    }
    initializing = true;
    // Build runs a frame later, so an address given to SetConfigurationAddress before then still
    // counts.
    co_await WaitForNextFrame();
    std::string failure;
    if (!runtime) {
        auto rt = std::make_shared<Runtime>();
        try {
            Build(rt);
        } catch (const std::exception& error) {
            failure = error.what();
            // Takes down whatever part of the build was reached, so a failed attempt leaves no
            // objects or loaded assets behind.
            rt->Teardown();
            if (runtime == rt) runtime.reset();
        }
    }
    // Cleared after a failure too; otherwise waiting callers would not wake and a new attempt
    // could not start.
    initializing = false;
    if (!failure.empty()) {
        Log::Error("StoryEngine: the runtime did not come up: " + failure);
        throw std::runtime_error("StoryEngine: " + failure);
    }
}

void StoryModule::Build(const std::shared_ptr<Runtime>& rt) {
    RegisterStoryComponentTypes();
    const std::string& address = configurationAddress;
    // The catalogue goes first and the built-in resources are the fallback. With neither, the
    // default StoryConfiguration stays in force and the runtime comes up with bare objects.
    if (Assets::Catalogue() != nullptr && Assets::Locate(address)) {
        AssetHandle handle = Assets::Load<StoryConfiguration>(address);
        if (!handle.IsValid())
            throw std::runtime_error(std::string("the configuration \"") + address + "\" does not load");
        rt->configuration = *handle.Get<StoryConfiguration>();
        rt->handles.push_back(std::move(handle));
    } else if (Assets::HasBuiltin(address)) {
        const std::shared_ptr<StoryConfiguration> builtin = Assets::LoadBuiltin<StoryConfiguration>(address);
        if (!builtin)
            throw std::runtime_error(std::string("the built-in configuration \"") + address + "\" does not load");
        rt->configuration = *builtin;
        // From now on Template takes its addresses from the built-in resources as well, so a
        // configuration and its templates do not mix sources.
        rt->builtinSource = true;
    }
    const StoryConfiguration& configuration = rt->configuration;
    rt->musicVolume = configuration.musicVolume;
    rt->effectVolume = configuration.effectVolume;

    // Up from here on: the UIs' own set-up may already listen to the player.
    runtime = rt;
    GameObject& root = GameObject::Create("StoryEngine");
    DontDestroyOnLoad(root);
    rt->root = Ref<GameObject>(root);
    // An empty address gives a bare object on the UI layer; the caller adds the component it
    // needs. Both kinds are placed under the root, which Teardown relies on.
    auto make = [&](const std::string& templateAddress, const char* bareName) -> GameObject& {
        if (!templateAddress.empty()) return rt->Template(templateAddress)->Instantiate(&root);
        GameObject& bare = GameObject::Create(bareName, &root);
        bare.SetLayer(Layers::kUi);
        return bare;
    };

    GameObject& cameraObject = make(configuration.uiCamera, "UICamera");
    cameraObject.SetName(StoryEngine::kUiCameraName);
    // The camera has to sit on the template's top object, whereas the panels below may also sit on
    // a child.
    Camera* camera = cameraObject.GetComponent<Camera>();
    if (camera == nullptr) {
        // A template that was named but lacks its component is an error; only a bare object gets
        // the component added. The printer and the continue marker follow the same rule.
        if (!configuration.uiCamera.empty()) throw std::runtime_error("the UI camera template holds no Camera");
        camera = &cameraObject.AddComponent<Camera>();
    }
    rt->uiCamera = Ref<Camera>(*camera);

    GameObject& printerObject = make(configuration.printer, "TextPrinter");
    StoryPrinterPanel* printer = printerObject.GetComponentInChildren<StoryPrinterPanel>(true);
    if (printer == nullptr) {
        if (!configuration.printer.empty()) throw std::runtime_error("the printer template holds no StoryPrinterPanel");
        printer = &printerObject.AddComponent<StoryPrinterPanel>();
    }
    rt->printer = Ref<StoryPrinterPanel>(*printer);

    GameObject& markerObject = make(configuration.continueMarker, "ContinueInput");
    StoryContinueMarker* marker = markerObject.GetComponentInChildren<StoryContinueMarker>(true);
    if (marker == nullptr) {
        if (!configuration.continueMarker.empty()) {
            throw std::runtime_error("the continue marker template holds no StoryContinueMarker");
        }
        marker = &markerObject.AddComponent<StoryContinueMarker>();
    }
    rt->marker = Ref<StoryContinueMarker>(*marker);

    GameObject* choiceObject = nullptr;
    // The one UI without a bare substitute: `choicePanel` stays null, and the code that uses it
    // tests for that.
    if (!configuration.choicePanel.empty()) {
        choiceObject = &make(configuration.choicePanel, "");
        StoryChoicePanel* panel = choiceObject->GetComponentInChildren<StoryChoicePanel>(true);
        if (panel == nullptr) throw std::runtime_error("the choice panel template holds no StoryChoicePanel");
        rt->choicePanel = Ref<StoryChoicePanel>(*panel);
    }

    for (const std::string& ui : configuration.customUI) rt->customUi.emplace_back(make(ui, ""));

    // The runtime's canvases draw through its UI camera unless their template says otherwise.
    std::vector<GameObject*> uis{&printerObject, &markerObject, choiceObject};
    for (const Ref<GameObject>& ui : rt->customUi) uis.push_back(ui.Get());
    for (GameObject* object : uis) {
        // `choiceObject` is null without a choice panel, and a custom UI may have been destroyed
        // by its own set-up.
        if (object == nullptr) continue;
        for (Canvas* canvas : object->GetComponentsInChildren<Canvas>(true)) {
            // Only a canvas in ScreenCamera mode with no camera of its own is given one, so a
            // template's explicit choice is kept.
            if (canvas->renderMode == CanvasRenderMode::ScreenCamera && !canvas->worldCamera)
                canvas->worldCamera = *camera;
        }
    }
    // Set-up code run by the instantiated UIs can call StoryEngine::Destroy. Throwing lets
    // Initialize report a failure instead of success without a runtime.
    if (runtime != rt) throw std::logic_error("the runtime was destroyed while it came up");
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
    // The handle can go back at once, also when loading failed: `text` shares ownership of the
    // asset for the rest of this function.
    Assets::Release(load->Handle());
    if (!text) {
        Log::Error("StoryEngine: no story script \"" + name + "\" (" + address + ")");
        throw StoryScriptError("no story script \"" + name + "\"");
    }
    auto playing = std::make_shared<Playing>();
    playing->name = name;
    // The whole script is parsed and checked before the current one is stopped, so a script that
    // does not read leaves the playing one undisturbed.
    try {
        playing->script = StoryScript::Parse(text->Text());
        for (const StoryLine& line : playing->script.Lines()) {
            if (line.kind != StoryLine::Kind::Command) continue;
            const auto found = commands.find(line.command);
            if (found == commands.end())
                throw StoryScriptError(LinePrefix(line.number) + "no command \"" + line.command + "\"");
            found->second->Check(line);
        }
    } catch (const StoryScriptError& error) {
        Log::Error("StoryEngine: the story script \"" + name + "\" does not read: " + error.what());
        throw;
    }
    // Read again after the load, during which the runtime may have been destroyed or replaced.
    const std::shared_ptr<Runtime> rt = runtime;
    if (!rt) throw std::logic_error("StoryEngine: the runtime was destroyed while \"" + name + "\" loaded");
    if (rt->playing) rt->Finish(rt->playing, true);
    // Finish runs the stop listeners, and one of them may have destroyed the runtime; starting the
    // script on the old one would play to nobody.
    if (runtime != rt) throw std::logic_error("StoryEngine: the runtime was destroyed while \"" + name + "\" started");
    playing->commands = commands;
    playing->runtime = rt;
    // Set before the play event, so listeners already see this script as playing and are able to
    // stop it.
    rt->playing = playing;
    rt->printed.clear();
    rt->Emit(true, name);
    // A play listener may have stopped it already; the run then ends at once.
    playing->run = playing->Run();
    // The task holds the Playing and the Playing holds the task, so the run survives being
    // forgotten by the Runtime until it ends.
    playing->run.KeepAlive(playing);
}

// Points at the Runtime's own pointer, which Finish empties. Use the result at once and do not
// keep it across a wait or a call that may stop the script.
const std::shared_ptr<Playing>* PlayingNow() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt && rt->playing ? &rt->playing : nullptr;
}

}  // namespace

std::string StoryEngine::ScriptAddress(std::string_view name) { return "StoryScripts/" + std::string(name) + ".txt"; }

// ---- Runtime ---------------------------------------------------------------------------------

Task<void> StoryEngine::InitializeAsync() { return Module().Initialize(); }

// False during the build although `runtime` is already set, so callers do not meet a half-made set
// of UIs.
bool StoryEngine::IsInitialized() { return Module().runtime != nullptr && !Module().initializing; }

void StoryEngine::SetConfigurationAddress(std::string address) { Module().configurationAddress = std::move(address); }

const std::string& StoryEngine::ConfigurationAddress() { return Module().configurationAddress; }

Task<void> StoryEngine::WaitForInitializationAsync() {
    StoryModule& module = Module();
    // Unlike InitializeAsync, this does not start the runtime; with nothing under way there would
    // be nothing to wait for.
    if (!module.runtime && !module.initializing) throw std::logic_error("StoryEngine: the runtime is not coming up");
    return module.Initialize();
}

void StoryEngine::Destroy() {
    StoryModule& module = Module();
    const std::shared_ptr<Runtime> rt = module.runtime;
    // The local shared pointer keeps the Runtime alive through the listeners that Finish calls and
    // through Teardown.
    if (!rt) return;
    if (rt->playing) rt->Finish(rt->playing, true);
    // A stop listener may have destroyed it already.
    if (module.runtime != rt) return;
    // Detached first, so that code reached from Teardown finds no runtime.
    module.runtime.reset();
    rt->Teardown();
}

// ---- Variables -------------------------------------------------------------------------------

void StoryEngine::SetStringVariable(const std::string& name, std::string value) {
    // Limits names to ASCII letters, digits and "_". The error comes before the runtime test, so a
    // bad name is reported either way.
    if (!IsName(name)) throw std::invalid_argument("StoryEngine: \"" + name + "\" is not a variable name");
    StoryModule& module = Module();
    if (!module.runtime) throw std::logic_error("StoryEngine: the runtime is not initialised");
    module.runtime->variables[name] = std::move(value);
}

// An unset variable and a missing runtime both give an empty text, without the warning that Expand
// logs.
std::string StoryEngine::GetStringVariable(const std::string& name) {
    StoryModule& module = Module();
    if (!module.runtime) return {};
    auto it = module.runtime->variables.find(name);
    return it == module.runtime->variables.end() ? std::string() : it->second;
}

// ---- Player ----------------------------------------------------------------------------------

Task<void> StoryEngine::PreloadAndPlayAsync(std::string name) { return Module().PreloadAndPlay(std::move(name)); }

void StoryEngine::Stop() {
    if (const std::shared_ptr<Runtime> rt = Module().runtime; rt && rt->playing) rt->Finish(rt->playing, true);
}

bool StoryEngine::IsPlaying() { return PlayingNow() != nullptr; }

std::string StoryEngine::PlayingScript() {
    const auto* playing = PlayingNow();
    return playing ? (*playing)->name : std::string();
}

bool StoryEngine::IsWaitingForInput() {
    const auto* playing = PlayingNow();
    return playing && (*playing)->waiting;
}

void StoryEngine::SetWaitingForInput(bool waiting) {
    // Only flips the flag; Run notices it when its wait condition is next tested. Without a
    // playing script it does nothing.
    if (const auto* playing = PlayingNow()) (*playing)->waiting = waiting;
}

bool StoryEngine::IsProcessingInput() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt && rt->processInput;
}

void StoryEngine::SetInputProcessing(bool on) {
    if (const std::shared_ptr<Runtime>& rt = Module().runtime) rt->processInput = on;
}

void StoryEngine::Continue() {
    // With input processing off, taps are ignored, but code can still release the run through
    // SetWaitingForInput.
    if (!IsProcessingInput()) return;
    SetWaitingForInput(false);
}

std::vector<std::string> StoryEngine::Choices() {
    const auto* playing = PlayingNow();
    return playing ? (*playing)->choiceTexts : std::vector<std::string>();
}

bool StoryEngine::Choose(std::size_t index) {
    const auto* playing = PlayingNow();
    // `choiceLines` is empty unless the run waits at a group, so an early pick fails the range
    // test. Once a pick is made, a second one is refused until the next group resets it; the first
    // click wins.
    if (!playing || index >= (*playing)->choiceLines.size() || (*playing)->picked >= 0) return false;
    (*playing)->picked = static_cast<int>(index);
    return true;
}

std::vector<StoryPrint> StoryEngine::PrintedLines() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->printed : std::vector<StoryPrint>();
}

namespace {
StoryEngine::ListenerId AddListener(bool onPlay, StoryEngine::Listener listener) {
    StoryModule& module = Module();
    // Listeners live in the Runtime, so they can be added only after it exists and are gone with
    // it.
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
        // Ids are unique across both kinds, so one call serves play and stop listeners; an unknown
        // id removes nothing. Called from a listener, it also keeps the removed one from hearing
        // the event in progress.
        std::erase_if(rt->listeners, [id](const Runtime::ListenerEntry& e) { return e.id == id; });
    }
}

// ---- Commands --------------------------------------------------------------------------------

StoryCommandType& StoryEngine::AddCommand(const std::string& name,
                                          std::function<std::shared_ptr<StoryCommand>()> make) {
    // The three words stand for line kinds of their own in a script, so a command of that name
    // would clash with them.
    if (!IsName(name) || name == "label" || name == "goto" || name == "choice") {
        throw std::invalid_argument("StoryEngine: \"" + name + "\" is not a command name");
    }
    // Registering a name again installs a fresh type, including over a built-in command. It starts
    // without parameters, which the caller declares on the returned reference.
    auto type = std::make_shared<StoryCommandType>(name, std::move(make));
    Module().commands[name] = type;
    return *type;
}

bool StoryEngine::HasCommand(std::string_view name) { return Module().commands.contains(name); }

// Returns shared ownership, so the result stays usable after the name is registered again.
std::shared_ptr<const StoryCommandType> StoryEngine::FindCommand(std::string_view name) {
    const CommandTable& commands = Module().commands;
    const auto found = commands.find(name);
    return found == commands.end() ? nullptr : found->second;
}

Task<void> StoryEngine::Execute(std::shared_ptr<StoryCommand> command) {
    if (!command) throw std::invalid_argument("StoryEngine::Execute: no command");
    CancellationToken token;
    // With no script playing, the command gets a default token that is tied to no script.
    if (const auto* playing = PlayingNow()) token = (*playing)->cancel.Token();
    // An error thrown here goes straight to the caller; the logging in Run applies to script lines
    // only.
    Task<void> task = command->ExecuteAsync(token);
    if (!task.IsValid()) return Finished();
    task.KeepAlive(std::move(command));
    return task;
}

// ---- UIs and camera --------------------------------------------------------------------------

StoryPrinterPanel* StoryEngine::Printer() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->printer.Get() : nullptr;
}

StoryChoicePanel* StoryEngine::ChoicePanel() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->choicePanel.Get() : nullptr;
}

StoryContinueMarker* StoryEngine::ContinueMarker() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->marker.Get() : nullptr;
}

Camera* StoryEngine::UiCamera() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->uiCamera.Get() : nullptr;
}

std::vector<GameObject*> StoryEngine::UiRoots() {
    std::vector<GameObject*> roots;
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    if (!rt) return roots;
    // Gives the objects that hold the components, which may be children of the template's top
    // object. Custom UIs come last, in configuration order, and destroyed ones are left out.
    if (StoryPrinterPanel* printer = rt->printer.Get()) roots.push_back(&printer->GetGameObject());
    if (StoryContinueMarker* marker = rt->marker.Get()) roots.push_back(&marker->GetGameObject());
    if (StoryChoicePanel* panel = rt->choicePanel.Get()) roots.push_back(&panel->GetGameObject());
    for (const Ref<GameObject>& ui : rt->customUi) {
        if (GameObject* object = ui.Get()) roots.push_back(object);
    }
    return roots;
}

// ---- Actors and spawned objects --------------------------------------------------------------

GameObject* StoryEngine::FindActor(std::string_view name) {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    if (!rt) return nullptr;
    const auto found = rt->actors.find(name);
    // An actor exists only once an @actor line has made it, so a configured name can still give
    // null here, as can one whose object was destroyed.
    return found == rt->actors.end() ? nullptr : found->second.Get();
}

GameObject* StoryEngine::FindSpawned(std::string_view name) {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    if (!rt) return nullptr;
    const auto found = rt->spawned.find(name);
    return found == rt->spawned.end() ? nullptr : found->second.Get();
}

// ---- Settings --------------------------------------------------------------------------------

float StoryEngine::BackgroundDepthOffset() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->configuration.backgroundDepthOffset : StoryConfiguration{}.backgroundDepthOffset;
}

float StoryEngine::MusicVolume() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->musicVolume : 0.0f;
}

void StoryEngine::SetMusicVolume(float volume) {
    StoryModule& module = Module();
    if (!module.runtime) throw std::logic_error("StoryEngine: the runtime is not initialised");
    // Out-of-range values are pulled to the nearest end and not refused: 1.5 becomes 1. The change
    // lasts as long as this runtime; the next one starts from its configuration.
    module.runtime->musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

float StoryEngine::EffectVolume() {
    const std::shared_ptr<Runtime>& rt = Module().runtime;
    return rt ? rt->effectVolume : 0.0f;
}

void StoryEngine::SetEffectVolume(float volume) {
    StoryModule& module = Module();
    if (!module.runtime) throw std::logic_error("StoryEngine: the runtime is not initialised");
    module.runtime->effectVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
