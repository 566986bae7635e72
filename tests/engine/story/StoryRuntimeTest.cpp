// The story runtime's objects: the UI camera, the built-in printer and continue input, custom UIs
// and a scriptable button from the configuration's templates, actors and their events, spawned
// objects with their parameters, the settings, and a configuration that does not load.
#include <gtest/gtest.h>

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Copyable.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/story/StoryActorListener.h"
#include "engine/story/StoryComponentTypes.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryEngine.h"
#include "engine/story/StoryPrinterPanel.h"
#include "engine/story/StorySpawnListener.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "tests/engine/story/StoryTestFixture.h"

namespace {

using engine::GameObject;
using engine::StoryEngine;
using nlohmann::json;

// Points at the running test's events and is null between tests. Components reach it through Note,
// which drops entries while it is null.
std::vector<std::string>* journal = nullptr;

void Note(std::string entry) {
    if (journal != nullptr) journal->push_back(std::move(entry));
}

/// A tap pointer: a custom UI with its own show and hide.
class PointerUI final : public engine::Copyable<PointerUI, engine::StoryUI> {
public:
    // Follows the overrides below, not the base class's visibility, so a test can tell that the
    // derived Show ran and not just StoryUI's.
    bool isOn = false;
    void Show() override {
        StoryUI::Show();
        isOn = true;
    }
    void Hide() override {
        StoryUI::Hide();
        isOn = false;
    }
};

/// A script-ending button: hidden once made, shown again by every stop.
class EndButton final : public engine::Copyable<EndButton, engine::StoryScriptableButton> {
protected:
    // The listener is added before the object hides itself, and it is kept by the engine, so it
    // still fires while the object is inactive. That is what lets a stop bring the button back.
    void Awake() override {
        StoryScriptableButton::Awake();
        // The listener can outlive the button, so it holds a Ref and not a raw pointer. Get gives
        // null once the object is gone, and the stop then does nothing here.
        engine::Ref<GameObject> self(GetGameObject());
        StoryEngine::AddStopListener([self](const std::string&) {
            if (GameObject* object = self.Get()) object->SetActive(true);
        });
        GetGameObject().SetActive(false);
    }
    void OnButtonClick() override { Note("clicked"); }
};

/// Records the actor events it hears.
class ActorProbe final : public engine::Copyable<ActorProbe>, public engine::StoryActorListener {
public:
    // Entries start with the name, so the tests can see whether the actor's root or its child
    // heard an event, and in which order.
    void OnVisibilityChanged(bool visible) override { Note(Name() + " visible " + (visible ? "1" : "0")); }
    void OnAppearanceChanged(const std::string& appearance) override { Note(Name() + " appearance " + appearance); }
    void OnTintChanged(engine::Color tint) override {
        // Adding 0.5 before the cast rounds to the nearest byte. Hex 80 is 128, and 128/255 scaled
        // back may land just below 128, which a bare cast would turn into 127. Only red and alpha
        // are noted.
        Note(Name() + " tint " + std::to_string(static_cast<int>(tint.r * 255.0f + 0.5f)) + "," +
             std::to_string(static_cast<int>(tint.a * 255.0f + 0.5f)));
    }
    void OnStartedSpeaking() override { Note(Name() + " speaks"); }
    void OnFinishedSpeaking() override { Note(Name() + " done"); }
    void OnLookDirectionChanged(engine::StoryLookDirection direction) override {
        // Noted as the enum's number: look:Left in a script comes out as "looks 1".
        Note(Name() + " looks " + std::to_string(static_cast<int>(direction)));
    }
};

/// Placed by its spawn parameters one unit in front of the backgrounds; refuses destroy ones.
class Sparkle final : public engine::Copyable<Sparkle>, public engine::StorySpawnListener {
public:
    void SetSpawnParameters(const std::vector<std::string>& parameters) override {
        // A parameter that is not given, or that does not parse as a number, reads as 0, because
        // from_chars leaves the value untouched on failure. With just "1.5" the object gets x 1.5
        // and y 0.
        auto read = [&](std::size_t i) {
            float value = 0.0f;
            if (i < parameters.size())
                std::from_chars(parameters[i].data(), parameters[i].data() + parameters[i].size(), value);
            return value;
        };
        // With the configured background depth of 50 the object lands at z 49, one unit nearer
        // than the backgrounds.
        GetTransform().SetPosition({read(0), read(1), StoryEngine::BackgroundDepthOffset() - 1.0f});
        Note("spawned " + std::to_string(parameters.size()));
    }
    void SetDestroyParameters(const std::vector<std::string>&) override {
        // The exception makes the @despawn command fail, which ends the script and leaves the
        // spawned object in place.
        throw std::logic_error("destroy parameters are not implemented");
    }
};

class StoryRuntimeTest : public engine::test::StoryTest {
protected:
    // The templates name their components by these strings, so the types must be registered before
    // a test initializes the runtime. The two Fields calls add the base classes' fields to the
    // derived test types.
    void SetUp() override {
        StoryTest::SetUp();
        journal = &events_;
        engine::RegisterStoryComponentTypes();
        auto pointer = engine::ComponentRegistry::Register<PointerUI>("TestPointerUI");
        engine::StoryUIFields(pointer);
        auto button = engine::ComponentRegistry::Register<EndButton>("TestEndButton");
        engine::StoryScriptableButtonFields(button);
        engine::ComponentRegistry::Register<ActorProbe>("TestActorProbe");
        engine::ComponentRegistry::Register<Sparkle>("TestSparkle");
    }
    // The base tear-down runs while the journal still points at events_, which is alive until the
    // fixture goes. After that, late events from components are dropped by Note.
    void TearDown() override {
        StoryTest::TearDown();
        journal = nullptr;
    }

    /// A catalogue configuration with a pointer UI holding an end button, one actor and one spawn.
    std::vector<File> GameFiles() {
        // Each address in the configuration matches a template further down. The two volumes
        // differ so that a mix-up would show, and Rowan carries a probe on its root and on a child
        // so that the tests see events reach both. The end button sits inside the pointer UI, so
        // it is created along with it.
        return {
            Configuration({{"format", 1},
                           {"customUI", {"Story/Pointer"}},
                           {"actors", {{"Rowan", "Story/Rowan"}}},
                           {"spawns", {{"Sparkles", "Story/Sparkles"}}},
                           {"backgroundDepthOffset", 50},
                           {"musicVolume", 0.5},
                           {"effectVolume", 0.25}}),
            Template(
                "Story/Pointer",
                {{"name", "ClickPointer"},
                 {"components", {{{"type", "CanvasGroup"}}, {{"type", "TestPointerUI"}}}},
                 {"children",
                  {{{"name", "EndButton"}, {"components", {{{"type", "Button"}}, {{"type", "TestEndButton"}}}}}}}}),
            Template("Story/Rowan",
                     {{"name", "Rowan"},
                      {"components", {{{"type", "TestActorProbe"}}}},
                      {"children", {{{"name", "Body"}, {"components", {{{"type", "TestActorProbe"}}}}}}}}),
            Template("Story/Sparkles", {{"name", "Sparkles"}, {"components", {{{"type", "TestSparkle"}}}}}),
        };
    }

    /// A tap at the middle of `rect`.
    void Tap(engine::RectTransform& rect) {
        // Press and release are both posted before the single step, so the same frame takes them
        // in as one tap.
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(rect);
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        engine::Input::Post(engine::InputEvent::PointerUp(at));
        Step(1);
    }

    std::vector<std::string> events_;
};

TEST_F(StoryRuntimeTest, TheBuiltInPrinterShowsEachLineAndTheContinueInputTakesTaps) {
    WriteScripts({{"Talk", "Guide: Hello\nGuide: Bye\n"}});
    Initialize();
    engine::Camera* camera = StoryEngine::UiCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Name(), "UICamera(Clone)");
    // The built-in UI camera draws the UI layer at 0.01 world units per pixel of the 1080 high screen.
    EXPECT_EQ(camera->cullingMask, engine::Layers::MaskOf(engine::Layers::kUi));
    EXPECT_FLOAT_EQ(camera->WorldPerPixel(), 0.01f);
    // The camera's parent is the root of the runtime's objects. A Ref is taken now because the
    // test asks after Destroy whether that object still lives, which a plain pointer could not
    // answer.
    engine::Ref<GameObject> root(*camera->GetGameObject().Parent());
    engine::StoryPrinterPanel* printer = StoryEngine::Printer();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->GetGameObject().Parent(), root.Get());
    EXPECT_EQ(printer->GetGameObject().Layer(), engine::Layers::NameToLayer("UI"));
    EXPECT_FALSE(printer->IsVisible());
    // Lookup by type finds the built-in printer as well, not only UIs that a configuration adds.
    EXPECT_EQ(StoryEngine::GetUI<engine::StoryPrinterPanel>(), printer);

    Play("Talk");
    // Author and message are set before Play returns. The alpha needs frames to catch up, which is
    // why it is awaited separately below.
    EXPECT_EQ(printer->Author(), "Guide");
    EXPECT_EQ(printer->Message(), "Hello");
    EXPECT_EQ(printer->messageText->text, "Hello");
    EXPECT_TRUE(printer->IsVisible());
    ASSERT_TRUE(RunUntil(16, [&] { return printer->Group()->Alpha() == 1.0f; }));

    // The visibility change is awaitable and takes the printer's fade (0.25 s, real time).
    auto hide = printer->ChangeVisibilityAsync(false);
    // Four frames are too short for the fade and eight more must be enough. This shows that the
    // task follows the fade and does not complete at once.
    Step(4);
    EXPECT_FALSE(hide.IsDone());
    ASSERT_TRUE(RunUntil(8, [&] { return hide.IsDone(); }));
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_EQ(printer->Group()->Alpha(), 0.0f);
    printer->SetInteractable(false);
    EXPECT_FALSE(printer->Group()->interactable);
    // The printer is now faded out and inactive while the script still waits on "Hello". The taps
    // below are therefore judged by Message and not by what is visible.
    printer->SetActive(false);
    EXPECT_FALSE(printer->GetGameObject().ActiveSelf());

    // A tap on the continue input goes on, unless input processing is off.
    auto* tapArea = StoryEngine::ContinueMarker()->GetGameObject().FindChild("TapArea");
    ASSERT_NE(tapArea, nullptr);
    auto& rect = engine::RectTransform::Of(*tapArea);
    StoryEngine::SetInputProcessing(false);
    Tap(rect);
    Step(2);
    EXPECT_EQ(printer->Message(), "Hello");
    StoryEngine::SetInputProcessing(true);
    Tap(rect);
    ASSERT_TRUE(RunUntil(4, [&] { return printer->Message() == "Bye"; }));

    StoryEngine::Destroy();
    // The accessors give null as soon as Destroy returns, but the objects themselves are gone only
    // after the next frame, hence the step before the last check.
    EXPECT_EQ(StoryEngine::Printer(), nullptr);
    EXPECT_EQ(StoryEngine::UiCamera(), nullptr);
    Step(1);
    EXPECT_FALSE(root.IsAlive());
}

TEST_F(StoryRuntimeTest, CustomUIsAndTheEndButtonComeFromTheConfigurationsTemplates) {
    auto files = GameFiles();
    WriteScripts({{"Short", "Hello\n"}}, files);
    Initialize();
    // Found by its concrete class, although the configuration names only the template's address.
    PointerUI* pointer = StoryEngine::GetUI<PointerUI>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetGameObject().Name(), "ClickPointer(Clone)");
    pointer->Show();
    EXPECT_TRUE(pointer->isOn);
    EXPECT_TRUE(pointer->IsVisible());
    // Without templates of their own the printer and continue marker are bare.
    ASSERT_NE(StoryEngine::Printer(), nullptr);
    // Objects made from a template carry "(Clone)" in their name, as the pointer does above. The
    // plain name shows that this printer was built without one, since the test's configuration
    // names no printer.
    EXPECT_EQ(StoryEngine::Printer()->GetGameObject().Name(), "TextPrinter");
    EXPECT_EQ(StoryEngine::Printer()->GetGameObject().Layer(), engine::Layers::kUi);

    // FindChild has to return the child although it is inactive, because the button hid itself
    // when it was made.
    GameObject* buttonObject = pointer->GetGameObject().FindChild("EndButton");
    ASSERT_NE(buttonObject, nullptr);
    EXPECT_FALSE(buttonObject->ActiveSelf());  // hidden by its creation step
    // Two rounds show that the listener outlives the first stop. Hiding the button at the end of a
    // round makes the next one prove it again.
    for (int round = 0; round < 2; ++round) {
        Play("Short");
        StoryEngine::Stop();
        EXPECT_TRUE(buttonObject->ActiveSelf()) << round;
        buttonObject->SetActive(false);
    }
    // The first press happens while the object is active and is noted. The second, after it is
    // switched off, must add nothing, so exactly one "clicked" remains.
    buttonObject->SetActive(true);
    buttonObject->GetComponent<engine::Button>()->Press();
    buttonObject->SetActive(false);  // unbound while off
    buttonObject->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked"}));

    EXPECT_EQ(StoryEngine::BackgroundDepthOffset(), 50.0f);
    EXPECT_EQ(StoryEngine::MusicVolume(), 0.5f);
    EXPECT_EQ(StoryEngine::EffectVolume(), 0.25f);
    // Volumes are held to at most 1, so 2 is stored as 1. Zero is a valid volume and stays as it
    // is.
    StoryEngine::SetMusicVolume(2.0f);
    StoryEngine::SetEffectVolume(0.0f);
    EXPECT_EQ(StoryEngine::MusicVolume(), 1.0f);
    EXPECT_EQ(StoryEngine::EffectVolume(), 0.0f);
    StoryEngine::Destroy();
    // With the runtime gone, reading a volume quietly gives 0, while setting one throws, because
    // there is nothing to keep the value.
    EXPECT_EQ(StoryEngine::MusicVolume(), 0.0f);
    EXPECT_THROW(StoryEngine::SetMusicVolume(1.0f), std::logic_error);
}

TEST_F(StoryRuntimeTest, ActorsAreMadeHiddenThenHearTheScriptsChangesAndTheirLines) {
    auto files = GameFiles();
    WriteScripts({{"Actor",
                   "@actor Rowan appearance:Smile tint:#FF000080 look:Left\nRowan: Hi\n@actor Rowan visible:false\n"
                   "@actor Rowan tint:red\nNever\n"}},
                 files);
    Initialize();
    // Announced before Play, though the failure comes only when the last @actor line runs: a bad
    // tint does not refuse the script at load, so the lines before it play normally.
    ExpectError("tint \"red\" is no #RRGGBB[AA]");
    Play("Actor");
    // The actor is made hidden, then gets appearance, tint and look, and is shown last, so it
    // never appears half set up. In each step the root hears before its child. The tint #FF000080
    // is noted as red 255 and alpha 128. Speaking starts with the printed line, because its author
    // is the actor's name.
    EXPECT_EQ(events_,
              (std::vector<std::string>{"Rowan(Clone) visible 0", "Body visible 0", "Rowan(Clone) appearance Smile",
                                        "Body appearance Smile", "Rowan(Clone) tint 255,128", "Body tint 255,128",
                                        "Rowan(Clone) looks 1", "Body looks 1", "Rowan(Clone) visible 1",
                                        "Body visible 1", "Rowan(Clone) speaks", "Body speaks"}));
    ASSERT_NE(StoryEngine::FindActor("Rowan"), nullptr);
    events_.clear();
    // The tap ends Rowan's line first, and then the next command hides the actor. The red tint
    // then fails its command and ends the script, so "Never" is not printed.
    StoryEngine::Continue();
    ASSERT_TRUE(RunUntil(8, [] { return !StoryEngine::IsPlaying(); }));
    EXPECT_EQ(events_,
              (std::vector<std::string>{"Rowan(Clone) done", "Body done", "Rowan(Clone) visible 0", "Body visible 0"}));
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{"Hi"}));
}

TEST_F(StoryRuntimeTest, SpawnParametersPlaceTheObjectAndDestroyParametersFailTheCommand) {
    auto files = GameFiles();
    // Each @wait 0 lets the test look at the object between commands. The second @spawn uses the
    // same name and different parameters, and must move the existing object, not make another.
    WriteScripts({{"Spawn", "@spawn Sparkles\n@wait 0\n@spawn Sparkles params:1.5\n@wait 0\n@despawn Sparkles\n"},
                  {"Refused", "@spawn Sparkles params:-2,3\n@despawn Sparkles params:fade\nNever\n"}},
                 files);
    Initialize();
    StoryEngine::AddStopListener([this](const std::string& name) { events_.push_back("stop " + name); });
    Play("Spawn");
    // The object exists as soon as Play returns, since the first command completes without a frame
    // passing.
    GameObject* sparkles = StoryEngine::FindSpawned("Sparkles");
    ASSERT_NE(sparkles, nullptr);
    // Kept to learn after the despawn whether the object died, because FindSpawned only tells that
    // the name is no longer listed.
    engine::Ref<GameObject> first(*sparkles);
    EXPECT_EQ(sparkles->GetTransform().Position(), (engine::Vector3{0.0f, 0.0f, 49.0f}));
    // The pointer from before the second @spawn is still used here, so this passes only if the
    // same object was given the new x.
    ASSERT_TRUE(RunUntil(4, [&] { return sparkles->GetTransform().Position().x == 1.5f; }));
    EXPECT_EQ(sparkles->GetTransform().Position(), (engine::Vector3{1.5f, 0.0f, 49.0f}));
    ASSERT_TRUE(RunUntil(8, [] { return !StoryEngine::IsPlaying(); }));
    EXPECT_EQ(StoryEngine::FindSpawned("Sparkles"), nullptr);
    // FindSpawned forgets the name at once, but the object is destroyed with the next frame.
    Step(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(events_, (std::vector<std::string>{"spawned 0", "spawned 1", "stop Spawn"}));

    events_.clear();
    ExpectError("destroy parameters are not implemented");
    Play("Refused");
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    // "-2,3" is split at the comma into two parameters, hence "spawned 2". The refused despawn
    // stops the script before "Never".
    EXPECT_EQ(events_, (std::vector<std::string>{"spawned 2", "stop Refused"}));
    EXPECT_TRUE(PrintedTexts().empty());
    EXPECT_NE(StoryEngine::FindSpawned("Sparkles"), nullptr);  // a refused despawn leaves it
}

TEST_F(StoryRuntimeTest, AConfigurationNamingAMissingTemplateKeepsTheRuntimeDown) {
    // The catalogue holds the configuration alone, with no template at the address it names, so
    // creating the custom UI has to fail.
    WriteCatalogue({Configuration({{"format", 1}, {"customUI", {"Story/Missing"}}})});
    ExpectError("Story/Missing");
    auto init = StoryEngine::InitializeAsync();
    ASSERT_TRUE(RunUntil(4, [&] { return init.IsDone(); }));
    EXPECT_TRUE(init.IsFaulted());
    // A failed start must leave nothing half made: no camera is offered, and after a frame the
    // runtime's root object cannot be found either.
    EXPECT_FALSE(StoryEngine::IsInitialized());
    EXPECT_EQ(StoryEngine::UiCamera(), nullptr);
    Step(1);
    EXPECT_EQ(GetEngine().Find("StoryEngine"), nullptr);
}

TEST_F(StoryRuntimeTest, TheBuiltInResourcesHoldTheConfigurationBackgroundsAndIllustrations) {
    // Loads straight from the built-in resources, without a catalogue or a running story engine,
    // so it checks the shipped data by itself.
    const auto configuration =
        engine::Assets::LoadBuiltin<engine::StoryConfiguration>(engine::StoryConfiguration::kAddress);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->printer, "StoryEngine/TextPrinter");
    // A sample from each group of pictures. The address is added to the message, so a failure
    // tells which one is absent.
    for (const char* address : {"Background/Meadow", "Background/Village", "CharacterIllust/Bramble/Bramble_body",
                                "CharacterIllust/Bramble/Face/Bramble_Basic", "CharacterIllust/Cinder/Cinder_body",
                                "CharacterIllust/Cinder/Face/Cinder_Smile"}) {
        EXPECT_NE(engine::Assets::LoadBuiltin<engine::Sprite>(address), nullptr) << address;
    }
}

}  // namespace
