// Test support for the party screens: the sample data with the party screens' templates, a roster
// of ten sample heroes in English and lookups of their cards and slots.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AddressablesManager.h"
#include "characters/CharactersComponentTypes.h"
#include "characters/PartyMiniCardItem.h"
#include "characters/PartySettingManager.h"
#include "characters/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRaycaster.h"
#include "gamedata/tables/StageData.h"
#include "player/UserDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale::test {

/// A tutorial whose step plays while `playing`, counting completions and recording the sub
/// tutorials asked for.
class CountingTutorial final : public ITutorialManager {
public:
    bool playing = false;
    int completed = 0;
    std::vector<std::string> started;
    bool isPlaying() const override { return playing; }
    void ForceCompleteCallNaniCurrentStep() override { ++completed; }
    void StartTutorial(std::string_view key) override { started.emplace_back(key); }
};

class PartyTest : public SampleDataTest {
protected:
    static constexpr const char* kPartyPanel = "GUI/Prefabs/Party/UIPanel_Party.prefab";

    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterCharactersComponentTypes();
        UserDataManager::Instance().Destroy();
        engine::Localization::SetCurrentLanguage("English");
        User().level.value(3);
        for (const char* id : {"hero_bramble", "hero_cinder", "hero_marigold", "hero_quill", "hero_ember",
                               "hero_fennel", "hero_nettle", "hero_clover", "hero_willow", "hero_hazel"}) {
            Own(id);
        }
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvas->SyncToScreen();
    }
    void TearDown() override {
        TutorialHooks::Reset();
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    /// The sample language's translation of `term`.
    static std::string Text(const std::string& term) { return engine::Localization::GetTranslation(term); }
    static UserDataManager& User() { return UserDataManager::Instance(); }

    /// A roster record of `id` at affinity `affinity`, its combat power computed.
    static std::shared_ptr<CharacterSettingData> Own(const std::string& id, int affinity = 0) {
        auto record = std::make_shared<CharacterSettingData>(id);
        record->affinity_level = affinity;
        record->ReCalcOverall();
        User().characters.push_back(record);
        return record;
    }

    static StageDatas::StageInfo Stage(int id) {
        auto data = AddressablesManager::Instance()->LoadAsset<StageData>("GameDatas/Stages/Stage_" +
                                                                          std::to_string(id) + ".asset");
        EXPECT_NE(data, nullptr) << "stage " << id;
        return data == nullptr ? StageDatas::StageInfo{} : data->info;
    }

    /// A copy of a screen's template on the canvas.
    template <class Screen>
    Screen& Make(const char* address) {
        engine::GameObject* object = AddressablesManager::Instance()->Instantiate(address, &canvas->GetGameObject());
        EXPECT_NE(object, nullptr) << address;
        Screen* screen = object != nullptr ? object->GetComponent<Screen>() : nullptr;
        if (screen == nullptr) throw std::runtime_error(std::string("no screen in ") + address);
        return *screen;
    }

    /// The formation of the party panel's template.
    PartySettingManager& Formation() {
        engine::GameObject* object =
            AddressablesManager::Instance()->Instantiate(kPartyPanel, &canvas->GetGameObject());
        if (object == nullptr) throw std::runtime_error("no party panel");
        return *object->GetComponentInChildren<PartySettingManager>(true);
    }

    static std::vector<std::string> Ids(const PartySettingManager::CharacterList& list) {
        std::vector<std::string> ids;
        for (const auto& record : list) ids.push_back(record->id);
        return ids;
    }

    /// The grid card shown for `id`, or none.
    static PartyMiniCardItem* Card(PartySettingManager& formation, const std::string& id) {
        engine::RecyclingGridView& grid = *formation.loopGridView;
        for (int index : grid.ShownIndices()) {
            engine::GameObject* item = grid.ShownItem(index);
            auto* card = item != nullptr ? item->GetComponent<PartyMiniCardItem>() : nullptr;
            if (card != nullptr && card->id == id && item->ActiveInHierarchy()) return card;
        }
        return nullptr;
    }

    /// A tap on the grid card of `id` through its press button.
    static void Tap(PartySettingManager& formation, const std::string& id) {
        PartyMiniCardItem* card = Card(formation, id);
        ASSERT_NE(card, nullptr) << "no card shows " << id;
        card->btn->OnPointerDown();
        card->btn->OnPointerUp();
    }

    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "?"; }

    static engine::SpritePtr Sprite(const std::string& address) {
        return AddressablesManager::Instance()->LoadAsset<engine::Sprite>(address);
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace plumvale::test
