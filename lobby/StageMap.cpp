// The stage map: the panel, its villages, their stage nodes and the panel's entry animation.
#include <algorithm>
#include <string>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyEase.h"
#include "lobby/SceneLookup.h"
#include "lobby/StageNode.h"
#include "lobby/StageSelectingButtonDirecting.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/Village.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Each shown node starts this far above its origin and drops back onto it in kNodeDropSeconds, so
// an origin y of 120 begins the drop at 170.
constexpr float kNodeRise = 50.0f;
constexpr float kNodeDropSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.5f;

/// Position of `id` in `list`; -1 when it is not there.
int IndexIn(const std::vector<std::int32_t>& list, std::int32_t id) {
    // The first match wins if an id is listed twice. The position doubles as a node index, since
    // callers use it to look up originPoints.
    auto at = std::find(list.begin(), list.end(), id);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// Takes null and may return null, so callers can pass Ref::Get() straight in but must test the
// result.
engine::RectTransform* RectOf(engine::Component* part) {
    return part != nullptr ? part->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Killing the graphic's tweens first keeps a fade still under way from overwriting the new alpha.
// The colour is reset to white, so any tint on the graphic is lost.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    engine::Tweens::Kill(*graphic);
    graphic->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace

// ---- StageNode ----------------------------------------------------------------------------------

void StageNode::Set(int village, int stage, VillageDifficulty difficulty, Callback callback) {
    // The numbers go in before SetDifficulty, which prints them when the stage has no data.
    n_village = village;
    n_stage = stage;
    action = std::move(callback);
    if (engine::Text* label = text_stage.Get()) label->text = engine::Format("{0}-{1}", village, stage);
    SetDifficulty(difficulty);
}

// Picks the data and icon for one difficulty and reports whether the stage exists there. On
// success it neither activates the node nor touches its state: Village::SetStages sets the state
// and the entry animation does the showing. On failure the node becomes None and inactive, and
// OnClickIcon ignores it.
bool StageNode::SetDifficulty(VillageDifficulty difficulty) {
    diff = difficulty;
    // Anything other than Normal takes the hard data and hard icon, None included.
    const bool normal = difficulty == VillageDifficulty::Normal;
    const std::shared_ptr<StageData>& data = normal ? normalData : hardData;
    // A raw pointer into the object that normalData or hardData owns. It stays valid only while
    // the node holds that object, so call SetDifficulty again after replacing either one.
    curdata = data != nullptr ? &data->info : nullptr;
    if (curdata == nullptr) {
        PrintLog::Log(engine::Format("[StageNode] {0}-{1} has no {2} stage; hidden", n_village, n_stage,
                                     normal ? "normal" : "hard"));
        state = StageState::None;
        GetGameObject().SetActive(false);
        return false;
    }
    if (engine::Image* icon = image_icon.Get()) {
        icon->sprite = normal ? normalIcon : hardIcon;
        icon->SetNativeSize();
    }
    return true;
}

// Applies the look of a state and then stores it. Lock greys the icon through its material, and
// the other states clear that material so a reused node does not stay grey. Lock and Open hide the
// badge by alpha and leave its object active; None leaves the badge's colour and sprite as they
// were.
void StageNode::SetState(StageState value) {
    engine::Image* icon = image_icon.Get();
    engine::Image* badge = image_state.Get();
    switch (value) {
        case StageState::Lock:
            if (icon != nullptr) icon->material = grayscale;
            if (badge != nullptr) badge->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
            break;
        case StageState::Open:
            if (icon != nullptr) icon->material.clear();
            if (badge != nullptr) badge->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
            break;
        case StageState::Clear:
            if (icon != nullptr) icon->material.clear();
            if (badge != nullptr) {
                badge->sprite = sprite_clear;
                badge->SetColor(engine::Color::White());
            }
            break;
        default:
            if (icon != nullptr) icon->material.clear();
            break;
    }
    // Follows the switch because Clear may just have swapped in a sprite of another size.
    if (badge != nullptr) badge->SetNativeSize();
    state = value;
}

void StageNode::OnClickIcon() {
    // Stages that are missing or locked swallow the click here, so the village's callback sees
    // only nodes in other states.
    if (state == StageState::None || state == StageState::Lock) return;
    if (action) {
        // The call runs on a copy, which stays alive even if the callback ends up in Set and
        // replaces action while it is still executing.
        Callback call = action;
        call(*this);
    }
}

// Without the remap the copy's refs would still name the parts of the node it was cloned from.
void StageNode::OnCloned(const engine::CloneMap& map) {
    image_icon = map.Remap(image_icon);
    image_state = map.Remap(image_state);
    text_stage = map.Remap(text_stage);
}

// ---- Village ------------------------------------------------------------------------------------

const std::vector<engine::Ref<StageNode>>& Village::Nodes() {
    // A list that is already filled wins; the children are searched only when it is empty. The
    // flag goes up either way, so an empty search result is not retried. The order of this list is
    // the stage order: node 0 is stage 1, and originPoints uses the same indexes.
    if (!nodesCollected_) {
        nodesCollected_ = true;
        if (stageNodes.empty()) {
            for (StageNode* node : GetGameObject().GetComponentsInChildren<StageNode>(true))
                stageNodes.emplace_back(node);
        }
    }
    return stageNodes;
}

StageNode* Village::Node(int index) {
    const auto& nodes = Nodes();
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)].Get()
                                                                : nullptr;
}

// Finds the scrolled content by going down three levels, taking the first child each time, and
// gives null if a level has no child. A found transform is kept in tfContents, while a failed
// search is repeated on the next call.
engine::RectTransform* Village::Contents() {
    if (engine::RectTransform* kept = tfContents.Get()) return kept;
    engine::GameObject* at = &GetGameObject();
    for (int depth = 0; depth < 3 && at != nullptr; ++depth) at = at->ChildCount() > 0 ? &at->GetChild(0) : nullptr;
    if (at != nullptr) tfContents = at->GetComponent<engine::RectTransform>();
    return tfContents.Get();
}

UIPopup_StageDetail* Village::StageDetail() { return lobby::FindInScene(popup_StageDetail); }

// Records the resting place of each node. It has to run while the nodes still stand there, because
// StartStageAnimation raises them and everything later is placed from these points.
void Village::SetStageOriginPositions() {
    originPoints.clear();
    for (const auto& ref : Nodes()) {
        engine::RectTransform* rect = RectOf(ref.Get());
        // A missing node or rect still gets an entry, so originPoints[i] keeps matching node i.
        originPoints.push_back(rect != nullptr ? rect->AnchoredPosition() : engine::Vector2{});
    }
}

// Binds the village to a table row and places the panel's avatar in it. A repeated call with the
// same row id and difficulty returns at once, and its avatar and posIndex are then ignored.
void Village::Set(const SD_VillageInfo::RowData& row, VillageDifficulty difficulty, SpineUI* avatar, int posIndex) {
    if (curData != nullptr && curData->Id() == row.Id() && curDifficulty == difficulty) return;
    // Only the address is kept, so the row has to outlive the village or the next Set.
    curData = &row;
    villageNum = row.Number();
    type = row.Type();
    if (scrollrect.Get() == nullptr) scrollrect = GetGameObject().GetComponentInChildren<engine::ScrollRect>(true);
    if (engine::ScrollRect* scroll = scrollrect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0.0f);
        // Dragging is off while a tutorial plays. This is read once here, so a tutorial that ends
        // later does not turn it back on by itself.
        scroll->horizontal = !TutorialHooks::TutorialManager().isPlaying();
    }
    if (LineDrawer* drawer = lineDrawer.Get()) {
        if (engine::PolyLine* line = drawer->line.Get()) {
            line->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.75f));
            line->thickness = 50.0f;
        }
        // The line stays hidden until StartStageAnimation has cleared its old points and activates
        // it again.
        drawer->GetGameObject().SetActive(false);
    }
    character = avatar;
    if (avatar != nullptr && Contents() != nullptr) {
        // The avatar still belongs to the panel. While it hangs under this village it would be
        // destroyed with it, which is why the panel calls TakeBackCharacter before destroying a
        // village.
        avatar->GetGameObject().SetParent(&Contents()->GetGameObject(), false);
        avatar->GetGameObject().SetAsLastSibling();
    }
    SetDifficulty(difficulty, posIndex);
}

// Rebuilds the village for a difficulty: stop the old line, reset the nodes, place the character,
// then schedule the entry animation. SetCharacterPosition comes after SetStages because SetStages
// may be what fills originPoints, and it must come before the animation, whose end reads
// characteron.
void Village::SetDifficulty(VillageDifficulty difficulty, int posIndex) {
    curDifficulty = difficulty;
    if (engine::Image* background = image_bg.Get()) {
        background->sprite = difficulty == VillageDifficulty::Normal ? normalBG : hardBG;
    }
    // A line still being drawn would go on revealing nodes by the previous layout's indexes.
    path_.Stop();
    path_.Reset();
    if (curData != nullptr) SetStages(*curData);
    SetCharacterPosition(posIndex);
    // Switching again within kAnimationDelay replaces the waiting animation, so only the last
    // switch plays.
    if (pendingAnimation_ != 0) CancelInvoke(pendingAnimation_);
    pendingAnimation_ = Invoke(
        [this] {
            // Cleared first, so a later SetDifficulty does not try to cancel a call that has
            // already run.
            pendingAnimation_ = 0;
            StartStageAnimation();
        },
        kAnimationDelay);
}

void Village::SetStages(const SD_VillageInfo::RowData& row) {
    const auto& nodes = Nodes();
    // Normally the panel has recorded the origins already; this covers a village set up without
    // that, or one whose node count differs.
    if (originPoints.size() != nodes.size()) SetStageOriginPositions();
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    // Theme maps count in their normal lists only.
    const bool theme = row.Type() == pt::Theme;
    const VillageDifficulty shown = theme ? VillageDifficulty::Normal : curDifficulty;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        StageNode* node = nodes[j].Get();
        if (node == nullptr) continue;
        node->GetGameObject().SetActive(false);
        // An earlier entry animation may have left the node raised, so it goes back to its origin
        // before being set up again.
        if (engine::RectTransform* rect = RectOf(node)) rect->SetAnchoredPosition(originPoints[j]);
        // The stage number is the list index plus one: in village 3 the node at index 0 is
        // labelled 3-1.
        node->Set(row.Number(), static_cast<int>(j) + 1, shown, [this](StageNode& clicked) { OnClickStage(clicked); });
        // Nodes stay hidden even when they have data; showNode in StartStageAnimation reveals them
        // one by one.
        node->GetGameObject().SetActive(false);
        // A node without data keeps the None state that StageNode::SetDifficulty gave it.
        if (node->curdata == nullptr || data == nullptr) continue;
        int progress = 0;
        if (theme) {
            progress = user.themeNormalStageId;
        } else if (shown == VillageDifficulty::Normal) {
            progress = user.normalStageId;
        } else if (shown == VillageDifficulty::Hard) {
            progress = user.hardStageId;
        } else {
            // With None there is no progress id to compare against, so the node's state is left as
            // it was.
            continue;
        }
        node->SetState(data->CheckClearStage(shown, progress, node->curdata->id));
    }
}

// Hides the avatar and the selection mark, then places them if posIndex names a node. Any other
// index, such as the panel's -1, means the character does not stand in this village. Nothing is
// shown here: characteron tells the end of the entry animation whether to fade them in.
void Village::SetCharacterPosition(int posIndex) {
    SpineUI* avatar = character.Get();
    if (avatar != nullptr) avatar->GetGameObject().SetActive(false);
    if (engine::Image* mark = image_stageSelect.Get()) mark->GetGameObject().SetActive(false);
    if (posIndex < 0 || posIndex >= static_cast<int>(originPoints.size())) {
        characteron = false;
        return;
    }
    characteron = true;
    MoveCharacterTo(posIndex);
    // Needs the new position, so it follows MoveCharacterTo.
    ScrollToCharacter();
}

void Village::MoveCharacterTo(int index) {
    if (index < 0 || index >= static_cast<int>(originPoints.size())) return;
    // Uses the recorded origin and not the node's current position, which may be raised or in
    // mid-drop.
    const engine::Vector2 at = originPoints[static_cast<std::size_t>(index)];
    if (engine::RectTransform* rect = RectOf(character.Get())) rect->SetAnchoredPosition(at);
    if (engine::RectTransform* rect = RectOf(image_stageSelect.Get())) rect->SetAnchoredPosition(at);
}

void Village::ScrollToCharacter() {
    engine::ScrollRect* scroll = scrollrect.Get();
    engine::RectTransform* avatar = RectOf(character.Get());
    engine::RectTransform* contents = Contents();
    if (scroll == nullptr || avatar == nullptr || contents == nullptr) return;
    const float x = avatar->AnchoredPosition().x;
    const float width = contents->Size().x;
    // Contents without a width would make the division below meaningless.
    if (width <= 0.0f) return;
    float position = 0.0f;
    if (x > 0.0f) position = (x + width / 2.0f) / width;
    if (x < 0.0f) position = (x - width / 2.0f) / width;
    scroll->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

// Shows the avatar and the mark from alpha 0. SetAlpha must come before each Fade: it kills the
// graphic's tweens and would otherwise kill the new fade as well.
void Village::FadeInCharacter() {
    SpineUI* avatar = character.Get();
    engine::Image* mark = image_stageSelect.Get();
    if (avatar != nullptr) {
        avatar->GetGameObject().SetActive(true);
        if (engine::SkeletonGraphic* graphic = avatar->spine.Get()) {
            SetAlpha(graphic, 0.0f);
            engine::UiTweens::Fade(*graphic, 1.0f, kFadeInSeconds);
        }
    }
    if (mark != nullptr) {
        mark->GetGameObject().SetActive(true);
        SetAlpha(mark, 0.0f);
        engine::UiTweens::Fade(*mark, 1.0f, kFadeInSeconds);
    }
}

// Reveals the stages that have data. All of them are first raised and made half transparent while
// still inactive; then the line drawer reports each point it reaches, showNode drops that node
// into place, and the end callback fades in the character.
void Village::StartStageAnimation() {
    LineDrawer* drawer = lineDrawer.Get();
    const auto& nodes = Nodes();
    std::vector<engine::Vector2> points;
    std::vector<std::size_t> shownNodes;
    for (std::size_t j = 0; j < nodes.size() && j < originPoints.size(); ++j) {
        StageNode* node = nodes[j].Get();
        if (node == nullptr || node->curdata == nullptr) continue;
        points.push_back(originPoints[j]);
        // Maps a point on the line back to its node, since nodes without data give no point. If
        // only nodes 0 and 2 have data, shownNodes is {0, 2} and point 1 reveals node 2.
        shownNodes.push_back(j);
        if (engine::RectTransform* rect = RectOf(node)) {
            rect->SetAnchoredPosition({originPoints[j].x, originPoints[j].y + kNodeRise});
        }
        SetAlpha(node->image_icon.Get(), 0.5f);
    }
    // The callbacks hold a Ref and test it on each call, because the drawer may run them after the
    // village is gone.
    engine::Ref<Village> self(this);
    auto showNode = [self, shownNodes](int point) {
        Village* village = self.Get();
        if (village == nullptr || point < 0 || point >= static_cast<int>(shownNodes.size())) return;
        const std::size_t j = shownNodes[static_cast<std::size_t>(point)];
        StageNode* node = village->Nodes()[j].Get();
        if (node == nullptr) return;
        node->GetGameObject().SetActive(true);
        if (engine::RectTransform* rect = RectOf(node)) {
            // A drop left from an earlier animation would compete with the new one for the same
            // rect.
            engine::Tweens::Kill(*rect);
            engine::UiTweens::MoveAnchoredY(*rect, village->originPoints[j].y, kNodeDropSeconds)
                .SetEase(engine::Ease::BounceOut);
        }
        if (engine::Image* icon = node->image_icon.Get()) engine::UiTweens::Fade(*icon, 1.0f, kNodeDropSeconds);
    };
    auto end = [self] {
        Village* village = self.Get();
        if (village != nullptr && village->characteron) village->FadeInCharacter();
    };
    // With no line to draw, the nodes all drop at once and the character fades in together with
    // them.
    if (drawer == nullptr) {
        for (int point = 0; point < static_cast<int>(points.size()); ++point) showNode(point);
        end();
        return;
    }
    // Points from the previous difficulty would otherwise be joined to the new ones.
    drawer->ClearPoints();
    drawer->GetGameObject().SetActive(true);
    if (drawer->canvas.Get() == nullptr) {
        if (auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>()) {
            drawer->SetCanvas(canvas->GetGameObject().GetComponent<engine::RectTransform>());
        }
    }
    // The handle is kept so that SetDifficulty and OnDestroy can stop the drawing midway.
    path_ = drawer->StartRoutine(drawer->AddPointWithAnimation(std::move(points), showNode, end));
}

// Runs when a playable node is clicked: opens its detail, remembers the stage and moves the
// character there. Unlike ChangeStageByIndex it does not scroll, as the clicked node is already in
// view.
void Village::OnClickStage(StageNode& node) {
    if (UIPopup_StageDetail* detail = StageDetail()) {
        detail->Set(node, type);
    } else {
        PrintLog::LogError("[Village] no stage detail in the scene");
    }
    SpineUI* avatar = character.Get();
    engine::SkeletonGraphic* graphic = avatar != nullptr ? avatar->spine.Get() : nullptr;
    // An avatar that is inactive or fully transparent is faded in at the new node; one already
    // visible just jumps there.
    if (avatar != nullptr &&
        (!avatar->GetGameObject().ActiveSelf() || (graphic != nullptr && graphic->Alpha() <= 0.0f))) {
        FadeInCharacter();
    }
    if (node.curdata != nullptr) {
        // The last theme stage goes to the local save and the last adventure stage to the user
        // data. Other stage types are not remembered. NormalIndex and HardIndex read the last
        // stage back to place the character.
        if (type == pt::Theme) {
            LocalSaveDataManager::Instance().Set_ThemeLastStageId(node.curdata->id);
        } else if (type == pt::Adv) {
            UserDataManager::Instance().Save_LastStageID(node.curdata->id);
        }
    }
    const auto& nodes = Nodes();
    // The node is looked up by identity to get its index, which MoveCharacterTo needs to find the
    // origin point.
    auto at = std::find_if(nodes.begin(), nodes.end(), [&node](const auto& ref) { return ref.Get() == &node; });
    if (at != nodes.end()) MoveCharacterTo(static_cast<int>(at - nodes.begin()));
}

// Selects a stage from code and not by a click. The character appears at full alpha without a
// fade, and the view scrolls to it because the stage may be off screen. An index without a node
// changes nothing.
void Village::ChangeStageByIndex(int index) {
    StageNode* node = Node(index);
    if (node == nullptr) return;
    if (UIPopup_StageDetail* detail = StageDetail()) detail->Set(*node, type);
    if (SpineUI* avatar = character.Get()) {
        avatar->GetGameObject().SetActive(true);
        SetAlpha(avatar->spine.Get(), 1.0f);
    }
    if (engine::Image* mark = image_stageSelect.Get()) {
        mark->GetGameObject().SetActive(true);
        SetAlpha(mark, 1.0f);
    }
    // Needed when the village opened without the character: an entry animation still running then
    // treats it as present when it ends.
    characteron = true;
    if (node->curdata != nullptr) {
        if (type == pt::Theme) {
            LocalSaveDataManager::Instance().Set_ThemeLastStageId(node->curdata->id);
        } else if (type == pt::Adv) {
            UserDataManager::Instance().Save_LastStageID(node->curdata->id);
        }
    }
    MoveCharacterTo(index);
    ScrollToCharacter();
}

// normalIcons[i] is the position in normalSprites of the icon for node i, so {2, 0} gives node 0
// the third sprite and node 1 the first. Nodes beyond the list, or with an index out of range,
// keep their icon. The visible image changes at once, whatever difficulty is shown.
void Village::SetIconsNormal() {
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size() && i < normalIcons.size(); ++i) {
        StageNode* node = nodes[i].Get();
        const int index = normalIcons[i];
        if (node == nullptr || index < 0 || index >= static_cast<int>(normalSprites.size())) continue;
        node->normalIcon = normalSprites[static_cast<std::size_t>(index)];
        if (engine::Image* icon = node->image_icon.Get()) {
            icon->sprite = node->normalIcon;
            icon->SetNativeSize();
        }
    }
}

// Works like SetIconsNormal with the hard lists. Both write the same visible image, so the later
// call decides what shows until SetDifficulty picks between normalIcon and hardIcon again.
void Village::SetIconsToHard() {
    const auto& nodes = Nodes();
    for (std::size_t i = 0; i < nodes.size() && i < hardIcons.size(); ++i) {
        StageNode* node = nodes[i].Get();
        const int index = hardIcons[i];
        if (node == nullptr || index < 0 || index >= static_cast<int>(hardSprites.size())) continue;
        node->hardIcon = hardSprites[static_cast<std::size_t>(index)];
        if (engine::Image* icon = node->image_icon.Get()) {
            icon->sprite = node->hardIcon;
            icon->SetNativeSize();
        }
    }
}

// Ends the line drawing, whose callbacks would otherwise go on with nothing to show.
void Village::OnDestroy() { path_.Stop(); }

void Village::OnCloned(const engine::CloneMap& map) {
    image_bg = map.Remap(image_bg);
    image_stageSelect = map.Remap(image_stageSelect);
    lineDrawer = map.Remap(lineDrawer);
    for (auto& node : stageNodes) node = map.Remap(node);
    tfContents = map.Remap(tfContents);
    scrollrect = map.Remap(scrollrect);
    // The avatar, the row, the line drawing and the scheduled call belong to the original.
    // Clearing curData also keeps Set from returning early on the copy, and a zero id keeps the
    // copy from cancelling a call it never made.
    character = nullptr;
    curData = nullptr;
    path_.Reset();
    pendingAnimation_ = 0;
}

// ---- StageSelectingButtonDirecting --------------------------------------------------------------

void StageSelectingButtonDirecting::Set() {
    // Builds the entry animation paused; the panel calls PlayDirecting on every opening. Old
    // tweens are cleared first so that a second Set does not leave two sets on the same buttons.
    Clear();
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The panel builds this once but plays it at each opening, so the sequence has to survive its
    // own end.
    sequence.SetKeepWhenDone(true);
    sequence.Pause();
    sequence.AppendInterval(kStartDelay);
    for (const auto& ref : btns) {
        engine::GameObject* button = ref.Get();
        if (button == nullptr) continue;
        // Buttons start at zero scale and pop up one after another. With delay 0.1 and speed 0.2,
        // the third starts growing 0.7 seconds after kStartDelay and is done at 0.9. A missing
        // button adds no gap.
        button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        sequence.AppendInterval(delay);
        sequence.Append(lobby::Eased(engine::Tweens::Scale(*button, 1.0f, speed), ease));
    }
    AddSequence(sequence);
    // These two slide to x = 0 side by side, starting with the button sequence and not waiting for
    // it.
    for (engine::RectTransform* rect : {rt_difficulty.Get(), rt_faigue.Get()}) {
        if (rect == nullptr) continue;
        engine::Tween slide = lobby::Eased(engine::UiTweens::MoveAnchoredX(*rect, 0.0f, speed), ease);
        slide.SetDelay(kStartDelay);
        slide.SetKeepWhenDone(true);
        slide.Pause();
        AddTween(slide);
    }
}

void StageSelectingButtonDirecting::OnCloned(const engine::CloneMap& map) {
    for (auto& button : btns) button = map.Remap(button);
    rt_difficulty = map.Remap(rt_difficulty);
    rt_faigue = map.Remap(rt_faigue);
    // The copied handles would still drive the original's buttons. The panel's OnCloned resets
    // directingBuilt_, so its Start builds new ones.
    sequences.clear();
    tweens.clear();
}

// ---- UIPanel_StageSelection ---------------------------------------------------------------------

void UIPanel_StageSelection::Awake() {
    // A button that was not assigned is searched for by name in the scene. If that fails too, the
    // panel works without it.
    if (btn_adventure.Get() == nullptr) {
        if (engine::GameObject* found = engine::Engine::Current().Find(kAdventureButton)) {
            btn_adventure = found->GetComponent<engine::Button>();
        }
    }
    if (engine::Button* button = btn_adventure.Get()) {
        // The button may outlive the panel, so the listener holds a Ref and does nothing once the
        // panel is gone.
        engine::Ref<UIPanel_StageSelection> self(this);
        button->onClick.Add([self] {
            if (UIPanel_StageSelection* panel = self.Get()) panel->OnClickAdventure();
        });
    }
}

void UIPanel_StageSelection::Start() {
    // Built once for each panel, since Set would otherwise zero the button scales again.
    if (StageSelectingButtonDirecting* directing = Directing(); directing != nullptr && !directingBuilt_) {
        directingBuilt_ = true;
        directing->Set();
    }
}

void UIPanel_StageSelection::OnDestroy() {
    // Empties the button's whole listener list, so listeners added there by other code go too.
    if (engine::Button* button = btn_adventure.Get()) button->onClick.RemoveAll();
}

StageSelectingButtonDirecting* UIPanel_StageSelection::Directing() {
    if (btndirecting.Get() == nullptr) btndirecting = GetGameObject().GetComponent<StageSelectingButtonDirecting>();
    return btndirecting.Get();
}

void UIPanel_StageSelection::OnClickAdventure() { Set(pt::Adv, false, nullptr); }

void UIPanel_StageSelection::ImmediateltyOpen() {
    UIPanel::ImmediateltyOpen();
    if (StageSelectingButtonDirecting* directing = Directing()) directing->PlayDirecting();
}

void UIPanel_StageSelection::Open() {
    UIPanel::Open();
    if (StageSelectingButtonDirecting* directing = Directing()) directing->PlayDirecting();
}

void UIPanel_StageSelection::Close() {
    // The village goes first, which also brings the avatar back under the panel before the panel
    // closes.
    DestroyVillage();
    UIPanel::Close();
}

// Moves the avatar out of the village and hides it. It must run before the village is destroyed,
// or the panel would lose its only avatar; running it twice does no harm.
void UIPanel_StageSelection::TakeBackCharacter() {
    SpineUI* avatar = character.Get();
    if (avatar == nullptr) return;
    avatar->GetGameObject().SetParent(&GetGameObject(), false);
    avatar->GetGameObject().SetActive(false);
}

void UIPanel_StageSelection::DestroyVillage() {
    Village* village = curVillage.Get();
    if (village == nullptr) return;
    TakeBackCharacter();
    engine::Destroy(village->GetGameObject());
    // Matches the Instantiate in InstanciateVillage: one Release for each village made. The key is
    // kept separately so that this does not depend on the village's row.
    if (!curVillageKey.empty()) AddressablesManager::Instance()->Release(curVillageKey);
    curVillage = nullptr;
    curVillageKey.clear();
}

// Dresses the avatar as the user's representative character and leaves it inactive at alpha 0,
// ready for Village::FadeInCharacter. It needs both the table entry for the spine path and the
// user's record for the costume; if either is missing, the figure is cleared.
void UIPanel_StageSelection::LoadCharacter() {
    SpineUI* avatar = character.Get();
    if (avatar == nullptr) return;
    const UserDataManager& user = UserDataManager::Instance();
    const std::string id = user.represent_character.ValueOrEmpty();
    const GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = data != nullptr && !id.empty() ? data->Get_CharacterInfo(id) : nullptr;
    const std::shared_ptr<CharacterSettingData> record = user.Get_CharacterData(std::string_view(id));
    if (info == nullptr || record == nullptr) {
        // Nothing of it to show: no figure rather than a stranger's.
        PrintLog::Log("[UIPanel_StageSelection] no avatar for the representative \"" + id + "\"");
        avatar->ClearSpine();
    } else {
        avatar->Set(info->Get_PathSpine(), 3, record->Get_CostumeSkinname());
    }
    if (engine::SkeletonGraphic* graphic = avatar->spine.Get()) {
        // The figure stands on top of a stage node and must not catch the clicks meant for it.
        graphic->raycastTarget = false;
        SetAlpha(graphic, 0.0f);
    }
    avatar->GetGameObject().SetActive(false);
}

// Opens the panel for a stage type and shows the village of the last stage played there. The
// avatar is loaded before the village is made, because Village::Set takes it over.
void UIPanel_StageSelection::Set(pt::PtStageType stageType, bool openImmediately, std::function<void()>) {
    if (openImmediately) {
        ImmediateltyOpen();
    } else {
        Open();
    }
    if (StaminaProgressbar* bar = spProgress.Get()) bar->Set_StaminaValue();
    difficulty = VillageDifficulty::None;
    type = stageType;
    LoadCharacter();
    const UserDataManager& user = UserDataManager::Instance();
    const bool adventure = type == pt::Adv;
    // Theme maps have no separate hard lists to switch to, so the difficulty buttons show for
    // adventure only.
    for (ImageChangeButton* button : {hardbtn.Get(), normalbtn.Get()}) {
        if (button != nullptr) button->GetGameObject().SetActive(adventure);
    }
    if (engine::RectTransform* title = rt_titlebg.Get()) title->SetHeight(adventure ? titlebg_size : titlebg_sizetheme);
    const int lastId = adventure ? user.lastStageId : user.themeLastStageId;
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    const SD_VillageInfo::RowData* row = data->Get_VillageInfoFindStage(lastId, difficulty);
    // If no village contains the last stage id, the village with the type's first Normal stage is
    // shown.
    if (row == nullptr) {
        row =
            data->Get_VillageInfoFindStage(data->Get_VillageFirstStageId(type, VillageDifficulty::Normal), difficulty);
    }
    if (row == nullptr) {
        PrintLog::LogError("[UIPanel_StageSelection] no village of stage type " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    InstanciateVillage(*row);
}

// Replaces the current village with the one for row. The old one is destroyed first, so row must
// not be owned by it. On failure the panel is left without a village, and the methods that need
// one return early.
void UIPanel_StageSelection::InstanciateVillage(const SD_VillageInfo::RowData& row) {
    DestroyVillage();
    engine::GameObject* object = AddressablesManager::Instance()->Instantiate(row.Prefab(), villageParent.Get());
    Village* village = object != nullptr ? object->GetComponent<Village>() : nullptr;
    if (village == nullptr) {
        if (object != nullptr) {
            PrintLog::LogError("[UIPanel_StageSelection] " + row.Prefab() + " holds no village");
            engine::Destroy(*object);
            // The prefab was loaded even though it is unusable, so its key is released here;
            // curVillageKey is not set yet and DestroyVillage would miss it.
            AddressablesManager::Instance()->Release(row.Prefab());
        }
        return;
    }
    curVillage = village;
    curVillageKey = row.Prefab();
    // Must come before Set, which checks posIndex against originPoints and schedules the animation
    // that moves the nodes.
    village->SetStageOriginPositions();
    const int posIndex = Get_CharacterIndex(row);
    village->Set(row, difficulty, character.Get(), posIndex);
    if (engine::Text* title = text_title.Get()) title->text = lobby::Tr(row.Name());
    UpdateDifficultyButtons();
    UpdateArrows(row.Number());
}

// Highlights the button of the current difficulty and restores the other. With None both stay as
// they are.
void UIPanel_StageSelection::UpdateDifficultyButtons() {
    ImageChangeButton* hard = hardbtn.Get();
    ImageChangeButton* normal = normalbtn.Get();
    if (difficulty == VillageDifficulty::Hard) {
        if (hard != nullptr) hard->ChangeImageNColor();
        if (normal != nullptr) normal->ChangeBackToOrigin();
    } else if (difficulty == VillageDifficulty::Normal) {
        if (normal != nullptr) normal->ChangeImageNColor();
        if (hard != nullptr) hard->ChangeBackToOrigin();
    }
}

// Villages count from 1. Of 5 villages, number 1 shows only the right arrow and number 5 only the
// left; without game data the count is 0 and the right arrow is hidden.
void UIPanel_StageSelection::UpdateArrows(int number) {
    const GameDataManager* data = GameDataManager::Instance();
    const int count = data != nullptr ? data->Get_VillageCount(type) : 0;
    if (engine::GameObject* left = btn_left.Get()) left->SetActive(number > 1);
    if (engine::GameObject* right = btn_right.Get()) right->SetActive(number < count);
}

void UIPanel_StageSelection::SetDifficulty(VillageDifficulty value) {
    if (difficulty == value) return;
    // Stored before the village is rebuilt, because Get_CharacterIndex chooses between the normal
    // and hard rules by this field.
    difficulty = value;
    UpdateDifficultyButtons();
    Village* village = curVillage.Get();
    if (village != nullptr && village->curData != nullptr) {
        village->SetDifficulty(difficulty, Get_CharacterIndex(*village->curData));
    }
}

void UIPanel_StageSelection::OnButtonNormalMode() { SetDifficulty(VillageDifficulty::Normal); }
void UIPanel_StageSelection::OnButtonHardMode() { SetDifficulty(VillageDifficulty::Hard); }

void UIPanel_StageSelection::OnButtonChangeVillage(int value) {
    Village* village = curVillage.Get();
    const GameDataManager* data = GameDataManager::Instance();
    if (village == nullptr || data == nullptr) return;
    const int count = data->Get_VillageCount(type);
    // std::clamp needs its low bound to be no higher than its high one, so a count of 0 has to
    // leave here.
    if (count < 1) return;
    // Steps past either end stay on the end village: from village 1, -1 gives 1 again, and that
    // village is rebuilt.
    const int target = std::clamp(village->villageNum + value, 1, count);
    UpdateArrows(target);
    TakeBackCharacter();
    if (const SD_VillageInfo::RowData* row = data->Get_VillageInfo(type, target)) InstanciateVillage(*row);
    // Opening again replays the button animation for the new village.
    Open();
}

// Unlike OnButtonChangeVillage, a step past either end is refused and not clamped: from village 5
// of 5, +1 leaves everything as it is. The panel is not opened again either.
void UIPanel_StageSelection::NextVillage(int nextcount, std::function<void()>) {
    Village* village = curVillage.Get();
    const GameDataManager* data = GameDataManager::Instance();
    if (village == nullptr || data == nullptr) return;
    const int target = village->villageNum + nextcount;
    if (target < 1 || target > data->Get_VillageCount(type)) return;
    TakeBackCharacter();
    if (const SD_VillageInfo::RowData* row = data->Get_VillageInfo(type, target)) InstanciateVillage(*row);
}

// Gives the node index where the character stands in row, or -1 for not at all. Theme maps follow
// the normal rules whatever the difficulty, as SetStages does.
int UIPanel_StageSelection::Get_CharacterIndex(const SD_VillageInfo::RowData& row) const {
    if (row.Type() != pt::Adv && row.Type() != pt::Theme) return -1;
    if (row.Type() == pt::Theme || difficulty == VillageDifficulty::Normal) return NormalIndex(row);
    return HardIndex(row);
}

// Tries the last played stage, then the stage of furthest progress, and otherwise decides by
// village number. If progress is the final stage of village 2, village 3 gives 0 and village 4
// gives -1; if progress is in the middle of village 2, village 3 gives -1 as well.
int UIPanel_StageSelection::NormalIndex(const SD_VillageInfo::RowData& row) const {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    const bool theme = row.Type() == pt::Theme;
    const int progress = theme ? user.themeNormalStageId : user.normalStageId;
    const int last = theme ? user.themeLastStageId : user.lastStageId;
    // With progress 0 no list would match, so the first village is handled up front.
    if (row.Number() == 1 && progress == 0) return 0;
    if (int at = IndexIn(row.NormalStage(), last); at >= 0) return at;
    if (int at = IndexIn(row.NormalStage(), progress); at >= 0) return at;
    const SD_VillageInfo::RowData* reached =
        data != nullptr ? data->Get_VillageInfoByStageId(progress, VillageDifficulty::Normal) : nullptr;
    if (reached == nullptr) return -1;
    // A village at or before the reached one is open, so the character waits at its first stage.
    if (reached->Number() >= row.Number()) return 0;
    const bool finished = !reached->NormalStage().empty() && reached->NormalStage().back() == progress;
    return row.Number() == reached->Number() + 1 && finished ? 0 : -1;
}

// Hard stages depend on both progresses: a hard village opens once the hard village before it and
// the same village on normal are finished. If hard village 2 is finished, village 3 gives 0 when
// normal progress is past village 3 or at its final stage, and -1 when it is still midway.
int UIPanel_StageSelection::HardIndex(const SD_VillageInfo::RowData& row) const {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return -1;
    int normalAt = -1;
    const SD_VillageInfo::RowData* normal = data->Get_VillageInfoFindStage(user.normalStageId, normalAt);
    if (normal == nullptr) return -1;
    const bool normalFinished = !normal->NormalStage().empty() && normal->NormalStage().back() == user.normalStageId;
    int hardAt = -1;
    const SD_VillageInfo::RowData* hard =
        user.hardStageId != 0 ? data->Get_VillageInfoFindStage(user.hardStageId, hardAt) : nullptr;
    // Without hard progress only village 1 can hold the character, and only once normal village 1
    // is finished or passed.
    if (hard == nullptr) {
        if (row.Number() != 1) return -1;
        return normal->Number() > 1 || (normal->Number() == 1 && normalFinished) ? 0 : -1;
    }
    if (int at = IndexIn(row.HardStage(), user.lastStageId); at >= 0) return at;
    const bool hardFinished = !hard->HardStage().empty() && hard->HardStage().back() == user.hardStageId;
    // Covers every village except the one right after a finished hard village: the village of the
    // hard progress gives hardAt, earlier ones their first stage, later ones -1.
    if (row.Number() != hard->Number() + 1 || !hardFinished) {
        if (row.Number() == hard->Number()) return hardAt;
        return row.Number() < hard->Number() ? 0 : -1;
    }
    // From here row is the village after the finished hard one, so only normal progress still
    // counts.
    if (row.Number() < normal->Number()) return 0;
    return row.Number() == normal->Number() && normalFinished ? 0 : -1;
}

void UIPanel_StageSelection::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    text_title = map.Remap(text_title);
    villageParent = map.Remap(villageParent);
    obj_buttons = map.Remap(obj_buttons);
    btn_left = map.Remap(btn_left);
    btn_right = map.Remap(btn_right);
    rt_titlebg = map.Remap(rt_titlebg);
    spProgress = map.Remap(spProgress);
    hardbtn = map.Remap(hardbtn);
    normalbtn = map.Remap(normalbtn);
    btndirecting = map.Remap(btndirecting);
    character = map.Remap(character);
    // The village and its key belong to the original. A copy that kept them would destroy that
    // village and release its key on Close.
    curVillage = nullptr;
    curVillageKey.clear();
    directingBuilt_ = false;
}

}  // namespace plumvale
