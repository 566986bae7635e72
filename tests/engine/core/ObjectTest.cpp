// Objects and components: hierarchy, activation, lifecycle order, handles, deferred destroy,
// finding, messages, copying and transforms.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Copyable.h"
#include "engine/core/DestroyHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::GameObject;

/// Writes every lifecycle call as "<name>.<hook>" into a shared trace.
class Recorder : public engine::Copyable<Recorder> {
public:
    // Both arguments may be left out: without a trace the component only counts its updates, and
    // without a label its entries carry the object's name.
    explicit Recorder(std::vector<std::string>* trace = nullptr, std::string label = {})
        : trace_(trace), label_(std::move(label)) {}

    // Borrowed, not owned. A copy made by Instantiate writes into the same vector, so that vector
    // must outlive the originals and the copies alike.
    std::vector<std::string>* trace_;
    std::string label_;
    int updates = 0;
    engine::Ref<Recorder> buddy;

    void Note(const char* hook) {
        // The name is read at each call, not at construction. On object "A" with no label Awake
        // writes "A.Awake"; with the label "root" it writes "root.Awake", and a copy named
        // "Piece(Clone)" still does.
        if (trace_ != nullptr) trace_->push_back((label_.empty() ? Name() : label_) + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Remap turns a Ref into the copied tree into its counterpart there and hands back a Ref to
    // anything outside it unchanged, so buddy needs no check first.
    void OnCloned(const engine::CloneMap& map) override { buddy = map.Remap(buddy); }
};

// It does not derive from Copyable, so Instantiate leaves it out of a copy and logs an error. The
// lookup, message and destroy hook tests use it as a component of another type.
class Plain : public engine::Component {};

class IPoke {
public:
    virtual ~IPoke() = default;
    virtual void Poke() = 0;
};

/// Keeps Refs in every shape a component holds them and remaps none of them itself. IPoke is
/// its second base, so a Ref<IPoke> does not point at the component's start.
class Wiring final : public engine::Copyable<Wiring>, public IPoke {
public:
    struct Pair {
        engine::Ref<GameObject> object;
        engine::Ref<Wiring> wiring;
    };
    /// Copied one at a time through a temporary: the list grows (moving its Refs) and Refs die
    /// while the tree is being copied.
    struct Spots {
        // Declaring the copy constructor below suppresses the implicit default constructor, which
        // Wiring needs for its spots member.
        Spots() = default;
        Spots(const Spots& other) {
            for (const auto& spot : other.list) {
                engine::Ref<GameObject> kept = spot;
                list.push_back(kept);
            }
        }
        // The declared copy constructor also means there is no implicit move, so moving a Spots
        // copies its list too.
        Spots& operator=(const Spots&) = default;
        std::vector<engine::Ref<GameObject>> list;
    };

    engine::Ref<GameObject> object;
    engine::Ref<Wiring> wiring;
    engine::Ref<IPoke> poke;
    Pair pair;
    Spots spots;
    std::function<void()> call;
    int pokes = 0;

    void Poke() override { ++pokes; }
    void CallPoke(Wiring& target) {
        // The Ref sits inside the closure, where no member of Wiring names it, yet a copied
        // component's call has to reach the copied target. The lambda holds a Ref and not a
        // pointer, so calling it after the target is destroyed does nothing.
        call = [ref = engine::Ref<Wiring>(target)] {
            if (Wiring* w = ref.Get()) w->Poke();
        };
    }
};

using Trace = std::vector<std::string>;

class ObjectTest : public engine::test::EngineTest {
protected:
    // A member, not a local: components write to it until TearDown destroys them.
    Trace trace;
};

TEST_F(ObjectTest, LifecycleRunsInOrderAcrossFrames) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Recorder>(&trace);
    // Awake and OnEnable run inside AddComponent because the object is already active. Start waits
    // for the first frame and comes just before the first Update.
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    trace.clear();
    engine::Destroy(go);
    // Destroy only marks the object. The reference stays usable and no hook has run until the next
    // Step, which calls OnDisable before OnDestroy.
    EXPECT_TRUE(go.IsPendingDestroy());
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_EQ(trace, (Trace{"A.OnDisable", "A.OnDestroy"}));  // no more updates once marked
}

// The enable hooks follow the combined state, enabled and active in the hierarchy, and fire only
// when that combination changes. Awake runs once, at the first activation, and is not repeated by
// later ones.
TEST_F(ObjectTest, ActivationAndEnablingDriveAwakeEnableAndDisable) {
    auto& parent = GameObject::Create("P");
    parent.SetActive(false);
    auto& child = GameObject::Create("C", &parent);
    auto& rec = child.AddComponent<Recorder>(&trace);
    EXPECT_TRUE(trace.empty());  // Awake waits for the first activation
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable"}));
    // The first call gives the single OnDisable in the trace; the second changes nothing and so
    // adds no entry.
    rec.SetEnabled(false);
    rec.SetEnabled(false);
    parent.SetActive(false);  // already disabled: nothing more
    rec.SetEnabled(true);     // inactive object: still nothing
    // Only here are both conditions true again, which gives the second OnEnable. Start and Update
    // still wait for the Step below.
    parent.SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
    Step();
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(ObjectTest, DestroyedComponentReadsNoneFromTheNextFrame) {
    auto& go = GameObject::Create("A");
    auto& rec = go.AddComponent<Recorder>();
    engine::Ref<Recorder> ref(rec);
    engine::Ref<GameObject> goRef(go);
    engine::Ref<engine::Component> base = ref;  // upcast shares the target
    engine::Destroy(rec);
    // A Ref to a marked component still counts as alive, so code that must tell the two states
    // apart has to ask IsPendingDestroy as well.
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_TRUE(rec.IsPendingDestroy());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(base, nullptr);
    // Get and the comparisons report a dead target as null, while the arrow operator throws before
    // anything is touched. Code that may meet a dead target has to test the Ref first.
    EXPECT_THROW(ref->updates++, std::logic_error);
    EXPECT_TRUE(goRef.IsAlive());
    // Destroying a component leaves its object in place: the lookup no longer finds the Recorder,
    // but goRef stays alive until the object itself is destroyed.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    engine::Destroy(go);
    Step();
    EXPECT_EQ(goRef, nullptr);
}

/// Destroys its targets in Update and adds new objects, to check the frame's iteration.
class Disturber : public engine::Component {
public:
    std::vector<engine::Ref<GameObject>> victims;
    Trace* trace = nullptr;
    bool spawn = false;
    void Update() override {
        for (auto& v : victims) {
            // The list is never emptied, so in the frame after a victim has gone its Ref reads as
            // none and must be skipped before it is dereferenced.
            if (v) engine::Destroy(*v);
        }
        if (spawn) {
            // Cleared before the object is created, so later frames add no further one.
            spawn = false;
            GameObject::Create("Spawned").AddComponent<Recorder>(trace);
        }
    }
};

TEST_F(ObjectTest, DestroyAndCreateDuringUpdateDoNotDisturbTheFrame) {
    // Created before Later so that its Update comes first. In the other order Later would already
    // have updated in the frame that destroys it, and the trace would show that.
    auto& disturber = GameObject::Create("D").AddComponent<Disturber>();
    auto& later = GameObject::Create("Later");
    later.AddComponent<Recorder>(&trace);
    // This frame gets Later's Start out of the way, so the trace checked below holds only what the
    // disturbed frame caused.
    Step();
    trace.clear();
    disturber.victims = {engine::Ref<GameObject>(later)};
    disturber.trace = &trace;
    disturber.spawn = true;
    Step();
    // The victim is skipped for the rest of the frame; the new object only woke.
    EXPECT_EQ(trace, (Trace{"Spawned.Awake", "Spawned.OnEnable", "Later.OnDisable", "Later.OnDestroy"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

/// Adds a sibling component from Update.
class Adder : public engine::Component {
public:
    Trace* trace = nullptr;
    bool done = false;
    void Update() override {
        if (!done) {
            done = true;
            // The label separates these entries from the object's own name, "A". The flag set
            // above keeps the second Step from adding another Recorder.
            GetGameObject().AddComponent<Recorder>(trace, "added");
        }
    }
};

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    auto& adder = GameObject::Create("A").AddComponent<Adder>();
    adder.trace = &trace;
    Step();
    // The new component wakes at once inside the running Update, but it gets neither Start nor
    // LateUpdate in that frame, although LateUpdate comes after the point where it was added.
    EXPECT_EQ(trace, (Trace{"added.Awake", "added.OnEnable"}));
    Step();
    EXPECT_EQ(trace, (Trace{"added.Awake", "added.OnEnable", "added.Start", "added.Update", "added.LateUpdate"}));
}

TEST_F(ObjectTest, HierarchyOrderFindingAndSiblings) {
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", &root);
    auto& b = GameObject::Create("B", &root);
    auto& c = GameObject::Create("C", &b);
    c.SetTag("Tile");
    EXPECT_EQ(root.FindChild("B"), &b);
    EXPECT_EQ(root.FindChild("C"), nullptr);  // not a direct child
    // FindChild looks at direct children by name, while Find follows a path one level per part.
    // "A/C" fails because C hangs under B.
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("A/C"), nullptr);
    EXPECT_EQ(b.SiblingIndex(), 1);
    // Moving B to the front shifts A from index 0 to 1, which the next two checks confirm from
    // both sides.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0).Name(), "B");
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_THROW(root.GetChild(5), std::out_of_range);
    EXPECT_TRUE(c.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(c));
    EXPECT_EQ(&c.Root(), &root);

    auto& e = GetEngine();
    // A bare name matches at any depth, and a path starts at a root object. The leading slash pins
    // the first part to a root, so "/B" finds nothing although "B" exists.
    EXPECT_EQ(e.Find("C"), &c);
    EXPECT_EQ(e.Find("Root/B/C"), &c);
    EXPECT_EQ(e.Find("/B"), nullptr);  // B is not a root
    EXPECT_EQ(e.FindWithTag("Tile"), &c);
    b.SetActive(false);
    EXPECT_EQ(e.Find("C"), nullptr);  // only active objects
    EXPECT_EQ(root.Find("B/C"), &c);  // paths below an object include inactive ones
    EXPECT_EQ(e.FindWithTag("Tile"), nullptr);

    // An object cannot be its own parent. The call changes nothing, throws nothing and leaves a
    // log entry, which the last line of the test looks for.
    c.SetParent(&c);  // refused
    // A's own flag stays on, so it is inactive here only because B above it is switched off.
    // Detaching it makes it a root of the active scene and active again, with no SetActive call.
    a.SetParent(&c);  // into an inactive branch
    EXPECT_FALSE(a.ActiveInHierarchy());
    a.SetParent(nullptr);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(&a.GetScene(), &e.ActiveScene());
    EXPECT_TRUE(a.ActiveInHierarchy());
    EXPECT_TRUE(Logs().Contains("SetParent refused"));
}

TEST_F(ObjectTest, ComponentLookupByTypeInChildrenAndParents) {
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root);
    auto& leaf = GameObject::Create("Leaf", &mid);
    auto& r1 = mid.AddComponent<Recorder>();
    auto& r2 = leaf.AddComponent<Recorder>();
    auto& plain = root.AddComponent<Plain>();
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r1);
    // Results come parent before child: r1 on Mid, then r2 on Leaf, and callers can rely on that
    // order.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&r1, &r2}));
    EXPECT_EQ(leaf.GetComponentInParent<Plain>(), &plain);
    // A base type matches derived components too, so asking for Component returns the Plain on the
    // root.
    EXPECT_EQ(root.GetComponent<engine::Component>(), &plain);
    mid.SetActive(false);
    // Switching off Mid hides its own Recorder and the one on Leaf below it. Passing true brings
    // inactive objects back into the search, for both the object and the engine lookups.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r1);
    EXPECT_EQ(GetEngine().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GetEngine().FindObjectOfType<Recorder>(true), &r1);
    EXPECT_EQ(GetEngine().FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Handlers are registered in Awake, so a listener on an object that has never been active has none
// yet.
class Listener : public engine::Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessage("Ping", [this] { got.push_back("ping"); });
        RegisterMessage("SetTileFocus",
                        [this](const std::any& arg) { got.push_back(std::any_cast<bool>(arg) ? "focus" : "unfocus"); });
    }
};

TEST_F(ObjectTest, MessagesReachRegisteredHandlersWithoutRequiringAReceiver) {
    auto& go = GameObject::Create("Tile");
    auto& child = GameObject::Create("Child", &go);
    auto& l1 = go.AddComponent<Listener>();
    auto& l2 = child.AddComponent<Listener>();
    go.AddComponent<Plain>();
    // The result counts the handlers that were called. Plain registers none and adds nothing, and
    // SendMessage stays on the object itself, so the child's listener is reached only by
    // BroadcastMessage.
    EXPECT_EQ(go.SendMessage("Ping"), 1);
    EXPECT_EQ(go.SendMessage("SetTileFocus", true), 1);
    EXPECT_EQ(go.SendMessage("Nobody"), 0);
    EXPECT_EQ(go.BroadcastMessage("Ping"), 2);
    l1.SetEnabled(false);  // disabled components still receive
    EXPECT_EQ(go.SendMessage("SetTileFocus", false), 1);
    child.SetActive(false);  // inactive objects do not
    EXPECT_EQ(go.BroadcastMessage("Ping"), 1);
    EXPECT_EQ(l1.got, (std::vector<std::string>{"ping", "focus", "ping", "unfocus", "ping"}));
    EXPECT_EQ(l2.got, (std::vector<std::string>{"ping"}));
    ExpectError("bad argument");
    l1.RegisterMessage("Throw", [](const std::any&) { throw std::runtime_error("bad argument"); });
    // A handler that throws still counts as a receiver. Its exception is caught and logged and
    // does not reach the sender.
    EXPECT_EQ(go.SendMessage("Throw"), 1);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeRemapsRefsAndWakesTheCopy) {
    auto& original = GameObject::Create("Piece");
    original.SetTag("UserTile");
    original.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& child = GameObject::Create("Body", &original);
    child.SetLayer(engine::Layers::NameToLayer("UI"));
    child.SetLayer(32);  // no such layer: refused, the layer stays
    child.SetActive(false);
    auto& outside = GameObject::Create("Outside").AddComponent<Recorder>();
    auto& rootRec = original.AddComponent<Recorder>(&trace, "root");
    auto& childRec = child.AddComponent<Recorder>(&trace, "child");
    // One buddy points inside the tree and one outside it, so the copy has to change the first and
    // keep the second.
    rootRec.buddy = engine::Ref<Recorder>(childRec);
    childRec.buddy = engine::Ref<Recorder>(outside);
    // Switched off before the copy is made, so the copy has to take over the flag and wake without
    // OnEnable.
    rootRec.SetEnabled(false);
    original.AddComponent<Plain>();  // no Clone: left out with an error
    ExpectError("cannot be copied");
    // Drops what the originals wrote while they were set up; from here the trace holds only what
    // the copy does.
    trace.clear();

    auto& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.Name(), "Piece(Clone)");
    EXPECT_EQ(copy.Tag(), "UserTile");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    ASSERT_EQ(copy.ChildCount(), 1u);
    GameObject& copiedChild = copy.GetChild(0);
    // Only the top object of a copy gets the "(Clone)" suffix; those below keep their names.
    EXPECT_EQ(copiedChild.Name(), "Body");
    EXPECT_FALSE(copiedChild.ActiveSelf());
    EXPECT_EQ(copiedChild.Layer(), engine::Layers::kUi);
    EXPECT_EQ(copy.Layer(), engine::Layers::kDefault);
    EXPECT_EQ(engine::Layers::LayerToName(copiedChild.Layer()), "UI");
    auto* copiedRoot = copy.GetComponent<Recorder>();
    ASSERT_NE(copiedRoot, nullptr);
    EXPECT_FALSE(copiedRoot->Enabled());
    EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(copiedRoot->buddy.Get(), copiedChild.GetComponent<Recorder>());  // into the copy
    EXPECT_EQ(copiedChild.GetComponent<Recorder>()->buddy.Get(), &outside);    // outside stays
    EXPECT_EQ(trace, (Trace{"root.Awake"}));  // disabled: no OnEnable; inactive child: no Awake

    // Given a component, Instantiate copies its whole object and returns the matching component of
    // the copy. The second argument becomes the new object's parent.
    auto& viaComponent = engine::Instantiate(childRec, &copy);
    EXPECT_EQ(viaComponent.GetGameObject().Parent(), &copy);
    EXPECT_EQ(viaComponent.GetGameObject().Name(), "Body(Clone)");
}

TEST_F(ObjectTest, InstantiatePointsEveryRefIntoTheCopyAndKeepsThoseToOutside) {
    auto& root = GameObject::Create("Root");
    auto& body = GameObject::Create("Body", &root);
    auto& outside = GameObject::Create("Outside").AddComponent<Wiring>();
    auto& a = root.AddComponent<Wiring>();
    auto& b = body.AddComponent<Wiring>();
    a.object = body;
    a.wiring = b;
    a.poke = b;
    a.pair = {root, outside};
    // Body and root each appear twice, so every occurrence has to be remapped and not just the
    // first one found. The outside entry sits between them and must keep its place.
    a.spots.list = {body, root, outside.GetGameObject(), body, root};
    a.CallPoke(b);
    b.object = root;
    b.wiring = outside;
    b.poke = a;
    b.CallPoke(a);

    // Every Ref of `copy`'s tree names that tree's own objects, or stays outside.
    auto expectInto = [&](GameObject& copy) {
        // A failed ASSERT returns from this lambda only, not from the test, so the checks after
        // the call still run.
        ASSERT_EQ(copy.ChildCount(), 1u);
        GameObject& copiedBody = copy.GetChild(0);
        auto* ca = copy.GetComponent<Wiring>();
        auto* cb = copiedBody.GetComponent<Wiring>();
        ASSERT_NE(ca, nullptr);
        ASSERT_NE(cb, nullptr);
        EXPECT_TRUE(ca->object.Is(&copiedBody));
        EXPECT_TRUE(ca->wiring.Is(cb));
        // The cast is needed because IPoke is the second base: its part of the object lies at
        // another address than the Wiring itself, and the Ref has to be moved to that part of the
        // copied component.
        EXPECT_EQ(ca->poke.Get(), static_cast<IPoke*>(cb));
        EXPECT_TRUE(ca->pair.object.Is(&copy));
        EXPECT_TRUE(ca->pair.wiring.Is(&outside));
        EXPECT_EQ(ca->spots.list,
                  (std::vector<engine::Ref<GameObject>>{copiedBody, copy, outside.GetGameObject(), copiedBody, copy}));
        EXPECT_TRUE(cb->object.Is(&copy));
        EXPECT_TRUE(cb->wiring.Is(&outside));
        EXPECT_EQ(cb->poke.Get(), static_cast<IPoke*>(ca));
        // Read before the calls because a copy inherits the counts of its source: in the second
        // round both start at 1 and end at 2.
        const int pokesA = ca->pokes;
        const int pokesB = cb->pokes;
        // The closure of A's copy pokes B's copy, and the poke Ref there leads back, so each count
        // rises by exactly one.
        ca->call();
        cb->poke->Poke();
        EXPECT_EQ(cb->pokes, pokesB + 1);
        EXPECT_EQ(ca->pokes, pokesA + 1);
    };
    GameObject& copy = engine::Instantiate(root);
    expectInto(copy);
    // A copy of the copy points into itself, not into the copy it was made from.
    GameObject& second = engine::Instantiate(copy);
    expectInto(second);
    // Still 1 from the first round. Had the second copy kept Refs into this one, its calls would
    // have raised these counts to 2.
    EXPECT_EQ(copy.GetComponent<Wiring>()->pokes, 1);
    EXPECT_EQ(copy.GetChild(0).GetComponent<Wiring>()->pokes, 1);
    // The original is untouched.
    EXPECT_TRUE(a.wiring.Is(&b));
    EXPECT_EQ(a.poke.Get(), static_cast<IPoke*>(&b));
    EXPECT_TRUE(a.spots.list[1].Is(&root));
    EXPECT_EQ(a.pokes + b.pokes, 0);

    // A copied subtree keeps what it names above itself: the original's root.
    auto& lone = engine::Instantiate(b);
    EXPECT_TRUE(lone.object.Is(&root));
    EXPECT_EQ(lone.poke.Get(), static_cast<IPoke*>(&a));
    // B's closure targets A, which lies above the copied subtree, so the call lands on the
    // original and takes its count from 0 to 1.
    lone.call();
    EXPECT_EQ(a.pokes, 1);
}

TEST_F(ObjectTest, LifecycleBatchDefersAwakeUntilTheTreeIsBuilt) {
    {
        engine::LifecycleBatch batch;
        auto& root = GameObject::Create("Root");
        auto& child = GameObject::Create("Child", &root);
        child.AddComponent<Recorder>(&trace);
        root.AddComponent<Recorder>(&trace);
        EXPECT_TRUE(trace.empty());
    }
    // The held-back hooks run when the batch goes out of scope, parent before child, even though
    // the child's Recorder was added first.
    EXPECT_EQ(trace, (Trace{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
}

TEST_F(ObjectTest, DestroyHooksSeeEveryDestroyedComponentOfTheirType) {
    std::vector<std::string> destroyed;
    // The hook is kept outside this test and captures a local vector, so it has to be removed
    // before the test returns; otherwise Recorders destroyed later would write to a dead vector.
    auto id = engine::DestroyHooks::OnDestroyed<Recorder>(
        [&](Recorder& r) { destroyed.push_back(r.Name() + (r.IsAlive() ? "+alive" : "+dead")); });
    auto& a = GameObject::Create("A");
    a.AddComponent<Recorder>();
    a.AddComponent<Plain>();
    auto& b = GameObject::Create("B", &a);
    auto& inactive = GameObject::Create("Never");
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>();  // never woke: no OnDestroy, but still a destroy
    b.AddComponent<Recorder>();
    // Destroying A takes B with it. The hook sees A before B and then Never, and the component is
    // still alive and can give its name at that moment.
    engine::Destroy(a);
    engine::Destroy(inactive);
    Step();
    engine::DestroyHooks::Remove(id);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A+alive", "B+alive", "Never+alive"}));
}

TEST_F(ObjectTest, DelayedDestroyWaitsForScaledTime) {
    auto& go = GameObject::Create("Effect");
    engine::Ref<GameObject> ref(go);
    engine::Destroy(go, 1.0f);
    // A frame is 1/32 s, so 31 frames make 0.96875 s and the object is not even marked. The 32nd
    // brings the time to exactly 1.0, and the object is gone by the end of that Step.
    Step(31);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_FALSE(go.IsPendingDestroy());
    Step();
    EXPECT_EQ(ref, nullptr);
}

/// Throws from its hooks.
class Thrower : public engine::Component {
public:
    // A failed Awake does not stop the component from being updated: the error from Update is
    // expected as well.
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(ObjectTest, ExceptionsFromHooksAreLoggedAndTheFrameGoesOn) {
    ExpectError("awake failed");
    ExpectError("update failed");
    auto& go = GameObject::Create("T");
    go.AddComponent<Thrower>();
    // Added after Thrower to the same object, so both of its updates depend on the loop going on
    // past an exception.
    auto& rec = go.AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(rec.updates, 2);
    EXPECT_TRUE(Logs().Contains("Exception in Update of 'T'"));
}

TEST_F(ObjectTest, WorldTransformComposesPositionRotationAndScale) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    auto& pt = parent.GetTransform();
    auto& ct = child.GetTransform();
    pt.SetLocalPosition({10.0f, 0.0f, 1.0f});
    pt.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    pt.SetLocalScale({2.0f, 2.0f, 1.0f});
    ct.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns by 90
    // degrees to (0, 2, 0) and moves by (10, 0, 1) to (10, 2, 1).
    EXPECT_EQ(ct.Position(), (engine::Vector3{10.0f, 2.0f, 1.0f}));
    EXPECT_EQ(ct.EulerAngles().z, 90.0f);
    EXPECT_EQ(ct.LossyScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
    ct.SetPosition({10.0f, 4.0f, 1.0f});
    // The same steps backwards: the offset (0, 4, 0) from the parent turns back to (4, 0, 0) and
    // halves to (2, 0, 0).
    EXPECT_EQ(ct.LocalPosition(), (engine::Vector3{2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ct.InverseTransformPoint(ct.TransformPoint({0.5f, 0.25f, 0.0f})), (engine::Vector3{0.5f, 0.25f, 0.0f}));

    // With no parent, local and world values are the same, so the old world position, angle and
    // scale have to be written into the local ones.
    child.SetParent(nullptr, true);  // world placement kept
    EXPECT_EQ(ct.Position(), (engine::Vector3{10.0f, 4.0f, 1.0f}));
    EXPECT_EQ(ct.LocalScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(ct.LocalEulerAngles().z, 90.0f);
    child.SetParent(&parent, false);  // local values kept
    EXPECT_EQ(ct.LocalPosition(), (engine::Vector3{10.0f, 4.0f, 1.0f}));
}

}  // namespace
