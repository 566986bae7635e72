// The sample catalogue of data/: every entry loads (the remote ones once downloaded from the
// sample remote folder), sizes match the files, and the contents the game looks up are there.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>

#include "battle_scene/BattleSceneComponentTypes.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/InteractiveCanvas.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/SidePanelTweener.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Engine.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/MazeMap.h"
#include "lobby/TutorialSettings.h"
#include "shop/PlayerServiceComponentTypes.h"
#include "shop/ShopComponentTypes.h"
#include "startup/StartupComponentTypes.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/CharacterIllust.h"
#include "ui/SpineChange.h"
#include "ui/SpineUI.h"
#include "ui/TweenButton.h"
#include "ui/UIPopup_Reward.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using engine::Assets;

// The catalogue comes from the build tree and the remote files from the source tree, so the
// catalogue must be built before these tests run. A remote file changed since then no longer
// matches its recorded size and hash.
const fs::path kCatalogue = fs::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";
const fs::path kRemote = fs::path(PLUMVALE_SOURCE_DIR) / "data" / "remote";

// Each test gets a fresh fixture: types registered, catalogue opened, loopback server filled and
// the asset hooks set, in that order. Entries marked remote have to be downloaded first; the tests
// that skip the download load local addresses directly.
class SampleCatalogueTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes before any load, because asset files, templates and scenes refer to
        // their types by name.
        plumvale::GameDataAssetTypes::Register();
        plumvale::TutorialSettings::RegisterAssetType();
        // Every game library's components: the scenes and templates hold them all.
        plumvale::RegisterStartupComponentTypes();
        plumvale::RegisterBattleSceneComponentTypes();
        plumvale::RegisterLobbyComponentTypes();
        plumvale::RegisterPlayerServiceComponentTypes();
        plumvale::RegisterShopComponentTypes();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a catalogue that does
        // not open is reported once here and not as a string of failed loads.
        ASSERT_TRUE(Assets::OpenCatalogue(kCatalogue));
        // The remote folder as a server publishes it.
        ASSERT_TRUE(server_.Start());
        // The walk also yields the directories themselves, which have no bytes to publish and are
        // passed over.
        for (const auto& item : fs::recursive_directory_iterator(kRemote)) {
            if (!item.is_regular_file()) continue;
            std::ifstream in(item.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this line from being parsed as
            // a function declaration.
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The reply is keyed by the path below the remote folder, with forward slashes on
            // every platform: data/remote/a/b.bin answers at /a/b.bin.
            server_.Script("/" + fs::relative(item.path(), kRemote).generic_string(),
                           plumvale::test::ScriptedReply::Bytes(bytes));
        }
        // The base address is asked for only once the server has started. The cache sits in the
        // test's own data folder, and the download test relies on it being empty at first, since
        // it expects a download size above zero.
        Assets::SetRemote(server_.BaseUrl(), DataDir() / "cache");
        // Turns the catalogue's placeholder into the folder name the server uses: "x/^BADGE^/y"
        // becomes "x/release/y". The 7 is the length of the placeholder. Searching again from the
        // start still ends, because the inserted word contains no caret and each pass removes one
        // placeholder.
        Assets::SetInternalIdTransform([](const engine::ResourceLocation& location) {
            std::string id = location.internalId;
            for (auto at = id.find("^BADGE^"); at != std::string::npos; at = id.find("^BADGE^")) {
                id.replace(at, 7, "release");
            }
            return id;
        });
        // The handle is stored before the atlas is provided, so the atlas stays loaded after the
        // callback returns. Each request adds a handle, even for a tag seen before, which makes
        // the length of the vector the number of requests.
        Assets::SetAtlasRequestHandler([this](const std::string& tag, const auto& provide) {
            atlases_.push_back(Assets::Load<engine::SpriteAtlas>(tag));
            provide(atlases_.back().template Get<engine::SpriteAtlas>());
        });
    }

    plumvale::test::LoopbackServer server_;
    // These handles count as live loads. A test that expects nothing to stay loaded must release
    // them along with its own.
    std::vector<engine::AssetHandle> atlases_;
};

// The steps depend on each other: the files are checked on disk, the labels are downloaded, and
// only then is every entry loaded, since the remote ones have no local file before that.
TEST_F(SampleCatalogueTest, EveryEntryLoadsOnceItsLabelsAreDownloaded) {
    const engine::AssetCatalogue& catalogue = *Assets::Catalogue();
    // A set, because entries can share labels and each label should be downloaded once.
    std::set<std::string> remoteLabels;
    for (const auto& entry : catalogue.Entries()) {
        if (!entry.remote) {
            std::error_code error;
            // With an error code, file_size does not throw for a missing file but returns the
            // largest unsigned value. The cast turns that into -1, so the comparison fails and
            // names the entry.
            EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(kCatalogue / entry.path, error)), entry.size)
                << entry.address;
        } else {
            remoteLabels.insert(entry.labels.begin(), entry.labels.end());
            // Remote content must not carry this label; entries that ship with the catalogue are
            // not held to the rule.
            EXPECT_FALSE(entry.HasLabel("default")) << entry.address;
            // The file as the content server publishes it, under the transformed id.
            const fs::path published = kRemote / Assets::Locate(entry.address)->internalId;
            std::error_code error;
            EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(published, error)), entry.size) << entry.address;
            // The fallback word can never equal a SHA-256 digest, so a file that cannot be read
            // fails the comparison with a telling value.
            EXPECT_EQ(engine::ContentHash::OfFile(published).value_or("unreadable"), entry.sha256) << entry.address;
        }
    }
    // Without a remote entry the download loop would run zero times and prove nothing.
    ASSERT_FALSE(remoteLabels.empty());
    std::vector<std::string> labels(remoteLabels.begin(), remoteLabels.end());
    // Measured before and after the loop: above zero shows there is something to fetch, and zero
    // afterwards shows that the downloads were kept.
    EXPECT_GT(Assets::GetDownloadSize(labels), 0);
    for (const auto& label : labels) {
        auto op = Assets::DownloadDependenciesAsync(label);
        // An unfinished download stops the test, because its result cannot be judged yet. A
        // finished one that failed is only recorded, so the remaining labels are still tried.
        ASSERT_TRUE(plumvale::test::PumpUntil(400, [&] { return op->IsDone(); })) << label;
        EXPECT_TRUE(op->Succeeded()) << label << ": " << op->Error();
    }
    EXPECT_EQ(Assets::GetDownloadSize(labels), 0);

    // The type name expected for each kind of entry. The kind "json" is absent because such an
    // entry states its own type. Any other kind missing here makes at() throw, so a new kind needs
    // a row before this test can pass.
    const std::map<std::string, std::string> typeOfKind = {
        {"text", "TextAsset"},  {"template", "ObjectTemplate"}, {"scene", "SceneAsset"},
        {"sprite", "Sprite"},   {"atlas", "SpriteAtlas"},       {"audio", "AudioClip"},
        {"video", "VideoClip"}, {"skeleton", "SkeletonData"},   {"curve", "Curve"},
        {"font", "FontAsset"},  {"language", "LanguageSource"},
    };
    // Every handle is kept until the end, so all entries are loaded side by side and none is
    // dropped before the count below.
    std::vector<engine::AssetHandle> handles;
    for (const auto& entry : catalogue.Entries()) {
        engine::AssetHandle handle = Assets::Load(entry.address);
        ASSERT_TRUE(handle.IsValid()) << entry.address;
        std::string expected = entry.kind == "json" ? entry.type : typeOfKind.at(entry.kind);
        EXPECT_EQ(handle.TypeName(), expected) << entry.address;
        handles.push_back(std::move(handle));
    }
    EXPECT_EQ(atlases_.size(), 1u);  // the packed sprite asked for its atlas
    // Both groups have to go before the count: the entries loaded by address and the atlas taken
    // by the request handler. One handle left in either would keep its asset loaded.
    for (auto& handle : handles) handle.Release();
    for (auto& handle : atlases_) handle.Release();
    EXPECT_EQ(Assets::LoadedCount(), 0u);
}

TEST_F(SampleCatalogueTest, TheFighterPieceAndTheSkeletonsHoldWhatTheBattleLooksUp) {
    auto piece = Assets::Load<engine::ObjectTemplate>("Ingame_Resources/Characters/Character.prefab");
    ASSERT_TRUE(piece.IsValid());
    engine::GameObject& made = piece.Get<engine::ObjectTemplate>()->Instantiate();
    for (const char* child : {"Spine", "ConditionStatus", "RankIcon"}) EXPECT_NE(made.Find(child), nullptr) << child;
    for (const char* anchor :
         {"BasicAttack", "SkillCast", "Top", "Middle", "Bottom", "ZoomPoint", "SpawnEffectPoints"}) {
        // A slash in the name descends into children, so "Spine/Top" is found only if Top sits
        // below Spine and not directly below the piece.
        EXPECT_NE(made.Find(std::string("Spine/") + anchor), nullptr) << anchor;
    }

    for (const char* hero : {"hero_bramble", "hero_cinder"}) {
        auto handle = Assets::Load<engine::SkeletonData>(std::string("SpineCharacter/Ingame/") + hero + ".asset");
        ASSERT_TRUE(handle.IsValid()) << hero;
        const auto& skeleton = *handle.Get<engine::SkeletonData>();
        for (const char* skin : {"Star1", "Star2", "Star3"}) EXPECT_TRUE(skeleton.HasSkin(skin)) << hero << skin;
        // The animation must exist before its duration is read, hence the fatal check first. A
        // duration of zero is refused too.
        for (const char* animation :
             {"Attack", "Bind", "Die", "Groggy", "Hit", "Idle", "Skill", "SkillEnd", "Spawn", "Victory"}) {
            ASSERT_NE(skeleton.FindAnimation(animation), nullptr) << hero << animation;
            EXPECT_GT(skeleton.FindAnimation(animation)->duration, 0.0f) << hero << animation;
        }
        const auto& spawnEvents = skeleton.FindAnimation("Spawn")->events;
        // front() on an empty list is undefined, so the list is checked first.
        ASSERT_FALSE(spawnEvents.empty()) << hero;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "Spawn_1" gives 0, while "OnSpawn" gives npos.
        EXPECT_EQ(spawnEvents.front().name.rfind("Spawn", 0), 0u) << hero;
    }
    auto slime = Assets::Load<engine::SkeletonData>("SpineCharacter/Ingame/mon_slime.asset");
    ASSERT_TRUE(slime.IsValid());
    EXPECT_TRUE(slime.Get<engine::SkeletonData>()->HasSkin("Green"));
    EXPECT_NE(slime.Get<engine::SkeletonData>()->FindAnimation("Attack_Knight"), nullptr);
}

TEST_F(SampleCatalogueTest, EveryMazeMapHasItsSpawnPointsCameraAndBattleMap) {
    // Numbers 1 to 26 must load and be complete. The loop goes one further to check that 27 has no
    // entry at all.
    for (int n = 1; n <= 27; ++n) {
        const std::string address = "GUI/Prefabs/Maze/MazeMap" + std::to_string(n);
        SCOPED_TRACE(address);
        if (n == 27) {
            EXPECT_FALSE(Assets::Locate(address).has_value()) << "the draw never names map 27";
            continue;
        }
        auto file = Assets::Load<engine::ObjectTemplate>(address);
        ASSERT_TRUE(file.IsValid());
        engine::GameObject& made = file.Get<engine::ObjectTemplate>()->Instantiate();
        auto* map = made.GetComponent<plumvale::MazeMap>();
        ASSERT_NE(map, nullptr);
        // The count alone is not enough: a reference in the file that names no object would still
        // take a slot, so each of the eight is resolved as well.
        EXPECT_EQ(map->transforms.size(), 8u);
        for (const auto& spot : map->transforms) EXPECT_NE(spot.Get(), nullptr);
        EXPECT_NE(map->monster, nullptr);
        ASSERT_NE(map->cam.Get(), nullptr);
        ASSERT_NE(map->mapinfo.Get(), nullptr);
        // The first mapinfo is the reference to a component, the second the data inside it.
        EXPECT_FALSE(map->mapinfo->mapinfo.RoundResources.empty());
        // Each map is removed before the next is made, so the 26 maps do not pile up in the scene.
        engine::Destroy(made);
    }
}

TEST_F(SampleCatalogueTest, TheScreenTemplatesBuildWithTheirWidgetsAndSkeletonGraphicsBound) {
    // The figure: one skeleton loaded by key when it wakes, one bound by the file.
    auto figureFile = Assets::Load<engine::ObjectTemplate>("GUI/Prefabs/CharacterFigure.prefab");
    ASSERT_TRUE(figureFile.IsValid());
    engine::GameObject& figure = figureFile.Get<engine::ObjectTemplate>()->Instantiate();
    auto* spine = figure.Find("Spine")->GetComponent<engine::SkeletonGraphic>();
    // No frame has run since Instantiate, so the skeleton loaded by key must be ready as soon as
    // the object wakes.
    ASSERT_TRUE(spine->IsLoaded());
    EXPECT_EQ(spine->State().Skin(), "Star2");
    EXPECT_EQ(spine->State().Current()->animation, "Idle");
    EXPECT_TRUE(spine->FlipX());
    EXPECT_EQ(figure.Find("Spine")->GetComponent<plumvale::SpineUI>()->spine.Get(), spine);
    auto* companion = figure.Find("Companion")->GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(companion->IsLoaded());
    EXPECT_EQ(companion->State().Skin(), "Star3");
    EXPECT_EQ(companion->State().Current()->animation, "Victory");
    EXPECT_FLOAT_EQ(companion->State().Tint().a, 0.8f);  // the file's colour, set before the data
    EXPECT_FALSE(companion->raycastTarget);
    // SpineUI had its reference right after Instantiate. The one in SpineChange is read only after
    // a frame has run.
    Step(1);
    EXPECT_EQ(figure.Find("Spine")->GetComponent<plumvale::SpineChange>()->spine.Get(), spine);

    // The reward popup: its strip takes the items, its own button closes it.
    auto popupFile = Assets::Load<engine::ObjectTemplate>("GUI/Prefabs/Popup_Reward.prefab");
    ASSERT_TRUE(popupFile.IsValid());
    auto* popup = popupFile.Get<engine::ObjectTemplate>()->Instantiate().GetComponent<plumvale::UIPopup_Reward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->padding, 20.0f);
    plumvale::GoodsInfo::GoodsData goods;
    goods.Gold = 100;
    goods.Diamond = 5;
    popup->Set(goods, 1);
    EXPECT_TRUE(popup->isOpen);
    // Gold and Diamond are the two amounts set, giving two icons of 160 with one gap of 20 between
    // them: 340. The width is right at once, while the icons themselves arrive over the following
    // frames.
    EXPECT_FLOAT_EQ(popup->rt->SizeDelta().x, 2 * 160.0f + 20.0f);
    ASSERT_TRUE(RunUntil(32, [&] { return popup->itemicons.size() == 2; }));
    popup->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(popup->items.empty());

    // The battle loader's canvas: its figure and the tap on it.
    auto loadingFile = Assets::Load<engine::ObjectTemplate>("GUI/Prefabs/SceneLoadCanvas.prefab");
    ASSERT_TRUE(loadingFile.IsValid());
    auto* canvas = loadingFile.Get<engine::ObjectTemplate>()->Instantiate().GetComponent<plumvale::InteractiveCanvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->canvasGroup(), nullptr);
    ASSERT_NE(canvas->TextSpine(), nullptr);
    canvas->SetResource("SpineCharacter/Ingame/hero_bramble.asset");
    ASSERT_TRUE(canvas->Spine()->IsLoaded());
    // Invoking the button's event stands in for a tap, and the same skeleton must then switch to
    // its hit animation.
    canvas->Spine()->GetGameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(canvas->Spine()->State().Current()->animation, "Hit");

    // The dialogue prototype's speaker, with its pictures from the built-in resources.
    auto illustFile = Assets::Load<engine::ObjectTemplate>("GUI/Prefabs/CharacterIllust.prefab");
    ASSERT_TRUE(illustFile.IsValid());
    auto* illust = illustFile.Get<engine::ObjectTemplate>()->Instantiate().GetComponent<plumvale::CharacterIllust>();
    ASSERT_NE(illust, nullptr);
    illust->Set("Bramble", 1);
    // Sprite names are the character's name plus a part: the body is "Bramble_body", the face
    // starts as "Bramble_Basic", and changing the face swaps only the last word.
    EXPECT_EQ(illust->image_character->sprite->name, "Bramble_body");
    EXPECT_EQ(illust->image_face->sprite->name, "Bramble_Basic");
    illust->ChangeFace("Smile");
    EXPECT_EQ(illust->image_face->sprite->name, "Bramble_Smile");
    illust->PlayAnimation("Talk");
    ASSERT_NE(illust->ani(), nullptr);
    // Read straight after the call, with no frame in between in which the animator could act on
    // the trigger.
    EXPECT_TRUE(illust->ani()->IsTriggerSet("Talk"));
}

TEST_F(SampleCatalogueTest, TheBattleSceneFileHoldsTheBoardTheShopTheDirectingAndTheResultPanels) {
    auto file = Assets::Load<engine::SceneAsset>("Scenes/InGame.scene");
    ASSERT_TRUE(file.IsValid());
    // The scene is built directly from its asset, without the asynchronous scene load, so its
    // objects can be looked up on the next line.
    file.Get<engine::SceneAsset>()->Build();
    engine::Engine& engine = GetEngine();
    for (const char* name : {"BattleScene", "Tiles", "CharacterManager", "Spawner", "Cost", "Arrow", "Flow"}) {
        EXPECT_NE(engine.Find(name), nullptr) << name;
    }
    auto* shop = engine.FindObjectOfType<plumvale::PanelCharacterBuy>();
    ASSERT_NE(shop, nullptr);
    for (const auto& node : shop->NodeRects) EXPECT_NE(node.Get(), nullptr);
    EXPECT_NE(shop->panelTweener.Get(), nullptr);
    ASSERT_NE(shop->button_refresh.Get(), nullptr);
    // The scene file binds the click by name, as class and method, so renaming either in the code
    // without changing the file breaks this.
    EXPECT_EQ(shop->button_refresh->onClickEvent.BoundName(0), "PanelCharacterBuy.OnClickedRefreshButton");
    auto* directing = engine.FindObjectOfType<plumvale::DirectingManager>();
    ASSERT_NE(directing, nullptr);
    ASSERT_EQ(directing->InitStageObjects.size(), 1u);
    EXPECT_EQ(directing->InitStageObjects[0].key, "Chesses");
    // Compares the objects themselves, so the reference must lead to the one in this scene and not
    // just to something with the same name.
    EXPECT_EQ(directing->InitStageObjects[0].value.target.Get(), engine.Find("Chesses"));
    auto* victory = plumvale::PanelVictory::FindInScene();
    ASSERT_NE(victory, nullptr);
    EXPECT_FALSE(victory->IsOpen());
    ASSERT_NE(victory->prefab_rewardIcon.Get(), nullptr);
    EXPECT_EQ(victory->prefab_rewardIcon->Name(), "Entry");
    // The reward entry is an object in the scene that starts inactive, so it does not show by
    // itself.
    EXPECT_FALSE(victory->prefab_rewardIcon->ActiveSelf());
    EXPECT_NE(victory->text_SP.Get(), nullptr);
    auto* defeat = engine.FindObjectOfType<plumvale::PanelDefeat>();
    ASSERT_NE(defeat, nullptr);
    EXPECT_NE(defeat->text_SP.Get(), nullptr);
}

}  // namespace
}  // namespace assets_test
