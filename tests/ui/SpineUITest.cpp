// The character figures: rank skins through the asset loader, skin changes with the "Basic"
// quirk, the self-loading figure, the shared materials, the skin and animation look-ups, the
// dialogue prototype's illustration and the kept skeleton.
#include <gtest/gtest.h>

#include <string>

#include "assets/AddressablesManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "tests/ui/SampleCatalogueUiTest.h"
#include "ui/CharacterIllust.h"
#include "ui/DynamicLoadSpineUI.h"
#include "ui/SpineChange.h"
#include "ui/SpineDefaultMaterials.h"
#include "ui/SpineExtenstions.h"
#include "ui/SpineUI.h"
#include "ui/TweenKill.h"

namespace plumvale {
namespace {

// Loads a sample hero into skeleton graphics through the asset loader and reads back skin,
// animation, tint, flip and materials, then tests the skeleton look-ups and an illustration made
// of two images. SpineUI's Set turns a rank and a skin name into the skin the loader is asked for;
// the graphic is loaded and a fade starts that belongs to the figure's TweenKill. The tests lean
// on what this skeleton contains: it has the skins Star1, Star2, Star3 and Summer, but no Star5.
// The fixture points the loader at the catalogue before a test body runs.
constexpr const char* kHero = "SpineCharacter/Ingame/hero_bramble.asset";

class SpineUITest : public test::SampleCatalogueUiTest {
protected:
    // Makes a new figure at each call and links its graphic by hand. The caller gets a reference
    // to a component owned by its game object.
    SpineUI& MakeFigure() {
        engine::GameObject& object = engine::GameObject::Create("Figure");
        auto& figure = object.AddComponent<SpineUI>();
        figure.spine = object.AddComponent<engine::SkeletonGraphic>();
        return figure;
    }
};

// "Basic" is replaced by "Star" plus the rank, so rank 5 asks for Star5, while another name such
// as "Summer" is passed on whatever the rank. An empty name asks for Star1 even at rank 2.
TEST_F(SpineUITest, SetAsksTheLoaderForTheRankSkinOfBasicAndIdle) {
    struct Case {
        int rank;
        std::string skin;
        std::string asked;
    };
    for (const Case& c :
         {Case{5, "Basic", "Star5"}, Case{3, "Basic", "Star3"}, Case{3, "Summer", "Summer"}, Case{2, "", "Star1"}}) {
        SpineUI& figure = MakeFigure();
        figure.Set(kHero, c.rank, c.skin);
        engine::SkeletonGraphic& graphic = *figure.spine;
        ASSERT_TRUE(graphic.IsLoaded()) << c.asked;
        // This is the skin asked for, which need not exist: the hero has no Star5, yet the request
        // must still carry that name and the graphic must still load.
        EXPECT_EQ(graphic.InitialSkin(), c.asked);
        ASSERT_NE(graphic.State().Current(), nullptr);
        EXPECT_EQ(graphic.State().Current()->animation, "Idle");
        EXPECT_EQ(graphic.DefaultMix(), 0.0f);
        EXPECT_EQ(graphic.State().Tint().a, 0.0f) << "fades in";
        EXPECT_TRUE(engine::Tweens::IsTweening(graphic));
    }
    // Four figures show the same hero, but the asset is held by a single handle.
    EXPECT_EQ(engine::Assets::LiveHandles(kHero), 1);  // one load for all figures
}

// The TweenKill is not there until Set needs it, and `tk()` then returns that same component. It
// holds the one fade, which lets disabling the object end it.
TEST_F(SpineUITest, TheFadeIsOwnedByTheFiguresTweenKillAndDiesWhenItIsDisabled) {
    SpineUI& figure = MakeFigure();
    EXPECT_EQ(figure.GetGameObject().GetComponent<TweenKill>(), nullptr);
    figure.Set(kHero, 1, "Basic");
    TweenKill* owner = figure.GetGameObject().GetComponent<TweenKill>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(&figure.tk(), owner);
    EXPECT_EQ(owner->tweens.size(), 1u);
    // Stops part-way through the fade. The alpha must still be below 1 here, or the later check
    // that it stands still would prove nothing.
    StepFor(0.25);
    figure.GetGameObject().SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(*figure.spine));
    const float stopped = figure.spine->State().Tint().a;
    EXPECT_LT(stopped, 1.0f);
    StepFor(0.5);
    EXPECT_EQ(figure.spine->State().Tint().a, stopped);
}

// Set and ChangeSkin treat "Basic" differently: at rank 3, Set shows Star3, while ChangeSkin,
// which is given no rank, goes to Star1. Other names are shown as they are.
TEST_F(SpineUITest, ChangeSkinOfBasicShowsStar1WhateverTheRank) {
    SpineUI& figure = MakeFigure();
    figure.ChangeSkin("Star2");  // nothing loaded: nothing happens
    EXPECT_FALSE(figure.spine->IsLoaded());

    figure.Set(kHero, 3, "Basic");
    EXPECT_EQ(figure.spine->State().Skin(), "Star3");
    figure.ChangeSkin("Basic");
    EXPECT_EQ(figure.spine->State().Skin(), "Star1");
    figure.ChangeSkin("Summer");
    EXPECT_EQ(figure.spine->State().Skin(), "Summer");

    figure.ClearSpine();
    EXPECT_FALSE(figure.spine->IsLoaded());
}

TEST_F(SpineUITest, TheSharedMaterialsComeFromTheCatalogueAndOutliveASceneChange) {
    SpineUI& figure = MakeFigure();
    figure.Set(kHero, 1, "Basic");
    EXPECT_EQ(figure.spine->material, "SkeletonGraphicTintBlack");
    EXPECT_EQ(figure.spine->multiplyMaterial, "SkeletonGraphicMultiply");
    EXPECT_EQ(figure.spine->screenMaterial, "SkeletonGraphicScreen");

    // An empty scene is enough: loading it takes away the first scene's objects, and what must
    // remain is the holder of the shared materials.
    GetEngine().RegisterScene("Next", [](engine::Scene&) {});
    ASSERT_TRUE(GetEngine().LoadScene("Next"));
    Step();
    ASSERT_NE(SpineDefaultMaterials::Instance(), nullptr);
    EXPECT_TRUE(SpineDefaultMaterials::Instance()->materials.IsAlive());
    // This graphic has no SpineUI and goes straight to the loader, so the material it gets comes
    // from the loading path and is still available after the scene change.
    auto& again = engine::GameObject::Create("Again").AddComponent<engine::SkeletonGraphic>();
    AddressablesManager::Instance()->LoadAsset_SkeletonData(kHero, again, "", "Idle", 0.0f, false);
    EXPECT_EQ(again.material, "SkeletonGraphicTintBlack");
}

TEST_F(SpineUITest, ADynamicFigureLoadsItselfWhenCreatedAndNothingWithoutAKey) {
    engine::GameObject& object = engine::GameObject::Create("Dynamic");
    // The fields have to be filled in before the object becomes active, because that is when the
    // component loads. The checks after activation run without a Step.
    object.SetActive(false);
    auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
    auto& dynamic = object.AddComponent<DynamicLoadSpineUI>();
    dynamic.skeleton = graphic;
    dynamic.resourcekey = kHero;
    dynamic.skinname = "Star2";
    dynamic.animationname = "Spawn";
    dynamic.flipx = true;
    object.SetActive(true);
    ASSERT_TRUE(graphic.IsLoaded());
    EXPECT_EQ(graphic.State().Skin(), "Star2");
    EXPECT_EQ(graphic.State().Current()->animation, "Spawn");
    EXPECT_TRUE(graphic.FlipX());
    EXPECT_EQ(graphic.State().Tint().a, 0.0f);

    // An empty key: no loader call, nothing changed.
    engine::GameObject& empty = engine::GameObject::Create("Empty");
    auto& emptyGraphic = empty.AddComponent<engine::SkeletonGraphic>();
    auto& emptyDynamic = empty.AddComponent<DynamicLoadSpineUI>();
    emptyDynamic.skeleton = emptyGraphic;
    emptyDynamic.flipx = true;
    // Both counts are taken just before the call, so they show that an empty key neither caches
    // nor loads anything. The flip is skipped as well, although `flipx` is set.
    const std::size_t cached = AddressablesManager::Instance()->CachedCount();
    const std::size_t loaded = engine::Assets::LoadedCount();
    emptyDynamic.Set(0.0f, true);
    EXPECT_FALSE(emptyGraphic.IsLoaded());
    EXPECT_FALSE(emptyGraphic.FlipX());
    EXPECT_EQ(AddressablesManager::Instance()->CachedCount(), cached);
    EXPECT_EQ(engine::Assets::LoadedCount(), loaded);
}

// A null pointer, and a state that has no skeleton data, both answer false, so callers can ask
// before anything is loaded.
TEST_F(SpineUITest, SkinAndAnimationLookUps) {
    EXPECT_FALSE(SpineExtenstions::CheckIfSkinExistsd(nullptr, "Star1"));
    EXPECT_FALSE(SpineExtenstions::CheckIfSkinExists(nullptr, "Star1"));
    EXPECT_FALSE(SpineExtenstions::CheckIfAnimationExists(nullptr, "Idle"));
    engine::SkeletonAnimation empty;
    EXPECT_FALSE(SpineExtenstions::CheckIfSkinExists(&empty, "Star1"));
    EXPECT_FALSE(SpineExtenstions::CheckIfAnimationExists(&empty, "Idle"));

    auto data = AddressablesManager::Instance()->LoadAsset<engine::SkeletonData>(kHero);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(SpineExtenstions::CheckIfSkinExistsd(data.get(), "Star3"));
    // The absent skin shows that the look-up reads the skeleton's own list and does not accept a
    // name for its "Star" pattern.
    EXPECT_FALSE(SpineExtenstions::CheckIfSkinExistsd(data.get(), "Star5"));
    engine::SkeletonAnimation state(data);
    EXPECT_TRUE(SpineExtenstions::CheckIfSkinExists(&state, "Summer"));
    EXPECT_TRUE(SpineExtenstions::CheckIfAnimationExists(&state, "Victory"));
    EXPECT_FALSE(SpineExtenstions::CheckIfAnimationExists(&state, "Dance"));
}

TEST_F(SpineUITest, AnIllustrationStandsInItsFifthAndKeepsItWhenTheCharacterChanges) {
    engine::Screen::SetResolution(1000, 601);  // fifths by whole division: 166 wide, 300 high
    auto& object = engine::GameObject::Create("Speaker");
    auto& illust = object.AddComponent<CharacterIllust>();
    illust.image_character = engine::GameObject::Create("Body", &object).AddComponent<engine::Image>();
    illust.image_face = engine::GameObject::Create("Face", &object).AddComponent<engine::Image>();
    illust.Set("Bramble", 2);
    // 166 is 1000 / 6 and 300 is 601 / 2, each cut to a whole number, so x is 3.5 x 166 = 581;
    // undivided remainders would give about 583.3. The copy is kept to compare with after the
    // character changes.
    const engine::Vector3 at = object.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.5f * 166.0f);
    EXPECT_FLOAT_EQ(at.y, 300.0f);
    EXPECT_EQ(CharacterIllust::CalPosition(2).x, at.x);
    ASSERT_NE(illust.image_face->sprite, nullptr);
    EXPECT_EQ(illust.image_face->sprite->name, "Bramble_Basic");

    // A character without pictures: logged, the images keep what they showed, the place stays.
    ExpectError("CharacterIllust/Nettle/Nettle_body");
    ExpectError("CharacterIllust/Nettle/Face/Nettle_Basic");
    // The name changes even though neither picture is found. Body and face fail separately, which
    // is why two errors are expected above.
    illust.ChangeCharacter("Nettle");
    EXPECT_EQ(illust.characterName, "Nettle");
    EXPECT_EQ(illust.image_character->sprite->name, "Bramble_body");
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, at.x);
    illust.ChangePosition(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().y, 20.0f);
    illust.PlayAnimation("Talk");  // no animator: nothing
    EXPECT_EQ(illust.ani(), nullptr);
}

// The graphic is added after SpineChange, so it cannot be found while that component is being
// added. The link is still null then and is filled in by the first frame.
TEST_F(SpineUITest, SpineChangeTakesTheSkeletonOfItsObjectWhenItStarts) {
    auto& object = engine::GameObject::Create("Figure");
    auto& change = object.AddComponent<SpineChange>();
    auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
    EXPECT_EQ(change.spine.Get(), nullptr);
    Step(1);
    EXPECT_EQ(change.spine.Get(), &graphic);
}

}  // namespace
}  // namespace plumvale
