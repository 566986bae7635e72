// Shared by the asset tests: the test components' registration and the catalogue fixture.
#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/core/Time.h"

namespace assets_test {

// Gives the asset tests their registered components, their catalogue folder on disk and a count of
// scene objects. SetUp has to run before the other fixture helpers, because it sets and creates
// the folder they write to. Open then writes the manifest through WriteManifest and Write and
// hands the folder to Assets. The routine here suspends until its operation completes and then
// records the frame, so a test can check both how often and when it resumed.
engine::Routine Waiter::Wait(std::shared_ptr<engine::AsyncOperation> op) {
    co_await op;
    ++resumed;
    resumedFrame = engine::Time::FrameCount();
}

// The strings are the type and field names that template files use, such as "type": "Spinner" with
// a field "icon". Where Spinner's fields pass a third argument, it repeats the member's
// initialiser, so the two must change together.
void RegisterTestComponents() {
    engine::ComponentRegistry::Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed, 90.0f)
        .Field("turns", &Spinner::turns)
        .Field("big", &Spinner::big)
        .Field("clockwise", &Spinner::clockwise, true)
        .Field("label", &Spinner::label)
        .Field("mode", &Spinner::mode)
        .Field("offset", &Spinner::offset)
        .Field("axis", &Spinner::axis, engine::Vector3{0.0f, 0.0f, 1.0f})
        .Field("tint", &Spinner::tint, engine::Color::White())
        .Field("target", &Spinner::target)
        .Field("partner", &Spinner::partner)
        .Field("pinger", &Spinner::pinger)
        .Field("icon", &Spinner::icon)
        .Field("clips", &Spinner::clips)
        .Field("spots", &Spinner::spots)
        .Field("onStop", &Spinner::onStop)
        .Field("onClick", &Spinner::onClick)
        .Operation("Stop", &Spinner::Stop)
        .Operation<int>("Turn", &Spinner::Turn);
    // Registers the member inherited from Spinner under the same field name but with 200 instead
    // of 90.
    engine::ComponentRegistry::Register<FastSpinner>("FastSpinner")
        .Field("speed", &Spinner::speed, 200.0f)
        .Field("boost", &FastSpinner::boost, 2);
    engine::ComponentRegistry::Register<Counter>("Counter")
        .Setter<int>("count", [](Counter& counter, int value) { counter.count = value; })
        .Operation<int>("Add", &Counter::Add);
    engine::ComponentRegistry::Register<Pinger>("Pinger").Operation("Ping", &Pinger::Ping);
    engine::ComponentRegistry::Register<Waiter>("Waiter");
}

// The base SetUp comes first, since the folder is placed under its data directory.
void AssetFolderTest::SetUp() {
    EngineTest::SetUp();
    RegisterTestComponents();
    folder_ = DataDir() / "catalogue";
    std::filesystem::create_directories(folder_);
}

// Missing parent folders are created, so "release/badge.txt" works at once. An existing file is
// replaced, and the temporary stream closes at the end of its statement, so a load right after
// sees the new content.
void AssetFolderTest::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = folder_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void AssetFolderTest::WriteManifest(const nlohmann::json& entries) const {
    Write(engine::AssetCatalogue::kManifestName, nlohmann::json{{"format", 1}, {"entries", entries}}.dump(2));
}

nlohmann::json AssetFolderTest::Entry(const std::string& address, const std::string& kind, const std::string& path,
                                      std::int64_t size) {
    // The JSON library turns a list of pairs that each start with a string into an object, so this
    // yields one manifest entry.
    return {{"address", address}, {"kind", kind}, {"labels", {"default"}}, {"size", size}, {"path", path}};
}

void AssetFolderTest::Open(const nlohmann::json& entries) const {
    WriteManifest(entries);
    // A fatal assertion leaves only this function. The calling test is marked as failed but runs
    // on from the call.
    ASSERT_TRUE(engine::Assets::OpenCatalogue(folder_));
}

std::size_t AssetFolderTest::SceneObjectCount() const {
    std::size_t count = 0;
    for (engine::GameObject* root : engine::Engine::Current().ActiveScene().RootObjects()) {
        // Returning true keeps the walk going, so the root and all its descendants are counted.
        root->VisitSubtree([&](const engine::GameObject&) {
            ++count;
            return true;
        });
    }
    return count;
}

}  // namespace assets_test
