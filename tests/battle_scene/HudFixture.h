// Test support for the battle HUD: the board fixture with fighter pieces (whose bar callbacks the
// HUD follows) and small builders of the HUD's scene parts.
#pragma once

#include <memory>
#include <string>

#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/UIConditionStatus.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle_scene/BattleSceneFixture.h"
#include "ui/AudioFXManager.h"

namespace plumvale::test {

/// Fighter pieces on a template whose "Spine" child gets a skeleton renderer.
class HudFighterFactory final : public IPieceFactory {
public:
    IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) override {
        if (engine::GameObject* spine = object.FindChild("Spine")) {
            if (spine->GetComponent<engine::SkeletonRenderer>() == nullptr) {
                spine->AddComponent<engine::SkeletonRenderer>();
            }
        }
        return fighters.AddPiece(object, isEnemy);
    }
    FighterPieceFactory fighters;
};

class HudTest : public BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        AudioFXManager::Instance()->SetIsOn(false);  // the voices are a remote download
        spawner->SetPieceFactory(std::make_unique<HudFighterFactory>());
        hub = &engine::GameObject::Create("SkillEvent").AddComponent<SkillEventSubject>();
    }

    static InGameCharacter& Fighter(IBoardPiece& piece) { return *piece.PieceObject().GetComponent<InGameCharacter>(); }

    /// A bar pair of `width` x 10 under `parent` with its four bars and its MP object.
    static UIConditionStatus& MakeBars(engine::GameObject* parent = nullptr, float width = 100.0f) {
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
        bars.Initialize();
        return bars;
    }
    static float Width(engine::Image* bar) { return bar->GetRectTransform().SizeDelta().x; }

    SkillEventSubject* hub = nullptr;
};

}  // namespace plumvale::test
