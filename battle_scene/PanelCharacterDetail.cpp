// PanelCharacterDetail: choosing what the press is on, filling the card, following the piece and
// the two slides.
#include "battle_scene/PanelCharacterDetail.h"
#include "battle_scene/FindChildDeep.h"

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/HandSlot.h"
#include "battle_scene/HudEase.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SynergyDirector.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

// Turns a press into a filled card that stays up until the pointer is released. Update passes a
// new press to the handler in action_check_raycast, which finds a shop offer, a bench character or
// a board piece, sets oDir and calls the matching Open overload. That overload writes texts, icons
// and bars, then starts the slide. For a board piece it also registers listeners, so later HP, MP
// and stat changes reach the same writers until Close removes them. oDir has to be set before
// Open, because the anchors, the resting x and the shadow are chosen from it.
constexpr std::array<const char*, 12> kTextNames{"CharacterName", "HpValue",           "MpValue",    "Title_Attack",
                                                 "Value_Attack",  "Value_AttackDelay", "Value_PDef", "Value_MDef",
                                                 "SkillTitle",    "SkillDes",          "TribeName",  "JobName"};

std::string Term(const std::string& term) { return engine::Localization::GetTranslation(term); }

// Gives null both when the canvas is not found and when it carries no raycaster; Awake then leaves
// the matching ref unset.
engine::UiRaycaster* CanvasRaycaster(const char* name) {
    engine::GameObject* canvas = engine::Engine::Current().Find(name);
    return canvas != nullptr ? canvas->GetComponent<engine::UiRaycaster>() : nullptr;
}

const CharacterSettingData::CharacterInfo* InfoOf(const CharacterSettingData& data) { return data.infodata(); }

}  // namespace

void PanelCharacterDetail::Awake() {
    CanvasGroupControl::Awake();
    // The x placed in the scene serves the right side and its mirror the left. With an anchored x
    // of -480, Right rests at -480 from the right edge and Left at 480 from the left edge.
    const float x = rt().AnchoredPosition().x;
    vOffsetPos[static_cast<std::size_t>(eOpenDirection::Left)] = {-x, 10.0f};
    vOffsetPos[static_cast<std::size_t>(eOpenDirection::Right)] = {x, 10.0f};
    FindParts();
    // These titles do not depend on the character, so they are translated once here. Title_Attack
    // is left to WriteStats, because its term changes with the attack type.
    for (const auto& [object, term] :
         {std::pair{"Title_AttackDelay", "Stats/AttackDelay"}, std::pair{"Title_PDef", "Stats/P_DEF"},
          std::pair{"Title_MDef", "Stats/M_DEF"}}) {
        if (auto* title = FindChildComponent<engine::Text>(GetGameObject(), object)) title->text = Term(term);
    }
    // The results are discarded: this runs the lookups at wake, and later code calls Get() again
    // wherever it needs the object.
    characterManager.Get();
    inGameFlowManager.Get();
    skillEventSubject.Get();
    effectCurve.Get();
    if (engine::UiRaycaster* base = CanvasRaycaster("CanvasBaseUIs")) raycaster_baseUI = *base;
    if (engine::UiRaycaster* panels = CanvasRaycaster("CanvasPanels")) raycaster_panelUI = *panels;
    // The default handler. SetTutorialMethod replaces it, so that call has to come after Awake or
    // it is overwritten here.
    action_check_raycast = [this] { CheckRaycast(); };
}

// Collects the card's parts by object name. The names in kTextNames become the keys of texts_, so
// a name passed to Text() must be in that list to be found. The writers test each part before
// using it, so a missing one leaves a gap in the card and the rest is still filled.
void PanelCharacterDetail::FindParts() {
    const engine::GameObject& root = GetGameObject();
    imgCharacterIllust = FindChildComponent<engine::Image>(root, "CharacterImage");
    imgPAttack = FindChildComponent<engine::Image>(root, "StatIcon_PAtk");
    imgMAttack = FindChildComponent<engine::Image>(root, "StatIcon_MAtk");
    imgSkillIcon = FindChildComponent<engine::Image>(root, "SkillIcon");
    imgTribe = FindChildComponent<engine::Image>(root, "TribeIcon");
    imgJob = FindChildComponent<engine::Image>(root, "JobIcon");
    sliderHp_ = FindChildComponent<engine::Slider>(root, "HPSlider");
    sliderMp_ = FindChildComponent<engine::Slider>(root, "MPSlider");
    for (const char* name : kTextNames) texts_[name] = FindChildComponent<engine::Text>(root, name);
    if (engine::GameObject* icons = root.Find("Contents/RankIcons")) {
        // Bounded by both the array and the children present: with two children the third entry
        // stays null, and SetResources skips it.
        for (std::size_t i = 0; i < imgRankIcons.size() && i < icons->ChildCount(); ++i) {
            imgRankIcons[i] = icons->GetChild(i).FindChild("Icon");
        }
    }
}

// Uses find instead of operator[], so an unknown name gives null and adds no entry to the map.
engine::Text* PanelCharacterDetail::Text(const std::string& name) const {
    const auto found = texts_.find(name);
    return found != texts_.end() ? found->second.Get() : nullptr;
}

// Reads the icon's own active flag, which SetResources sets from the rank. An index outside the
// array gives false.
bool PanelCharacterDetail::RankShown(int index) const {
    if (index < 0 || index >= static_cast<int>(imgRankIcons.size())) return false;
    const engine::GameObject* icon = imgRankIcons[static_cast<std::size_t>(index)].Get();
    return icon != nullptr && icon->ActiveSelf();
}

engine::RectTransform& PanelCharacterDetail::rt() { return engine::RectTransform::Of(GetGameObject()); }

// Handles the release before the new press, so a card that is still open starts closing before
// another one can be chosen. Presses are dropped outside the preparation and running round states,
// and while a skill event is active.
void PanelCharacterDetail::Update() {
    if (IsOpen() && !engine::PointerInput::Held()) Close();
    if (!engine::PointerInput::PressedThisFrame()) return;
    IInGameFlow* flow = inGameFlowManager.Get();
    // Without a flow object the state counts as preparation, so the press is still handled.
    const eGameState state = flow != nullptr ? flow->GetGameState() : eGameState::PrePareRound;
    if (state != eGameState::PrePareRound && state != eGameState::RoundInProgress) return;
    if (SkillEventSubject* hub = skillEventSubject.Get(); hub != nullptr && hub->isEventActivated()) return;
    if (action_check_raycast) action_check_raycast();
}

// The mask is queried only while the tutorial flag is false. A press it swallows opens nothing,
// while the release check in Update works as before.
void PanelCharacterDetail::CheckRaycast_Tutorial() {
    if (!UserDataManager::Instance().tutorial && InGameRayCaster::PressOnTutorialMask()) return;
    CheckRaycast();
}

void PanelCharacterDetail::SetTutorialMethod() {
    action_check_raycast = [this] { CheckRaycast_Tutorial(); };
}

// Tests the layers in a fixed order: the panels canvas, the base UI canvas, then the board through
// the camera. A hit on one layer ends the search even if it is nothing the card can show, so a
// press on a UI element never reaches a piece behind it.
void PanelCharacterDetail::CheckRaycast() {
    const engine::Vector2 pointer = engine::PointerInput::Position();
    const GraphicRaycastResult panels = InGameRayCaster::CheckUIRaycast(raycaster_panelUI.Get(), pointer);
    if (panels.isHit) {
        engine::GameObject* top = panels.results.front().object;
        engine::GameObject* parent = top != nullptr ? top->Parent() : nullptr;
        // The raycast hits a child graphic of the shop entry, so the offer component is looked up
        // on its parent. The tag is checked on the graphic itself.
        auto* offer = parent != nullptr ? parent->GetComponent<CharacterBuyNode>() : nullptr;
        if (!top->CompareTag("UserCharacter") || offer == nullptr || offer->serverData == nullptr) return;
        SetOpenDirection(eOpenDirection::Left);
        Open(offer->serverData, offer->Rank);
        return;
    }
    const GraphicRaycastResult base = InGameRayCaster::CheckUIRaycast(raycaster_baseUI.Get(), pointer);
    if (!base.isHit) {
        engine::Camera* camera = engine::Camera::Main();
        engine::Collider2D* collider = InGameRayCaster::CheckCameraRaycast(camera, pointer);
        InGameCharacterManager* board = characterManager.Get();
        if (collider == nullptr || board == nullptr) return;
        engine::GameObject& hit = collider->GetGameObject();
        // The tile's tag decides which side's group is asked for the piece. Any other tag leaves
        // side null and the press is ignored.
        ChessGroup* side = hit.CompareTag("UserTile")    ? &board->userChess()
                           : hit.CompareTag("EnemyTile") ? &board->enemyChess()
                                                         : nullptr;
        auto* tile = hit.GetComponentInParent<CharacterTile>();
        IBoardPiece* piece = nullptr;
        if (side == nullptr || tile == nullptr || !side->GetChess(tile, piece) || piece == nullptr) return;
        const float worldX = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}).x;
        // The card opens on the half opposite the press, so it does not cover the piece: a world x
        // of 2 opens it on the left, -2 on the right, and exactly 0 on the left.
        SetOpenDirection(worldX >= 0.0f ? eOpenDirection::Left : eOpenDirection::Right);
        // A piece in any other state than OnChess does not open the card.
        if (piece->CurState() == eCharacterState::OnChess) Open(*piece);
        return;
    }
    engine::GameObject* top = base.results.front().object;
    // Unlike a shop offer, a bench slot carries both the tag and the component on the hit object
    // itself.
    auto* slot = top != nullptr && top->CompareTag(HandSlot::kTag) ? top->GetComponent<HandSlot>() : nullptr;
    IBoardPiece* bench = slot != nullptr ? slot->Character() : nullptr;
    if (bench == nullptr || bench->ServerData() == nullptr) return;
    SetOpenDirection(eOpenDirection::Right);
    Open(bench->ServerData(), bench->Rank());
}

// Fills the card from the piece's live battle values. Without core data it returns before changing
// anything. synergyAdd and ActionChangeHpText are set before the first HP write, because ShowHp
// reads the bonus from the member.
void PanelCharacterDetail::Open(IBoardPiece& piece) {
    const std::shared_ptr<BattleMode_Character>& core = piece.CoreData();
    if (!core) return;
    KnightDirector* knights = KnightSynergy.Get();
    const bool bonus = knights != nullptr && knights->IsContain(*core);
    // The bonus is read once per opening. Later HP notices change the current and maximum values
    // but keep showing this amount.
    synergyAdd = bonus ? core->HpSynergyAdd() : 0;
    ActionChangeHpText = [this, bonus](int cur, int max, bool direct) {
        bonus ? UpdateHpProgress_SynergyAdded(cur, max, direct) : UpdateHpProgress(cur, max, direct);
    };
    SetCallbacksSelectedCharacter(piece, bonus);
    SetResources(piece.ServerData(), core->CurRank());
    SetStatsText(*core);
    // Without a record, the name, skill, tribe and job fields keep what they showed before.
    if (piece.ServerData()) SetCharacterBaseDatas(*piece.ServerData());
    ActionChangeHpText(core->Cur_HP, core->Max_HP(), false);
    UpdateMpProgress(core->Cur_MP, core->Max_MP(), false);
    // The slide starts last, once the card has its new contents.
    Open();
}

// Fills the card from a record that has no running battle state, so no listeners are registered.
// The rank's HP and MP are passed as both current and maximum, which is what fills the bars. A
// null record leaves the card untouched.
void PanelCharacterDetail::Open(const std::shared_ptr<const CharacterSettingData>& serverData, int rank) {
    if (!serverData) return;
    synergyAdd = 0;
    ActionChangeHpText = [this](int cur, int max, bool direct) { UpdateHpProgress(cur, max, direct); };
    SetResources(serverData, rank);
    SetStatsText(*serverData, rank);
    SetCharacterBaseDatas(*serverData);
    const int hp = static_cast<int>(serverData->Get_Stats(Stats::HP, rank));
    const int mp = static_cast<int>(serverData->Get_Stats(Stats::MP, rank));
    ActionChangeHpText(hp, hp, false);
    UpdateMpProgress(static_cast<float>(mp), mp, false);
    Open();
}

// Drops the previous piece's listeners first, so two pieces can never write to the card at once. A
// piece without a HUD side is shown with its opening values, and curVisualCharacter() stays null
// for it.
void PanelCharacterDetail::SetCallbacksSelectedCharacter(IBoardPiece& piece, bool synergyAdded) {
    ReleaseHeld();
    IHudPiece* hud = HudPieceOf(piece);
    if (hud == nullptr) return;
    held_ = RefTo(piece);
    heldHud_ = RefTo(*hud);
    // The callbacks capture a ref instead of this and check it on every call, so a notice that
    // arrives when the panel is gone does nothing.
    engine::Ref<PanelCharacterDetail> self(*this);
    hud->SetStatsListener([self](const BattleMode_Character& core) {
        if (PanelCharacterDetail* panel = self.Get()) panel->UpdateStats(core);
    });
    hpId_ = hud->AddHpListener([self, synergyAdded](int cur, int max, bool direct) {
        PanelCharacterDetail* panel = self.Get();
        if (panel == nullptr) return;
        synergyAdded ? panel->UpdateHpProgress_SynergyAdded(cur, max, direct)
                     : panel->UpdateHpProgress(cur, max, direct);
    });
    mpId_ = hud->AddMpListener([self](float cur, int max, bool direct) {
        if (PanelCharacterDetail* panel = self.Get()) panel->UpdateMpProgress(cur, max, direct);
    });
}

// HP and MP listeners are removed by the ids stored at registration, while the stats listener is
// cleared by setting an empty one. If the HUD ref gives null, just the fields are reset, so
// calling this with nothing held is harmless.
void PanelCharacterDetail::ReleaseHeld() {
    if (IHudPiece* hud = heldHud_.Get()) {
        hud->RemoveHpListener(hpId_);
        hud->RemoveMpListener(mpId_);
        hud->SetStatsListener({});
    }
    held_ = nullptr;
    heldHud_ = nullptr;
    hpId_ = mpId_ = 0;
}

void PanelCharacterDetail::SetResources(const std::shared_ptr<const CharacterSettingData>& serverData, int rank) {
    for (std::size_t i = 0; i < imgRankIcons.size(); ++i) {
        // Lights the first `rank` icons: rank 2 turns on icons 0 and 1 and turns off icon 2. Icons
        // are switched both ways because the card is reused between characters.
        if (engine::GameObject* icon = imgRankIcons[i].Get()) icon->SetActive(static_cast<int>(i) < rank);
    }
    const auto* info = serverData ? InfoOf(*serverData) : nullptr;
    if (info != nullptr && imgCharacterIllust) {
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(info->Get_PathIllust(rank), *imgCharacterIllust,
                                                                   true);
    }
}

// The one place that writes the stat block, shared by live pieces and records. `physical` picks
// the icon and the title, and the caller must pass the attack value of the same type.
void PanelCharacterDetail::WriteStats(bool physical, float attack, float delay, float pdef, float mdef) {
    if (imgPAttack) imgPAttack->GetGameObject().SetActive(physical);
    if (imgMAttack) imgMAttack->GetGameObject().SetActive(!physical);
    if (engine::Text* title = Text("Title_Attack")) title->text = Term(physical ? "Stats/P_ATK" : "Stats/M_ATK");
    if (engine::Text* value = Text("Value_Attack")) value->text = engine::Format("{0:F0}", attack);
    if (engine::Text* value = Text("Value_AttackDelay")) {
        // The number is formatted first and then placed in the translated pattern, so each
        // language decides where its unit goes. A delay of 1.24 enters the pattern as "1.2".
        value->text = engine::Format(Term("UI_Lobby/Stat_Second"), engine::Format("{0:F1}", delay));
    }
    if (engine::Text* value = Text("Value_PDef")) value->text = engine::Format("{0:F0}", pdef);
    if (engine::Text* value = Text("Value_MDef")) value->text = engine::Format("{0:F0}", mdef);
}

void PanelCharacterDetail::SetStatsText(const BattleMode_Character& core) {
    const bool physical = core.atktype() == AttackType::Physic;
    WriteStats(physical, core.GetStats(physical ? Stats::P_ATK : Stats::M_ATK), core.GetStats(Stats::AttackDelay),
               core.GetStats(Stats::P_DEF), core.GetStats(Stats::M_DEF));
}

// Takes the values from the record at the given rank. Without character info the attack counts as
// magic, so M_ATK and its icon are shown.
void PanelCharacterDetail::SetStatsText(const CharacterSettingData& data, int rank) {
    const auto* info = InfoOf(data);
    const bool physical = info != nullptr && info->AtkType() == AttackType::Physic;
    WriteStats(physical, data.Get_Stats(physical ? Stats::P_ATK : Stats::M_ATK, rank),
               data.Get_Stats(Stats::AttackDelay, rank), data.Get_Stats(Stats::P_DEF, rank),
               data.Get_Stats(Stats::M_DEF, rank));
}

void PanelCharacterDetail::UpdateStats(const BattleMode_Character& core) { SetStatsText(core); }

void PanelCharacterDetail::SetCharacterBaseDatas(const CharacterSettingData& data) {
    const auto* info = InfoOf(data);
    // The name needs just the record's id, so it is written before the info check and appears even
    // when the other fields cannot be filled.
    if (engine::Text* name = Text("CharacterName")) name->text = Term("CharacterName/" + data.id);
    if (info == nullptr) return;
    const auto& skill = info->Get_ActiveSkillInfo();
    if (engine::Text* title = Text("SkillTitle")) title->text = skill.Get_Name();
    if (imgSkillIcon) AddressablesManager::Instance()->LoadAsset_Image(skill.Get_IconPath(), *imgSkillIcon, false);
    if (engine::Text* des = Text("SkillDes")) des->text = data.GetCharacterActiveSkillDesc(data.activeskill_level);
    if (imgTribe) AddressablesManager::Instance()->LoadAsset_Image(info->Get_TribeIconPath(false), *imgTribe, false);
    if (imgJob) AddressablesManager::Instance()->LoadAsset_Image(info->Get_JobIconPath(false), *imgJob, false);
    if (engine::Text* tribe = Text("TribeName")) tribe->text = Term("Job_Tribe/" + info->tribe);
    if (engine::Text* job = Text("JobName")) job->text = Term("Job_Tribe/" + info->job);
}

// Writes the HP text and bar for both variants. With 300 of 400 HP and a synergyAdd of 50 the text
// reads "300/400 (+50)" and the bar stands at 0.75; the bonus is only displayed here and is not
// added to either number.
void PanelCharacterDetail::ShowHp(int cur, int max, bool withBonus) {
    if (engine::Text* text = Text("HpValue")) {
        text->text =
            withBonus ? engine::Format("{0}/{1} (+{2})", cur, max, synergyAdd) : engine::Format("{0}/{1}", cur, max);
    }
    // A maximum of 0 leaves the bar empty instead of NaN.
    if (engine::Slider* bar = sliderHp_.Get()) {
        bar->SetValueWithoutNotify(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f);
    }
}

void PanelCharacterDetail::UpdateHpProgress(int cur, int max, bool /*showDirect*/) { ShowHp(cur, max, false); }

void PanelCharacterDetail::UpdateHpProgress_SynergyAdded(int cur, int max, bool /*showDirect*/) {
    ShowHp(cur, max, true);
}

// The text drops the fraction while the bar keeps it: 37.8 of 100 MP shows "37/100" with the bar
// at 0.378. A maximum of 0 gives an empty bar.
void PanelCharacterDetail::UpdateMpProgress(float cur, int max, bool /*showDirect*/) {
    if (engine::Text* text = Text("MpValue")) text->text = engine::Format("{0}/{1}", static_cast<int>(cur), max);
    if (engine::Slider* bar = sliderMp_.Get())
        bar->SetValueWithoutNotify(max > 0 ? cur / static_cast<float>(max) : 0.0f);
}

// Open and Close both pick the shadow through oDir, so the direction must not change between them,
// or the shadow faded in is not the one faded out.
engine::CanvasGroup* PanelCharacterDetail::Shadow() const {
    return (oDir == eOpenDirection::Left ? shadow_left : shadow_right).Get();
}

void PanelCharacterDetail::PlaySound() {
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->PlayOneShot(kSound, 0.0f);
}

// Slides the card in from kSlideOut beyond its resting place. With a left resting x of 480 it
// starts at 280 and moves to 480; on the right, -280 moves to -480. Only the x of vOffsetPos is
// used, and the y stays as it is.
void PanelCharacterDetail::Open() {
    // A close still in progress is ended before the card is placed, so it does not drive the same
    // x and alpha as the new slide.
    tween_closing.Kill(true);
    engine::RectTransform& rect = rt();
    const float anchor = oDir == eOpenDirection::Left ? 0.0f : 1.0f;
    // Pins the card to the edge it opens from, at mid height. The resting x is an offset from that
    // edge.
    rect.SetAnchors({anchor, 0.5f}, {anchor, 0.5f});
    const float x = vOffsetPos[static_cast<std::size_t>(oDir)].x;
    const float start = oDir == eOpenDirection::Left ? x - kSlideOut : x + kSlideOut;
    rect.SetAnchoredPosition({start, rect.AnchoredPosition().y});
    PlaySound();
    tween_openning.Kill(true);
    tween_openning = engine::Tweens::NewSequence();
    tween_openning.SetIgnoreWorldTimeScale(true);
    tween_openning.Append(EaseBy(engine::UiTweens::MoveAnchoredX(rect, x, kOpenSeconds),
                                 SlideCurve(effectCurve.Get(), eCurveType::MoveIn_CharacterDetail)));
    if (engine::CanvasGroup* group = canvasGroup())
        tween_openning.Join(engine::UiTweens::Fade(*group, 1.0f, kFadeInSeconds));
    if (engine::CanvasGroup* shadow = Shadow())
        tween_openning.Join(engine::UiTweens::Fade(*shadow, 1.0f, kFadeInSeconds));
    engine::Ref<PanelCharacterDetail> self(*this);
    // The card takes input only once the slide has finished, unlike Close, which switches it off
    // at once.
    tween_openning.OnCompleted([self] {
        PanelCharacterDetail* panel = self.Get();
        engine::CanvasGroup* group = panel != nullptr ? panel->canvasGroup() : nullptr;
        if (group != nullptr) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    });
}

// Slides the card back out. Update may call this on several frames after the release, so a call
// during a running close returns early instead of restarting the slide and sound.
void PanelCharacterDetail::Close() {
    if (tween_closing.IsActive() && !tween_closing.IsComplete()) return;
    // Released before the slide, so the piece's changes no longer reach the card while it fades.
    ReleaseHeld();
    tween_openning.Kill(true);
    engine::RectTransform& rect = rt();
    const float x = vOffsetPos[static_cast<std::size_t>(oDir)].x;
    const bool left = oDir == eOpenDirection::Left;
    // The close begins with a small jump inward: with a left resting x of 480 the card is set to
    // 530 and then moves out to 280.
    rect.SetAnchoredPosition({left ? x + kCloseStartIn : x - kCloseStartIn, rect.AnchoredPosition().y});
    tween_closing = engine::Tweens::NewSequence();
    tween_closing.SetIgnoreWorldTimeScale(true);
    tween_closing.Append(
        EaseBy(engine::UiTweens::MoveAnchoredX(rect, left ? x - kSlideOut : x + kSlideOut, closeDuration),
               SlideCurve(effectCurve.Get(), eCurveType::MoveOut_CharacterDetail)));
    engine::CanvasGroup* group = canvasGroup();
    if (group != nullptr) {
        tween_closing.Join(engine::UiTweens::Fade(*group, 0.0f, closeDuration).SetEase(engine::Ease::Linear));
    }
    if (engine::CanvasGroup* shadow = Shadow())
        tween_closing.Join(engine::UiTweens::Fade(*shadow, 0.0f, closeDuration));
    engine::Ref<PanelCharacterDetail> self(*this);
    tween_closing.OnCompleted([self] {
        if (PanelCharacterDetail* panel = self.Get()) {
            if (engine::CanvasGroup* g = panel->canvasGroup()) g->SetAlpha(0.0f);
        }
    });
    // Done after the opening sequence was ended above, so its completion callback cannot switch
    // input back on afterwards.
    if (group != nullptr) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    PlaySound();
}

// Points the scene refs at the clone's own shadows and drops state that belongs to the source
// panel. The found parts are looked up again by FindParts when the clone wakes.
void PanelCharacterDetail::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    shadow_left = map.Remap(shadow_left);
    shadow_right = map.Remap(shadow_right);
    texts_.clear();
    // Cleared directly instead of through ReleaseHeld, because the registered listeners serve the
    // source panel and removing them would stop its updates.
    held_ = nullptr;
    heldHud_ = nullptr;
    // Fresh handles, so that opening or closing the clone does not kill the source's running
    // slides.
    tween_openning = {};
    tween_closing = {};
}

}  // namespace plumvale
