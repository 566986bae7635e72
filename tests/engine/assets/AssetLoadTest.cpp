// Shared, counted loads by address: handles and their release, asynchronous loads awaited by
// routines, location ids through the id transform, the atlas request hook, decoded pictures and
// built-in resources.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using engine::AssetHandle;
using engine::Assets;
using nlohmann::json;

// Exercises address-based loading against a small catalogue that the fixture writes to disk and
// opens before each test. A load looks its address up, passes the entry's id through the transform
// if one is set, and hands out a counted handle on a shared object. The count for an address rises
// with each handle and falls with its release, and at zero the object is dropped. Asynchronous
// operations finish only when a test steps frames, so those tests start the work, step, and then
// check. The built-in test uses a second folder with its own manifest, whose objects are cached
// rather than counted.
class AssetLoadTest : public AssetFolderTest {
protected:
    // The base SetUp has to run first because it creates the catalogue folder that Write fills.
    // The paths in the manifest opened at the end are relative to that folder.
    void SetUp() override {
        AssetFolderTest::SetUp();
        Write("notes.txt", "hello");
        Write("gold.json", R"({"id": "Gold_1", "size": [64, 48]})");
        // The atlas tag is the same string as the atlas entry's address below, which lets a
        // request handler pass the tag straight to Load.
        Write("packed.json", R"({"id": "Packed", "size": [8, 8], "atlas": "Atlases/Icons.spriteatlas"})");
        Write("icons.json", R"({"tag": "Atlases/Icons.spriteatlas", "sprites": [{"id": "Packed", "size": [8, 8]}]})");
        Write("release/badge.txt", "badged");
        // The Badge entry's path holds the marker ^BADGE^ while its file was written under
        // release/, so it loads only once a transform rewrites the marker.
        Open(json::array({Entry("Notes.txt", "text", "notes.txt"), Entry("Icons/Gold.png", "sprite", "gold.json"),
                          Entry("Icons/Packed.png", "sprite", "packed.json"),
                          Entry("Atlases/Icons.spriteatlas", "atlas", "icons.json"),
                          Entry("Badge.txt", "text", "^BADGE^/badge.txt")}));
    }
};

// Follows the count for one address through 2, 1, 1 and 0. The repeated 1 is the point: releasing
// a copy and then its original gives back a single count, so the second owner keeps the object.
TEST_F(AssetLoadTest, TwoLoadsShareOneObjectAndEachReleaseGivesOneHandleBack) {
    AssetHandle first = Assets::Load("Notes.txt");
    AssetHandle second = Assets::Load<engine::TextAsset>("Notes.txt");
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    EXPECT_TRUE(first.IsCounted());
    EXPECT_EQ(first.Get<engine::TextAsset>(), second.Get<engine::TextAsset>());
    EXPECT_EQ(Assets::LiveHandles("Notes.txt"), 2);
    // A weak pointer sees whether the object is still alive without keeping it alive, so the
    // checks below measure only what the handles hold.
    std::weak_ptr<engine::TextAsset> weak = first.Get<engine::TextAsset>();

    AssetHandle copy = first;
    Assets::Release(copy);
    EXPECT_EQ(Assets::LiveHandles("Notes.txt"), 1);
    EXPECT_FALSE(first.IsValid());  // a copy shares its handle's one count
    // This handle was already given back through its copy. If the call counted again, the total
    // would drop to 0 and the object would vanish under the second handle.
    first.Release();
    EXPECT_EQ(Assets::LiveHandles("Notes.txt"), 1);
    EXPECT_FALSE(weak.expired());

    second.Release();
    EXPECT_EQ(Assets::LiveHandles("Notes.txt"), 0);
    EXPECT_EQ(Assets::LoadedCount(), 0u);
    EXPECT_TRUE(weak.expired());

    // The next load reads the file again.
    Write("notes.txt", "changed");
    AssetHandle again = Assets::Load<engine::TextAsset>("Notes.txt");
    EXPECT_EQ(again.Get<engine::TextAsset>()->Text(), "changed");
}

// Expected errors are declared before the loads that log them. Each refusal must leave the counts
// at 0, since the caller gets no valid handle with which to release anything.
TEST_F(AssetLoadTest, AWrongTypeOrAnUnknownAddressGivesNoHandleAndCountsNothing) {
    ExpectError("Notes.txt is a TextAsset, not a Sprite");
    ExpectError("Cannot load Missing.png");
    ExpectError("Cannot load ../notes.txt");
    // The address exists and its file is good, but the requested type does not match, so the load
    // fails without leaving a live handle behind.
    EXPECT_FALSE(Assets::Load<engine::Sprite>("Notes.txt").IsValid());
    EXPECT_EQ(Assets::LiveHandles("Notes.txt"), 0);
    EXPECT_FALSE(Assets::Load("Missing.png").IsValid());
    EXPECT_FALSE(Assets::Load("../notes.txt").IsValid());
    EXPECT_FALSE(Assets::Locate("notes.txt").has_value());  // a path is not an address
    EXPECT_EQ(Assets::LoadedCount(), 0u);
}

TEST_F(AssetLoadTest, AnAsynchronousLoadCompletesOnALaterFrameAndItsAwaitingRoutineResumesOnce) {
    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
    // Taken before any step, so completion and resumption can be pinned to exact frames.
    const std::uint64_t startFrame = engine::Time::FrameCount();
    auto op = Assets::LoadAsync<engine::Sprite>("Icons/Gold.png");
    auto untyped = Assets::LoadAsync("Notes.txt");
    // The routine starts while the operation is still pending, so its co_await really suspends
    // instead of running straight through.
    waiter.StartRoutine(waiter.Wait(op));
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::None);
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 0);

    // The wait allows some slack, but the next check requires completion exactly one frame after
    // the start.
    ASSERT_TRUE(RunUntil(4, [&] { return op->IsDone(); }));
    EXPECT_EQ(engine::Time::FrameCount(), startFrame + 1);
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->Result<engine::Sprite>()->size, (engine::Vector2{64.0f, 48.0f}));
    EXPECT_EQ(untyped->Result<engine::TextAsset>()->Text(), "hello");
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_EQ(waiter.resumedFrame, startFrame + 1);
    // Further frames must not resume the routine again, so the counter stays at 1.
    Step(3);
    EXPECT_EQ(waiter.resumed, 1);

    // The operation's handle is a live handle like any other.
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 1);
    // The blocking load finds the object that the operation already holds and adds a second
    // handle. The two releases below therefore take the count from 2 to 0.
    AssetHandle blocking = Assets::Load("Icons/Gold.png");
    EXPECT_EQ(blocking.Object(), op->Handle().Object());
    Assets::Release(op->Handle());
    blocking.Release();
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 0);
}

// An asynchronous failure still completes the operation: the status becomes Failed, the callback
// runs once and the handle is invalid. Waiting code has to look at the status, because being done
// does not mean success.
TEST_F(AssetLoadTest, AFailedAsynchronousLoadReportsWhy) {
    ExpectError("Cannot load Missing.png");
    ExpectError("Notes.txt is a TextAsset, not a Sprite");
    auto missing = Assets::LoadAsync("Missing.png");
    auto wrong = Assets::LoadAsync<engine::Sprite>("Notes.txt");
    int callbacks = 0;
    missing->AddCompletedCallback([&](engine::AsyncOperation&) { ++callbacks; });
    ASSERT_TRUE(RunUntil(4, [&] { return missing->IsDone() && wrong->IsDone(); }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(missing->Status(), engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(missing->Handle().IsValid());
    EXPECT_EQ(wrong->Status(), engine::AsyncOperationStatus::Failed);
    // The reason travels with the operation itself, so a caller can report it without reading the
    // log.
    EXPECT_NE(wrong->Error().find("not a Sprite"), std::string::npos);
    EXPECT_EQ(Assets::LoadedCount(), 0u);
}

TEST_F(AssetLoadTest, LocationIdsGoThroughTheIdTransformAndAnUnsafeResultIsRefused) {
    ExpectError("Cannot load Badge.txt");
    // Without the rewrite the file is not where the id says.
    EXPECT_FALSE(Assets::Load("Badge.txt").IsValid());

    std::vector<std::string> seen;
    // The transform receives the id as the manifest has it and returns the one to use. Recording
    // each input lets the test check later that a rewritten id is not fed back in.
    Assets::SetInternalIdTransform([&](const engine::ResourceLocation& location) {
        seen.push_back(location.internalId);
        std::string id = location.internalId;
        // Replaces each 7-character marker, so "^BADGE^/badge.txt" becomes "release/badge.txt".
        // The loop ends because the replacement text does not contain the marker.
        for (auto at = id.find("^BADGE^"); at != std::string::npos; at = id.find("^BADGE^")) {
            id.replace(at, 7, "release");
        }
        return id;
    });
    auto location = Assets::Locate("Badge.txt");
    ASSERT_TRUE(location.has_value());
    // Locate reports the id after the transform, the same one the load on the next line reads
    // from.
    EXPECT_EQ(location->internalId, "release/badge.txt");
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Badge.txt").Get<engine::TextAsset>()->Text(), "badged");
    // The latest call still saw the raw id, although earlier lookups had already rewritten it: the
    // entry keeps its original text.
    EXPECT_EQ(seen.back(), "^BADGE^/badge.txt");

    auto async = Assets::LocateAsync("Badge.txt");
    // Locating an unknown address succeeds with an empty list, whereas loading one fails. Callers
    // have to test the list, not the status.
    auto unknown = Assets::LocateAsync("Nowhere.txt");
    EXPECT_FALSE(async->IsDone());
    Step();
    ASSERT_EQ(async->Locations().size(), 1u);
    EXPECT_EQ(async->Locations()[0].internalId, "release/badge.txt");
    EXPECT_TRUE(unknown->Succeeded());
    EXPECT_TRUE(unknown->Locations().empty());

    ExpectError("is refused");
    // One id steps upwards at once, one is absolute, and "a/../../b" leaves the folder only when
    // followed through: into a, back out, then above the folder.
    for (const char* bad : {"../outside.txt", "/etc/passwd", "a/../../b"}) {
        // Captured by value, because the transform is kept after this statement and the loop
        // variable does not outlive its iteration.
        Assets::SetInternalIdTransform([bad](const engine::ResourceLocation&) { return std::string(bad); });
        EXPECT_FALSE(Assets::Locate("Notes.txt").has_value()) << bad;
        EXPECT_FALSE(Assets::Load("Notes.txt").IsValid()) << bad;
    }
}

TEST_F(AssetLoadTest, APackedSpriteAsksForItsAtlasOnceAndIsBoundToTheAnswer) {
    std::vector<std::string> asked;
    // Declared ahead of the handler, which captures it by reference and stores the atlas handle
    // here.
    AssetHandle atlasHandle;
    Assets::SetAtlasRequestHandler([&](const std::string& tag, const auto& provide) {
        asked.push_back(tag);
        // This is a load inside a load: the handler runs while the packed sprite's own Load is
        // still in progress, so loading has to allow re-entry.
        atlasHandle = Assets::Load<engine::SpriteAtlas>(tag);
        provide(atlasHandle.Get<engine::SpriteAtlas>());
    });
    AssetHandle packed = Assets::Load<engine::Sprite>("Icons/Packed.png");
    ASSERT_TRUE(packed.IsValid());
    // Checked without stepping a frame, so both the question and its answer belong to the Load
    // call above.
    ASSERT_EQ(asked, (std::vector<std::string>{"Atlases/Icons.spriteatlas"}));
    auto atlas = Assets::AtlasOf(packed.Get<engine::Sprite>());
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("Packed"), nullptr);
    EXPECT_EQ(atlas->GetSprite("Other"), nullptr);

    // A sprite outside any atlas asks nothing; the bound atlas serves the next packed sprite.
    Assets::Load("Icons/Gold.png");
    // Giving the only handle on the packed sprite back forces a new load of it. The atlas must
    // still be bound, so the handler's list stays at one entry.
    packed.Release();
    AssetHandle again = Assets::Load<engine::Sprite>("Icons/Packed.png");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Assets::AtlasOf(again.Get<engine::Sprite>()), atlas);
    EXPECT_EQ(Assets::AtlasOf(Assets::Load<engine::Sprite>("Icons/Gold.png").Get<engine::Sprite>()), nullptr);
}

TEST_F(AssetLoadTest, PictureFilesLoadAsSpritesWithTheirSizeAndAlphaAndADamagedOneIsALoggedFailure) {
    // Binary mode keeps the picture's bytes unchanged on platforms that translate line endings in
    // text mode.
    std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/tests/engine/assets/pictures/rgba_4x2.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Stops here if the picture could not be read, instead of failing later with a misleading load
    // error.
    ASSERT_FALSE(png.empty());
    Write("ring.png", png);
    // The first half keeps the leading bytes, so the file is still taken for a PNG and fails as a
    // damaged one.
    Write("cut.png", png.substr(0, png.size() / 2));
    // Opens a new manifest in place of the one from SetUp. The file gold.json is still in the
    // folder and is listed again.
    Open(json::array({Entry("Icons/Gold.png", "sprite", "gold.json"), Entry("Icons/Ring.png", "sprite", "ring.png"),
                      Entry("Icons/Cut.png", "sprite", "cut.png")}));

    AssetHandle ring = Assets::Load<engine::Sprite>("Icons/Ring.png");
    ASSERT_TRUE(ring.IsValid());
    auto sprite = ring.Get<engine::Sprite>();
    // The name comes from the address, not from the file: the address ends in Ring.png while the
    // file on disk is ring.png.
    EXPECT_EQ(sprite->name, "Ring");
    EXPECT_EQ(sprite->size, (engine::Vector2{4, 2}));
    ASSERT_NE(sprite->alphaMask, nullptr);
    // The point lies near a corner: 0.1 of a width of 4 is 0.4, which is in the first column,
    // where the picture is fully transparent.
    EXPECT_EQ(sprite->alphaMask->Sample(0.1f, 0.9f), 0.0f);
    // A sprite file beside it still carries only what it says.
    EXPECT_EQ(Assets::Load<engine::Sprite>("Icons/Gold.png").Get<engine::Sprite>()->alphaMask, nullptr);

    ExpectError("Cannot load Icons/Cut.png: a damaged PNG picture: ");
    EXPECT_FALSE(Assets::Load<engine::Sprite>("Icons/Cut.png").IsValid());
    EXPECT_EQ(Assets::LiveHandles("Icons/Cut.png"), 0);
}

TEST_F(AssetLoadTest, BuiltInResourcesLoadWithoutTheCatalogueAndStayCachedUntilUnused) {
    // This folder sits beside the catalogue folder, which matters for the entry below that tries
    // to climb from one into the other.
    std::filesystem::path builtin = DataDir() / "builtin";
    std::filesystem::create_directories(builtin / "GUI");
    // The address, the file name and the root object's name are separate things. The icon field
    // names another built-in by address, so making an instance also brings in the sprite GUI/Dot.
    std::ofstream(builtin / "GUI" / "Canvas.prefab") << R"({"format": 1, "root": {"name": "Canvas_Test",
        "components": [{"type": "Spinner", "fields": {"icon": {"asset": "GUI/Dot"}}}],
        "children": [{"name": "Text_Title"}, {"name": "Panel", "children": [{"name": "Button_Ok"}]}]}})";
    std::ofstream(builtin / "GUI" / "Dot.json") << R"({"id": "Dot", "size": [2, 2]})";
    // The third path leads to notes.txt in the catalogue folder, a file that does exist. The entry
    // is thus refused for leaving its folder and not because the file is absent.
    std::ofstream(builtin / "builtin.json")
        << json{{"format", 1},
                {"entries",
                 {{{"address", "GUI/Canvas_Test"}, {"kind", "template"}, {"size", 1}, {"path", "GUI/Canvas.prefab"}},
                  {{"address", "GUI/Dot"}, {"kind", "sprite"}, {"size", 1}, {"path", "GUI/Dot.json"}},
                  {{"address", "GUI/Escape"}, {"kind", "text"}, {"size", 1}, {"path", "../catalogue/notes.txt"}}}}}
               .dump();
    // The bad entry is reported when the folder is set, and the two good entries beside it stay
    // usable.
    ExpectError("Refused entry \"GUI/Escape\"");
    Assets::SetBuiltinFolder(builtin);
    // Built-in addresses are not catalogue addresses, and the other way round.
    EXPECT_TRUE(Assets::HasBuiltin("GUI/Canvas_Test"));
    EXPECT_FALSE(Assets::HasBuiltin("Notes.txt"));
    EXPECT_FALSE(Assets::Locate("GUI/Canvas_Test").has_value());

    engine::GameObject& manager = engine::GameObject::Create("Manager");
    engine::GameObject* canvas = Assets::InstantiateBuiltin("GUI/Canvas_Test", &manager);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsChildOf(manager));
    EXPECT_NE(canvas->Find("Panel/Button_Ok"), nullptr);
    EXPECT_EQ(canvas->GetComponent<Spinner>()->icon->name, "Dot");
    EXPECT_EQ(Assets::LoadedCount(), 0u);  // built-ins are not counted

    // The instance's icon already uses this sprite. The weak pointer watches it, and the next line
    // shows that another load returns the cached object.
    std::weak_ptr<engine::Sprite> dot = Assets::LoadBuiltin<engine::Sprite>("GUI/Dot");
    EXPECT_EQ(Assets::LoadBuiltin<engine::Sprite>("GUI/Dot"), dot.lock());
    // The template goes; the sprite stays while the instance holds it.
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(dot.expired());
    // The instance has to be gone before the next sweep, hence the step in between. While it
    // exists its icon field keeps the sprite in use; afterwards the sweep removes exactly that one
    // object.
    engine::Destroy(*canvas);
    Step();
    EXPECT_EQ(Assets::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(dot.expired());

    // All the built-in calls report failure through their result: a null object, or an invalid
    // handle from the untyped load. The refused entry behaves like a missing one, and a wrong kind
    // is named together with the wanted one.
    ExpectError("Cannot load the built-in GUI/Missing");
    ExpectError("Cannot load the built-in GUI/Escape");
    EXPECT_EQ(Assets::InstantiateBuiltin("GUI/Missing"), nullptr);
    EXPECT_FALSE(Assets::LoadBuiltin("GUI/Escape").IsValid());
    ExpectError("GUI/Dot is a Sprite, not a ObjectTemplate");
    EXPECT_EQ(Assets::InstantiateBuiltin("GUI/Dot"), nullptr);
}

}  // namespace
}  // namespace assets_test
