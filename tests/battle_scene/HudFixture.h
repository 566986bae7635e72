// Test support for the battle HUD: the board fixture with fighter pieces (whose bar callbacks the
// HUD follows) and small builders of the HUD's scene parts.
#pragma once

#include <memory>
#include <string>

#include "battle_scene/BattleLogManager.h"
#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/PanelBottomRun.h"
#include "battle_scene/StatusProfileCard.h"
#include "battle_scene/UIConditionStatus.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "ui/AudioFXManager.h"

namespace plumvale::test {

/// Fighter pieces on a template whose "Spine" child gets a skeleton renderer.
class HudFighterFactory final : public IPieceFactory {
public:
    std::string TemplateAddress(bool isEnemy) const override { return fighters.TemplateAddress(isEnemy); }
    // The renderer is added before the piece, so it is already there when the fighter factory does
    // its work. An object without a "Spine" child is passed on as it is, and an existing renderer
    // is kept, not doubled.
    IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) override {
        if (engine::GameObject* spine = object.FindChild("Spine")) {
            if (spine->GetComponent<engine::SkeletonRenderer>() == nullptr) {
                spine->AddComponent<engine::SkeletonRenderer>();
            }
        }
        return fighters.AddPiece(object, isEnemy);
    }
    // Does the real work for both methods; this class only prepares the object.
    FighterPieceFactory fighters;
};

// Base for the HUD tests. SetUp makes spawned pieces real fighters and supplies the skill event
// hub. The builders are static and touch no fixture state: each call creates new scene objects, so
// a test builds only the parts it needs.
class HudTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
        // The spawner takes ownership. The factory has to be in place before a test spawns its
        // first piece, since Fighter expects fighter pieces.
        spawner->SetPieceFactory(std::make_unique<HudFighterFactory>());
        hub = &engine::GameObject::Create("SkillEvent").AddComponent<SkillEventSubject>();
    }

    // The component is dereferenced unchecked, so the piece must carry an InGameCharacter.
    static InGameCharacter& Fighter(IBoardPiece& piece) { return *piece.PieceObject().GetComponent<InGameCharacter>(); }

    /// A bar pair of `width` x 10 under `parent` with its four bars and its MP object.
    static UIConditionStatus& MakeBars(engine::GameObject* parent = nullptr, float width = 100.0f) {
        // Without a parent the bars become an object of their own. The HP pair hangs directly
        // under the root and the MP pair one level deeper, under "Mp".
        engine::GameObject& root = engine::RectTransform::Create("Bars", parent).GetGameObject();
        for (const char* name : {UIConditionStatus::kHpDirectName, UIConditionStatus::kHpName}) {
            engine::RectTransform::Create(name, root).GetGameObject().AddComponent<engine::Image>();
        }
        engine::GameObject& mp = engine::RectTransform::Create("Mp", root).GetGameObject();
        for (const char* name : {UIConditionStatus::kMpDirectName, UIConditionStatus::kMpName}) {
            engine::RectTransform::Create(name, mp).GetGameObject().AddComponent<engine::Image>();
        }
        auto& bars = root.AddComponent<UIConditionStatus>();
        bars.size_x = width;
        bars.size_y = 10.0f;
        bars.Mp = mp;
        // Called last, once the four bars exist and the sizes and the MP object are set, so that
        // it starts from complete values.
        bars.Initialize();
        return bars;
    }
    // Reads the size the bar has at this moment; the pointer must not be null.
    static float Width(engine::Image* bar) { return bar->GetRectTransform().SizeDelta().x; }

    // Always creates a new child with a rect and a T on it. It does not look for an existing child
    // of that name, so a second call would give two.
    template <class T>
    static T& Child(engine::GameObject& parent, const std::string& name) {
        return engine::RectTransform::Create(name, parent).GetGameObject().AddComponent<T>();
    }

    /// The run panel with six portrait cards, its arrow and its card effect.
    static PanelBottomRun& MakeRunPanel() {
        engine::GameObject& root = engine::RectTransform::Create("BottomRun").GetGameObject();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& card = engine::RectTransform::Create("Card" + std::to_string(i), root).GetGameObject();
            engine::RectTransform::Create("EffectSpot", card);
            // Each card gets its own bars and effect spot before its StatusProfileCard, so the
            // card component is added to a finished object.
            MakeBars(&card);
            card.AddComponent<StatusProfileCard>();
        }
        // The arrow and the card effect are objects outside the panel's hierarchy, so the panel
        // reaches them only through the two fields set below.
        engine::GameObject& arrow = engine::GameObject::Create("Arrow");
        arrow.AddComponent<engine::SpriteRenderer>();
        auto& panel = root.AddComponent<PanelBottomRun>();
        panel.arroweffect = arrow;
        panel.cardeffect = engine::GameObject::Create("CardEffect");
        return panel;
    }

    /// The battle log with its three tabs, its row layout and a row template.
    static BattleLogManager& MakeBattleLog() {
        engine::GameObject& holder = engine::GameObject::Create("Templates");
        // Keeps the template row inactive through its parent, so it does not act as a visible row
        // while its own active flag stays set.
        holder.SetActive(false);
        engine::GameObject& row = engine::RectTransform::Create("Row", holder).GetGameObject();
        Child<engine::Text>(row, "Place");
        Child<engine::Image>(row, "CharacterPorfile");
        Child<engine::Image>(row, "1stIcon");
        for (const char* star : {"IconActive1", "IconActive2", "IconActive3"}) Child<engine::Image>(row, star);
        Child<engine::Slider>(row, "Bar");
        Child<engine::Text>(row, "TMPValue");
        // Added after the row's children, so the whole row is in place by the time it serves as
        // the template.
        auto& prefab = row.AddComponent<BattleLogNode>();

        engine::GameObject& panel = engine::RectTransform::Create("BattleLog").GetGameObject();
        panel.AddComponent<engine::CanvasGroup>();
        engine::GameObject& categories = engine::RectTransform::Create("Categories", panel).GetGameObject();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tab =
                engine::RectTransform::Create("Tab" + std::to_string(i), categories).GetGameObject();
            // Each tab carries both looks as separate children, one for the unselected and one for
            // the selected state.
            engine::RectTransform::Create("Normal", tab);
            engine::RectTransform::Create("Selected", tab);
        }
        engine::RectTransform::Create("Rows", panel).GetGameObject().AddComponent<engine::ColumnLayout>();
        auto& log = panel.AddComponent<BattleLogManager>();
        // Set right after the component is added and before the log is handed to the test, so a
        // test never gets a log without its row template.
        log.nodePrefab = prefab;
        return log;
    }

    // Created anew for each test and owned by its "SkillEvent" object, not by the fixture.
    SkillEventSubject* hub = nullptr;
};

}  // namespace plumvale::test
