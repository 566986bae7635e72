// A presented battle: the scene of the presentation made in code, both sides' fighter pieces, and
// the battle loop run on the engine's frames.
#include "app/battle_sim/PresentedBattle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/EffectSequence.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SynergyDirector.h"
#include "battle_view/TileManager.h"
#include "core/PrintLog.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

/// The round is running for as long as the presented battle lives.
class PresentedFlow final : public engine::Component, public IInGameFlow {
public:
    bool IsBattleActive() const override { return true; }
    eGameState GetGameState() const override { return eGameState::RoundInProgress; }
};

/// A board cell without art: a position, a number and the directing calls.
class PresentedCell final : public engine::Copyable<PresentedCell>, public ITileCell, public ICharacterTile {
public:
    int index = 0;
    void Initialize(engine::GameObject* parent, engine::Vector2 tileNum, engine::Vector3 localPosition,
                    engine::Color) override {
        GetGameObject().SetParent(parent, false);
        GetGameObject().GetTransform().SetLocalPosition(localPosition);
        // Cells are numbered row by row, three to a row: row 2 and column 1 give 2 x 3 + 1 = 7.
        index = static_cast<int>(tileNum.x) * 3 + static_cast<int>(tileNum.y);
    }
    void SetTileVisible() override {}
    void SetTileHide() override {}
    void PlaySpawn() override { GetGameObject().SetActive(true); }
    int GetTileIndex() const override { return index; }
    engine::Vector3 TilePosition() const override { return GetTransform().Position(); }
};

// Carries no behaviour of its own. Run adds it to the scene so that the battle loop has a
// component to run on.
class LoopHost final : public engine::Component {};

// The order must match that of `directors_` in BuildScene, which picks a name by the director's
// index. The names also form the addresses of the synergy sequences.
constexpr std::array<const char*, 6> kJobNames{"Knight", "Wizard", "Archer", "Thief", "Healer", "Summoner"};

/// The sequences of a character without its own: one hit, and a skill in two shares.
constexpr const char* kDefaultBasicAttack =
    R"({"steps": [{"call": "PlayCasterAnimation", "args": [0, true]}, {"wait": 0.25, "clock": "scaled"},
        {"call": "PlayEffect", "args": [0]}, {"call": "ProcessAction", "args": [1.0]},
        {"wait": 0.25, "clock": "scaled"}, {"call": "DestroySelf"}]})";
// The two shares of 0.5 add up to the whole action. They land after 0.3 and 0.6 seconds of the
// skill clock, and a last wait on the real clock comes before the end call.
constexpr const char* kDefaultSkill =
    R"({"steps": [{"call": "PlayCasterAnimation", "args": [6, true]}, {"wait": 0.3, "clock": "skill"},
        {"call": "PlayEffect", "args": [0, true]}, {"call": "ProcessAction", "args": [0.5]},
        {"wait": 0.3, "clock": "skill"}, {"call": "ProcessAction", "args": [0.5]},
        {"wait": 0.3, "clock": "real"}, {"call": "OnEffectEnd"}]})";

// Prefers the catalogue's sequence and uses the built-in one when the address is unknown or its
// script does not load. A built-in script that is refused is a programming error, hence
// std::logic_error.
std::shared_ptr<const engine::SequenceScript> SequenceFor(const std::string& address, const char* fallback,
                                                          eEffectSequenceKind kind) {
    if (AddressablesManager::Instance()->CheckVaildKey(address)) {
        if (auto script = LoadEffectSequence(address, kind)) return script;
    }
    std::string error;
    auto script = SharedEffectSequence(fallback, kind, error);
    if (!script) throw std::logic_error("built-in effect sequence refused: " + error);
    return script;
}

/// An inactive object with a particle system, copied for each use.
engine::GameObject& ParticleTemplate(const std::string& name, engine::GameObject& parent) {
    // The object is switched off only after its component has been added, and it stays in the
    // scene as the pattern that others refer to.
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::ParticleSystem>();
    object.SetActive(false);
    return object;
}

/// An effect object that goes from `from` to `to` (staying when they are equal).
EffectObject& EffectTemplate(const std::string& name, engine::GameObject& parent, EffectWayPoint from,
                             EffectWayPoint to) {
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::ParticleSystem>();
    auto& effect = object.AddComponent<ParticleEffect>();
    // Equal way points make an effect that stays in place, as the synergy and skill effects do.
    // The attack effect gets two different points and travels between them.
    effect.StartPoint = from;
    effect.DestinationPoint = to;
    effect.moveDuration = 0.2f;
    effect.destroyDelay = 0.2f;
    object.SetActive(false);
    return effect;
}

// Builds any kind of effect root in the same way. Callers choose the type, and the script and the
// effects are in place before the object is switched off.
template <class Root>
Root& RootTemplate(const std::string& name, engine::GameObject& parent,
                   std::shared_ptr<const engine::SequenceScript> sequence,
                   const std::vector<engine::Ref<EffectObject>>& effects) {
    auto& object = engine::GameObject::Create(name, &parent);
    auto& root = object.AddComponent<Root>();
    root.sequence = std::move(sequence);
    root.effectPrefabs = effects;
    object.SetActive(false);
    return root;
}

}  // namespace

// Checks the settings and both line-ups before it creates anything in the scene. After that come
// the random source and the log, because BuildScene hands both to the two sides and the battle
// core.
PresentedBattle::PresentedBattle(const HeadlessLineup& left, const HeadlessLineup& right, Settings settings)
    : settings_(settings) {
    const HeadlessBattle::Settings& battle = settings_.battle;
    // The negated comparison refuses NaN, and the second test refuses infinity. Settings can reach
    // this constructor without passing through the command line, so the limits are checked here
    // again.
    if (!(battle.frameDelta >= HeadlessBattle::kMinFrameDelta) || !std::isfinite(battle.frameDelta)) {
        throw std::invalid_argument("the frame delta must be at least 0.0001 seconds");
    }
    if (!(battle.maxBattleSeconds > 0.0f) || !std::isfinite(battle.maxBattleSeconds)) {
        throw std::invalid_argument("the battle-time cap must be a positive number of seconds");
    }
    // Problems of both sides are gathered, left before right, and thrown together with one on each
    // line, so a user sees them all in one run.
    std::vector<std::string> problems = HeadlessBattle::Validate(left, GroupType::Left);
    for (auto& problem : HeadlessBattle::Validate(right, GroupType::Right)) problems.push_back(std::move(problem));
    if (!problems.empty()) {
        std::string text = problems.front();
        for (std::size_t i = 1; i < problems.size(); ++i) text += "\n" + problems[i];
        throw std::invalid_argument(text);
    }
    // A seed that was not given is drawn once and kept, so the value reported for the battle is
    // the one its random source started from.
    seed_ = battle.seed ? *battle.seed : engine::SeededRandom::FromDevice().NextBits();
    random_ = std::make_shared<engine::SeededRandom>(seed_);
    // Without a log the pointer stays null, and the code that links the log to the core tests for
    // that.
    if (battle.withLog) log_ = std::make_shared<SimulationLog>();
    AudioFXManager::Instance()->SetIsOn(false);
    BuildScene(left, right);
}

PresentedBattle::~PresentedBattle() = default;

// Builds from the ground up: scene, board, directors, battle sides and core, then one piece for
// each unit. Pieces need the board cells and the units, and rounds are started last, when every
// piece has been linked to its unit.
void PresentedBattle::BuildScene(const HeadlessLineup& left, const HeadlessLineup& right) {
    scene_ = &engine::GameObject::Create("PresentedBattle");
    scene_->AddComponent<PresentedFlow>();
    clock_ = &scene_->AddComponent<InGameTimeController>();
    hub_ = &scene_->AddComponent<SkillEventSubject>();
    auto& templates = engine::GameObject::Create("Templates", scene_);

    // Fixed side spots, and the board's lane anchors and cells.
    auto& spots = scene_->AddComponent<SideSpots>();
    // Five spots on each side, in a column going down: index 0 stands at height 1 and index 4 at
    // height -3. The user side is at x = -3 and the enemy side at x = 3.
    for (int i = 0; i < 5; ++i) {
        auto& user = engine::GameObject::Create("UserSpot" + std::to_string(i), scene_);
        user.GetTransform().SetPosition({-3.0f, 1.0f - static_cast<float>(i), 0.0f});
        spots.UserSide[static_cast<std::size_t>(i)] = user;
        auto& enemy = engine::GameObject::Create("EnemySpot" + std::to_string(i), scene_);
        enemy.GetTransform().SetPosition({3.0f, 1.0f - static_cast<float>(i), 0.0f});
        spots.EnemySide[static_cast<std::size_t>(i)] = enemy;
    }
    // Three lanes on each side, close to the centre line: lane 2 has its anchors at (-0.6, -2) and
    // (0.6, -2).
    for (int y = 0; y < 3; ++y) {
        engine::GameObject::Create("UserSide" + std::to_string(y), scene_)
            .GetTransform()
            .SetPosition({-0.6f, -static_cast<float>(y), 0.0f});
        engine::GameObject::Create("EnemySide" + std::to_string(y), scene_)
            .GetTransform()
            .SetPosition({0.6f, -static_cast<float>(y), 0.0f});
    }
    auto& cellTemplate = engine::GameObject::Create("Cell", &templates);
    cellTemplate.AddComponent<PresentedCell>();
    auto& tiles = scene_->AddComponent<TileManager>();
    // The template must be set before the tiles are spawned. The pieces made further down ask this
    // manager for their cells.
    tiles.TilePrefab = cellTemplate;
    tiles.SpanwTile();

    // The six directors, each with its cast root and its marks.
    auto& directorObject = engine::GameObject::Create(SynergyDirector::kObjectName, scene_);
    // The order is relied on below: the names are picked by index, index 0 is treated as the
    // knight, and the casts for archer, healer and summoner use indexes 2, 4 and 5.
    directors_ = {&directorObject.AddComponent<KnightDirector>(), &directorObject.AddComponent<WizardDirector>(),
                  &directorObject.AddComponent<ArcherDirector>(), &directorObject.AddComponent<ThiefDirector>(),
                  &directorObject.AddComponent<HealerDirector>(), &directorObject.AddComponent<SummonerDirector>()};
    // One effect template serves the cast roots of all six directors. It starts and ends at the
    // middle of the opponent, so it does not travel.
    const std::vector<engine::Ref<EffectObject>> synergyEffects{EffectTemplate(
        "SynergyEffect", templates, {eDestination::Opponent, eSpot::Middle}, {eDestination::Opponent, eSpot::Middle})};
    for (std::size_t job = 0; job < directors_.size(); ++job) {
        SynergyDirector& director = *directors_[job];
        const std::string name = kJobNames[job];
        // Three bursts for each director, named for example "KnightBurst1" to "KnightBurst3".
        for (int step = 1; step <= 3; ++step) {
            director.Test_Spawn.emplace_back(ParticleTemplate(name + "Burst" + std::to_string(step), templates));
        }
        director.Test_Aura = ParticleTemplate(name + "Aura", templates);
        director.landCastsAtOnce = settings_.instantHits;
        const std::string address = "Ingame_Resources/Synergy/" + name + "Action.sequence";
        // The knight has its own kind of sequence and its own root type. The other five share the
        // general ones.
        const bool knight = job == 0;
        const auto kind = knight ? eEffectSequenceKind::KnightSynergy : eEffectSequenceKind::Synergy;
        auto sequence = LoadEffectSequence(address, kind);
        // There is no built-in fallback here, unlike the characters' sequences: a synergy script
        // that is missing or does not load stops the construction.
        if (!sequence) throw std::runtime_error(address + ": no synergy sequence");
        SynergyRoot& root = knight ? RootTemplate<KnightSynergyRoot>(name + "Root", templates, sequence, synergyEffects)
                                   : RootTemplate<SynergyRoot>(name + "Root", templates, sequence, synergyEffects);
        // Loop recognises a synergy cast by comparing the length of the pause with this same
        // constant, so the two have to stay equal.
        root.Duration = kSynergyPause;
        director.prefab_actionRoot = root;
    }
    // The static cast is checked by nobody at run time. It holds because slot 2 was filled with
    // the archer's director above, and the same goes for slots 4 and 5 below.
    auto& archer = static_cast<ArcherDirector&>(*directors_[2]);
    archer.prefab_archer_condition = {ParticleTemplate("ArcherStack1", templates),
                                      ParticleTemplate("ArcherStack2", templates)};
    auto& healer = static_cast<HealerDirector&>(*directors_[4]);
    auto& circle = ParticleTemplate("HealerCircle", templates);
    // The healer's mark needs a nested tree: the circle, a child "Circle" in it, and below that
    // the magic child with a renderer.
    auto& inner = engine::GameObject::Create("Circle", &circle);
    engine::GameObject::Create(HealerDirector::kMagicChild, &inner).AddComponent<engine::Renderer>();
    healer.perfab_condition = {circle};
    auto& summoner = static_cast<SummonerDirector&>(*directors_[5]);
    summoner.prefab_summoner_condition = {ParticleTemplate("SummonerSign", templates),
                                          ParticleTemplate("SummonerClose", templates)};

    BattleMode_CharacterGroup::SynergyVisuals visuals;
    // Both sides receive the same six directors, in the order of `directors_`.
    for (std::size_t i = 0; i < visuals.size(); ++i) visuals[i] = VisualRef<ISynergyVisual>(*directors_[i]);
    {
        // The sides are built as the headless battle builds them, drawing from the battle's source.
        engine::Random::Override everyDraw(*random_);
        // Left is built before right. Both may draw from the one random source, so swapping them
        // could change the outcome of a given seed.
        left_ = HeadlessBattle::BuildGroup(GroupType::Left, left, nullptr, visuals, log_);
        right_ = HeadlessBattle::BuildGroup(GroupType::Right, right, nullptr, visuals, log_);
        core_ = std::make_shared<BattleMode_Core>(
            left_, right_,
            [this](GroupType lost) {
                // Only the first losing side is remembered, while every report is counted. A count
                // of 2 later tells that both sides fell, and Finish then names no winner.
                if (reports_ == 0) firstLoser_ = lost;
                ++reports_;
            },
            random_);
    }

    // One root template pair per character, shared by its pieces.
    std::map<std::string, std::pair<BasicAttackRoot*, SkillRoot*>> roots;
    const std::vector<engine::Ref<EffectObject>> attackEffects{EffectTemplate(
        "AttackEffect", templates, {eDestination::Self, eSpot::BasicAttack}, {eDestination::Opponent, eSpot::Middle})};
    const std::vector<engine::Ref<EffectObject>> skillEffects{EffectTemplate(
        "SkillEffect", templates, {eDestination::Opponent, eSpot::Middle}, {eDestination::Opponent, eSpot::Middle})};
    auto rootsOf = [&](const std::string& id) {
        // Templates are made the first time an id turns up. The same character on both sides, or
        // twice on one side, reuses the pair.
        auto found = roots.find(id);
        if (found != roots.end()) return found->second;
        const std::string folder = "Ingame_Resources/Characters/" + id + "/";
        auto& basic = RootTemplate<BasicAttackRoot>(
            id + "BasicAttack", templates,
            SequenceFor(folder + "BasicAttack.sequence", kDefaultBasicAttack, eEffectSequenceKind::BasicAttack),
            attackEffects);
        auto& skill = RootTemplate<SkillRoot>(
            id + "Skill", templates, SequenceFor(folder + "Skill.sequence", kDefaultSkill, eEffectSequenceKind::Skill),
            skillEffects);
        return roots[id] = {&basic, &skill};
    };

    // Left units come before right units, so `fighters_` holds them in that order. The linking
    // loop further down depends on it.
    for (const auto& side : {left_, right_}) {
        for (const auto& unit : side->characters) {
            const bool player = side->grouptype == GroupType::Left;
            auto& object = engine::GameObject::Create(unit->uid, scene_);
            auto& body = engine::GameObject::Create("Spine", &object);
            // The spots are created under the "Spine" child, one for each name in the character's
            // own list.
            for (const char* spot : InGameCharacter::kSpotNames) engine::GameObject::Create(spot, &body);
            InGameCharacter& piece = player ? static_cast<InGameCharacter&>(object.AddComponent<UserCharacter>())
                                            : static_cast<InGameCharacter&>(object.AddComponent<EnemyCharacter>());
            auto& reactions = object.AddComponent<FighterReactions>();
            piece.SetData(nullptr, CharacterSpotSO{}, unit->CurRank());
            // If there is no cell for this position, or it is of another type, the cast gives null
            // and the piece simply stays without a tile.
            if (auto* cell = dynamic_cast<PresentedCell*>(tiles.GetTile(side->grouptype, unit->PositionIndex))) {
                piece.SetTile(cell);
            }
            piece.SetCurState(eCharacterState::OnChess);
            const auto [basic, skill] = rootsOf(unit->uid);
            piece.prefab_basicAttack = *basic;
            piece.prefab_skill = *skill;
            reactions.landActionsAtOnce = settings_.instantHits;
            // This is the link from the battle to the screen: the unit gets the piece's reactions
            // as its visual.
            unit->visual = VisualRef<IBattleModeVisual>(reactions);
            fighters_.push_back(&reactions);
        }
    }
    unitCount_ = left_->characters.size() + right_->characters.size();

    // The log was passed to the sides before the core existed, so the core can only be attached to
    // it now.
    if (log_) log_->core = core_;
    for (std::size_t i = 0; i < fighters_.size(); ++i) {
        // Splits the single index back into side and place. With three units on the left, index 2
        // is left unit 2 and index 4 is right unit 1.
        const auto& units = i < left_->characters.size() ? left_->characters : right_->characters;
        const std::size_t at = i < left_->characters.size() ? i : i - left_->characters.size();
        if (InGameCharacter* piece = fighters_[i]->Piece()) {
            // The piece gets its unit first and then the start of the round, so the unit is
            // already known when the round begins.
            piece->SetCoreData(units[at]);
            piece->OnRoundStart();
        }
    }
    clock_->OnRoundStart();
}

// Tells whether the given battle frame, counted from 1, still ends within the cap. At 1/60 s and a
// cap of 300 s, frame 18000 ends at 300 and fits, and frame 18001 does not. The small margin keeps
// rounding from losing the last frame.
bool PresentedBattle::FitsTheCap(std::uint64_t frame) const {
    return static_cast<double>(frame) * settings_.battle.frameDelta <=
           static_cast<double>(settings_.battle.maxBattleSeconds) + 1e-9;
}

// The battle loop as a coroutine, resumed by the engine's frames. Each round calls the core's Step
// once and then waits as the returned pause asks: for the next frame or for some seconds. It
// leaves only through Finish, which also ends the loop in Run.
engine::Routine PresentedBattle::Loop() {
    const BattleMode_Core::Liveness alive = core_->Token();
    // Two lists take turns in keeping the sides and units alive. After a step they hold the units
    // of this step and of the one before, so a unit that leaves its side during a step still
    // exists through the next one.
    std::vector<std::shared_ptr<void>> held;
    std::vector<std::shared_ptr<void>> holding;
    // One battle frame can take several steps when the core pauses for seconds in the middle of
    // it. The flag stays set over such a pause.
    bool frameOpen = false;
    // Started before the first frame: the first step runs in it, with its delta.
    co_await engine::WaitForNextFrame();
    while (true) {
        // The cap is tested only where a new frame would begin, so a frame that has been started
        // is always carried on.
        if (!frameOpen && !FitsTheCap(seen_.loopFrames + 1)) {
            Finish(true);
            co_return;
        }
        frameOpen = true;
        if (hub_->isEventActivated()) ++seen_.loopStepsInCutIn;
        // A negative start means that nothing is being measured. The first step after a synergy
        // pause records how much scaled time went by and clears the mark.
        if (synergyPauseStart_ >= 0.0) {
            seen_.afterSynergyPause.push_back(engine::Time::ScaledTime() - synergyPauseStart_);
            synergyPauseStart_ = -1.0;
        }
        // Run sets this mark when a cut-in ends. The difference is the unscaled time until the
        // battle took its next step.
        if (cutInEnd_ >= 0.0) {
            seen_.resumeAfterCutIn.push_back(engine::Time::UnscaledTime() - cutInEnd_);
            cutInEnd_ = -1.0;
        }
        // Lets go of the units of the step before last and collects the current ones before Step
        // can change the sides.
        holding.clear();
        for (const auto& side : core_->groups) {
            holding.push_back(side);
            holding.insert(holding.end(), side->characters.begin(), side->characters.end());
        }
        BattleMode_Core::Pause pause;
        {
            // The battle's draws come from its own source, as in the headless run.
            engine::Random::Override everyDraw(*random_);
            // The override ends with this block, before the coroutine waits, so draws made by the
            // presentation between steps do not use up numbers of the battle's source.
            pause = core_->Step(engine::Time::DeltaTime(), alive);
        }
        held.swap(holding);
        // Only this kind of pause closes a battle frame and counts it. A pause in seconds leaves
        // the frame open.
        if (pause.kind == BattleMode_Core::Pause::Kind::NextFrame) {
            ++seen_.loopFrames;
            frameOpen = false;
        }
        // A reported loss does not end the battle in the middle of a frame. The rest of the frame
        // still runs, so the other side can fall in it too and the result becomes a draw.
        if (pause.kind == BattleMode_Core::Pause::Kind::End || alive.expired() ||
            (reports_ > 0 && pause.kind == BattleMode_Core::Pause::Kind::NextFrame)) {
            Finish(false);
            co_return;
        }
        if (pause.kind == BattleMode_Core::Pause::Kind::Seconds) {
            // Skills wait 0.3 s; a cast's pause is its root's Duration.
            if (pause.seconds == kSynergyPause) synergyPauseStart_ = engine::Time::ScaledTime();
            co_await engine::WaitForSeconds(pause.seconds);
        } else {
            co_await engine::WaitForNextFrame();
        }
    }
}

// Ticks the engine until Loop or the stall guard calls Finish. The result is stored, so a second
// call returns it without fighting again. An engine must be current, since the scene lives in it.
const HeadlessResult& PresentedBattle::Run() {
    if (result_) return *result_;
    engine::Engine& engine = engine::Engine::Current();
    scene_->AddComponent<LoopHost>().StartRoutine(Loop());
    // A presentation whose cut-in never ends would hold the battle for ever.
    const double realCap = static_cast<double>(settings_.battle.maxBattleSeconds) * 4.0 + 60.0;
    bool inCutIn = false;
    float cutInStartTime = 0.0f;
    while (!finished_) {
        engine.Tick(settings_.battle.frameDelta);
        ++engineFrames_;
        const bool active = hub_->isEventActivated();
        // The flag from the previous tick turns the state into an edge, so each cut-in is counted
        // once, and the core's clock is noted as it stands at that moment.
        if (active && !inCutIn) {
            ++seen_.cutIns;
            cutInStartTime = core_->totaltime;
        }
        // The core's clock should not move while a cut-in is active, so any difference from the
        // noted value is recorded.
        if (active && core_->totaltime != cutInStartTime) seen_.timeMovedInCutIn = true;
        if (!active && inCutIn) cutInEnd_ = engine::Time::UnscaledTime();
        inCutIn = active;
        if (settings_.observe) {
            // Goes through the effect roots after every tick, and only when observation is asked
            // for. Synergy roots are judged by their number of landings, the others by the share
            // of the action that has landed.
            for (const EffectRoot* root : engine.FindObjectsOfType<EffectRoot>(true)) {
                if (dynamic_cast<const SynergyRoot*>(root) != nullptr) {
                    seen_.maxSynergyLandings = std::max(seen_.maxSynergyLandings, root->Landings());
                } else {
                    seen_.maxActionShare = std::max(seen_.maxActionShare, root->LandedShare());
                }
                // Adds one per root and tick, not one per root: a root that still exists for three
                // ticks after landing adds 3.
                if (root->Landings() > 0) ++seen_.rootsSeen;
            }
        }
        // Skipped when the tick itself finished the battle, so a result reached in the last
        // permitted frame is not marked as stalled.
        if (!finished_ && static_cast<double>(engineFrames_) * settings_.battle.frameDelta > realCap) {
            PrintLog::LogWarning("PresentedBattle: the presentation held the battle past its cap");
            seen_.stalled = true;
            Finish(true);
        }
    }
    // Finish leaves this count to Run. It includes the frames spent in pauses and cut-ins, so it
    // can be higher than the number of battle frames behind the battle time.
    result_->frames = engineFrames_;
    return *result_;
}

// Only the first call has an effect. It takes the outcome and the state of the units at that
// moment, and setting the flag stops the loop in Run.
void PresentedBattle::Finish(bool timedOut) {
    if (finished_) return;
    finished_ = true;
    // A battle that ended without a report of a losing side is treated like one that ran out of
    // time.
    timedOut_ = timedOut || reports_ == 0;
    HeadlessResult result;
    // Counts closed battle frames only, so pauses and cut-ins add nothing: 600 such frames at 1/60
    // s give 10 s.
    result.battleTime = static_cast<double>(seen_.loopFrames) * settings_.battle.frameDelta;
    result.reports = reports_;
    result.loser = firstLoser_;
    result.timedOut = timedOut_;
    // Exactly one report names a winner, the side opposite the loser. With none or with two there
    // is no winner.
    result.winner = reports_ == 1 ? Opposite(firstLoser_) : GroupType::None;
    result.units.reserve(unitCount_);
    // Lists the left side first and then the right, each in the order of its unit list, with
    // copies of the values as they stand now.
    for (const BattleMode_CharacterGroup* side : {left_.get(), right_.get()}) {
        for (const auto& unit : side->characters) {
            result.units.push_back({side->grouptype, unit->uid, unit->PositionIndex, unit->CurRank(), unit->Cur_HP,
                                    unit->Max_HP(), unit->Cur_MP, unit->Max_MP()});
        }
    }
    result_ = std::move(result);
}

}  // namespace plumvale
