// The asset loader over frames and screens: preloads, scene changes with their release rule and
// overlay tickets, the id rewrite and the atlas hook, instantiation, and the image and skeleton
// shortcuts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "assets/AssetLoaderHooks.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace {

using engine::Assets;
using plumvale::AddressablesManager;

// These addresses live in the catalogue that SetUp points the loader at. Tests rely on its
// content: kIconA is a 64 by 48 sprite with the id Icon_A, and kHero carries the skins Star1,
// Star2 and Star4 and the animations Idle and Spawn.
constexpr const char* kIconA = "GUI/Icons/Icon_A.png";
constexpr const char* kIconB = "GUI/Icons/Icon_B.png";
constexpr const char* kHero = "SpineCharacter/Ingame/hero_test.asset";

/// Records, when its object is built, how many live handles an address has then.
class LiveHandleProbe : public engine::Component {
public:
    // Registered as the field "key" in SetUp, so data can fill it in. It has to hold the address
    // before Awake runs, because Awake looks the count up with it.
    std::string key;
    // Static, so a test can read it without finding the probe's object. It outlives a test, so
    // SetUp puts it back to -1, which means that no probe has woken.
    static inline int seen = -1;

protected:
    void Awake() override { seen = Assets::LiveHandles(key); }
};

/// Counts the tickets and the tweens handed up by the loader.
class RecordingUi final : public plumvale::IAssetLoaderUi {
public:
    std::string IssueTicket() override {
        // The counter goes up before it is used, so the first ticket is "ticket-1". It never goes
        // down, so names stay distinct even after tickets come back.
        out.push_back("ticket-" + std::to_string(++issued));
        return out.back();
    }
    void ReturnTicket(std::string_view ticket) override {
        returned.emplace_back(ticket);
        // Erasing a ticket that is no longer out changes nothing here, so a double return shows up
        // in `returned` and not in `out`.
        std::erase(out, std::string(ticket));
    }
    // Only the object's name is kept, which is enough to check who was told of a fade and how many
    // times.
    void OwnTween(engine::GameObject& object, const engine::Tween&) override { owners.push_back(object.Name()); }
    // The skeleton test compares against these three names to tell a default material from one the
    // figure brought itself.
    plumvale::SkeletonMaterials DefaultSkeletonMaterials() override { return {"TintBlack", "Multiply", "Screen"}; }

    int issued = 0;
    std::vector<std::string> out;
    std::vector<std::string> returned;
    std::vector<std::string> owners;
};

class AssetLoaderFlowsTest : public engine::test::EngineTest {
protected:
    // The base fixture comes up first and TearDown goes the other way round, resetting the hooks
    // before the base fixture goes down. The recording UI is shared between the hooks and `ui_`,
    // so a test can read its lists directly.
    void SetUp() override {
        EngineTest::SetUp();
        engine::ComponentRegistry::Register<LiveHandleProbe>("LiveHandleProbe").Field("key", &LiveHandleProbe::key);
        LiveHandleProbe::seen = -1;
        ui_ = std::make_shared<RecordingUi>();
        plumvale::AssetLoaderHooks::SetUi(ui_);
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/catalogue");
    }
    void TearDown() override {
        plumvale::AssetLoaderHooks::Reset();
        EngineTest::TearDown();
    }

    AddressablesManager& Loader() { return *AddressablesManager::Instance(); }

    // Runs a scene load to its end.
    void Finish(const std::shared_ptr<engine::SceneInstanceOperation>& op) {
        // A failed ASSERT leaves only this helper, so the calling test still runs its next lines.
        // That is why callers check Succeeded() themselves: IsDone() is also true for a load that
        // ended in failure.
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(RunUntil(16, [&] { return op->IsDone(); }));
    }

    std::shared_ptr<RecordingUi> ui_;
};

// ---- Preloads --------------------------------------------------------------------------------

TEST_F(AssetLoaderFlowsTest, APreloadWithAnUnknownAddressCompletesOnceWithEveryAddressCounted) {
    // The expected error is announced before the call that logs it, as in the other tests here.
    ExpectError("PreLoad failed, no asset for key : GUI/Icons/Missing.png");
    int completed = 0;
    // The unknown address sits between two good ones, so the loader has to carry on past the
    // failure to reach kIconB.
    Loader().PreLoadAssetsAsync<engine::Sprite>({kIconA, "GUI/Icons/Missing.png", kIconB}, [&] { ++completed; });
    // With keys still to load, the callback must not run inside the call itself. The next test
    // shows the opposite for keys that are already cached.
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(RunUntil(16, [&] { return completed > 0; }));
    // RunUntil stops at the first completion. The extra steps give a second, wrong completion the
    // time to show itself.
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error, "GUI/Icons/Missing.png"), 1u);
    EXPECT_TRUE(Loader().IsCached(kIconA));
    EXPECT_TRUE(Loader().IsCached(kIconB));
    EXPECT_FALSE(Loader().IsCached("GUI/Icons/Missing.png"));
    // One handle, held by the cache: the preload leaves no extra count behind.
    EXPECT_EQ(Assets::LiveHandles(kIconA), 1);
}

// Covers the two ways a preload can end without adding to the cache: the key is there already, or
// its asset is of another type than the one asked for.
TEST_F(AssetLoaderFlowsTest, APreloadOfCachedKeysLoadsNothingAndAFailedLoadIsNotCached) {
    auto icon = Loader().LoadAsset<engine::Sprite>(kIconA);
    int completed = 0;
    Loader().PreLoadAssetsAsync({kIconA}, [&] { ++completed; });
    EXPECT_EQ(completed, 1);  // the routine's first look
    // Still the single handle from LoadAsset above, so a cached key is not acquired a second time.
    EXPECT_EQ(Assets::LiveHandles(kIconA), 1);

    // Of the wrong type: the load fails, is counted and leaves nothing cached or counted.
    ExpectError("GameDatas/Notes.txt is a TextAsset, not a Sprite");
    bool done = false;
    // The callback also runs when the only key fails, so `done` says that the preload ended and
    // not that it worked. The cache and handle checks below settle that.
    Loader().PreLoadAssetsAsync<engine::Sprite>({"GameDatas/Notes.txt"}, [&] { done = true; });
    ASSERT_TRUE(RunUntil(16, [&] { return done; }));
    EXPECT_FALSE(Loader().IsCached("GameDatas/Notes.txt"));
    EXPECT_EQ(Assets::LiveHandles("GameDatas/Notes.txt"), 0);
    // The same address loads once the right type is asked for, so the failed attempt leaves
    // nothing behind that blocks it.
    EXPECT_NE(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);
}

// ---- Scenes ----------------------------------------------------------------------------------

TEST_F(AssetLoaderFlowsTest, TheFirstChangeReleasesNothingAndLaterOnesReleaseTheCacheAfterActivation) {
    // Launcher is loaded through the engine and not through the loader, so the change to Lobby
    // below is the loader's first one.
    GetEngine().RegisterScene("Launcher", [](engine::Scene&) { engine::GameObject::Create("LauncherRoot"); });
    ASSERT_TRUE(GetEngine().LoadScene("Launcher"));
    Step();
    // Held weakly so that the test does not keep the sprite alive. When it has expired at the end,
    // the cache was its last owner.
    std::weak_ptr<engine::Sprite> icon = Loader().LoadAsset<engine::Sprite>(kIconA);

    auto toLobby = Loader().LoadScene("Scenes/Lobby.scene", true);
    EXPECT_EQ(ui_->out.size(), 1u);  // the overlay is up while it loads
    Finish(toLobby);
    EXPECT_TRUE(toLobby->Succeeded());
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");
    EXPECT_TRUE(ui_->out.empty());
    EXPECT_EQ(ui_->returned, (std::vector<std::string>{"ticket-1"}));
    EXPECT_TRUE(Loader().IsCached(kIconA));
    EXPECT_EQ(Assets::LiveHandles(kIconA), 1);
    // The scene just loaded is remembered as the previous one. The next change releases its
    // handle, as the count of 0 for Lobby shows further down.
    EXPECT_EQ(Loader().PreviousSceneInstance().address, "Scenes/Lobby.scene");

    // The result is dropped on purpose, which leaves the cache as the holder of this sprite.
    Loader().LoadAsset<engine::Sprite>(kIconB);
    auto toBattle = Loader().LoadScene("Scenes/InGame.scene", false);
    EXPECT_TRUE(ui_->out.empty());  // no overlay asked for
    Finish(toBattle);
    EXPECT_TRUE(toBattle->Succeeded());
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "InGame");
    // A release before activation would give 0 here, and a scene without a probe would leave the
    // -1 from SetUp.
    EXPECT_EQ(LiveHandleProbe::seen, 1);  // the new scene was built while the cache still held it
    EXPECT_EQ(Loader().CachedCount(), 0u);
    EXPECT_EQ(Assets::LiveHandles(kIconA), 0);
    EXPECT_EQ(Assets::LiveHandles(kIconB), 0);
    EXPECT_EQ(Assets::LiveHandles("Scenes/Lobby.scene"), 0);
    EXPECT_TRUE(icon.expired());
    // Two changes but one ticket, because the second change asked for no overlay.
    EXPECT_EQ(ui_->issued, 1);
}

// A failed change must leave everything as it was: the active scene, the cache and the remembered
// previous scene. Only the overlay ticket moves, and it has to come back.
TEST_F(AssetLoaderFlowsTest, AFailedSceneLoadKeepsTheSceneAndTheCacheAndReturnsItsTicket) {
    ExpectError("Scene load failed : Scenes/Broken.scene");
    ExpectError("NoSuchComponent");
    // The overlay argument is left out here and a ticket is issued all the same: the two returns
    // counted below are one for Lobby and one for Broken.
    Finish(Loader().LoadScene("Scenes/Lobby.scene"));
    // Loaded after Lobby is up, so this is the entry that a wrongly triggered release would drop.
    Loader().LoadAsset<engine::Sprite>(kIconA);

    auto broken = Loader().LoadScene("Scenes/Broken.scene", true);
    EXPECT_EQ(ui_->out.size(), 1u);
    Finish(broken);
    EXPECT_FALSE(broken->Succeeded());
    EXPECT_TRUE(ui_->out.empty());
    EXPECT_EQ(ui_->returned.size(), 2u);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");
    EXPECT_TRUE(Loader().IsCached(kIconA));
    // Lobby stays on record, so the next change that succeeds still knows which scene to release.
    EXPECT_EQ(Loader().PreviousSceneInstance().address, "Scenes/Lobby.scene");

    // An unknown key: no operation and no ticket.
    EXPECT_EQ(Loader().LoadScene("Scenes/Nowhere.scene", true), nullptr);
    // The count is unchanged from the two loads above, so the key is looked up before a ticket is
    // taken.
    EXPECT_EQ(ui_->issued, 2);
}

// The guard gives its ticket back from its destructor, from Return() and when another guard is
// assigned over it. Each ticket must appear once in `returned`, whichever path it took.
TEST_F(AssetLoaderFlowsTest, ATicketGuardReturnsItsTicketOnceOnEveryPath) {
    {
        plumvale::LoadScreenTicket held = plumvale::LoadScreenTicket::Issue();
        EXPECT_EQ(held.Ticket(), "ticket-1");
        plumvale::LoadScreenTicket moved = std::move(held);
        // The moved-from guard is read on purpose. It must be empty, or both destructors at the
        // end of the block would return ticket-1.
        EXPECT_FALSE(held.IsHeld());
        EXPECT_TRUE(moved.IsHeld());
    }
    EXPECT_EQ(ui_->returned, (std::vector<std::string>{"ticket-1"}));
    plumvale::LoadScreenTicket early = plumvale::LoadScreenTicket::Issue();
    early.Return();
    // The second call finds the guard empty and does nothing, so ticket-2 is listed once.
    early.Return();
    early = plumvale::LoadScreenTicket::Issue();
    // Assigning an empty guard over a held one returns ticket-3 at once, without waiting for the
    // end of the test.
    early = plumvale::LoadScreenTicket();
    EXPECT_EQ(ui_->returned, (std::vector<std::string>{"ticket-1", "ticket-2", "ticket-3"}));
    EXPECT_TRUE(ui_->out.empty());
}

// ---- Id rewrite, atlases, templates ----------------------------------------------------------

TEST_F(AssetLoaderFlowsTest, TheIdRewriteReplacesEveryBadge) {
    struct Case {
        std::string id;
        std::string expected;
    };
    // The rows cover a badge at both ends, an id without one, which must pass through unchanged,
    // and two badges that touch, where the second starts right after the first one's closing
    // caret.
    for (const Case& c : std::vector<Case>{{"^BADGE^/x/^BADGE^", "release/x/release"},
                                           {"voice/a.wav", "voice/a.wav"},
                                           {"^BADGE^^BADGE^", "releaserelease"}}) {
        engine::ResourceLocation location;
        location.internalId = c.id;
        EXPECT_EQ(AddressablesManager::TransformFunc(location), c.expected) << c.id;
    }
}

// Only the sprite is asked for. Its atlas must arrive through the loader's hook, so it is cached
// under its own address and falls under the same release rule as other assets.
TEST_F(AssetLoaderFlowsTest, APackedSpriteGetsItsAtlasThroughTheLoader) {
    auto sprite = Loader().LoadAsset<engine::Sprite>("GUI/Icons/Packed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(Loader().IsCached("GUI/Atlases/Test.spriteatlas"));
    auto atlas = Assets::AtlasOf(sprite);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->tag, "GUI/Atlases/Test.spriteatlas");
}

TEST_F(AssetLoaderFlowsTest, InstantiateCopiesTheTemplateUnderTheParentOrLogsAnUnknownKey) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    engine::GameObject* made = Loader().Instantiate("GUI/Prefabs/Marker.prefab", &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Marker(Clone)");
    EXPECT_EQ(made->Parent(), &parent);
    // The template stays cached after the copy is made; the clone is a separate object with its
    // own name.
    EXPECT_TRUE(Loader().IsCached("GUI/Prefabs/Marker.prefab"));

    ExpectError("Instantiate failed, no asset for key : GUI/Prefabs/None.prefab");
    EXPECT_EQ(Loader().Instantiate("GUI/Prefabs/None.prefab", &parent), nullptr);
}

// ---- Images ----------------------------------------------------------------------------------

engine::Image& MakeImage(const char* name) {
    // Gives each image test a fresh object. The RectTransform goes on before the Image, and the
    // native size test reads its size back through the image.
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Image>();
}

TEST_F(AssetLoaderFlowsTest, AnImageAlreadyShowingTheSpriteIsLeftAsItIs) {
    engine::Image& image = MakeImage("Icon");
    // Red is a marker: a fade or a reset to white would change it, so an equal colour afterwards
    // proves that the loader did not touch the image.
    image.SetColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Set directly and not through LoadAsset_Image, so that both calls in the loop find the sprite
    // already showing.
    image.sprite = Loader().LoadAsset<engine::Sprite>(kIconA);
    for (bool tween : {false, true}) {
        Loader().LoadAsset_Image(kIconA, image, tween);
        EXPECT_FALSE(engine::Tweens::IsTweening(image)) << tween;
        EXPECT_EQ(image.GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << tween;
    }
    EXPECT_TRUE(ui_->owners.empty());

    ExpectError("No asset for key : GUI/Icons/Missing.png");
    // A fade is asked for but the asset is missing. The old sprite stays, and no tween starts on
    // it.
    Loader().LoadAsset_Image("GUI/Icons/Missing.png", image, true);
    EXPECT_EQ(image.sprite, Loader().Check_Cache<engine::Sprite>(kIconA));
    EXPECT_FALSE(engine::Tweens::IsTweening(image));
}

// The first load shows its sprite at full alpha straight away. The second, with the fade, starts
// at alpha 0 within the call, so the new sprite never flashes up at full strength.
TEST_F(AssetLoaderFlowsTest, ANewSpriteFadesInOverAQuarterSecondWithItsOwnerTold) {
    engine::Image& image = MakeImage("Icon");
    Loader().LoadAsset_Image(kIconB, image, false);
    EXPECT_EQ(image.SpriteId(), "Icon_B");
    EXPECT_EQ(image.Alpha(), 1.0f);

    Loader().LoadAsset_Image(kIconA, image, true);
    EXPECT_EQ(image.SpriteId(), "Icon_A");
    EXPECT_EQ(image.Alpha(), 0.0f);
    EXPECT_EQ(ui_->owners, (std::vector<std::string>{"Icon"}));
    // Half of the quarter second. Only the bounds are checked, so the test does not fix the shape
    // of the curve.
    StepFor(0.125);
    EXPECT_GT(image.Alpha(), 0.0f);
    EXPECT_LT(image.Alpha(), 1.0f);
    StepFor(0.125);
    // Compared exactly, so the fade has to finish on 1 and not merely close to it.
    EXPECT_EQ(image.Alpha(), 1.0f);
}

TEST_F(AssetLoaderFlowsTest, ANativeSizeImageTakesTheSpritesSizeOrStaysTransparentWhenMissing) {
    engine::Image& image = MakeImage("Portrait");
    Loader().LoadAsset_NativeSizeImage(kIconA, image, false);
    EXPECT_EQ(image.GetRectTransform().Size(), (engine::Vector2{64.0f, 48.0f}));

    ExpectError("No asset for key : GUI/Icons/Missing.png");
    // Unlike LoadAsset_Image, the native size call hides the image when the key is missing. The
    // old sprite is still assigned and only the alpha drops to 0.
    Loader().LoadAsset_NativeSizeImage("GUI/Icons/Missing.png", image, true);
    EXPECT_EQ(image.Alpha(), 0.0f);
    EXPECT_EQ(image.SpriteId(), "Icon_A");
    // Twice the length of an image fade, so one started by mistake would have raised the alpha by
    // now.
    StepFor(0.5);
    EXPECT_EQ(image.Alpha(), 0.0f);
}

TEST_F(AssetLoaderFlowsTest, ASpriteRendererTakesTheSpriteOrNone) {
    auto& renderer = engine::GameObject::Create("Tile").AddComponent<engine::SpriteRenderer>();
    Loader().LoadAsset_Sprite(kIconA, renderer);
    ASSERT_NE(renderer.sprite, nullptr);
    ExpectError("No asset for key : GUI/Icons/Missing.png");
    // A missing key clears the renderer's sprite, where the image shortcuts keep the old one.
    Loader().LoadAsset_Sprite("GUI/Icons/Missing.png", renderer);
    EXPECT_EQ(renderer.sprite, nullptr);
}

// ---- Skeletons -------------------------------------------------------------------------------

TEST_F(AssetLoaderFlowsTest, ASkeletonWithoutASkinNameShowsStar1AndFadesInOverHalfASecond) {
    auto& spine = engine::GameObject::Create("Figure").AddComponent<engine::SkeletonGraphic>();
    // Set before the load to check that defaults fill only the slots left empty. The other two
    // materials are not set, so they take the names from RecordingUi.
    spine.screenMaterial = "OwnScreen";
    // The empty skin name falls back to Star1, 0.2 becomes the default mix time, and the last
    // argument asks for the fade.
    Loader().LoadAsset_SkeletonData(kHero, spine, "", "Idle", 0.2f, true);
    ASSERT_TRUE(spine.IsLoaded());
    EXPECT_EQ(spine.State().Skin(), "Star1");
    ASSERT_NE(spine.State().Current(), nullptr);
    EXPECT_EQ(spine.State().Current()->animation, "Idle");
    EXPECT_TRUE(spine.State().Current()->loop);
    EXPECT_FLOAT_EQ(spine.DefaultMix(), 0.2f);
    EXPECT_TRUE(spine.tintBlack);
    EXPECT_TRUE(spine.allowMultipleCanvasRenderers);
    EXPECT_EQ(spine.material, "TintBlack");
    EXPECT_EQ(spine.multiplyMaterial, "Multiply");
    EXPECT_EQ(spine.screenMaterial, "OwnScreen");  // its own one stays
    EXPECT_EQ(spine.State().Tint().a, 0.0f);
    EXPECT_EQ(ui_->owners, (std::vector<std::string>{"Figure"}));
    StepFor(0.25);
    EXPECT_GT(spine.State().Tint().a, 0.0f);
    StepFor(0.25);
    EXPECT_EQ(spine.State().Tint().a, 1.0f);

    // Loads again into a figure that is already set up. Without a fade the tint must be plain
    // white at once, with nothing left over from the earlier one.
    Loader().LoadAsset_SkeletonData(kHero, spine, "Star4", "Spawn", 0.0f, false);
    EXPECT_EQ(spine.State().Skin(), "Star4");
    EXPECT_EQ(spine.State().Current()->animation, "Spawn");
    EXPECT_EQ(spine.State().Tint(), engine::Color::White());
}

TEST_F(AssetLoaderFlowsTest, AMissingSkeletonClearsTheOldOneAndStops) {
    auto& spine = engine::GameObject::Create("Figure").AddComponent<engine::SkeletonGraphic>();
    // A working load comes first so that the missing one has something to clear.
    Loader().LoadAsset_SkeletonData(kHero, spine, "Star2", "Idle", 0.0f, false);
    ASSERT_TRUE(spine.IsLoaded());
    ExpectError("No asset for key : SpineCharacter/Ingame/none.asset");
    Loader().LoadAsset_SkeletonData("SpineCharacter/Ingame/none.asset", spine, "Star2", "Idle", 0.0f, true);
    EXPECT_FALSE(spine.IsLoaded());
    EXPECT_FALSE(engine::Tweens::IsTweening(spine));

    auto& renderer = engine::GameObject::Create("Board").AddComponent<engine::SkeletonRenderer>();
    // This overload takes no animation name, so the skeleton gets its skin and tint but no current
    // track, as the null check below expects.
    Loader().LoadAsset_SkeletonData(kHero, renderer, "", 0.1f);
    EXPECT_EQ(renderer.State().Skin(), "Star1");
    EXPECT_TRUE(renderer.TintBlack());
    EXPECT_EQ(renderer.State().Current(), nullptr);
    Loader().LoadAsset_SkeletonData("SpineCharacter/Ingame/none.asset", renderer, "", 0.1f);
    EXPECT_FALSE(renderer.IsLoaded());
}

// ---- Content labels against the loopback server ----------------------------------------------

class AssetLoaderRemoteTest : public AssetLoaderFlowsTest {};

TEST_F(AssetLoaderRemoteTest, ARemoteLocationIsFetchedWithItsBadgesRewritten) {
    plumvale::test::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    const std::string body = "remote text";
    // The reply is scripted under the rewritten path only, so a request that still carried the
    // badges would not receive this body.
    server.Script("/remote/release/x/release", plumvale::test::ScriptedReply::Bytes(body, 200));
    const std::filesystem::path folder = DataDir() / "catalogue";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the catalogue is fully
    // written before the loader is pointed at it. Size and hash are computed from `body`, which
    // keeps the entry and the served bytes in step.
    std::ofstream(folder / "catalogue.json")
        << R"({"format": 1, "entries": [{"address": "Remote/X.txt", "kind": "text", "labels": ["Extra"], "size": )"
        << body.size() << R"(, "path": "^BADGE^/x/^BADGE^", "remote": true, "sha256": ")"
        << engine::ContentHash::Of(body) << R"("}]})";
    AddressablesManager::SetCatalogueFolder(folder);
    // The base address, "remote/" and the rewritten id "release/x/release" join into the path that
    // the server was given.
    Assets::SetRemote(server.BaseUrl() + "remote/", DataDir() / "cache");

    // 11 bytes, the length of "remote text". The single request counted below belongs to the
    // download, so the size comes from the catalogue without asking the server.
    EXPECT_EQ(Loader().CheckUpdate({"Extra"}), static_cast<std::int64_t>(body.size()));
    std::vector<float> progress;
    Loader().ProcUpdate({"Extra"}, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(plumvale::test::PumpUntil(400, [&] { return !progress.empty() && progress.back() == 1.0f; }));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/remote/release/x/release");
    // Progress may repeat a value but must not go backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(Loader().CheckUpdate({"Extra"}), 0);
    auto text = Loader().LoadAsset<engine::TextAsset>("Remote/X.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), body);
}

TEST_F(AssetLoaderFlowsTest, UpdatingNoLabelsReportsOneAtOnce) {
    std::vector<float> progress;
    // With nothing to fetch, the callback runs inside the call, once and with 1. A caller that
    // waits for 1 is therefore not left hanging.
    Loader().ProcUpdate({}, [&](float p) { progress.push_back(p); });
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
}

}  // namespace
