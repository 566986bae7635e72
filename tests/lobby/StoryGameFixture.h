// Test support for the game's side of the story runtime: a catalogue of test scripts beside the
// game's story configuration and its templates (copied from the sample catalogue), a tutorial and
// a mask that record what they are asked.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/TutorialHooks.h"
#include "engine/story/StoryEngine.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/StoryRuntime.h"
#include "tests/engine/story/StoryTestFixture.h"

namespace plumvale::test {

/// A tutorial that runs while `running`, recording its step calls.
class RecordingTutorial final : public ITutorialManager {
public:
    bool running = true;
    int plays = 0;
    int completes = 0;
    /// Told of each step call, before it is counted.
    std::function<void(const char*)> onCall;
    bool isPlaying() const override { return running; }
    void ForceCompleteCallNaniCurrentStep() override {}
    bool HasCurrentTutorial() const override { return running; }
    void PlayCurrentStep() override {
        if (onCall) onCall("PlayStep");
        ++plays;
    }
    void CompleteCurrentStep() override {
        if (onCall) onCall("Complete");
        ++completes;
    }
};

/// A mask with its hole at `hole`, recording its calls; `onCall` hears each first.
class RecordingHole final : public ITutorialHole {
public:
    engine::Vector3 hole;
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;
    void OffMask() override { Record("OffMask"); }
    void Close() override { Record("Close"); }
    engine::Vector3 HolePosition() const override { return hole; }

private:
    void Record(const std::string& call) {
        if (onCall) onCall(call);
        calls.push_back(call);
    }
};

class StoryGameTest : public engine::test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        TutorialHooks::Reset();
        PrepareStoryRuntime();
    }
    void TearDown() override {
        TutorialHooks::Reset();
        StoryTest::TearDown();
    }

    /// The sample catalogue's files of the game's story configuration: its templates, the tap
    /// pointer's frames and the actors' skeleton.
    static std::vector<File> GameFiles() {
        const std::string folder = std::string(PLUMVALE_SOURCE_DIR) + "/data/catalogue/";
        std::ifstream manifest(folder + "catalogue.json");
        const nlohmann::json document = nlohmann::json::parse(manifest);
        std::vector<File> files;
        for (const nlohmann::json& entry : document.at("entries")) {
            const std::string address = entry.at("address");
            if (address.rfind("StoryEngine/", 0) != 0 && address.rfind("GUI/Tutorial/", 0) != 0 &&
                address.rfind("SpineCharacter/Story/", 0) != 0) {
                continue;
            }
            std::ifstream in(folder + entry.at("path").get<std::string>(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            files.push_back({address, entry.at("kind"), content.str(), entry.value("type", std::string())});
        }
        return files;
    }

    /// The game's files and `scripts` (name to text) as the catalogue; the runtime comes up.
    void Start(const std::vector<std::pair<std::string, std::string>>& scripts) {
        WriteScripts(scripts, GameFiles());
        Initialize();
    }

    /// Plays `name` and steps until it has started.
    void PlayScript(const std::string& name) {
        auto task = Play(name);
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << name;
    }

    std::shared_ptr<RecordingTutorial> UseTutorial() {
        auto tutorial = std::make_shared<RecordingTutorial>();
        TutorialHooks::SetTutorialManager(tutorial);
        return tutorial;
    }
    std::shared_ptr<RecordingHole> UseHole() {
        auto hole = std::make_shared<RecordingHole>();
        TutorialHooks::SetTutorialHole(hole);
        return hole;
    }
};

}  // namespace plumvale::test
