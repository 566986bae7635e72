// Sequences: layout of appended, joined and inserted items, rewinding and replaying a kept
// sequence, loops, one huge step against many small ones, nesting, and refused additions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using engine::test::Fade;
using engine::test::Fader;
using engine::test::MakeFader;

// Tests drive a sequence by calling Step, one call argument per frame of 1/32 s, and then compare
// the strings its callbacks left in `events` with the expected frames.
class SequenceTest : public engine::test::EngineTest {
protected:
    std::vector<std::string> events;
    /// A recorder for `events`, naming the frame it ran in.
    std::function<void()> Mark(std::string what) {
        // The text is captured by value because the recorder runs long after Mark has returned.
        // The frame number is read when the callback runs, so it tells when the event happened,
        // not when it was set up.
        return [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); };
    }
};

TEST_F(SequenceTest, ItemsAreLaidOutByAppendJoinAndInsert) {
    auto& f = MakeFader();
    Sequence s = Tweens::NewSequence();
    // The engine's frame counter need not be 0 here, so `at` subtracts this value and the expected
    // frames below count from the building of the sequence.
    const std::uint64_t start = engine::Time::FrameCount();
    auto at = [&](const char* name) {
        return [this, name, start] {
            events.push_back(std::string(name) + "@" + std::to_string(engine::Time::FrameCount() - start));
        };
    };
    s.Append(Fade(f, 0.5f, 0.5f).OnStarted(at("a")));                   // 0 .. 0.5
    // Join starts with the item added last, at 0, instead of at the end of the sequence, and being
    // shorter it leaves that end at 0.5.
    s.Join(Fade(f, 0.5f, 0.25f).OnStarted(at("b")));                    // 0 .. 0.25
    // Insert takes a time from the start of the sequence, which leaves a gap from 0.5 to 1. Its
    // end becomes the new end, so the interval that follows starts at 1.25.
    s.Insert(1.0f, Fade(f, 0.5f, 0.25f).OnStarted(at("c")));            // 1 .. 1.25
    s.AppendInterval(0.25f);                                            // 1.25 .. 1.5
    s.AppendCall(at("call"));                                           // 1.5
    // A call has no length, so joining it means starting at 1.5 as well. The item's own delay
    // counts inside the sequence: it moves from 1.625, which is frame 52.
    s.Join(Fade(f, 0.5f, 0.125f).SetDelay(0.125f).OnStarted(at("d")));  // 1.5 + 0.125 .. 1.75
    s.OnCompleted(at("end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    // The sequence needs 56 frames (1.75 x 32), so 60 leave room for the end callback.
    Step(60);
    // Frames of 1/32 s: an item starting at t first moves in frame t x 32 (frame 1 covers 0..1/32).
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1", "c@32", "call@48", "d@52", "end@56"}));
}

TEST_F(SequenceTest, APausedSequenceRewoundAndReplayedGivesTheSameTimelineTwice) {
    auto& f = MakeFader();
    Sequence s = Tweens::NewSequence();
    // Pausing before any item is added keeps the frames below from using up the delay or moving
    // the fade.
    s.Pause();
    // Without the keep setting the sequence would be discarded at its end and could not be
    // rewound. The delay is 8 frames.
    s.SetDelay(0.25f).SetKeepWhenDone();
    s.Append(Fade(f, 0.0f, 0.5f).OnStarted(Mark("fade-out")));
    s.AppendInterval(0.25f);
    s.AppendCall(Mark("call"));
    s.Append(Fade(f, 0.5f, 0.25f));
    s.OnCompleted(Mark("end"));
    Step(10);  // paused: nothing moves
    EXPECT_EQ(f.Alpha(), 1.0f);
    // A paused sequence does not even write the start value, which the alpha alone could not show.
    EXPECT_EQ(f.writes, 0);

    // Plays the sequence once and returns 48 alpha values, one per frame, followed by the events.
    // Text holds both kinds in one vector, so two plays can be compared in one go.
    auto play = [&] {
        // Events of the play before would otherwise show up in this timeline.
        events.clear();
        const std::uint64_t start = engine::Time::FrameCount();
        std::vector<std::string> timeline;
        s.Play();
        // Delay and items take 40 frames (0.25 + 0.5 + 0.25 + 0.25 s), so the last 8 show that the
        // value stays put after the end.
        for (int i = 0; i < 48; ++i) {
            Step();
            timeline.push_back(std::to_string(f.Alpha()));
        }
        // The two plays begin at different frames, so each "name@frame" becomes "name+offset" from
        // the start of its own play.
        for (auto& e : events) {
            const auto at = e.find('@');
            timeline.push_back(e.substr(0, at) + "+" + std::to_string(std::stoull(e.substr(at + 1)) - start));
        }
        return timeline;
    };
    const auto first = play();
    EXPECT_TRUE(s.IsComplete());
    // A kept sequence is complete and still active, which is what lets Rewind work on it.
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(f.Alpha(), 0.5f);
    s.Rewind();
    EXPECT_EQ(f.Alpha(), 1.0f);  // back to where the first item started
    // Rewind leaves the sequence paused, so the frames that follow change nothing until Play is
    // called.
    EXPECT_FALSE(s.IsPlaying());
    Step(5);
    EXPECT_EQ(f.Alpha(), 1.0f);
    const auto second = play();
    EXPECT_EQ(first, second);
    // The delay counts both times: the fade starts as the 8 frames of delay are over.
    EXPECT_EQ(std::vector<std::string>(first.end() - 3, first.end()),
              (std::vector<std::string>{"fade-out+8", "call+32", "end+40"}));
    // Index 7 is the eighth frame, the last of the delay. Index 15 is 8 frames into the 16-frame
    // fade, hence half.
    EXPECT_EQ(first[7], "1.000000");
    EXPECT_EQ(first[15], "0.500000");
}

// Completes a sequence a quarter of the way into its first item, so the item's end, the call and
// the sequence's end all still lie ahead. The final alpha is the same with or without callbacks;
// only the three events differ.
TEST_F(SequenceTest, CompletingASequenceRunsOrSkipsTheCallbacksOnTheWay) {
    for (bool withCallbacks : {true, false}) {
        // Both passes share `events`, so the second must not count those of the first.
        events.clear();
        auto& f = MakeFader();
        Sequence s = Tweens::NewSequence();
        s.Append(Fade(f, 0.0f, 0.5f).OnCompleted(Mark("item")));
        s.AppendCall(Mark("call"));
        s.Append(Fade(f, 0.25f, 0.5f));
        s.OnCompleted(Mark("end"));
        Step(4);
        s.Complete(withCallbacks);
        EXPECT_EQ(f.Alpha(), 0.25f);
        EXPECT_EQ(events.size(), withCallbacks ? 3u : 0u);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, AKeptTweenIsRewoundAndReplayedLikeASequence) {
    auto& button = engine::GameObject::Create("Button");
    button.GetTransform().SetLocalScale({0, 0, 0});
    // The delay is 4 frames and the growth 8. The linear ease makes the value half way 0.5, where
    // the default QuadOut would give 0.75.
    Tween pop = Tweens::Scale(button, 1.0f, 0.25f).SetDelay(0.125f).SetKeepWhenDone().SetEase(Ease::Linear);
    Step(12);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(1, 1, 1));
    pop.Rewind();
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(0, 0, 0));
    pop.Play();
    Step(4);  // the delay again
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(0, 0, 0));
    // Four of the eight frames of growth, after the delay has been waited out a second time.
    Step(4);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(SequenceTest, RestartReplaysFromTheStartWithItsDelay) {
    auto& f = MakeFader();
    Sequence s = Tweens::NewSequence().SetKeepWhenDone().SetDelay(0.5f);
    s.Append(Fade(f, 0.0f, 0.5f));
    // Restart is meant to act on a finished sequence, so the test stops here if the end is not
    // reached within 100 frames; 32 are needed.
    ASSERT_TRUE(RunUntil(100, [&] { return s.IsComplete(); }));
    // Unlike Rewind, Restart also sets the sequence playing, so no Play is needed. The 16 frames
    // of delay pass first, then 8 of the fade's 16 frames bring the alpha to 0.5.
    s.Restart();
    Step(16);
    EXPECT_EQ(f.Alpha(), 1.0f);
    Step(8);
    EXPECT_FLOAT_EQ(f.Alpha(), 0.5f);
}

TEST_F(SequenceTest, BackAndForthLoopsOfASequenceEndAtTheStart) {
    auto& f = MakeFader();
    auto& mover = engine::GameObject::Create("Mover");
    // One cycle is 0.25 + 0.25 s, or 16 frames, so the two loops take 32: the first forwards, the
    // second backwards.
    Sequence s = Tweens::NewSequence().SetLoops(2, LoopMode::BackAndForth);
    s.Append(Fade(f, 0.0f, 0.25f));
    s.Append(Tweens::Move(mover, {4, 0, 0}, 0.25f).SetEase(Ease::Linear));
    s.OnLooped(Mark("looped"));
    Step(16);
    EXPECT_EQ(f.Alpha(), 0.0f);
    EXPECT_EQ(mover.GetTransform().Position(), Vector3(4, 0, 0));
    Step(4);  // halfway back along the move
    EXPECT_EQ(mover.GetTransform().Position(), Vector3(2, 0, 0));
    // On the way back the items run in reverse order, so the fade waits until the move has
    // returned to its start.
    EXPECT_EQ(f.Alpha(), 0.0f);
    Step(12);
    EXPECT_EQ(f.Alpha(), 1.0f);
    EXPECT_EQ(mover.GetTransform().Position(), Vector3(0, 0, 0));
    // The loop callback runs once, at the turn 16 frames before the end. Reaching the end of the
    // last cycle counts as completion, not as another loop.
    EXPECT_EQ(events, (std::vector<std::string>{"looped@" + std::to_string(engine::Time::FrameCount() - 16)}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTheirItemsAndCalls) {
    auto& f = MakeFader();
    Sequence s = Tweens::NewSequence().SetLoops(3);
    s.Append(Fade(f, 0.0f, 0.25f).OnStarted(Mark("started")));
    s.AppendCall(Mark("call"));
    // Three cycles of 8 frames each. Every cycle runs the fade's start callback and the call
    // again, which makes six events.
    Step(24);
    EXPECT_EQ(f.Alpha(), 0.0f);
    EXPECT_EQ(events.size(), 6u);
    // Each event has "@frame" behind its name, so only the beginning of the string is compared.
    // Three of the six are calls, which leaves three starts.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("call", 0) == 0; }), 3);
}

// A battle-like sequence: parallel moves and fades, an inserted item, a nested sequence with a
// looping item, intervals and calls.
struct Rig {
    Fader* fader;
    engine::GameObject* a;
    engine::GameObject* b;
    std::vector<std::string> calls;
    Sequence sequence;
};

// Builds a fresh set of objects and their sequence, 1.73 s long. Lengths such as 0.13 and 0.29 are
// no multiples of 1/64 s, so items end inside a frame and the time left over has to pass to the
// next item.
Rig BuildRig() {
    Rig rig;
    rig.fader = &MakeFader("Fader");
    rig.a = &engine::GameObject::Create("A");
    rig.b = &engine::GameObject::Create("B");
    Sequence inner = Tweens::NewSequence();
    // Three loops of 0.13 s make 0.39 s, and an odd number of them ends on the far value, 3.
    inner.Append(Tweens::ScaleAxis(*rig.b, engine::Axis::X, 3.0f, 0.13f).SetLoops(3, LoopMode::BackAndForth));
    inner.AppendCall([&calls = rig.calls] { calls.push_back("inner"); });
    inner.Append(Tweens::Move(*rig.b, {-1, 7, 0}, 0.29f).SetEase(Ease::ElasticOut));
    Sequence& s = rig.sequence = Tweens::NewSequence();
    s.Append(Tweens::Move(*rig.a, {5, 1, 0}, 0.3f).SetEase(Ease::BackOut));
    s.Join(Tweens::To(*rig.fader, &Fader::Alpha, &Fader::SetAlpha, 0.2f, 0.1f).SetDelay(0.07f));
    s.AppendInterval(0.37f);
    s.AppendCall([&calls = rig.calls] { calls.push_back("middle"); });
    s.Append(Tweens::Scale(*rig.a, 3.0f, 0.21f).SetEase(Ease::BounceOut));
    // Runs from 0.05 to 0.45, overlapping the move of the same object that ends at 0.3. Outlasting
    // that move, it settles z at -2. It ends before the sequence's end of 0.88, so it does not
    // shift the items appended next.
    s.Insert(0.05f, Tweens::MoveLocalAxis(*rig.a, engine::Axis::Z, -2.0f, 0.4f));
    // The nested sequence takes up its whole length, 0.68 s, as one item from 0.88 to 1.56.
    s.Append(inner);
    s.Append(Tweens::To(*rig.fader, &Fader::Alpha, &Fader::SetAlpha, 0.9f, 0.17f).SetEase(Ease::Flash));
    s.OnCompleted([&calls = rig.calls] { calls.push_back("end"); });
    return rig;
}

TEST_F(SequenceTest, OneHugeStepLandsExactlyWhereManySmallStepsDo) {
    Rig small = BuildRig();
    SetFrameStep(1.0 / 64.0);
    // The small-step rig plays to its end, its third call, before the other is built, so the huge
    // rig is not advanced by small frames.
    ASSERT_TRUE(RunUntil(400, [&] { return small.calls.size() == 3; }));
    Rig huge = BuildRig();
    // One frame of 1000 s passes every item, loop and call of the rig at once. They must still
    // take effect in timeline order, which the list of calls checks.
    SetFrameStep(1000.0);
    Step();
    EXPECT_EQ(huge.calls, small.calls);
    EXPECT_EQ(huge.calls, (std::vector<std::string>{"middle", "inner", "end"}));
    // Compared exactly, not nearly: finished items have to land on their end values whatever the
    // steps were.
    EXPECT_EQ(huge.fader->Alpha(), small.fader->Alpha());
    EXPECT_EQ(huge.fader->Alpha(), 0.9f);
    for (auto [x, y] : {std::pair{huge.a, small.a}, std::pair{huge.b, small.b}}) {
        EXPECT_EQ(x->GetTransform().Position(), y->GetTransform().Position());
        EXPECT_EQ(x->GetTransform().LocalScale(), y->GetTransform().LocalScale());
    }
    EXPECT_EQ(huge.a->GetTransform().Position(), Vector3(5, 1, -2));
    EXPECT_EQ(huge.a->GetTransform().LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(huge.b->GetTransform().LocalScale(), Vector3(3, 1, 1));  // three loops end forward
    EXPECT_EQ(huge.b->GetTransform().Position(), Vector3(-1, 7, 0));
    EXPECT_FALSE(huge.sequence.IsActive());
}

TEST_F(SequenceTest, AZeroLengthSequenceCompletesInItsFirstStep) {
    // The camera zoom with its default durations of 0.
    auto& camera = engine::GameObject::Create("Camera");
    Sequence s = Tweens::NewSequence();
    // Both moves have no length and end in the same step. The later one has to be applied last, or
    // the camera would stay at (3, 4, -10).
    s.Append(Tweens::Move(camera, {3, 4, -10}, 0.0f));
    s.AppendInterval(0.0f);
    s.Append(Tweens::MoveLocal(camera, {0, 0, -10}, 0.0f));
    s.OnCompleted(Mark("done"));
    Step();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), Vector3(0, 0, -10));
}

TEST_F(SequenceTest, ATrailingBarSequenceRunsOnRealTimeAndStopsWhereItIs) {
    auto& bar = MakeFader("Direct", 1.0f);
    engine::Time::SetTimeScale(0.0f);
    // With the world time scale at 0 the sequence would stand still on the default clock.
    Sequence s = Tweens::NewSequence().SetIgnoreWorldTimeScale();
    s.AppendInterval(0.25f);
    s.Append(Fade(bar, 0.5f, 0.25f));
    Step(8);
    EXPECT_EQ(bar.Alpha(), 1.0f);
    // The first 8 frames were the interval. These 4 are half of the fade from 1 to 0.5, hence
    // 0.75.
    Step(4);
    EXPECT_FLOAT_EQ(bar.Alpha(), 0.75f);
    s.Kill();  // a second hit stops it where it is
    Step(8);
    EXPECT_FLOAT_EQ(bar.Alpha(), 0.75f);
}

TEST_F(SequenceTest, AnItemWhoseTargetIsDestroyedIsSkippedAndTheRestPlaysOn) {
    auto& gone = MakeFader("Gone");
    auto& stays = MakeFader("Stays");
    Sequence s = Tweens::NewSequence();
    s.Append(Fade(gone, 0.0f, 1.0f));
    s.Join(Fade(stays, 0.0f, 1.0f));
    s.OnCompleted(Mark("done"));
    Step(8);
    // A quarter of both fades has played. The surviving fade and the completion callback must not
    // depend on the lost item.
    engine::Destroy(gone.GetGameObject());
    Step(40);
    EXPECT_EQ(stays.Alpha(), 0.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTest, RefusedAdditionsAndControlsInsideASequenceWarn) {
    auto& f = MakeFader();
    Tween started = Fade(f, 0.0f, 1.0f);
    // One frame is enough to start the tween, and a started tween can no longer be placed in a
    // sequence.
    Step();
    Sequence s = Tweens::NewSequence();
    s.Append(started);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "has already started"), 1u);
    s.Append(s);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "cannot contain itself"), 1u);
    Tween item = Fade(f, 1.0f, 1.0f);
    s.Append(item);
    Sequence other = Tweens::NewSequence();
    // The item stays with `s`, and `other` stays empty.
    other.Append(item);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "already belongs to a sequence"), 1u);
    // An item is controlled through its sequence, so this kill is refused and the item stays
    // active, as checked below.
    item.Kill();
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "control the sequence"), 1u);
    // Changing the delay of an added item would shift the layout, so it is ignored and stays 0.
    item.SetDelay(3.0f);
    EXPECT_EQ(item.Delay(), 0.0f);
    EXPECT_TRUE(item.IsActive());
    EXPECT_TRUE(item.IsInSequence());
    // An endless item would give the sequence no end. Its loops are cut to 1, so the length is 1 +
    // 0.5 = 1.5 s.
    Tween endless = Fade(f, 0.0f, 0.5f).SetLoops(-1);
    s.Append(endless);
    EXPECT_EQ(endless.Loops(), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    // Killing the sequence takes its items with it. The refused `started` was never part of it and
    // goes on by itself.
    s.Kill();
    EXPECT_FALSE(item.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // `started` and `other`
}

}  // namespace
