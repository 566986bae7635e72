// The character and star-candy draw presentations from their templates, stepped at 1/32 s: the
// curtain and videos by the highest grade, the card timings, the grade-3 video and the star candy
// of owned characters, the tutorial's summary, closing, and the costume tickets credited once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "characters/ITutorialManager.h"
#include "characters/TutorialHooks.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/UserDataManager.h"
#include "shop/ShopComponentTypes.h"
#include "shop/UIPanel_GachaDirecting.h"
#include "shop/UIPanel_GachaDirtingCandy.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/LobbyHub.h"

namespace plumvale::test {
namespace {

constexpr float kStep = 1.0f / 32.0f;

/// A lobby with nothing but its music.
class MusicLobby final : public LobbyHub {
public:
    void ShowCurPanelName(std::string_view) override {}
    void SetOnBackButton() override {}
    void SetLobby() override {}
    engine::SoundClip LobbyMusic() const override { return music; }
    engine::SoundClip music;
};

/// A tutorial that plays a step and counts its completions.
class PlayingTutorial final : public ITutorialManager {
public:
    bool isPlaying() const override { return true; }
    void ForceCompleteCallNaniCurrentStep() override { ++completed; }
    int completed = 0;
};

class GachaPresentationTest : public SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterShopComponentTypes();
        UserDataManager::Instance().Destroy();
        engine::Localization::SetCurrentLanguage("English");
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        LocalSaveDataManager::Instance().Set_Localize(engine::SystemLanguage::English);
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvasObject.AddComponent<engine::Canvas>().SyncToScreen();
        canvas = &canvasObject;
        for (const char* video :
             {"Gacha/Background/Day.mp4", "Gacha/Background/Day_Loop.mp4", "Gacha/Background/Night.mp4",
              "Gacha/Background/Night_Loop.mp4", "Gacha/Character/English/hero_cinder.mp4"}) {
            WriteVideo(video);
        }
    }
    void TearDown() override {
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    void WriteVideo(const std::string& relative) {
        const std::filesystem::path path = std::filesystem::path(DataDir()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << R"({"length": 10.0, "frameRate": 30})";
    }
    template <class Panel>
    Panel& Make(const char* address) {
        engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address, canvas);
        Panel* panel = object != nullptr ? object->GetComponent<Panel>() : nullptr;
        if (panel == nullptr) throw std::runtime_error(std::string("no panel in ") + address);
        return *panel;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object->ActiveInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component.Get() != nullptr && component->GetGameObject().ActiveInHierarchy();
    }
    static std::string Played(const engine::Ref<VideoRenderTexture>& surface) {
        const std::string& url = surface->Player()->Url();
        return surface->Player()->IsPlaying() || !url.empty() ? url : "";
    }
    std::string Local(const std::string& relative) const {
        return (std::filesystem::path(DataDir()) / relative).string();
    }
    static std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const auto& shot : AudioFXManager::Instance()->Source().OneShotsPlayed()) names.push_back(shot.clip.name);
        return names;
    }
    static double Now() { return engine::Time::UnscaledTime(); }

    engine::GameObject* canvas = nullptr;
};

class CharacterPresentationTest : public GachaPresentationTest {
protected:
    void SetUp() override {
        GachaPresentationTest::SetUp();
        auto& lobby = canvas->AddComponent<MusicLobby>();
        lobby.music.name = "AudioFiles/Lobby/BGM.wav";
        lobby.music.data = std::make_shared<engine::AudioClip>();
        panel = &Make<UIPanel_GachaDirecting>("GUI/Prefabs/Gacha/UIPanel_GachaDirecting.prefab");
        Step();
    }

    void Present(const std::vector<std::string>& ids, const std::vector<bool>& owned) {
        std::vector<const CharacterDatas::CharacterInfo*> infos;
        for (const auto& id : ids) infos.push_back(Data().Get_CharacterInfo(id));
        panel->Set(
            infos, owned, [this] { ++oneMores; }, [this] { ++completions; });
    }
    /// Steps until the curtain has closed and waits for the tap.
    void UntilCurtainClosed() {
        ASSERT_TRUE(RunUntil(128, [&] { return Shown(panel->touchcircle); }));
    }
    /// Taps the curtain open; the time of the tap.
    double TapCurtain() {
        UntilCurtainClosed();
        const double at = Now();
        panel->btn_touch->Press();
        return at;
    }
    /// Steps until the cards have turned up and the tap reveals the characters.
    void UntilCardsShown() {
        ASSERT_TRUE(RunUntil(512, [&] { return panel->btn_touch->onClick.RuntimeCount() == 1; }));
    }
    /// Taps each large view away until the summary.
    void TapThroughViews() {
        panel->btn_touch->Press();
        for (int i = 0; i < 12 && !Shown(panel->btns); ++i) {
            ASSERT_TRUE(RunUntil(512, [&] { return Shown(panel->directing->obj_touch) || Shown(panel->btns); }));
            if (Shown(panel->btns)) break;
            panel->directing->OnClick();
        }
        ASSERT_TRUE(RunUntil(64, [&] { return Shown(panel->btns); }));
    }

    UIPanel_GachaDirecting* panel = nullptr;
    int oneMores = 0;
    int completions = 0;
};

// The curtain, the intro sound, the curtain effects, the videos and the music follow the highest
// grade drawn.
TEST_F(CharacterPresentationTest, TheHighestGradeChoosesCurtainSoundEffectsVideosAndMusic) {
    struct Case {
        std::vector<std::string> ids;
        std::string skin;
        std::string intro;  // empty: none
        std::vector<int> effects;
        std::string video, loop, music;
    };
    const std::vector<Case> cases = {
        {{"hero_bramble", "hero_nettle"}, "Grade1", "", {}, "Day", "Day_Loop", "BGM_Day"},
        {{"hero_bramble", "hero_marigold"}, "Grade2", "Intro_Grade2", {0, 2}, "Day", "Day_Loop", "BGM_Day"},
        {{"hero_cinder", "hero_marigold"}, "Grade3", "Intro_Grade3", {1, 3}, "Night", "Night_Loop", "BGM_Night"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const std::size_t shotsBefore = OneShots().size();
        Present(c.ids, {false, false});
        EXPECT_EQ(panel->curtain->State().Skin(), c.skin);
        Step();
        const std::vector<std::string> all = OneShots();
        const std::vector<std::string> shots(all.begin() + static_cast<long>(shotsBefore), all.end());
        std::vector<std::string> intro;
        for (const auto& shot : shots) {
            if (shot.find("Intro_") != std::string::npos) intro.push_back(shot);
        }
        EXPECT_EQ(intro, c.intro.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{"AudioFiles/Gacha/" + c.intro + ".wav"});
        UntilCurtainClosed();
        for (int i = 0; i < 4; ++i) {
            const bool on = std::find(c.effects.begin(), c.effects.end(), i) != c.effects.end();
            EXPECT_EQ(Shown(panel->effects[i]), on) << "effect " << i;
        }
        const double tap = TapCurtain();
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(panel->effects[i]));
        EXPECT_EQ(Played(panel->videolooper_bg), Local("Gacha/Background/" + c.video + ".mp4"));
        EXPECT_FALSE(panel->videolooper_bg->Player()->Loop());
        EXPECT_EQ(BGMManager::Instance()->Source().Clip().name, "AudioFiles/Gacha/" + c.music + ".wav");
        const std::string loop = Local("Gacha/Background/" + c.loop + ".mp4");
        ASSERT_TRUE(RunUntil(256, [&] { return Played(panel->videolooper_bg) == loop; }));
        EXPECT_NEAR(Now() - tap, 5.9, 2 * kStep);
        EXPECT_TRUE(panel->videolooper_bg->Player()->Loop());
        UntilCardsShown();
        panel->Close();
        Step(16);
    }
}

// After the loop video starts, card k turns up 2.5 + 0.15 k s later; a one-card draw shows only
// the first slot.
TEST_F(CharacterPresentationTest, CardsTurnUpInTurnAndOnlyTheDrawnSlotsShow) {
    std::vector<std::string> ten(10, "hero_bramble");
    Present(ten, std::vector<bool>(10, false));
    TapCurtain();
    const std::string loop = Local("Gacha/Background/Day_Loop.mp4");
    ASSERT_TRUE(RunUntil(256, [&] { return Played(panel->videolooper_bg) == loop; }));
    const double loopAt = Now();
    std::vector<double> turned(10, -1.0);
    ASSERT_TRUE(RunUntil(256, [&] {
        for (std::size_t k = 0; k < 10; ++k) {
            const float x = panel->items[k]->image_back->GetGameObject().GetTransform().LocalScale().x;
            if (turned[k] < 0 && x > 0.0f) turned[k] = Now();
        }
        return turned[9] >= 0;
    }));
    // The back's tween moves from the frame after the one it starts in; each wait ends on the
    // first frame past it.
    EXPECT_NEAR(turned[0] - loopAt, 2.5 + kStep, kStep);
    for (std::size_t k = 1; k < 10; ++k) {
        EXPECT_GE(turned[k] - turned[k - 1], 0.15) << "card " << k;
        EXPECT_LE(turned[k] - turned[k - 1], 0.15 + kStep) << "card " << k;
    }

    Present({"hero_marigold"}, {false});
    EXPECT_TRUE(Shown(panel->items[0]));
    for (std::size_t k = 1; k < panel->items.size(); ++k) EXPECT_FALSE(Shown(panel->items[k])) << k;
}

// An owned grade-3 character plays its video from local storage in the stored language for 7 s,
// then its large view with the star candy; the summary shows "x300" on its card, nothing on a new
// one.
TEST_F(CharacterPresentationTest, AnOwnedGradeThreeCharacterPlaysItsVideoThenShowsItsStarCandy) {
    Present({"hero_cinder", "hero_bramble"}, {true, false});
    TapCurtain();
    UntilCardsShown();
    panel->btn_touch->Press();
    EXPECT_FALSE(Shown(panel->btn_touch));
    EXPECT_EQ(Played(panel->videolooper_character), Local("Gacha/Character/English/hero_cinder.mp4"));
    EXPECT_FALSE(Shown(panel->btn_skip));
    const double started = Now();
    ASSERT_TRUE(RunUntil(512, [&] { return Shown(panel->btn_skip); }));
    EXPECT_NEAR(Now() - started, 7.0 + VideoRenderTexture::kHideSeconds, 2 * kStep);
    GachaDirection& view = *panel->directing;
    EXPECT_EQ(view.text_name->text, Data().Get_CharacterInfo("hero_cinder")->Get_Name());
    EXPECT_TRUE(Shown(view.starcandy));
    EXPECT_EQ(view.text_starcandy->text,
              engine::Format(engine::Localization::GetTranslation("UI_Lobby/Gacha_Starcandy"), 300));
    EXPECT_EQ(view.outline_tribe_job, view.colors[2]);
    ASSERT_TRUE(RunUntil(64, [&] { return Shown(view.obj_touch); }));
    view.OnClick();
    ASSERT_TRUE(RunUntil(64, [&] { return Shown(view.obj_touch); }));
    EXPECT_EQ(view.text_name->text, Data().Get_CharacterInfo("hero_bramble")->Get_Name());
    EXPECT_FALSE(Shown(view.starcandy));
    view.OnClick();
    ASSERT_TRUE(RunUntil(64, [&] { return Shown(panel->btns); }));

    GachaCharacterItem& owned = *panel->items[0];
    GachaCharacterItem& fresh = *panel->items[1];
    EXPECT_TRUE(Shown(owned.starcandy));
    EXPECT_EQ(owned.starcandy->txt_qty->text, "x300");
    EXPECT_FALSE(Shown(fresh.starcandy));
    EXPECT_EQ(owned.image_character->GetGameObject().GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(owned.image_character->SpriteId(), "hero_cinder_Basic_3");
}

// The skip button jumps from a large view to the summary; the one-more button runs its action.
TEST_F(CharacterPresentationTest, SkipShowsTheSummaryAndOneMoreRunsItsAction) {
    Present({"hero_bramble", "hero_marigold", "hero_quill"}, {false, true, false});
    panel->SetActiveOneMoreButton(true);
    panel->SetOnMoreQty(2700);
    EXPECT_EQ(panel->text_qty->text, "2,700");
    TapCurtain();
    ASSERT_TRUE(RunUntil(16, [&] { return Shown(panel->btn_skip); }));
    panel->btn_skip->Press();  // the intro's skip: the cards at once
    EXPECT_EQ(Played(panel->videolooper_bg), Local("Gacha/Background/Day_Loop.mp4"));
    UntilCardsShown();
    panel->btn_touch->Press();
    ASSERT_TRUE(Shown(panel->btn_skip));
    panel->btn_skip->Press();
    EXPECT_TRUE(Shown(panel->btns));
    EXPECT_FALSE(panel->directing->isOpen);
    EXPECT_EQ(panel->items[1]->starcandy->txt_qty->text, "x18");
    panel->OnButtonOneMore();
    EXPECT_EQ(oneMores, 1);
}

// In a tutorial the summary buttons stay hidden and the tutorial's step completes once, though
// both the last dismissal and the skip button end the reveal.
TEST_F(CharacterPresentationTest, InATutorialTheStepCompletesOnceAndTheButtonsStayHidden) {
    auto tutorial = std::make_shared<PlayingTutorial>();
    TutorialHooks::SetTutorialManager(tutorial);
    Present({"hero_bramble"}, {false});
    TapCurtain();
    UntilCardsShown();
    panel->btn_touch->Press();
    ASSERT_TRUE(RunUntil(64, [&] { return Shown(panel->directing->obj_touch); }));
    panel->directing->OnClick();
    ASSERT_TRUE(RunUntil(64, [&] { return tutorial->completed > 0; }));
    panel->OnButtonSkip();
    Step(4);
    EXPECT_EQ(tutorial->completed, 1);
    EXPECT_FALSE(Shown(panel->btns));
    TutorialHooks::SetTutorialManager(nullptr);
}

// Close gives the lobby its music back, stops the video, releases the font and runs the
// completion once; the next opening brings the tap back.
TEST_F(CharacterPresentationTest, CloseReplaysTheLobbyMusicAndCompletesOnce) {
    Present({"hero_cinder"}, {false});
    EXPECT_EQ(panel->fontpath, "Fonts/English/GachaName_SDF.asset");
    ASSERT_NE(panel->directing->font, nullptr);
    TapCurtain();
    UntilCardsShown();
    TapThroughViews();
    panel->Close();
    panel->Close();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(BGMManager::Instance()->Source().Clip().name, "AudioFiles/Lobby/BGM.wav");
    EXPECT_FALSE(panel->videolooper_bg->Player()->IsPlaying());
    EXPECT_FALSE(AddressablesManager::Instance()->IsCached("Fonts/English/GachaName_SDF.asset"));
    ASSERT_TRUE(RunUntil(32, [&] { return !panel->IsOpen(); }));

    Present({"hero_bramble"}, {false});
    EXPECT_TRUE(Shown(panel->btn_touch));
}

// A character the table lacks, a grade outside 1 to 3 and cards beyond the slots stay out of the
// presentation; a missing character video still ends after 7 s.
TEST_F(CharacterPresentationTest, UnshowableCardsAreLeftOutAndAMissingVideoStillEnds) {
    ExpectError("has no character of grade 1 to 3");
    ExpectError("no slot for card 12 (hero_juniper)");
    CharacterDatas::CharacterInfo ungraded = *Data().Get_CharacterInfo("hero_bramble");
    ungraded.grade = 4;
    std::vector<const CharacterDatas::CharacterInfo*> infos = {nullptr, &ungraded};
    for (int i = 0; i < 10; ++i) infos.push_back(Data().Get_CharacterInfo("hero_bramble"));
    infos.push_back(Data().Get_CharacterInfo("hero_juniper"));
    panel->Set(infos, std::vector<bool>(infos.size(), true), nullptr, nullptr);
    ASSERT_EQ(panel->infos.size(), 10u);
    EXPECT_EQ(panel->highestgrade, 1);
    EXPECT_EQ(panel->Get_CharacterStarCandy(0), 0);
    EXPECT_EQ(panel->Get_CharacterStarCandy(4), 0);

    ExpectError("hero_ember.mp4");
    Present({"hero_ember"}, {false});
    TapCurtain();
    UntilCardsShown();
    panel->btn_touch->Press();
    ASSERT_TRUE(RunUntil(320, [&] { return Shown(panel->directing->obj_touch); }));
    EXPECT_EQ(panel->directing->text_name->text, Data().Get_CharacterInfo("hero_ember")->Get_Name());
}

class CandyPresentationTest : public GachaPresentationTest {
protected:
    void SetUp() override {
        GachaPresentationTest::SetUp();
        panel = &Make<UIPanel_GachaDirtingCandy>("GUI/Prefabs/Gacha/UIPanel_GachaDirtingCandy.prefab");
        Step();
    }
    static std::int64_t Tickets() { return UserDataManager::Instance().costumeticket.value(); }
    void TapWhenOffered() {
        ASSERT_TRUE(RunUntil(32, [&] { return Shown(panel->obj_touch); }));
        panel->OnClickTouch();
    }

    UIPanel_GachaDirtingCandy* panel = nullptr;
};

// Two owned costumes of 30 among ten items credit 60 tickets once, 5.15 s after the tap.
TEST_F(CandyPresentationTest, OwnedCostumesCreditTheirTicketsOnceWhenTheItemsHaveOpened) {
    std::vector<GoodsInfo::Item> items(8, GoodsInfo::Item(GoodsInfo::GoodsType::Gold, 100));
    items.insert(items.begin() + 2, GoodsInfo::Item(GoodsInfo::GoodsType::Costume, "cos_bramble_summer", 1));
    items.push_back(GoodsInfo::Item(GoodsInfo::GoodsType::Costume, "cos_bramble_summer", 1));
    std::vector<std::int32_t> qtys(10, 0);
    qtys[2] = 30;
    qtys[9] = 30;
    panel->Set(items, qtys, nullptr);
    EXPECT_EQ(panel->qty, 60);
    EXPECT_FALSE(Shown(panel->items[2]->costumeticket));
    TapWhenOffered();
    const double tap = Now();
    ASSERT_TRUE(RunUntil(256, [&] { return Tickets() != 0; }));
    // 3.5 s of shaking, 0.15 s, then ten openings 0.15 s apart, each wait ending on a frame.
    EXPECT_GE(Now() - tap, 5.15);
    EXPECT_LT(Now() - tap, 5.15 + 3 * kStep);
    EXPECT_EQ(Tickets(), 60);
    EXPECT_TRUE(Shown(panel->items[2]->costumeticket));
    EXPECT_FALSE(panel->items[3]->ticket);
    panel->Close();
    Step(8);
    EXPECT_EQ(Tickets(), 60);
}

// Cut short by a close or by the next draw, a draw's tickets are still credited, once.
TEST_F(CandyPresentationTest, TicketsOfADrawCutShortAreCreditedOnce) {
    const std::vector<GoodsInfo::Item> costume = {
        GoodsInfo::Item(GoodsInfo::GoodsType::Costume, "cos_bramble_summer", 1)};
    for (bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "close" : "one more");
        UserDataManager::Instance().costumeticket.value(0);
        panel->Set(costume, {30}, nullptr);
        Step(4);
        if (byClose) {
            panel->Close();
        } else {
            panel->Set(costume, {0}, nullptr);
            TapWhenOffered();
            Step(256);
        }
        EXPECT_EQ(Tickets(), 30);
        panel->Close();
        Step(16);
        EXPECT_EQ(Tickets(), 30);
    }
}

// A grade-1 item (Diamond) plays both opening effects, a Gold item (grade 2) only the first; items
// beyond the slots are not shown but their tickets count.
TEST_F(CandyPresentationTest, GradeOneItemsPlayBothEffectsAndItemsBeyondTheSlotsStillCount) {
    ExpectError("beyond the slots");
    std::vector<GoodsInfo::Item> items = {GoodsInfo::Item(GoodsInfo::GoodsType::Diamond, 50),
                                          GoodsInfo::Item(GoodsInfo::GoodsType::Gold, 100)};
    for (int i = 0; i < 9; ++i) items.push_back(GoodsInfo::Item(GoodsInfo::GoodsType::Gold, 10));
    std::vector<std::int32_t> qtys(items.size(), 0);
    qtys.back() = 5;
    panel->Set(items, qtys, nullptr);
    TapWhenOffered();
    ASSERT_TRUE(RunUntil(256, [&] { return Tickets() != 0; }));
    Step(16);
    EXPECT_EQ(Tickets(), 5);
    EXPECT_TRUE(Shown(panel->items[0]->fx));
    EXPECT_TRUE(Shown(panel->items[0]->fx_ssr));
    EXPECT_TRUE(Shown(panel->items[1]->fx));
    EXPECT_FALSE(Shown(panel->items[1]->fx_ssr));
    // The background scrolls while the panel is open.
    EXPECT_LT(panel->image_bg->uvRect.x, 0.0f);
    EXPECT_FLOAT_EQ(panel->image_bg->uvRect.x, -panel->image_bg->uvRect.y);
}

// Goods the tables lack open as grade 0: the first effect only.
TEST_F(CandyPresentationTest, ItemsWithoutATableRowOpenAsGradeZero) {
    ExpectError("no material row for mat_nobody; grade 0");
    ExpectError("no costume row for cos_nobody; grade 0");
    ExpectError("cos_nobody.png");  // nor an icon
    panel->Set({GoodsInfo::Item(GoodsInfo::GoodsType::Material, "mat_nobody", 2),
                GoodsInfo::Item(GoodsInfo::GoodsType::Costume, "cos_nobody", 1)},
               {0, 0}, nullptr);
    TapWhenOffered();
    ASSERT_TRUE(RunUntil(256, [&] { return Shown(panel->items[1]->fx); }));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Shown(panel->items[i]->fx)) << i;
        EXPECT_FALSE(Shown(panel->items[i]->fx_ssr)) << i;
    }
    EXPECT_EQ(Tickets(), 0);
}

}  // namespace
}  // namespace plumvale::test
