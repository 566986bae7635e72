// Effect sequences: the rules of each root kind, a recording root played on game time, and the
// sample sequences of data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/AddressablesManager.h"
#include "battle_view/EffectSequence.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Time.h"
#include "engine/story/SequenceRunner.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::eEffectSequenceKind;

// Checks effect sequences from the text up: which ones each root kind accepts, when an accepted
// one fires its calls, and whether the sample files load. The rule cases only read text and
// compare a fragment of the error. The timing tests put a sequence runner and a recording
// component on one object, load a script, send it Play and step frames. The samples are read
// through the catalogue folder named here, with the kind chosen from each file name.
const std::filesystem::path kCatalogue = std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";

// Wraps a bare list of steps into a whole document, so the tests write only the steps themselves.
std::string Steps(const std::string& steps) { return R"({"steps": [)" + steps + "]}"; }

TEST(EffectSequenceRulesTest, EachKindRefusesSequencesThatBreakItsRules) {
    struct Case {
        eEffectSequenceKind kind;
        const char* steps;
        const char* fault;  // a fragment; empty: accepted
    };
    // Each kind has its own ending call and its own clock. A skill must call OnEffectEnd and may
    // not wait on the scaled clock, while a basic attack must call DestroySelf and may not wait on
    // the real one. Both synergy kinds need ProcessAction exactly once, and the knight form needs
    // ProcessExtraAction once as well, an operation unknown to the plain form. The limits are
    // tested just outside: animation 11 where 0 to 10 is allowed.
    const Case cases[] = {
        {eEffectSequenceKind::Skill,
         R"({"wait": 0.2, "clock": "skill"}, {"call": "ProcessAction", "args": [1]}, {"call": "OnEffectEnd"})", ""},
        {eEffectSequenceKind::Skill, R"({"call": "ProcessAction", "args": [1]}, {"call": "DestroySelf"})",
         "must call OnEffectEnd"},
        {eEffectSequenceKind::Skill, R"({"wait": 0.2, "clock": "scaled"}, {"call": "OnEffectEnd"})",
         "waits on real time"},
        {eEffectSequenceKind::Skill, R"({"call": "ShakeCamera", "args": [3]}, {"call": "OnEffectEnd"})",
         "ShakeCamera argument 1"},
        {eEffectSequenceKind::Skill, R"({"call": "ZoomInOutCamera", "args": [0.5, 0.2]}, {"call": "OnEffectEnd"})", ""},
        {eEffectSequenceKind::Skill, R"({"call": "PlayCasterAnimation", "args": [11]}, {"call": "OnEffectEnd"})",
         "expected 0 to 10"},
        {eEffectSequenceKind::BasicAttack, R"({"wait": 0.2, "clock": "scaled"}, {"call": "DestroySelf"})", ""},
        {eEffectSequenceKind::BasicAttack, R"({"call": "ProcessAction", "args": [1]})", "must call DestroySelf"},
        {eEffectSequenceKind::BasicAttack, R"({"wait": 0.2, "clock": "real"}, {"call": "DestroySelf"})",
         "waits on game time"},
        {eEffectSequenceKind::BasicAttack, R"({"call": "OnEffectEnd"}, {"call": "DestroySelf"})",
         "no operation named \"OnEffectEnd\""},
        {eEffectSequenceKind::Synergy, R"({"call": "ProcessAction", "args": [1]}, {"call": "OnDirectingEnd"})", ""},
        {eEffectSequenceKind::Synergy, R"({"call": "OnDirectingEnd"})", "ProcessAction exactly once, calls it 0 times"},
        {eEffectSequenceKind::Synergy,
         R"({"call": "ProcessAction", "args": [0.5]}, {"call": "ProcessAction", "args": [0.5]}, {"call": "OnDirectingEnd"})",
         "calls it 2 times"},
        {eEffectSequenceKind::Synergy, R"({"call": "ProcessAction", "args": [1]})", "must call OnDirectingEnd"},
        {eEffectSequenceKind::Synergy,
         R"({"call": "ProcessAction", "args": [1]}, {"call": "ProcessExtraAction"}, {"call": "OnDirectingEnd"})",
         "no operation named \"ProcessExtraAction\""},
        {eEffectSequenceKind::KnightSynergy, R"({"call": "ProcessAction", "args": [1]}, {"call": "OnDirectingEnd"})",
         "ProcessExtraAction exactly once"},
        {eEffectSequenceKind::KnightSynergy,
         R"({"call": "ProcessAction", "args": [1]}, {"call": "ProcessExtraAction"}, {"call": "OnDirectingEnd"})", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = plumvale::ReadEffectSequence(Steps(c.steps), c.kind, error);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(script) << c.steps << ": " << error;
        } else {
            EXPECT_FALSE(script) << c.steps;
            // Only a fragment has to occur in the message, so its other wording can change without
            // breaking the case.
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.steps << " -> " << error;
        }
    }
    std::string error;
    // Broken text is tested apart from the table, because Steps would wrap it and the fault would
    // no longer be an unfinished document.
    EXPECT_FALSE(plumvale::ReadEffectSequence("{", eEffectSequenceKind::Skill, error));
    EXPECT_NE(error.find("not JSON"), std::string::npos);
}

/// A basic-attack root stand-in that records when its sequence lands hits.
class RecordingRoot final : public engine::Component {
public:
    // Hits are stamped with unscaled time, so a faster game clock shows up as earlier hits.
    std::vector<double> hits;
    std::vector<float> ratios;
    int destroyed = 0;

    // Returns an empty text on success and the reason otherwise, so a test can compare it with an
    // empty string and see the fault on failure. The object must already carry a sequence runner,
    // because the last line uses it without a check.
    std::string Load(const std::string& text) {
        std::string error;
        auto script = plumvale::ReadEffectSequence(text, eEffectSequenceKind::BasicAttack, error);
        if (!script) return error;
        // The operations start from the table of the kind, and the two that the test scripts call
        // are then bound to recorders. The handlers keep a pointer to this component, so it has to
        // live as long as the runner may call them.
        engine::SequenceOperations operations = plumvale::EffectSequenceOperations(eEffectSequenceKind::BasicAttack);
        operations.Bind("ProcessAction", [this](const engine::SequenceArguments& args) {
            hits.push_back(engine::Time::UnscaledTime());
            ratios.push_back(args.Number(0));
        });
        operations.Bind("DestroySelf", [this](const engine::SequenceArguments&) { ++destroyed; });
        return GetComponent<engine::SequenceRunner>()->Load(script, operations);
    }
};

class EffectSequenceTest : public engine::test::EngineTest {};

TEST_F(EffectSequenceTest, ABasicAttackSequenceLandsItsHitsOnGameTime) {
    const std::string text = Steps(R"({"wait": 0.2, "clock": "scaled"}, {"call": "ProcessAction", "args": [0.5]},
        {"wait": 0.2, "clock": "scaled"}, {"call": "ProcessAction", "args": [0.5]}, {"call": "DestroySelf"})");
    struct Case {
        float scale;
        double first, second;
    };
    // The waits are game time, so doubling the scale halves them in real time: hits due at 0.2 and
    // 0.4 s come at 0.1 and 0.2 s.
    for (const Case c : {Case{1.0f, 0.2, 0.4}, Case{2.0f, 0.1, 0.2}}) {
        engine::Time::SetTimeScale(c.scale);
        // One frame runs under the new scale before the start time is taken, which keeps the
        // change out of the measured span.
        Step(1);
        auto& object = engine::GameObject::Create("Root");
        object.AddComponent<engine::SequenceRunner>();
        auto& root = object.AddComponent<RecordingRoot>();
        ASSERT_EQ(root.Load(text), "");
        const double start = engine::Time::UnscaledTime();
        // The recording component has no Play of its own, so the message is what starts the runner
        // on the same object.
        object.SendMessage("Play");
        ASSERT_TRUE(RunUntil(64, [&] { return root.destroyed == 1; })) << c.scale;
        // This check must stop the test when it fails, because the next lines read both entries by
        // index.
        ASSERT_EQ(root.hits.size(), 2u);
        // A wait can only end on a frame, so a hit may be off by up to one frame step.
        EXPECT_NEAR(root.hits[0] - start, c.first, FrameStep()) << c.scale;
        EXPECT_NEAR(root.hits[1] - start, c.second, FrameStep()) << c.scale;
        EXPECT_EQ(root.ratios, (std::vector<float>{0.5f, 0.5f}));
    }
}

TEST_F(EffectSequenceTest, ABasicAttackFreezesWithWorldTime) {
    auto& object = engine::GameObject::Create("Root");
    object.AddComponent<engine::SequenceRunner>();
    auto& root = object.AddComponent<RecordingRoot>();
    ASSERT_EQ(
        root.Load(Steps(
            R"({"wait": 0.2, "clock": "scaled"}, {"call": "ProcessAction", "args": [1]}, {"call": "DestroySelf"})")),
        "");
    engine::Time::SetTimeScale(0.0f);
    object.SendMessage("Play");
    // At normal speed the whole two-hit sequence above finishes within 64 frames. At scale zero
    // the first wait never runs out, so no hit is recorded.
    Step(64);
    EXPECT_TRUE(root.hits.empty());
}

TEST_F(EffectSequenceTest, EverySampleSequenceLoadsForItsKind) {
    plumvale::AddressablesManager::SetCatalogueFolder(kCatalogue);
    // The catalogue is opened directly only to list its addresses. The loading below goes through
    // the folder set on the manager.
    const auto catalogue = engine::AssetCatalogue::Open(kCatalogue);
    ASSERT_TRUE(catalogue.has_value());
    int count = 0;
    for (const auto& entry : catalogue->Entries()) {
        const std::string& address = entry.address;
        // The ending has nine characters. The length is tested first, because a shorter address
        // would make the subtraction wrap round and substr throw.
        if (address.size() < 9 || address.substr(address.size() - 9) != ".sequence") continue;
        // A sequence whose name matches none of the patterns below is read as a plain synergy.
        eEffectSequenceKind kind = eEffectSequenceKind::Synergy;
        // The slash before and the dot after the name make it match a whole file name and not part
        // of a longer one.
        if (address.find("/BasicAttack.") != std::string::npos) {
            kind = eEffectSequenceKind::BasicAttack;
        } else if (address.find("/Skill.") != std::string::npos) {
            kind = eEffectSequenceKind::Skill;
        } else if (address.find("/KnightAction.") != std::string::npos) {
            kind = eEffectSequenceKind::KnightSynergy;
        }
        EXPECT_TRUE(plumvale::LoadEffectSequence(address, kind)) << address;
        ++count;
    }
    // Without a fixed count an empty catalogue would pass, since the loop would check nothing.
    // Adding or removing a sample means changing this number.
    EXPECT_EQ(count, 12);
    ExpectError("refused");
    // The same kind of file loads as a skill in the loop above. Read as a basic attack it must be
    // refused, since the ending call that a skill needs is unknown to that kind.
    EXPECT_FALSE(plumvale::LoadEffectSequence("Ingame_Resources/Characters/hero_bramble/Skill.sequence",
                                              eEffectSequenceKind::BasicAttack));
}

}  // namespace
}  // namespace battle_view_test
