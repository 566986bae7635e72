// Animators: the table file, end events once per play, start points, speed, clock, triggers.
#include "engine/media/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Drives an Animator frame by frame and checks which receiver operations its timed events call.
// The fixture puts a receiver and the animator on one object, gives the animator this table, and
// lets each registered operation append its name to a shared list. Attack lists its end event
// before its hit, so the expected call order must come from the times. A frame is 1/32 s, so each
// Step count converts to state time.
std::shared_ptr<const AnimatorTable> Table() {
    return std::make_shared<const AnimatorTable>(AnimatorTable::FromJson(nlohmann::json::parse(R"({
        "states": [ { "name": "Attack", "length": 0.5,
                      "events": [ { "time": 0.5, "function": "OnEnd" }, { "time": 0.25, "function": "OnHit" } ] },
                    { "name": "Idle", "length": 0.25, "loop": true,
                      "events": [ { "time": 0.125, "function": "OnStep" } ] } ],
        "triggers": { "Strike": "Attack" } })")));
}

class AnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = GameObject::Create("Piece");
        auto& receiver = object.AddComponent<Receiver>();
        for (const char* name : {"OnEnd", "OnHit", "OnStep"}) {
            // The lambda keeps the name pointer by value, which stays valid because it points at a
            // string literal.
            receiver.RegisterMessage(name, [this, name] { calls.push_back(name); });
        }
        animator = &object.AddComponent<Animator>();
        animator->SetTable(Table());
    }
    struct Receiver final : Component {};
    std::vector<std::string> calls;
    // Owned by the game object, so it must not be used once that object is gone.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EndEventCallsTheOperationOncePerPlay) {
    ASSERT_TRUE(animator->Play("Attack"));
    Step(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHit", "OnEnd"}));
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    // The start point is a fraction of the length: 0.6 of 0.5 s is 0.3 s, after the hit at 0.25 s
    // but before the end event.
    animator->Play("Attack", 0.6f);  // starts past the hit
    Step(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHit", "OnEnd", "OnEnd"}));
    // A state that is not in the table is refused and leaves the current one in place.
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_EQ(animator->CurrentState(), "Attack");
}

TEST_F(AnimatorTest, LoopingStateFiresEachPassAndSpeedAndClockApply) {
    animator->Play("Idle");
    animator->SetSpeed(2.0f);
    Step(8);  // 0.5 s of state time: two passes
    EXPECT_EQ(calls, (std::vector<std::string>{"OnStep", "OnStep"}));
    // Normalized time keeps counting passes instead of wrapping to 0..1.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.0f);
    Time::SetTimeScale(0.0f);
    Step(8);
    EXPECT_EQ(calls.size(), 2u);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // 4 frames at double speed add 0.25 s, from 0.5 to 0.75 s, which crosses the third step at
    // 0.625 s.
    Step(4);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, TriggersStartTheirStateOrStaySet) {
    animator->SetTrigger("Strike");
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Strike"));
    // The table maps no state to this trigger, so nothing consumes it and it waits for a reset.
    animator->SetTrigger("Other");
    EXPECT_TRUE(animator->IsTriggerSet("Other"));
    animator->ResetTrigger("Other");
    EXPECT_FALSE(animator->IsTriggerSet("Other"));
}

TEST_F(AnimatorTest, DestroyedObjectIsNotTouched) {
    animator->Play("Idle");
    Destroy(animator->GetGameObject());
    // 8 frames would carry Idle past its event at 0.125 s if the animator still ran.
    Step(8);
    EXPECT_TRUE(calls.empty());
}

// In order: no states key, no states, zero length, duplicate name, event after the end, trigger to
// an unknown state, unknown key. An event exactly at the length is valid, as the Attack table
// above relies on.
TEST(AnimatorTableTest, RejectsBadTables) {
    for (const char* text : {R"({})", R"({"states": []})", R"({"states": [{"name": "A", "length": 0}]})",
                             R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                             R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "f"}]}]})",
                             R"({"states": [{"name": "A", "length": 1}], "triggers": {"t": "B"}})",
                             R"({"states": [{"name": "A", "length": 1, "speed": 2}]})"}) {
        EXPECT_THROW(AnimatorTable::FromJson(nlohmann::json::parse(text)), DataFormatError) << text;
    }
}

}  // namespace
}  // namespace engine
