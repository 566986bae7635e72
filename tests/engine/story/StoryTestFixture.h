// The fixture of the story runtime's engine tests: a temporary catalogue of scripts, templates
// and a configuration, and stepping helpers for bringing the runtime up and playing.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/story/StoryConfiguration.h"
#include "engine/story/StoryEngine.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine::test {

class StoryTest : public EngineTest {
protected:
    /// One file of the catalogue: its address, kind ("text", "template", "json"), json type and
    /// content.
    struct File {
        std::string address;
        std::string kind;
        std::string content;
        std::string type;
    };

    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("plumvale_story_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    /// Writes the files as a catalogue and opens it.
    void WriteCatalogue(const std::vector<File>& files) {
        nlohmann::json entries = nlohmann::json::array();
        for (const File& file : files) {
            const std::string path = file.address + (file.kind == "text" ? "" : ".json");
            const std::filesystem::path target = folder_ / path;
            std::filesystem::create_directories(target.parent_path());
            std::ofstream(target, std::ios::binary) << file.content;
            nlohmann::json entry = {
                {"address", file.address}, {"kind", file.kind}, {"size", file.content.size()}, {"path", path}};
            if (!file.type.empty()) entry["type"] = file.type;
            entries.push_back(entry);
        }
        std::ofstream(folder_ / engine::AssetCatalogue::kManifestName)
            << nlohmann::json{{"format", 1}, {"entries", entries}}.dump();
        ASSERT_TRUE(engine::Assets::OpenCatalogue(folder_));
    }

    /// Scripts (name to text) as a catalogue.
    void WriteScripts(const std::vector<std::pair<std::string, std::string>>& scripts, std::vector<File> more = {}) {
        for (const auto& [name, text] : scripts) more.push_back({StoryEngine::ScriptAddress(name), "text", text, ""});
        WriteCatalogue(more);
    }

    /// The configuration file of the catalogue.
    static File Configuration(const nlohmann::json& document) {
        return {StoryConfiguration::kAddress, "json", document.dump(), StoryConfiguration::kAssetTypeName};
    }
    /// A template file holding `root`.
    static File Template(std::string address, const nlohmann::json& root) {
        return {std::move(address), "template", nlohmann::json{{"format", 1}, {"root", root}}.dump(), ""};
    }

    void Initialize() {
        auto init = StoryEngine::InitializeAsync();
        ASSERT_TRUE(RunUntil(4, [&] { return init.IsDone(); }));
        init.Result();
    }

    /// Starts `name` and steps until the start task ends; the task is returned.
    engine::Task<void> Play(const std::string& name) {
        auto task = StoryEngine::PreloadAndPlayAsync(name);
        EXPECT_TRUE(RunUntil(8, [&] { return task.IsDone(); }));
        return task;
    }

    /// The texts printed so far.
    static std::vector<std::string> PrintedTexts() {
        std::vector<std::string> texts;
        for (const StoryPrint& print : StoryEngine::PrintedLines()) texts.push_back(print.text);
        return texts;
    }

    std::filesystem::path folder_;
};

}  // namespace engine::test
