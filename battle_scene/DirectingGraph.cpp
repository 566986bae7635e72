// Directing graphs read from sequence files and played on their events.
#include "battle_scene/DirectingGraph.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "battle_scene/DirectingManager.h"
#include "core/PrintLog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/story/SequenceOperations.h"
#include "engine/story/SequenceRunner.h"

namespace plumvale {
namespace {

// Turns the sequence files of the graph types into runners that a message can start. On waking,
// the component takes the DirectingManager beside it, reads and checks each file, binds the
// operations a graph may call to that manager and gives the script to a runner on a child object.
// StartDirecting on the manager later sends the message that plays the runner, and the runner
// calls back into the manager until OnDirectingEnd hands control on.
constexpr const char* kEnd = "OnDirectingEnd";

engine::SequenceOperations GraphOperations() {
    engine::SequenceOperations operations;
    operations.Declare("PlayDirecting", {engine::SequenceParam::Text()});
    operations.Declare("PlayBattleStartSFX", {});
    operations.Declare(kEnd, {});
    return operations;
}

}  // namespace

std::string GraphAddress(eDirectingType type) {
    return std::string("Ingame_Resources/Directing/") + DirectingTypeName(type) + ".graph";
}

std::string CheckDirectingGraph(const engine::SequenceScript& script) {
    if (std::string fault = GraphOperations().Check(script); !fault.empty()) return fault;
    if (script.UsesClock(engine::SequenceClock::Skill)) return "a graph waits only on scaled or real time";
    // A count of exactly one also proves that there is a step, so back() below has something to
    // read.
    if (script.CountCalls(kEnd) != 1) return "a graph calls OnDirectingEnd exactly once";
    const auto& steps = script.Steps();
    if (steps.back().kind != engine::SequenceStep::Kind::Call || steps.back().operation != kEnd) {
        return "a graph ends with OnDirectingEnd";
    }
    return {};
}

std::shared_ptr<const engine::SequenceScript> ReadDirectingGraph(std::string_view text, std::string& error) {
    try {
        // Malformed text throws SequenceFormatError, which is turned into the same result as a
        // failed check: null, with the reason in `error`.
        auto script = std::make_shared<const engine::SequenceScript>(engine::SequenceScript::FromJson(text));
        error = CheckDirectingGraph(*script);
        if (!error.empty()) return nullptr;
        return script;
    } catch (const engine::SequenceFormatError& e) {
        error = e.what();
        return nullptr;
    }
}

bool DirectingGraph::HasGraph(eDirectingType type) const {
    // Slot i of runners_ belongs to kGraphTypes[i]. A type outside that list, such as
    // SetNextRound, falls through to false.
    for (std::size_t i = 0; i < std::size(kGraphTypes); ++i) {
        if (kGraphTypes[i] == type) return runners_[i].Get() != nullptr;
    }
    return false;
}

bool DirectingGraph::IsPlaying() const {
    for (const auto& runner : runners_) {
        if (runner.Get() != nullptr && runner->IsRunning()) return true;
    }
    return false;
}

void DirectingGraph::Awake() {
    auto* manager = GetComponent<DirectingManager>();
    if (manager == nullptr) {
        PrintLog::LogError("DirectingGraph on " + Name() + " without a DirectingManager");
        return;
    }
    for (eDirectingType type : kGraphTypes) Load(type, *manager);
}

void DirectingGraph::Load(eDirectingType type, DirectingManager& manager) {
    const std::string address = GraphAddress(type);
    auto text = AddressablesManager::Instance()->LoadAsset<engine::TextAsset>(address);
    if (!text) return;  // the loader has logged the missing address
    std::string error;
    auto script = ReadDirectingGraph(text->Text(), error);
    if (!script) {
        PrintLog::LogError("Directing graph " + address + " refused: " + error);
        return;
    }
    engine::SequenceOperations operations = GraphOperations();
    // The operations hold a Ref and ask it again on every call, so a runner that outlasts the
    // manager does nothing.
    engine::Ref<DirectingManager> owner(manager);
    operations.Bind("PlayDirecting", [owner, type](const engine::SequenceArguments& args) {
        // The single key is wrapped in a vector to reach the overload that resumes. The plain
        // string overload would restart an animator that StartDirecting has already placed on its
        // first frame.
        if (DirectingManager* m = owner.Get()) m->PlayDirecting(std::vector<std::string>{args.Text(0)}, type);
    });
    operations.Bind("PlayBattleStartSFX", [owner](const engine::SequenceArguments&) {
        if (DirectingManager* m = owner.Get()) m->PlayBattleStartSFX();
    });
    operations.Bind(kEnd, [owner](const engine::SequenceArguments&) {
        if (DirectingManager* m = owner.Get()) m->OnDirectingEnd();
    });
    // Each graph gets its own runner on a child, so one event never starts the other graph.
    auto& child = engine::GameObject::Create(std::string("DirectingGraph_") + DirectingTypeName(type));
    child.SetParent(&GetGameObject(), false);
    auto& runner = child.AddComponent<engine::SequenceRunner>();
    // The slot and the message are set only after this succeeds, so a refused graph leaves
    // HasGraph false and its event without a handler.
    if (std::string fault = runner.Load(std::move(script), std::move(operations)); !fault.empty()) {
        PrintLog::LogError("Directing graph " + address + " refused: " + fault);
        return;
    }
    // StageInit takes slot 0 and RoundStart slot 1, the order of kGraphTypes that HasGraph counts
    // on. A third type needs a new mapping here and a larger runners_.
    const std::size_t slot = type == eDirectingType::StageInit ? 0 : 1;
    runners_[slot] = engine::Ref<engine::SequenceRunner>(runner);
    RegisterMessage(DirectingTypeName(type), [this, slot] {
        if (engine::SequenceRunner* r = runners_[slot].Get()) r->Play();
    });
}

}  // namespace plumvale
