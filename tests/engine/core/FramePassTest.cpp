// The frame loop's passes and typed lookups: which components a frame updates, in which order,
// across every change of state and place, and what FindObjectOfType answers from its registries.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Copyable.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::GameObject;
using Trace = std::vector<std::string>;

/// Writes "<object>.<hook>" for Start, Update and LateUpdate; runs `onUpdate` in its Update.
class Ticker : public engine::Copyable<Ticker> {
public:
    explicit Ticker(Trace* trace = nullptr) : trace_(trace) {}
    std::function<void()> onUpdate;

    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("Late"); }

private:
    void Note(const char* hook) {
        if (trace_ != nullptr) trace_->push_back(Name() + "." + hook);
    }
    Trace* trace_;
};

/// Keeps the base Update and LateUpdate: only its Start is seen.
class StartOnly : public engine::Component {
public:
    explicit StartOnly(Trace* trace) : trace_(trace) {}
    void Start() override { trace_->push_back(Name() + ".Start"); }

private:
    Trace* trace_;
};

class FramePassTest : public engine::test::EngineTest {
protected:
    Ticker& Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<Ticker>(&trace);
    }
    /// The objects whose Update ran in one frame, in order.
    Trace UpdatedInOneFrame() {
        trace.clear();
        Step();
        Trace updated;
        for (const auto& line : trace) {
            if (line.ends_with(".Update")) updated.push_back(line.substr(0, line.size() - 7));
        }
        return updated;
    }

    Trace trace;
};

TEST_F(FramePassTest, EachTransitionTakesEffectFromTheNextPass) {
    struct Case {
        const char* name;
        std::function<void(GameObject& a, GameObject& b, GameObject& c)> change;
        Trace expected;
    };
    // A and B are roots, C a child of B; each holds one Ticker.
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, GameObject&, GameObject&) {}, {"A", "B", "C"}},
        {"disable",
         [](GameObject& a, GameObject&, GameObject&) { a.GetComponent<Ticker>()->SetEnabled(false); },
         {"B", "C"}},
        {"disable and enable again",
         [](GameObject& a, GameObject&, GameObject&) {
             a.GetComponent<Ticker>()->SetEnabled(false);
             a.GetComponent<Ticker>()->SetEnabled(true);
         },
         {"A", "B", "C"}},
        {"deactivate the parent", [](GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, {"A"}},
        {"deactivate and activate the parent",
         [](GameObject&, GameObject& b, GameObject&) {
             b.SetActive(false);
             b.SetActive(true);
         },
         {"A", "B", "C"}},
        {"destroy", [](GameObject&, GameObject& b, GameObject&) { engine::Destroy(b); }, {"A"}},
        {"reparent under an inactive parent",
         [](GameObject& a, GameObject& b, GameObject&) {
             b.SetActive(false);
             a.SetParent(&b);
         },
         {}},
        {"reparent out of an inactive parent",
         [](GameObject&, GameObject& b, GameObject& c) {
             b.SetActive(false);
             c.SetParent(nullptr);
         },
         {"A", "C"}},
        {"reparent to the front", [](GameObject& a, GameObject&, GameObject& c) { c.SetParent(&a); }, {"A", "C", "B"}},
        {"move to the first sibling",
         [](GameObject&, GameObject& b, GameObject&) { b.SetAsFirstSibling(); },
         {"B", "C", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = Make("A").GetGameObject();
        auto& b = Make("B").GetGameObject();
        auto& child = Make("C", &b).GetGameObject();
        Step();
        c.change(a, b, child);
        EXPECT_EQ(UpdatedInOneFrame(), c.expected);
        for (GameObject* root : engine::Engine::Current().ActiveScene().RootObjects()) engine::Destroy(*root);
        Step();
    }
}

TEST_F(FramePassTest, ChangesDuringAPassFollowTheSnapshot) {
    Ticker& a = Make("A");
    Ticker& b = Make("B");
    Make("C");
    Step();
    // A destroys C (later in the pass) and adds D: C no longer updates, D first runs next frame.
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        engine::Destroy(*engine::Engine::Current().Find("C"));
        Make("D");
    };
    // B deactivates A, already updated: A's LateUpdate is not run.
    b.onUpdate = [&] {
        b.onUpdate = nullptr;
        a.GetGameObject().SetActive(false);
    };
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"A.Update", "B.Update", "B.Late"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"D.Start", "B.Update", "D.Update", "B.Late", "D.Late"}));
}

TEST_F(FramePassTest, AComponentStartedInAPassUpdatesInItButOneEnabledByAStartWaits) {
    auto& first = GameObject::Create("First");
    auto& second = GameObject::Create("Second");
    Ticker& late = second.AddComponent<Ticker>(&trace);
    late.SetEnabled(false);
    struct Enabler : engine::Component {
        Ticker* target = nullptr;
        void Start() override { target->SetEnabled(true); }
    };
    first.AddComponent<Enabler>().target = &late;
    Make("Third");
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"Third.Start", "Third.Update", "Third.Late"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"Second.Start", "Second.Update", "Third.Update", "Second.Late", "Third.Late"}));
}

TEST_F(FramePassTest, AComponentWithoutItsOwnUpdateStillStarts) {
    auto& object = GameObject::Create("S");
    object.AddComponent<StartOnly>(&trace);
    Make("T");
    trace.clear();
    Step(3);
    EXPECT_EQ(trace, (Trace{"S.Start", "T.Start", "T.Update", "T.Late", "T.Update", "T.Late", "T.Update", "T.Late"}));
    // Disabled and enabled again it is not started twice.
    object.GetComponent<StartOnly>()->SetEnabled(false);
    object.GetComponent<StartOnly>()->SetEnabled(true);
    EXPECT_EQ(UpdatedInOneFrame(), (Trace{"T"}));
}

TEST_F(FramePassTest, WhatATypeShowedOfItsHooksHoldsForItsLaterComponents) {
    // Keeps the base Start and Update: only its LateUpdate is seen.
    struct LateOnly : engine::Component {
        Trace* trace = nullptr;
        void LateUpdate() override { trace->push_back(Name() + ".Late"); }
    };
    auto make = [&](const char* name) { GameObject::Create(name).AddComponent<LateOnly>().trace = &trace; };
    make("L1");
    GameObject::Create("S1").AddComponent<StartOnly>(&trace);
    Step(2);
    // Made between the update and the late update pass, a component late-updates from the next
    // frame; made between frames, in the next one; a later StartOnly still starts.
    Ticker& spawner = Make("T");
    Step();
    spawner.onUpdate = [&] {
        spawner.onUpdate = nullptr;
        make("L2");
    };
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"T.Update", "L1.Late", "T.Late"}));
    make("L3");
    GameObject::Create("S2").AddComponent<StartOnly>(&trace);
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"S2.Start", "T.Update", "L1.Late", "T.Late", "L2.Late", "L3.Late"}));
}

TEST_F(FramePassTest, ACopyRunsInTheOrderOfItsPlace) {
    Ticker& a = Make("A");
    Make("B");
    auto& copy = engine::Instantiate(a.GetGameObject());
    copy.SetSiblingIndex(1);
    Step();
    EXPECT_EQ(UpdatedInOneFrame(), (Trace{"A", "A(Clone)", "B"}));
    EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<Ticker>(),
              (std::vector<Ticker*>{&a, copy.GetComponent<Ticker>(),
                                    engine::Engine::Current().Find("B")->GetComponent<Ticker>()}));
}

// ---- Typed lookups ----------------------------------------------------------------------------

class IShape {
public:
    virtual ~IShape() = default;
};
class ISound {
public:
    virtual ~ISound() = default;
};
class Base : public engine::Component {};
class Drum final : public Base, public IShape, public ISound {};
class Box final : public engine::Component, public IShape {};
/// A copyable one, its interfaces past a base of its own.
class Bell final : public engine::Copyable<Bell, Base>, public ISound, public IShape {};

TEST_F(FramePassTest, AComponentIsFoundByItsTypeItsBaseAndEachInterface) {
    engine::Engine& engine = engine::Engine::Current();
    EXPECT_EQ(engine.FindObjectOfType<ISound>(), nullptr);  // the registry is made before any exists
    auto& drum = GameObject::Create("Drum").AddComponent<Drum>();
    auto& box = GameObject::Create("Box").AddComponent<Box>();
    EXPECT_EQ(engine.FindObjectOfType<Drum>(), &drum);
    EXPECT_EQ(engine.FindObjectOfType<Base>(), &drum);
    EXPECT_EQ(engine.FindObjectOfType<ISound>(), static_cast<ISound*>(&drum));
    // IShape's registry is made after both exist; the first in frame order comes first.
    EXPECT_EQ(engine.FindObjectOfType<IShape>(), static_cast<IShape*>(&drum));
    box.GetGameObject().SetAsFirstSibling();
    EXPECT_EQ(engine.FindObjectOfType<IShape>(), static_cast<IShape*>(&box));
    EXPECT_EQ(engine.FindObjectsOfType<IShape>(),
              (std::vector<IShape*>{static_cast<IShape*>(&box), static_cast<IShape*>(&drum)}));
    EXPECT_EQ(engine.FindObjectOfType<Box>(), &box);
    EXPECT_EQ(engine.FindObjectRefOfType<ISound>().Get(), static_cast<ISound*>(&drum));
}

TEST_F(FramePassTest, AnObjectsTypedLookupAnswersForEachDynamicTypeAndNeverWithAFreedComponent) {
    auto& object = GameObject::Create("Mixed");
    auto& box = object.AddComponent<Box>();
    auto& drum = object.AddComponent<Drum>();
    EXPECT_EQ(object.GetComponent<IShape>(), static_cast<IShape*>(&box));
    EXPECT_EQ(object.GetComponent<ISound>(), static_cast<ISound*>(&drum));
    EXPECT_EQ(object.GetComponent<const Base>(), &drum);
    EXPECT_EQ(object.GetComponents<IShape>(), (std::vector<IShape*>{&box, &drum}));
    // What was learnt of Drum and Box answers for the components of other objects.
    auto& other = GameObject::Create("Other");
    auto& drum2 = other.AddComponent<Drum>();
    EXPECT_EQ(other.GetComponent<IShape>(), static_cast<IShape*>(&drum2));
    EXPECT_EQ(other.GetComponent<Box>(), nullptr);
    auto& ringing = GameObject::Create("Ringing");
    auto& bell = ringing.AddComponent<Bell>();
    EXPECT_EQ(ringing.GetComponent<IShape>(), static_cast<IShape*>(&bell));
    GameObject& copy = engine::Instantiate(ringing);
    EXPECT_EQ(copy.GetComponent<ISound>(), static_cast<ISound*>(copy.GetComponent<Bell>()));
    EXPECT_NE(copy.GetComponent<Bell>(), &bell);

    // While its object is freed, a component still finds its siblings that are not freed yet.
    struct Looker : engine::Component {
        std::vector<ISound*>* seen = nullptr;
        void OnDestroy() override { seen->push_back(GetGameObject().GetComponent<ISound>()); }
    };
    std::vector<ISound*> seen;
    GameObject& doomed = engine::Instantiate(ringing);
    doomed.AddComponent<Looker>().seen = &seen;
    ISound* doomedBell = doomed.GetComponent<ISound>();
    engine::Destroy(doomed);
    // A removed component is not found once freed; a new one of its type is.
    engine::Destroy(box);
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], doomedBell);
    EXPECT_EQ(object.GetComponent<IShape>(), static_cast<IShape*>(&drum));
    EXPECT_EQ(object.GetComponent<Box>(), nullptr);
    auto& again = object.AddComponent<Box>();
    EXPECT_EQ(object.GetComponent<Box>(), &again);
    EXPECT_EQ(object.GetComponents<IShape>(), (std::vector<IShape*>{&drum, &again}));
}

TEST_F(FramePassTest, InactiveObjectsAreFoundOnlyWhenAskedAndADestroyedComponentNever) {
    engine::Engine& engine = engine::Engine::Current();
    auto& parent = GameObject::Create("Parent");
    auto& box = GameObject::Create("Box", &parent).AddComponent<Box>();
    parent.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Box>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Box>(true), &box);
    EXPECT_EQ(engine.FindObjectsOfType<IShape>(true).size(), 1u);
    parent.SetActive(true);
    engine::Ref<Box> kept = engine.FindObjectRefOfType<Box>();
    ASSERT_TRUE(kept);

    // A pending destroy is still found (it is usable) until the end of the frame.
    engine::Destroy(box);
    EXPECT_EQ(engine.FindObjectOfType<Box>(), &box);
    Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(engine.FindObjectOfType<Box>(true), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<IShape>(true).empty());

    // A whole destroyed tree's components go too.
    GameObject::Create("Other", &parent).AddComponent<Box>();
    EXPECT_NE(engine.FindObjectOfType<IShape>(), nullptr);
    engine::Destroy(parent);
    Step();
    EXPECT_EQ(engine.FindObjectOfType<Box>(true), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<IShape>(true), nullptr);
}

}  // namespace
