// The skill cut-in banner.
#include "battle_view/PanelSkillDirect.h"

#include <string_view>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle_view/EffectCurve.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {
namespace {

// Depth first: each child is tested, then its whole subtree, before the next sibling. The root's
// own name is not tested, and with duplicate names the first one met in that order wins.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* ComponentOfChild(engine::GameObject& root, std::string_view name) {
    // Only the first object of that name counts. If it lacks a T the result is null, even when a
    // later namesake has one.
    engine::GameObject* child = FindDescendant(root, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// The resting offset must be read before the first Open or Close, because both move the anchored
// position that it comes from. A child that is not found leaves its reference null, and SetChar
// then skips that part.
void PanelSkillDirect::Awake() {
    if (engine::RectTransform* rect = RectTF()) vOffset = rect->AnchoredPosition();
    textSkillName = ComponentOfChild<engine::Text>(GetGameObject(), "TextSkillName");
    textSkillDesc = ComponentOfChild<engine::Text>(GetGameObject(), "TextSkillDesc");
    imgSkillIcon = ComponentOfChild<engine::Image>(GetGameObject(), "SkillIcon");
    effectCurve = engine::Engine::Current().FindObjectOfType<EffectCurve>();
}

engine::RectTransform* PanelSkillDirect::RectTF() {
    if (rt.Get() == nullptr) rt = GetComponent<engine::RectTransform>();
    return rt.Get();
}

// Has to run before Open, which picks its side from curGroup. The early return comes before the
// first write, so a failed lookup cannot mix one unit's name with another's side.
void PanelSkillDirect::SetChar(const BattleMode_Character& characterCore) {
    GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(characterCore.uid) : nullptr;
    if (info == nullptr) {
        PrintLog::LogError("PanelSkillDirect: no character " + characterCore.uid);
        return;
    }
    const CharacterDatas::SkillInfo& skill = info->Get_ActiveSkillInfo();
    if (engine::Text* name = textSkillName.Get()) name->text = skill.Get_Name();
    if (engine::Text* description = textSkillDesc.Get()) description->text.clear();
    if (engine::Image* icon = imgSkillIcon.Get()) {
        // Without a loader the icon keeps the sprite of the previous caster.
        if (AddressablesManager* loader = AddressablesManager::Instance())
            icon->sprite = loader->LoadAsset<engine::Sprite>(skill.Get_IconPath());
    }
    curGroup = characterCore.grouptype();
}

void PanelSkillDirect::Open() {
    // A slide-out left running would pull the banner away again and, at its end, set alpha 0 and
    // turn input off on the open banner.
    if (tween_close.IsActive()) tween_close.Kill(false);
    if (engine::CanvasGroup* group = canvasGroup()) {
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
    }
    engine::RectTransform* rect = RectTF();
    if (rect == nullptr) return;
    const bool left = curGroup == GroupType::Left;
    // The right side uses vOffset.x as it is and the left side mirrors it. With vOffset.x = -176
    // the start value is -176 + 352 = 176: on the right the banner goes from 176 to -176, on the
    // left from -176 to 176.
    const float start = vOffset.x + kSlideDistance;
    rect->SetAnchors({left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f});
    rect->SetAnchoredPosition({left ? -start : start, vOffset.y});
    tween_open = engine::UiTweens::MoveAnchoredX(*rect, left ? -vOffset.x : vOffset.x, kSlideSeconds);
    // With no curve object, or an empty curve, the tween keeps its default ease.
    if (EffectCurve* curves = effectCurve.Get()) {
        const engine::Curve& curve = curves->Get(eCurveType::MoveIn_CharacterDetail);
        if (!curve.Empty()) tween_open.SetEase(curve);
    }
}

void PanelSkillDirect::Close() {
    if (tween_open.IsActive()) tween_open.Kill(false);
    engine::RectTransform* rect = RectTF();
    if (rect == nullptr) return;
    // The same distance as the start in Open, so the banner leaves to where it came from. The
    // anchors are still those set by Open while the side is read from curGroup now, so the group
    // must not change between the two calls.
    const float out = vOffset.x + kSlideDistance;
    // The callback holds this reference instead of the panel, so a canvas group destroyed during
    // the slide is simply skipped.
    engine::Ref<engine::CanvasGroup> group = canvasGroup();
    tween_close = engine::UiTweens::MoveAnchoredX(*rect, curGroup == GroupType::Left ? -out : out, kSlideSeconds)
                      .SetEase(engine::Ease::Linear)
                      .OnCompleted([group] {
                          if (engine::CanvasGroup* canvas = group.Get()) {
                              canvas->SetAlpha(0.0f);
                              canvas->blocksRaycasts = false;
                          }
                      });
}

}  // namespace plumvale
