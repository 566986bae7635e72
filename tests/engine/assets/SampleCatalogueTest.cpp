// The sample catalogue of data/: every entry loads (the remote ones once downloaded from the
// sample remote folder), sizes match the files, and the contents the game looks up are there.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>

#include "battle_view/BattleViewComponentTypes.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/SpineMaterialsPrefab.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using engine::Assets;

const fs::path kCatalogue = fs::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";
const fs::path kRemote = fs::path(PLUMVALE_SOURCE_DIR) / "data" / "remote";

class SampleCatalogueTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plumvale::GameDataAssetTypes::Register();
        plumvale::SpineMaterialsPrefab::RegisterType();
        plumvale::RegisterBattleViewComponentTypes();
        ASSERT_TRUE(Assets::OpenCatalogue(kCatalogue));
        // The remote folder as a server publishes it.
        ASSERT_TRUE(server_.Start());
        for (const auto& item : fs::recursive_directory_iterator(kRemote)) {
            if (!item.is_regular_file()) continue;
            std::ifstream in(item.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            server_.Script("/" + fs::relative(item.path(), kRemote).generic_string(),
                           plumvale::test::ScriptedReply::Bytes(bytes));
        }
        Assets::SetRemote(server_.BaseUrl(), DataDir() / "cache");
        Assets::SetInternalIdTransform([](const engine::ResourceLocation& location) {
            std::string id = location.internalId;
            for (auto at = id.find("^BADGE^"); at != std::string::npos; at = id.find("^BADGE^")) {
                id.replace(at, 7, "release");
            }
            return id;
        });
        Assets::SetAtlasRequestHandler([this](const std::string& tag, const auto& provide) {
            atlases_.push_back(Assets::Load<engine::SpriteAtlas>(tag));
            provide(atlases_.back().template Get<engine::SpriteAtlas>());
        });
    }

    plumvale::test::LoopbackServer server_;
    std::vector<engine::AssetHandle> atlases_;
};

TEST_F(SampleCatalogueTest, EveryEntryLoadsOnceItsLabelsAreDownloaded) {
    const engine::AssetCatalogue& catalogue = *Assets::Catalogue();
    std::set<std::string> remoteLabels;
    for (const auto& entry : catalogue.Entries()) {
        if (!entry.remote) {
            std::error_code error;
            EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(kCatalogue / entry.path, error)), entry.size)
                << entry.address;
        } else {
            remoteLabels.insert(entry.labels.begin(), entry.labels.end());
            EXPECT_FALSE(entry.HasLabel("default")) << entry.address;
            // The file as the content server publishes it, under the transformed id.
            const fs::path published = kRemote / Assets::Locate(entry.address)->internalId;
            std::error_code error;
            EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(published, error)), entry.size) << entry.address;
            EXPECT_EQ(engine::ContentHash::OfFile(published).value_or("unreadable"), entry.sha256) << entry.address;
        }
    }
    ASSERT_FALSE(remoteLabels.empty());
    std::vector<std::string> labels(remoteLabels.begin(), remoteLabels.end());
    EXPECT_GT(Assets::GetDownloadSize(labels), 0);
    for (const auto& label : labels) {
        auto op = Assets::DownloadDependenciesAsync(label);
        ASSERT_TRUE(plumvale::test::PumpUntil(400, [&] { return op->IsDone(); })) << label;
        EXPECT_TRUE(op->Succeeded()) << label << ": " << op->Error();
    }
    EXPECT_EQ(Assets::GetDownloadSize(labels), 0);

    const std::map<std::string, std::string> typeOfKind = {
        {"text", "TextAsset"},  {"template", "ObjectTemplate"}, {"scene", "SceneAsset"},
        {"sprite", "Sprite"},   {"atlas", "SpriteAtlas"},       {"audio", "AudioClip"},
        {"video", "VideoClip"}, {"skeleton", "SkeletonData"},   {"curve", "Curve"},
        {"font", "FontAsset"},  {"language", "LanguageSource"},
    };
    std::vector<engine::AssetHandle> handles;
    for (const auto& entry : catalogue.Entries()) {
        engine::AssetHandle handle = Assets::Load(entry.address);
        ASSERT_TRUE(handle.IsValid()) << entry.address;
        std::string expected = entry.kind == "json" ? entry.type : typeOfKind.at(entry.kind);
        EXPECT_EQ(handle.TypeName(), expected) << entry.address;
        handles.push_back(std::move(handle));
    }
    EXPECT_EQ(atlases_.size(), 1u);  // the packed sprite asked for its atlas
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
        EXPECT_NE(made.Find(std::string("Spine/") + anchor), nullptr) << anchor;
    }

    for (const char* hero : {"hero_bramble", "hero_cinder"}) {
        auto handle = Assets::Load<engine::SkeletonData>(std::string("SpineCharacter/Ingame/") + hero + ".asset");
        ASSERT_TRUE(handle.IsValid()) << hero;
        const auto& skeleton = *handle.Get<engine::SkeletonData>();
        for (const char* skin : {"Star1", "Star2", "Star3"}) EXPECT_TRUE(skeleton.HasSkin(skin)) << hero << skin;
        for (const char* animation :
             {"Attack", "Bind", "Die", "Groggy", "Hit", "Idle", "Skill", "SkillEnd", "Spawn", "Victory"}) {
            ASSERT_NE(skeleton.FindAnimation(animation), nullptr) << hero << animation;
            EXPECT_GT(skeleton.FindAnimation(animation)->duration, 0.0f) << hero << animation;
        }
        const auto& spawnEvents = skeleton.FindAnimation("Spawn")->events;
        ASSERT_FALSE(spawnEvents.empty()) << hero;
        EXPECT_EQ(spawnEvents.front().name.rfind("Spawn", 0), 0u) << hero;
    }
    auto slime = Assets::Load<engine::SkeletonData>("SpineCharacter/Ingame/mon_slime.asset");
    ASSERT_TRUE(slime.IsValid());
    EXPECT_TRUE(slime.Get<engine::SkeletonData>()->HasSkin("Green"));
    EXPECT_NE(slime.Get<engine::SkeletonData>()->FindAnimation("Attack_Knight"), nullptr);
}

}  // namespace
}  // namespace assets_test
