// Template files: building independent trees, field binding by name, references inside the
// file and to assets, and the refusal of bad files without touching the scene.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using engine::Assets;
using engine::GameObject;
using engine::ObjectTemplate;
using nlohmann::json;

// Each test runs in the same order: write the template files, call OpenAll once, then load
// templates by address and inspect what they build. Gtest makes a new fixture object for each
// test, so the entries gathered in extra_ do not carry over.
class TemplateFileTest : public AssetFolderTest {
protected:
    // The base SetUp runs first because Write is inherited from it. The values are chosen to be
    // recognisable later: the sprite's id differs from its address, and the two sounds differ in
    // channel count, so a test can tell which file a bound field came from.
    void SetUp() override {
        AssetFolderTest::SetUp();
        Write("icons/gold.json", R"({"id": "Gold_1", "size": [64, 48]})");
        Write("sounds/click.json", R"({"length": 0.25, "channels": 1})");
        Write("sounds/boom.json", R"({"length": 1.5, "channels": 2})");
    }

    // Puts the three fixed assets first and the caller's entries after them, in a fresh array. The
    // addresses on the left are what templates and Load use; the paths on the right are the files
    // written in SetUp.
    json Entries(const json& extra) const {
        json entries = json::array({Entry("Icons/Gold.png", "sprite", "icons/gold.json"),
                                    Entry("Sounds/Click.wav", "audio", "sounds/click.json"),
                                    Entry("Sounds/Boom.wav", "audio", "sounds/boom.json")});
        for (const auto& e : extra) entries.push_back(e);
        return entries;
    }

    // Writes a template with `root` as its root object under "Prefabs/<name>.prefab".
    void WriteTemplate(const std::string& name, const json& root) {
        // Only the root object varies between tests, so the wrapper with the format number is
        // added here.
        Write("prefabs/" + name + ".json", json{{"format", 1}, {"root", root}}.dump(2));
        // Writing the file is not enough for it to be found by address: its entry is remembered
        // here and reaches the catalogue through OpenAll.
        extra_.push_back(Entry("Prefabs/" + name + ".prefab", "template", "prefabs/" + name + ".json"));
    }
    // Must come after the last WriteTemplate of a test. It passes on extra_ as it stands at that
    // moment, so a template written later has a file but no entry in what was opened.
    void OpenAll() { Open(Entries(extra_)); }

    json extra_ = json::array();
};

// The tree is Turret, then Base, then Barrel. Paths in the file start with the root's own name
// ("Turret/Base/Barrel"), while Find in the tests starts below the root ("Base/Barrel"). Spinner
// sits on both Turret and Base, so a reference that picks the wrong object is noticed. "pinger"
// gives no component name and has to be resolved through the field's type. The value of "big" does
// not fit in 32 bits, and "tint" leaves out its alpha.
json Turret() {
    return json::parse(R"({
      "name": "Turret", "tag": "Enemy", "layer": 8,
      "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1]},
      "components": [
        {"type": "Spinner", "fields": {
          "speed": 12.5, "turns": 3, "big": 9000000000, "clockwise": false, "label": "main", "mode": 2,
          "offset": [1.5, -2], "axis": [0, 1, 0], "tint": [1, 0.5, 0],
          "target": {"object": "Turret/Base/Barrel"},
          "partner": {"object": "Turret/Base", "component": "Spinner"},
          "pinger": {"object": "Turret/Base/Barrel"},
          "icon": {"asset": "Icons/Gold.png"},
          "clips": [{"asset": "Sounds/Click.wav"}, null, {"asset": "Sounds/Boom.wav"}],
          "spots": [{"object": "Turret/Base"}, {"object": "Turret"}],
          "onStop": {"object": "Turret/Base", "operation": "Add", "argument": 5},
          "onClick": [{"object": "Turret/Base/Barrel", "operation": "Ping"},
                      {"object": "Turret", "component": "Spinner", "operation": "Turn", "argument": 2}]
        }}
      ],
      "children": [
        {"name": "Base", "components": [{"type": "Spinner", "enabled": false}, {"type": "Counter", "fields": {"count": 4}}],
         "children": [{"name": "Barrel", "active": false, "transform": {"position": [0, 3, 0]},
                       "components": [{"type": "Pinger"}]}]}
      ]
    })");
}

// Builds two copies from one loaded template and runs the same checks on both. The checks also
// change the copies, so if the second shared a component with the first, its counts would start
// from the wrong number.
TEST_F(TemplateFileTest, ATemplateInstantiatesTwiceIntoIndependentTreesWithEveryFieldBound) {
    WriteTemplate("Turret", Turret());
    OpenAll();
    // The handle is kept in a variable because the end of the test releases it and checks that
    // everything loaded on its behalf goes too.
    engine::AssetHandle handle = Assets::Load<ObjectTemplate>("Prefabs/Turret.prefab");
    ASSERT_TRUE(handle.IsValid());
    // The assets its fields name were loaded with it, and are held by it.
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 1);
    // The sound is named inside a list field, so this shows that list entries are held in the same
    // way as a single asset field.
    EXPECT_EQ(Assets::LiveHandles("Sounds/Click.wav"), 1);
    auto tpl = handle.Get<ObjectTemplate>();
    EXPECT_EQ(tpl->Name(), "Turret");
    // Node 0 is the root, since layer 8 is written on Turret itself.
    EXPECT_EQ(tpl->Tree().Nodes()[0].layer, 8);

    GameObject& holder = GameObject::Create("Holder");
    // The two overloads treat the file's position differently. Given a parent, the copy keeps [1,
    // 2, 0] as its local position; given a point, that point replaces it. Both results are checked
    // after the loop.
    GameObject& first = tpl->Instantiate(&holder);
    GameObject& second = tpl->Instantiate(engine::Vector3{10.0f, 0.0f, 0.0f});

    for (GameObject* root : {&first, &second}) {
        EXPECT_EQ(root->Name(), "Turret(Clone)");
        EXPECT_EQ(root->Tag(), "Enemy");
        EXPECT_EQ(root->GetTransform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
        // These searches also show that Find reaches inactive objects, as Barrel is inactive in
        // the file. The assertions that follow stop the test before a null pointer would be
        // followed.
        GameObject* base = root->Find("Base");
        GameObject* barrel = root->Find("Base/Barrel");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(barrel, nullptr);
        EXPECT_FALSE(barrel->ActiveSelf());
        EXPECT_EQ(barrel->GetTransform().LocalPosition(), (engine::Vector3{0.0f, 3.0f, 0.0f}));

        auto* spinner = root->GetComponent<Spinner>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->speed, 12.5f);
        EXPECT_EQ(spinner->turns, 3);
        // Nine billion is above the 32-bit limit of about 2.1 billion, so a value narrowed to int
        // on the way would not compare equal.
        EXPECT_EQ(spinner->big, 9000000000LL);
        EXPECT_FALSE(spinner->clockwise);
        EXPECT_EQ(spinner->label, "main");
        // The file stores the enum as its number, here 2.
        EXPECT_EQ(spinner->mode, SpinMode::Fast);
        EXPECT_EQ(spinner->offset, (engine::Vector2{1.5f, -2.0f}));
        EXPECT_EQ(spinner->axis, (engine::Vector3{0.0f, 1.0f, 0.0f}));
        EXPECT_EQ(spinner->tint.g, 0.5f);
        // The file gives three numbers for the colour; the fourth, alpha, is filled in as 1.
        EXPECT_EQ(spinner->tint.a, 1.0f);
        // References point into the object's own tree, never into the other copy.
        EXPECT_TRUE(spinner->target.Is(barrel));
        // Both Turret and Base carry a Spinner. The reference must lead to the one on Base, not to
        // the component that holds the field.
        EXPECT_TRUE(spinner->partner.Is(base->GetComponent<Spinner>()));
        EXPECT_TRUE(spinner->pinger.Is(barrel->GetComponent<Pinger>()));
        ASSERT_EQ(spinner->spots.size(), 2u);
        EXPECT_TRUE(spinner->spots[0].Is(base));
        EXPECT_TRUE(spinner->spots[1].Is(root));
        // Fields were bound before Awake.
        EXPECT_EQ(spinner->awakes, 1);
        EXPECT_TRUE(spinner->awakeSawTarget);
        EXPECT_EQ(spinner->awakeSpeed, 12.5f);
        // Assets are shared by every copy.
        ASSERT_NE(spinner->icon, nullptr);
        EXPECT_EQ(spinner->icon->name, "Gold_1");
        // A null in the list keeps its place instead of being dropped: three entries, the middle
        // one empty, and the two-channel Boom still at index 2.
        ASSERT_EQ(spinner->clips.size(), 3u);
        EXPECT_EQ(spinner->clips[1], nullptr);
        EXPECT_EQ(spinner->clips[2]->channels, 2);

        auto* baseSpinner = base->GetComponent<Spinner>();
        EXPECT_FALSE(baseSpinner->Enabled());
        // Base's Spinner has no "fields" at all, so what it holds comes from the registration and
        // not from the Spinner on the root, whose speed is 12.5.
        EXPECT_EQ(baseSpinner->speed, 90.0f);  // left out: the registered default
        EXPECT_EQ(base->GetComponent<Counter>()->count, 4);

        // Bound calls reach the components of the same copy.
        spinner->onStop();
        // Base's Counter was bound to 4 and the call's argument is 5, so 4 + 5 = 9. In the second
        // copy the sum is 9 again only because its Counter is its own.
        EXPECT_EQ(base->GetComponent<Counter>()->count, 9);
        // The first call pings Barrel, which works although Barrel is inactive. The second turns
        // the root's Spinner by 2, taking turns from 3 to 5.
        for (auto& call : spinner->onClick) call();
        EXPECT_EQ(barrel->GetComponent<Pinger>()->pings, 1);
        EXPECT_EQ(spinner->turns, 5);
    }
    EXPECT_TRUE(first.IsChildOf(holder));
    EXPECT_EQ(first.GetTransform().LocalPosition(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(second.GetTransform().Position(), (engine::Vector3{10.0f, 0.0f, 0.0f}));
    // Comparing the pointers, not the names, shows that both copies use one Sprite object.
    EXPECT_EQ(first.GetComponent<Spinner>()->icon, second.GetComponent<Spinner>()->icon);

    // Changing or destroying one copy leaves the other alone.
    first.GetComponent<Spinner>()->speed = 1.0f;
    EXPECT_EQ(second.GetComponent<Spinner>()->speed, 12.5f);
    engine::Destroy(first);
    // Destruction takes effect at the end of the frame, so a step is needed before the surviving
    // copy is examined.
    Step();
    EXPECT_TRUE(second.GetComponent<Spinner>()->target.IsAlive());

    // Releasing the one handle also gives back the assets the template held. The counts fall to
    // zero although tpl is still in scope, so they follow handles and not this pointer.
    handle.Release();
    EXPECT_EQ(Assets::LiveHandles("Prefabs/Turret.prefab"), 0);
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 0);
    EXPECT_EQ(Assets::LoadedCount(), 0u);
}

// Destroying Base takes its child Barrel with it, so two of the three bound calls lose their
// component: the Counter behind onStop and the Pinger behind the first onClick entry.
TEST_F(TemplateFileTest, ABoundCallToADestroyedComponentDoesNothing) {
    WriteTemplate("Turret", Turret());
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Turret.prefab").Get<ObjectTemplate>();
    GameObject& root = tpl->Instantiate();
    auto* spinner = root.GetComponent<Spinner>();
    engine::Destroy(*root.Find("Base"));
    Step();
    spinner->onStop();  // its Counter is gone
    // Calls whose component is gone stay in the list; they are skipped when made, not removed.
    EXPECT_EQ(spinner->onClick.size(), 2u);
    for (auto& call : spinner->onClick) call();
    // The remaining call still works after the dead one before it: turns goes from 3 to 3 + 2 = 5.
    EXPECT_EQ(spinner->turns, 5);
}

// A "scene" path names an object outside the template, while an "object" path names one inside it.
// The first cannot be settled when the file is loaded, since the scene may change between two
// copies; the test changes it in between and compares the results.
TEST_F(TemplateFileTest, ReferencesToTheScenesObjectsAreLookedUpEachTimeTheTemplateIsBuilt) {
    WriteTemplate("Hook", json::parse(R"({"name": "Hook", "components": [{"type": "Spinner", "fields": {
        "target": {"scene": "Hidden/Barrel"},
        "partner": {"scene": "Canvas/Panel", "component": "Spinner"},
        "pinger": {"scene": "Barrel"},
        "spots": [{"scene": "Panel"}, {"object": "Hook"}, {"scene": "Canvas/Barrel"}]}}]})"));
    OpenAll();
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas);
    // Panel carries a Counter as well as a Spinner, so the "component" member in the file has
    // something to choose between.
    panel.AddComponent<Counter>();
    auto& partner = panel.AddComponent<Spinner>();
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    // Barrel is a child of an inactive object, which makes it a test of two lookups: by the full
    // path "Hidden/Barrel" and by the bare name "Barrel", which is not a root of the scene.
    GameObject& barrel = GameObject::Create("Barrel", &hidden);
    auto& pinger = barrel.AddComponent<Pinger>();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Hook.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);

    GameObject& first = tpl->Instantiate();
    auto* spinner = first.GetComponent<Spinner>();
    // Inactive objects are found too; the first name may be any object, the rest its children.
    EXPECT_TRUE(spinner->target.Is(&barrel));
    EXPECT_TRUE(spinner->partner.Is(&partner));
    EXPECT_TRUE(spinner->pinger.Is(&pinger));
    // The list mixes scene and template references. The entry that finds nothing still takes up
    // its slot, so the count stays 3 and the positions match the file.
    ASSERT_EQ(spinner->spots.size(), 3u);
    EXPECT_TRUE(spinner->spots[0].Is(&panel));
    EXPECT_TRUE(spinner->spots[1].Is(&first));
    EXPECT_FALSE(spinner->spots[2]);  // Barrel is no child of Canvas
    // Scene references, like those within the template, are in place before Awake runs.
    EXPECT_TRUE(spinner->awakeSawTarget);

    // A later copy meets the scene as it is then: what is gone stays empty, with a warning.
    engine::Destroy(hidden);
    Step();
    // The capture has to exist before the copy is built, because the warnings are logged during
    // Instantiate.
    engine::LogCapture log;
    auto* second = tpl->Instantiate().GetComponent<Spinner>();
    EXPECT_FALSE(second->target);
    EXPECT_FALSE(second->pinger);
    EXPECT_TRUE(second->partner.Is(&partner));
    // The two lost fields account for at least two warnings. The lower bound leaves room for the
    // list entry "Canvas/Barrel", which finds nothing either.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// One refused template: the name it is written under, its root object as JSON text, and the pieces
// of text its error message must contain.
struct BadFile {
    const char* name;
    const char* root;
    // Each piece is searched for on its own, so their order and the words between them are free to
    // change without breaking the test.
    std::vector<std::string> fragments;
};

// A refusal has to meet three conditions in every case: one error that says where the fault is, no
// asset left loaded, and no object added to the scene. A new kind of fault needs only another
// entry in the table.
TEST_F(TemplateFileTest, ABadFileIsRefusedWithItsPlaceAndLeavesTheSceneAndTheCacheAsTheyWere) {
    // All texts here are well-formed JSON, since json::parse reads them before they are written;
    // the faults lie in what they say. Places in messages follow the tree: list entries count from
    // zero, so the 3 after the first clip is "clips[1]", and an object whose name is itself
    // unusable is shown as "Root/?". Several cases name a valid asset ahead of the fault, so that
    // there is something to give back.
    const BadFile cases[] = {
        {"UnknownComponent",
         R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Spinnr"}]}]})",
         {"Prefabs/UnknownComponent.prefab", "object \"Root/Child\"", "unknown component type \"Spinnr\""}},
        {"MisspeltField",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"icon": {"asset": "Icons/Gold.png"}, "sped": 3}}]})",
         {"object \"Root\"", "component Spinner", "field \"sped\"", "unknown field"}},
        {"OutsideReference",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"icon": {"asset": "Icons/Gold.png"}, "target": {"object": "Other/Thing"}}}]})",
         {"field \"target\"", "no object \"Other/Thing\""}},
        {"WrongType",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]})",
         {"field \"speed\"", "expected a number, got string"}},
        {"FractionForInteger",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"turns": 1.5}}]})",
         {"field \"turns\"", "expected a whole number"}},
        {"WrongComponent",
         R"({"name": "Root", "components": [{"type": "Counter"}, {"type": "Spinner", "fields": {"partner": {"object": "Root", "component": "Counter"}}}]})",
         {"field \"partner\"", "Counter of \"Root\" is not"}},
        {"NoSuchComponent",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"pinger": {"object": "Root"}}}]})",
         {"field \"pinger\"", "no component that is"}},
        {"MissingAsset",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"icon": {"asset": "Icons/None.png"}}}]})",
         {"field \"icon\"", "asset \"Icons/None.png\" does not load"}},
        {"AssetOfAnotherType",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"icon": {"asset": "Sounds/Click.wav"}}}]})",
         {"field \"icon\"", "is a AudioClip, not a Sprite"}},
        {"BadListItem",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"clips": [{"asset": "Sounds/Click.wav"}, 3]}}]})",
         {"field \"clips[1]\"", "expected an object"}},
        {"AmbiguousPath",
         R"({"name": "Root", "children": [{"name": "Twin"}, {"name": "Twin"}], "components": [{"type": "Spinner", "fields": {"target": {"object": "Root/Twin"}}}]})",
         {"\"Root/Twin\" names more than one object"}},
        {"UnknownOperation",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"onStop": {"object": "Root", "operation": "Explode"}}}]})",
         {"field \"onStop\"", "no component that is a component with the operation \"Explode\""}},
        {"MissingArgument",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"onStop": {"object": "Root", "operation": "Turn"}}}]})",
         {"field \"onStop.argument\"", "takes an argument of type int"}},
        {"UnknownMember",
         R"({"name": "Root", "colour": [1, 0, 0]})",
         {"object \"Root\"", "\"colour\"", "unknown field"}},
        {"SlashInName", R"({"name": "Root", "children": [{"name": "A/B"}]})", {"object \"Root/?\"", "no \"/\""}},
        {"BadLayer", R"({"name": "Root", "layer": 40})", {"object \"Root\"", "layer", "0 to 31"}},
        {"EmptyScenePath",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"target": {"scene": ""}}}]})",
         {"field \"target.scene\"", "must name an object of the loaded scenes"}},
        {"SceneReferenceWithObject",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"target": {"scene": "Panel", "object": "Root"}}}]})",
         {"field \"target.object\"", "unknown field"}},
        {"SceneReferenceToAnUnknownType",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"partner": {"scene": "Panel", "component": "Spinnr"}}}]})",
         {"field \"partner.component\"", "no registered component type Spinnr"}},
        {"SceneReferenceToAWrongType",
         R"({"name": "Root", "components": [{"type": "Spinner", "fields": {"partner": {"scene": "Panel", "component": "Counter"}}}]})",
         {"field \"partner.component\"", "Counter is not"}},
        {"BadViewport",
         R"({"name": "Root", "components": [{"type": "Camera", "fields": {"viewportRect": [0, 0, 1]}}]})",
         {"component Camera", "field \"viewportRect\"", "a list of 4 entries"}},
    };
    for (const auto& c : cases) WriteTemplate(c.name, json::parse(c.root));
    OpenAll();
    // The loads below are meant to log errors, so this is announced before the first of them.
    ExpectError("Cannot load Prefabs/");
    // An object already in the scene makes the starting count more than zero, so the comparison
    // would notice objects removed as well as objects added.
    GameObject::Create("Existing").AddComponent<Counter>();
    const std::size_t before = SceneObjectCount();
    for (const auto& c : cases) {
        // A new capture for each case keeps the count and the first record from including messages
        // of earlier cases.
        engine::LogCapture log;
        std::string address = std::string("Prefabs/") + c.name + ".prefab";
        EXPECT_FALSE(Assets::Load<ObjectTemplate>(address).IsValid()) << c.name;
        // An assertion and not an expectation, because the next line reads the first record.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
        const std::string& message = log.Records()[0].message;
        EXPECT_NE(message.find(address), std::string::npos) << message;
        for (const auto& fragment : c.fragments) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        // The assets read before the fault were given back.
        EXPECT_EQ(Assets::LoadedCount(), 0u) << c.name;
        EXPECT_EQ(SceneObjectCount(), before) << c.name;
    }
    // A frame is run so that work put off until its end would show in the count as well.
    Step();
    EXPECT_EQ(SceneObjectCount(), before);
}

// Separates two things that look alike: a template whose field leads back to itself, which cannot
// finish loading, and a template that merely names another one, which is allowed.
TEST_F(TemplateFileTest, ATemplateThatRefersToItselfIsRefused) {
    json self = json::parse(R"({"name": "Loop", "components": [{"type": "Holder"}]})");
    // A field of this pointer type takes a template as an asset, which is what lets one template
    // file name another.
    struct Holder : engine::Component {
        std::shared_ptr<ObjectTemplate> next;
    };
    // Registration comes before any load, since the reader finds component types by their
    // registered name.
    engine::ComponentRegistry::Register<Holder>("Holder").Field("next", &Holder::next);
    // The doubled braces matter: nlohmann::json turns a list of key and value pairs into an
    // object, so this becomes {"next": {"asset": ...}}. With single braces it would be an array of
    // two items.
    self["components"][0]["fields"] = {{"next", {{"asset", "Prefabs/Loop.prefab"}}}};
    WriteTemplate("Loop", self);
    json chain = json::parse(R"({"name": "Chain", "components": [{"type": "Holder"}]})");
    chain["components"][0]["fields"] = {{"next", {{"asset", "Prefabs/Turret.prefab"}}}};
    WriteTemplate("Chain", chain);
    // Chain names Turret before Turret has been written. That is fine, because nothing is loaded
    // until all entries are opened together.
    WriteTemplate("Turret", Turret());
    OpenAll();
    ExpectError("refers back to itself");
    EXPECT_FALSE(Assets::Load<ObjectTemplate>("Prefabs/Loop.prefab").IsValid());
    // The refused load leaves nothing behind, not even the half-read template that the cycle came
    // back to.
    EXPECT_EQ(Assets::LoadedCount(), 0u);

    // A template may hold another template.
    auto chained = Assets::Load<ObjectTemplate>("Prefabs/Chain.prefab");
    ASSERT_TRUE(chained.IsValid());
    EXPECT_EQ(Assets::LiveHandles("Prefabs/Turret.prefab"), 1);
    GameObject& made = chained.Get<ObjectTemplate>()->Instantiate();
    // Building Chain does not build Turret: the field holds the template itself, and a second
    // Instantiate is needed to make objects from it.
    GameObject& inner = made.GetComponent<Holder>()->next->Instantiate();
    EXPECT_NE(inner.GetComponent<Spinner>(), nullptr);
    // The release runs down the chain: Chain gives back Turret, and Turret gives back its sprite
    // and sounds, so the count reaches zero.
    chained.Release();
    EXPECT_EQ(Assets::LoadedCount(), 0u);
}

TEST_F(TemplateFileTest, TheRegistryDescribesEachFieldWithItsTypeAndDefault) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find("Spinner");
    ASSERT_NE(type, nullptr);
    // Looking a type up by name and by C++ type gives the same description object, not just an
    // equal one.
    EXPECT_EQ(engine::ComponentRegistry::Find<Spinner>(), type);
    EXPECT_TRUE(type->IsA<engine::Component>());
    EXPECT_TRUE(type->IsA<Spinner>());
    // IsA answers for base types and interfaces too: Pinger is an IPing and Spinner is not. A
    // reference written without a component name depends on this kind of match.
    EXPECT_FALSE(type->IsA<IPing>());
    EXPECT_TRUE(engine::ComponentRegistry::Find<Pinger>()->IsA<IPing>());

    struct Expected {
        const char* name;
        const char* type;
        json defaultValue;
    };
    // Defaults are compared in their JSON form: an enum as its number, an unset reference or asset
    // as null, a list as an empty array, a colour as four numbers. The table covers only part of
    // Spinner's fields; "offset", "pinger", "spots" and "onStop" are not in it.
    const Expected expected[] = {
        {"speed", "float", 90.0},
        {"turns", "int", 0},
        {"big", "int64", 0},
        {"clockwise", "bool", true},
        {"label", "text", ""},
        {"mode", "enum assets_test::SpinMode", 0},
        {"axis", "Vector3", json::array({0.0, 0.0, 1.0})},
        {"tint", "Color", json::array({1.0, 1.0, 1.0, 1.0})},
        {"target", "Ref<GameObject>", nullptr},
        {"partner", "Ref<assets_test::Spinner>", nullptr},
        {"icon", "asset engine::Sprite", nullptr},
        {"clips", "list<asset engine::AudioClip>", json::array()},
        {"onClick", "list<call>", json::array()},
    };
    // Held in one local so that the iterators in the search and in the comparison with end()
    // belong to the same container.
    auto fields = type->Fields();
    for (const auto& e : expected) {
        auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == e.name; });
        ASSERT_NE(found, fields.end()) << e.name;
        EXPECT_EQ(found->type, e.type) << e.name;
        EXPECT_EQ(found->defaultValue, e.defaultValue) << e.name;
    }
    EXPECT_EQ(fields.front().name, "speed");  // registration order

    // Another type may not take a registered name, nor a type a second name.
    ExpectError("already");
    // The two refusals differ. Here the name belongs to Spinner; in the next call the name is
    // free, but Counter already has one. Both log an error and change nothing, which the three
    // lookups afterwards confirm.
    engine::ComponentRegistry::Register<Counter>("Spinner");
    engine::ComponentRegistry::Register<Counter>("Tally");
    EXPECT_EQ(engine::ComponentRegistry::Find("Spinner"), type);
    EXPECT_EQ(engine::ComponentRegistry::Find("Tally"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find<Counter>()->Name(), "Counter");
}

// The file puts the FastSpinner ahead of the plain Spinner on one object. The partner reference
// names only the object, so it takes the first component that fits, and a derived one fits.
TEST_F(TemplateFileTest, ADerivedTypeBindsItsBaseFieldsAndServesReferencesToItsBase) {
    WriteTemplate("Fast", json::parse(R"({"name": "Fast", "components": [
        {"type": "FastSpinner", "fields": {"boost": 5}},
        {"type": "Spinner", "fields": {"partner": {"object": "Fast"}}}]})"));
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Fast.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);
    GameObject& made = tpl->Instantiate();
    auto* fast = made.GetComponent<FastSpinner>();
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->boost, 5);
    // The speed field belongs to Spinner, whose own default is 90. The file leaves it out here, so
    // 200 can only come from the derived type's registration.
    EXPECT_EQ(fast->speed, 200.0f);  // the derived type's registered default
    // The first component that is a Spinner is the FastSpinner.
    EXPECT_TRUE(made.GetComponents<Spinner>()[1]->partner.Is(fast));
}

// The button's first call gives no component, only the object and the operation "Add"; it must
// find the Counter by itself. The second names its component. Both targets lie outside the
// button's own object, one above it and one below.
TEST_F(TemplateFileTest, UiWidgetsBindTheirFieldsAndTheirEventsToOperationsByName) {
    WriteTemplate("Panel", json::parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Counter"}],
      "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 60], "anchoredPosition": [0, -40]}},
          {"type": "Button", "fields": {"interactable": false, "onClick": [
            {"object": "Panel", "operation": "Add", "argument": 3},
            {"object": "Panel/Ok/Gauge", "component": "Pinger", "operation": "Ping"}]}}],
         "children": [{"name": "Gauge", "components": [{"type": "Pinger"},
           {"type": "Slider", "fields": {"maxValue": 10, "value": 4, "onValueChanged": [{"object": "Panel", "operation": "Add", "argument": 1}]}}]}]}]})"));
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Panel.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);
    GameObject& panel = tpl->Instantiate();
    GameObject* ok = panel.Find("Ok");
    auto* button = ok->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(ok->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{200.0f, 60.0f}));
    EXPECT_EQ(ok->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{0.0f, -40.0f}));
    ASSERT_EQ(button->onClick.BoundCount(), 2);
    // The bound name shows which component was picked: Counter was not mentioned in the file's
    // call.
    EXPECT_EQ(button->onClick.BoundName(0), "Counter.Add");
    EXPECT_EQ(button->onClick.BoundName(1), "Pinger.Ping");
    // Invoke runs the bound calls even though the button was bound as not interactable. The
    // Counter goes from 0 to 3 and the Pinger is pinged once.
    button->onClick.Invoke();
    EXPECT_EQ(panel.GetComponent<Counter>()->count, 3);
    EXPECT_EQ(panel.Find("Ok/Gauge")->GetComponent<Pinger>()->pings, 1);

    auto* slider = panel.Find("Ok/Gauge")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->MaxValue(), 10.0f);
    EXPECT_EQ(slider->Value(), 4.0f);  // set without notifying
    // The slider's own event adds 1 to this Counter. Had binding the value 4 raised that event,
    // the count would be 4 here already.
    EXPECT_EQ(panel.GetComponent<Counter>()->count, 3);
    // Moving from 4 to 6 is one change, so the count rises by the file's fixed argument, 3 + 1 =
    // 4, and not by the slider's value.
    slider->SetValue(6.0f);
    EXPECT_EQ(panel.GetComponent<Counter>()->count, 4);
}

// Here a built object is copied with engine::Instantiate, and not built again from the template.
// Calls bound to components inside the copied tree must move to the copy's components. The
// arguments 1, 10, 100 and 1000 give every event its own decimal digit, so a sum shows which
// events fired and how often.
TEST_F(TemplateFileTest, ACopyOfABuiltTemplateCallsItsOwnComponentsFromEveryBoundEvent) {
    WriteTemplate("Card", json::parse(R"({"name": "Card", "components": [
        {"type": "Counter"},
        {"type": "Spinner", "fields": {"target": {"object": "Card/Ok"},
          "onStop": {"object": "Card", "operation": "Add", "argument": 1000},
          "onClick": [{"object": "Card/Ok", "component": "Pinger", "operation": "Ping"}]}}],
      "children": [
        {"name": "Ok", "components": [{"type": "Pinger"}, {"type": "Button", "fields": {"onClick": [
          {"object": "Card", "operation": "Add", "argument": 1},
          {"object": "Card/Ok", "component": "Pinger", "operation": "Ping"}]}}]},
        {"name": "Switch", "components": [{"type": "Toggle", "fields": {
          "onValueChanged": [{"object": "Card", "operation": "Add", "argument": 10}]}}]},
        {"name": "Gauge", "components": [{"type": "Slider", "fields": {"maxValue": 10,
          "onValueChanged": [{"object": "Card", "operation": "Add", "argument": 100}]}}]}]})"));
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Card.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);
    GameObject& built = tpl->Instantiate();

    // Every bound event of `card` reaches `card`'s own components.
    auto expectOwnCalls = [](GameObject& card) {
        auto* counter = card.GetComponent<Counter>();
        auto* pinger = card.Find("Ok")->GetComponent<Pinger>();
        // The starting values are read first and the results compared with them, because the cards
        // passed in may already have counted something.
        const int count = counter->count;
        const int pings = pinger->pings;
        card.Find("Ok")->GetComponent<engine::Button>()->onClick.Invoke();
        auto* toggle = card.Find("Switch")->GetComponent<engine::Toggle>();
        // The toggle is flipped and the slider moved by one so that both values really change. The
        // slider's maximum of 10 leaves room for the step.
        toggle->SetIsOn(!toggle->IsOn());
        auto* slider = card.Find("Gauge")->GetComponent<engine::Slider>();
        slider->SetValue(slider->Value() + 1.0f);
        auto* spinner = card.GetComponent<Spinner>();
        spinner->onStop();
        for (auto& call : spinner->onClick) call();
        // Button 1, toggle 10, slider 100 and onStop 1000 add up to 1111. A missing event would
        // leave a 0 in its digit, and one made twice a 2.
        EXPECT_EQ(counter->count, count + 1111);
        // One ping comes from the button and one from the Spinner's onClick list.
        EXPECT_EQ(pinger->pings, pings + 2);
        EXPECT_TRUE(spinner->target.Is(card.Find("Ok")));
    };
    GameObject& copy = engine::Instantiate(built);
    expectOwnCalls(copy);
    // All events of the copy have fired by now, so zeros here mean that none of them still reached
    // the original.
    EXPECT_EQ(built.GetComponent<Counter>()->count, 0);
    EXPECT_EQ(built.Find("Ok")->GetComponent<Pinger>()->pings, 0);
    GameObject& copyOfCopy = engine::Instantiate(copy);
    expectOwnCalls(copyOfCopy);
    // Unchanged at 1111 after the second-generation copy ran its events, so copying a copy moves
    // the calls once more.
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 1111);
    // The original runs last, after the checks that needed its counts at zero. It shows that being
    // copied did not take its own calls away.
    expectOwnCalls(built);

    // A copy of the button alone calls its own pinger, and the card it was made in.
    GameObject& lone = engine::Instantiate(*copy.Find("Ok"));
    lone.GetComponent<engine::Button>()->onClick.Invoke();
    // The copy starts with the 2 pings its source had and adds one of its own. The source stays at
    // 2, and the shared Counter goes from 1111 to 1112.
    EXPECT_EQ(lone.GetComponent<Pinger>()->pings, 3);
    EXPECT_EQ(copy.Find("Ok")->GetComponent<Pinger>()->pings, 2);
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 1112);
}

// The cells are made from an inactive object inside the template, not from the file. The button in
// that object adds to a Counter beside it, so the call has to follow every cell that is made.
TEST_F(TemplateFileTest, EachCellOfARecyclingGridCallsItsOwnComponentFromItsBoundButton) {
    WriteTemplate("Grid", json::parse(R"({"name": "Grid", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
        {"type": "ScrollRect", "fields": {"content": {"object": "Grid/Content"}, "horizontal": false}},
        {"type": "RecyclingGridView", "fields": {"perLine": 2, "templates": [{"object": "Grid/Cell"}]}}],
      "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]},
        {"name": "Cell", "active": false, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Counter"},
          {"type": "Button", "fields": {"onClick": [{"object": "Grid/Cell", "operation": "Add", "argument": 1}]}}]}]})"));
    OpenAll();
    GameObject& canvas = engine::RectTransform::Create("Canvas").GetGameObject();
    canvas.AddComponent<engine::Canvas>().SyncToScreen();
    GameObject& grid = Assets::Load<ObjectTemplate>("Prefabs/Grid.prefab").Get<ObjectTemplate>()->Instantiate(&canvas);
    auto* view = grid.GetComponent<engine::RecyclingGridView>();
    ASSERT_NE(view, nullptr);
    // The view is 200 by 200, the cells are 100 by 100 and there are 2 to a line, so all 4 items
    // fit at once. The callback ignores the index it is given, as every item uses the same cell.
    view->Initialize(4, [](engine::RecyclingGridView& v, int, int, int) { return v.TakeItem("Cell"); });
    ASSERT_EQ(view->ShownIndices(), (std::vector<int>{0, 1, 2, 3}));

    // Cell i is clicked i + 1 times.
    for (int i = 0; i < 4; ++i) {
        // Different click counts, 1 to 4, make a mix-up visible: if all buttons reached one
        // Counter, it would show 10 and the others 0.
        for (int n = 0; n <= i; ++n) view->ShownItem(i)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->ShownItem(i)->GetComponent<Counter>()->count, i + 1) << "cell " << i;
    // The source cell was not clicked through any copy. A count here would mean that a copied
    // button still called the object it was made from.
    EXPECT_EQ(grid.Find("Cell")->GetComponent<Counter>()->count, 0);
}

TEST_F(TemplateFileTest, ARectMaskInATemplateClipsTheCardsOutsideItsViewport) {
    // A 200 x 100 viewport whose content holds a card inside it and one scrolled past its right edge.
    WriteTemplate("Viewport", json::parse(R"({"name": "Viewport", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "RectMask"}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 100]}}],
        "children": [
          {"name": "Shown", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}}, {"type": "Image"}]},
          {"name": "Past", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [80, 80], "anchoredPosition": [300, 0]}},
            {"type": "Image"}]}]}]})"));
    OpenAll();
    GameObject& canvas = engine::RectTransform::Create("Canvas").GetGameObject();
    canvas.AddComponent<engine::Canvas>().SyncToScreen();
    canvas.AddComponent<engine::UiRaycaster>();
    GameObject& viewport =
        Assets::Load<ObjectTemplate>("Prefabs/Viewport.prefab").Get<ObjectTemplate>()->Instantiate(&canvas);
    ASSERT_NE(viewport.GetComponent<engine::RectMask>(), nullptr);

    // Gives the name of the frontmost hit, or an empty string when nothing is hit; the check is
    // needed because front() on an empty list is undefined.
    auto top = [](engine::Vector2 at) {
        auto hits = engine::UiEventSystem::RaycastAll(at);
        return hits.empty() ? std::string() : hits.front().object->Name();
    };
    const engine::Vector2 centre{960, 540};
    EXPECT_EQ(top(centre), "Shown");
    // Past is centred 300 to the right and is 80 wide, so it covers 260 to 340, while the viewport
    // ends at 100. The point is in the middle of the card but outside the mask.
    EXPECT_EQ(top(centre + engine::Vector2{300, 0}), "");
    // The same point is tried with the mask switched off. Hitting Past now proves that the mask
    // caused the miss before, and not a card laid out somewhere else.
    viewport.GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(top(centre + engine::Vector2{300, 0}), "Past");
}

// Covers fields that are set, fields left out, and a reference from the canvas to a camera
// elsewhere in the same template. The object and the component there are both called Camera, yet
// the field names only the object.
TEST_F(TemplateFileTest, CamerasTheLetterboxAndACanvasDrawnThroughItsCameraBindTheirFields) {
    WriteTemplate("Map", json::parse(R"({"name": "Map", "components": [
        {"type": "Letterbox", "fields": {"targetAspect": 1.5}}],
      "children": [
        {"name": "Camera", "layer": 5, "components": [{"type": "Camera", "fields": {
          "orthographicSize": 5.4, "viewportRect": [0.1, 0, 0.8, 1], "depth": 2, "cullingMask": 55}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"},
          {"type": "Canvas", "fields": {"renderMode": 1, "worldCamera": {"object": "Map/Camera"}}}]},
        {"name": "Plain", "components": [{"type": "Camera"}]}]})"));
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Map.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);
    GameObject& map = tpl->Instantiate();
    auto* camera = map.Find("Camera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // 5.4 has no exact binary form. The comparison holds because the bound value is narrowed to
    // float, as the literal is.
    EXPECT_EQ(camera->orthographicSize, 5.4f);
    EXPECT_EQ(camera->viewportRect, (engine::Rect{0.1f, 0, 0.8f, 1}));
    EXPECT_EQ(camera->depth, 2.0f);
    EXPECT_EQ(camera->cullingMask, engine::Layers::kBuiltinMask);
    EXPECT_TRUE(map.Find("Canvas")->GetComponent<engine::Canvas>()->worldCamera.Is(camera));
    // The bound reference is also what the canvas uses for events in this render mode, not just a
    // stored value.
    EXPECT_EQ(map.Find("Canvas")->GetComponent<engine::Canvas>()->EventCamera(), camera);
    // This camera has no fields in the file, so it shows the defaults next to the values bound on
    // the other one.
    auto* plain = map.Find("Plain")->GetComponent<engine::Camera>();
    EXPECT_EQ(plain->orthographicSize, 5.0f);
    EXPECT_EQ(plain->viewportRect, (engine::Rect{0, 0, 1, 1}));
    EXPECT_EQ(plain->cullingMask, engine::Layers::kEverything);
    ASSERT_NE(map.GetComponent<engine::Letterbox>(), nullptr);
    EXPECT_EQ(map.GetComponent<engine::Letterbox>()->targetAspect, 1.5f);
    EXPECT_TRUE(map.GetComponent<engine::Letterbox>()->cameras.empty());
}

// The fault here appears only while a copy is being built, unlike the bad files that are refused
// at load. The failing component sits on a child, so the root and its Spinner already exist when
// the exception is thrown.
TEST_F(TemplateFileTest, ASetterThatThrowsLeavesNoWokenObjectBehind) {
    struct Fussy : engine::Component {
        int awakes = 0;

    protected:
        void Awake() override { ++awakes; }
    };
    // The file's level 12 is a proper int, so loading accepts it; the setter's own limit of 9 is
    // met only when Instantiate applies the value.
    engine::ComponentRegistry::Register<Fussy>("Fussy").Setter<int>("level", [](Fussy&, int level) {
        if (level > 9) throw std::runtime_error("level out of reach");
    });
    WriteTemplate("Fussy", json::parse(R"({"name": "Fussy", "components": [{"type": "Spinner"}],
        "children": [{"name": "Inner", "components": [{"type": "Fussy", "fields": {"level": 12}}]}]})"));
    OpenAll();
    auto tpl = Assets::Load<ObjectTemplate>("Prefabs/Fussy.prefab").Get<ObjectTemplate>();
    ASSERT_NE(tpl, nullptr);
    // Counted after the load and before the build, so the final comparison covers just what the
    // failed build made.
    const std::size_t before = SceneObjectCount();
    EXPECT_THROW(tpl->Instantiate(), std::runtime_error);
    engine::GameObject* made = engine::Engine::Current().ActiveScene().FindRoot("Fussy(Clone)");
    ASSERT_NE(made, nullptr);  // until the end of the frame, inactive and asleep
    // Nothing in the file makes this object inactive, so the state comes from the build itself.
    // Since no Awake has run on the Spinner either, game code has not seen the unfinished tree.
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(made->GetComponent<Spinner>()->awakes, 0);
    // The step ends the frame, and the unfinished tree is removed with it.
    Step();
    EXPECT_EQ(SceneObjectCount(), before);
}

// A loaded template keeps the description of the types it was read with. The test registers
// Counter again between two loads of one file and builds from both.
TEST_F(TemplateFileTest, ReRegisteringATypeChangesFilesReadAfterwardsOnly) {
    WriteTemplate("Plain", json::parse(R"({"name": "Plain", "components": [{"type": "Counter"}]})"));
    OpenAll();
    auto before = Assets::Load<ObjectTemplate>("Prefabs/Plain.prefab");
    // This is accepted, unlike a second name for Counter or another type under its name, because
    // name and type both match the existing registration. The last argument, 7, is the new
    // default, and it reaches the component through the setter.
    engine::ComponentRegistry::Register<Counter>("Counter").Setter<int>(
        "count", [](Counter& counter, int value) { counter.count = value; }, 7);
    EXPECT_EQ(before.Get<ObjectTemplate>()->Instantiate().GetComponent<Counter>()->count, 0);
    // Without this release the template would still be loaded, and the next Load could be answered
    // with it instead of reading the file under the new registration.
    before.Release();
    auto after = Assets::Load<ObjectTemplate>("Prefabs/Plain.prefab");
    EXPECT_EQ(after.Get<ObjectTemplate>()->Instantiate().GetComponent<Counter>()->count, 7);
}

}  // namespace
}  // namespace assets_test
