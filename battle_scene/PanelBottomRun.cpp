// PanelBottomRun: the cards of a round, the focus arrow and the slides.
#include "battle_scene/PanelBottomRun.h"

#include "battle_scene/HudEase.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IHudPiece.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Runs the bottom strip of a round: it binds board pieces to portrait cards, and a card's focus
// callbacks move one shared particle and one shared arrow to the chosen piece. OnRoundStart opens
// the strip and Close ends it, with isopen_ deciding between them whether bars may be shown. Skill
// cut-ins hide the bars, particle and arrow and bring them back afterwards. The renderer, particle
// controller and card list are looked up once and cached, so a clone has to drop them.
void PanelBottomRun::Awake() {
    if (engine::GameObject* arrow = arroweffect.Get()) arrow->SetActive(false);
    StopCardEffect();
    engine::RectTransform::Of(GetGameObject()).SetAnchoredPosition({0.0f, yValue});
}

void PanelBottomRun::OnEnable() {
    // The three results are discarded; the calls only fill the caches before the first focus or
    // cut-in needs them.
    skillSubject.Get();
    controller_card();
    arrowrender();
}

// An empty cache is looked up again on each call, so an effect assigned late is still found. Init
// runs once per lookup, before the controller is stored.
ParticleController* PanelBottomRun::controller_card() {
    if (!controller_card_) {
        if (engine::GameObject* effect = cardeffect.Get()) {
            auto* controller = effect->GetComponent<ParticleController>();
            if (controller == nullptr) controller = &effect->AddComponent<ParticleController>();
            controller->Init();
            controller_card_ = *controller;
        }
    }
    return controller_card_.Get();
}

engine::SpriteRenderer* PanelBottomRun::arrowrender() {
    if (!arrowrender_) {
        // Inactive children are included because Awake has already deactivated the arrow.
        if (engine::GameObject* arrow = arroweffect.Get())
            arrowrender_ = arrow->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    return arrowrender_.Get();
}

const std::vector<engine::Ref<StatusProfileCard>>& PanelBottomRun::profileCards() {
    if (!cardsGathered_) {
        for (StatusProfileCard* card : GetGameObject().GetComponentsInChildren<StatusProfileCard>(true)) {
            cards_.emplace_back(*card);
        }
        cardsGathered_ = true;
    }
    return cards_;
}

void PanelBottomRun::SetAllProfileVisible(bool on) {
    // Only showing is guarded. A cut-in that ends after Close therefore cannot bring the bars
    // back, while hiding works at any time.
    if (on && !isopen_) return;
    for (const auto& ref : profileCards()) {
        StatusProfileCard* card = ref.Get();
        if (card != nullptr && card->GetGameObject().ActiveSelf()) card->ConditionVisible(on);
    }
}

void PanelBottomRun::OnRoundStart(const std::vector<IBoardPiece*>& user) {
    // Must come before SetAllProfileVisible(true), which returns at once while the panel is not
    // open.
    isopen_ = true;
    SetAllProfileVisible(true);
    SetProfileItems(user);
    HideArrow();
    // The duration serves as both delay and slide length: at 0.25 the strip starts to move after
    // 0.25 seconds and arrives at 0.5.
    EaseBy(SlideY(engine::RectTransform::Of(GetGameObject()), 0.0f, duration), curve_showup)
        .SetIgnoreWorldTimeScale(false)
        .SetDelay(duration);
    SubscribeEventSubject();
}

// Pairs by index: with three pieces and five cards, cards 0 to 2 are filled and 3 and 4
// deactivated. A null entry in the list also deactivates its card, and pieces beyond the last card
// get none.
void PanelBottomRun::SetProfileItems(const std::vector<IBoardPiece*>& user) {
    const auto& cards = profileCards();
    // The cards keep these callbacks, so they hold a reference that is checked on use instead of a
    // raw panel pointer.
    engine::Ref<PanelBottomRun> self(*this);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        StatusProfileCard* card = cards[i].Get();
        if (card == nullptr) continue;
        IBoardPiece* piece = i < user.size() ? user[i] : nullptr;
        if (piece == nullptr) {
            card->SetInActive();
            continue;
        }
        card->SetData(
            *piece, piece->CharacterId(), piece->Rank(),
            [self](StatusProfileCard& focused) {
                if (PanelBottomRun* panel = self.Get()) panel->SetFocusCard(focused);
            },
            [self] {
                if (PanelBottomRun* panel = self.Get()) panel->SetUnFocusCard();
            });
    }
}

void PanelBottomRun::ShowArrow(StatusProfileCard& card) {
    IBoardPiece* board = card.targetCharacter();
    IHudPiece* piece = board != nullptr ? HudPieceOf(*board) : nullptr;
    // A card without a living piece changes nothing here; an arrow already shown for another card
    // stays until HideArrow.
    if (piece == nullptr || !piece->IsAlive()) return;
    if (engine::GameObject* effect = cardeffect.Get()) {
        engine::GameObject& cardObject = card.GetGameObject();
        // An index that is negative or not below the child count falls back to the card object
        // itself.
        engine::GameObject* under =
            card.effectTargetIndex >= 0 && static_cast<std::size_t>(card.effectTargetIndex) < cardObject.ChildCount()
                ? &cardObject.GetChild(static_cast<std::size_t>(card.effectTargetIndex))
                : &cardObject;
        effect->SetParent(under, false);
        effect->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        effect->SetActive(true);
        // The loop already reaches nested and inactive systems, so each one is played without its
        // children.
        for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            system->Play(false);
        }
    }
    if (engine::GameObject* arrow = arroweffect.Get()) {
        // Position and sorting are set before activation, so the arrow does not appear at the
        // previous piece first.
        arrow->GetTransform().SetPosition(piece->SpotPosition(IHudPiece::kArrowSpot));
        if (engine::SpriteRenderer* render = arrowrender()) {
            render->sortingOrder = piece->SortingOrder();
            render->sortingLayer = piece->SortingLayer();
        }
        arrow->SetActive(true);
    }
}

void PanelBottomRun::StopCardEffect() {
    engine::GameObject* effect = cardeffect.Get();
    if (effect == nullptr) return;
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Stop(false);
    }
    effect->SetActive(false);
}

void PanelBottomRun::HideArrow() {
    StopCardEffect();
    if (engine::GameObject* arrow = arroweffect.Get()) arrow->SetActive(false);
}

bool PanelBottomRun::ArrowShown() const {
    const engine::GameObject* arrow = arroweffect.Get();
    return arrow != nullptr && arrow->ActiveSelf();
}

void PanelBottomRun::ShowUpAnimation() {
    EaseBy(SlideY(engine::RectTransform::Of(GetGameObject()), 0.0f, duration), curve_showup);
}

void PanelBottomRun::ShowDownAnimation() {
    SlideY(engine::RectTransform::Of(GetGameObject()), yValue, duration).SetEase(engine::Ease::CubicIn);
}

void PanelBottomRun::Close() {
    HideArrow();
    ShowDownAnimation();
    SetAllProfileVisible(false);
    isopen_ = false;
}

void PanelBottomRun::SubscribeEventSubject() {
    if (SkillEventSubject* hub = skillSubject.Get()) hub->Add(*this);
}

void PanelBottomRun::UnSubscribeEventSubject() {
    if (SkillEventSubject* hub = skillSubject.Get()) hub->Remove(*this);
}

void PanelBottomRun::OnSkillEventStart(eSubscriberType /*type*/) {
    SetAllProfileVisible(false);
    if (ParticleController* controller = controller_card()) controller->SetInvisible();
    // Made transparent instead of inactive, so ArrowShown keeps its answer and the end of the
    // cut-in needs no memory of which piece had focus.
    if (engine::SpriteRenderer* render = arrowrender()) render->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void PanelBottomRun::OnSKillEventEnd() {
    SetAllProfileVisible(true);
    if (ParticleController* controller = controller_card()) controller->SetVisible();
    if (engine::SpriteRenderer* render = arrowrender()) render->SetColor(engine::Color::White());
}

// The scene references are mapped to the clone's own objects. The caches still point into the
// source panel, so they are emptied and refilled on next use, and the clone starts closed.
void PanelBottomRun::OnCloned(const engine::CloneMap& map) {
    arroweffect = map.Remap(arroweffect);
    cardeffect = map.Remap(cardeffect);
    cards_.clear();
    cardsGathered_ = false;
    isopen_ = false;
    arrowrender_ = nullptr;
    controller_card_ = nullptr;
}

}  // namespace plumvale
