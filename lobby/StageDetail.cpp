// The stage detail, its reward and enemy slots, the sweep question and the sweep result.
#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/MonsterMiniCardItem.h"
#include "lobby/QuickClearDirector.h"
#include "lobby/SceneLookup.h"
#include "lobby/StageDetailItem.h"
#include "lobby/StageRewardItem.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/UIPopup_SweepConfirm.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// An empty reference is skipped silently, so a scene that leaves a text unassigned still works;
// the callers here rely on this and do not check their texts first.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

// Switches the whole object of the part, children included, rather than only the component; a null
// part is ignored.
void SetShown(engine::Component* part, bool on) {
    if (part != nullptr) part->GetGameObject().SetActive(on);
}

/// "<color=#FFBE46>{held}</color>/{needed}", both "N0".
std::string HeldOfNeeded(std::int64_t held, std::int64_t needed) {
    return engine::Format("<color=#FFBE46>{0}</color>/{1}", engine::NumberFormat::Format(held, "N0"),
                          engine::NumberFormat::Format(needed, "N0"));
}

// Amounts stick at the 64-bit limits instead of wrapping, so a huge total cannot turn negative.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // An overflow needs both operands to have the same sign, so the sign of `b` alone tells which
    // limit was passed: the maximum plus 5 gives the maximum, the minimum plus -5 gives the
    // minimum.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Adds the quantities of equal ids and appends unknown ids in the order they come. {a: 2} merged
// with {a: 3, b: 1} becomes {a: 5, b: 1}. As the search runs again for each entry, an id repeated
// within `from` is joined as well.
void MergeById(std::vector<GoodsInfo::Material>& into, const std::vector<GoodsInfo::Material>& from) {
    for (const GoodsInfo::Material& entry : from) {
        auto same = std::find_if(into.begin(), into.end(), [&entry](const auto& held) { return held.id == entry.id; });
        if (same == into.end()) {
            into.push_back(entry);
        } else {
            same->qty = SaturatingAdd(same->qty, entry.qty);
        }
    }
}

}  // namespace

// ---- MonsterMiniCardItem ------------------------------------------------------------------------

void MonsterMiniCardItem::Set(const std::string& characterId) {
    // Stored before any lookup, so `id` names the requested character even when no definition is
    // found for it below.
    id = characterId;
    if (characterId.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    // The card may have been hidden by an earlier empty id, so it is activated again before its
    // images are loaded.
    GetGameObject().SetActive(true);
    const GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(characterId) : nullptr;
    if (info == nullptr) return;
    AddressablesManager* assets = AddressablesManager::Instance();
    if (engine::Image* card = image_card.Get())
        assets->LoadAsset_Image(info->Get_PathCardMini(1, "Basic"), *card, true);
    if (engine::Image* job = image_job.Get()) assets->LoadAsset_Image(info->Get_JobIconPath(false), *job, true);
}

// The copied references still name the parts of the source object. Each one is remapped to the
// copy's own part, or the copy would draw into the source; a new reference member that points
// below the object needs its line here too.
void MonsterMiniCardItem::OnCloned(const engine::CloneMap& map) {
    image_card = map.Remap(image_card);
    image_job = map.Remap(image_job);
}

// ---- StageDetailItem ----------------------------------------------------------------------------

void StageDetailItem::Set(const GoodsInfo::Item& item, bool first, bool received) {
    GetGameObject().SetActive(true);
    if (ItemIcon* icon = itemicon.Get()) icon->Set(item);
    SetShown(image_first.Get(), first);
    SetShown(image_clear.Get(), received);
}

void StageDetailItem::Hide() { GetGameObject().SetActive(false); }

// Reads the mark's own active flag, which Hide does not touch: a hidden slot still answers with
// the state of its last Set. A slot without a mark image answers false.
bool StageDetailItem::FirstMark() const {
    const engine::Image* mark = image_first.Get();
    return mark != nullptr && mark->GetGameObject().ActiveSelf();
}

bool StageDetailItem::ReceivedMark() const {
    const engine::Image* mark = image_clear.Get();
    return mark != nullptr && mark->GetGameObject().ActiveSelf();
}

void StageDetailItem::OnCloned(const engine::CloneMap& map) {
    itemicon = map.Remap(itemicon);
    image_first = map.Remap(image_first);
    image_clear = map.Remap(image_clear);
}

// ---- UIPopup_SweepConfirm -----------------------------------------------------------------------

void UIPopup_SweepConfirm::Set(int ticketQty, std::int64_t spQty, std::function<void(bool)> onResult) {
    // The held amounts are read once, when the question opens; they do not follow later changes
    // while it is shown.
    const UserDataManager& user = UserDataManager::Instance();
    SetText(text_ticketCount, HeldOfNeeded(user.sweepticket.value(), ticketQty));
    SetText(text_requireSPCount, HeldOfNeeded(user.cur_staminapoint.value(), spQty));
    // Replaces an answer handler still waiting from an earlier question, which is then dropped
    // without being called.
    action = std::move(onResult);
    Open();
}

void UIPopup_SweepConfirm::OnClickResult(bool result) {
    // The handler is taken out and the popup closed before the answer is given. A second click
    // therefore finds no handler, and a handler that asks a new question through Set does not have
    // that question closed or its action cleared afterwards.
    std::function<void(bool)> answer = std::move(action);
    action = nullptr;
    Close();
    if (answer) answer(result);
}

void UIPopup_SweepConfirm::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    text_ticketCount = map.Remap(text_ticketCount);
    text_requireSPCount = map.Remap(text_requireSPCount);
}

// ---- QuickClearDirector -------------------------------------------------------------------------

void QuickClearDirector::Awake() {
    // The names must match the messages sent by the animation's events. Each instance registers
    // handlers bound to itself when it wakes.
    RegisterMessage("ShowCurRewardItem", std::function<void()>([this] { ShowCurRewardItem(); }));
    RegisterMessage("GoNext", std::function<void()>([this] { GoNext(); }));
}

void QuickClearDirector::Init(std::function<void(int, bool)> callback) {
    callbackShowCurRewardItem = std::move(callback);
    // An animator already assigned is kept; only an empty reference is filled from the director's
    // own object.
    if (ani.Get() == nullptr) ani = GetGameObject().GetComponent<engine::Animator>();
}

// A missing animator and an unknown state end in the same warning, and the caller is not told of
// either.
void QuickClearDirector::Play(const char* state) {
    engine::Animator* animator = ani.Get();
    if (animator == nullptr || !animator->Play(state)) {
        PrintLog::LogWarning(std::string("[QuickClearDirector] no animation state ") + state);
    }
}

void QuickClearDirector::StartDirect(int loops) {
    // Both counters are set before the state is played, because the events of that state read
    // them.
    loopAmount = loops;
    currentCount = 0;
    Play(kStepState);
}

void QuickClearDirector::ShowCurRewardItem() {
    // Ignores a reveal event that arrives once all runs are out, or when there were none.
    if (currentCount >= loopAmount) return;
    // The count moves on before the callback, so GoNext already sees the number of runs revealed.
    // With 3 loops the callback gets (0, false), (1, false), (2, true); the count is then 3 and
    // GoNext plays nothing more.
    const int index = currentCount++;
    if (callbackShowCurRewardItem) callbackShowCurRewardItem(index, index >= loopAmount - 1);
}

// Plays the same state again for the next run, so the reveal is a chain: step, reveal event, end
// event, next step. ShowComplete is not part of the chain; the popup calls it.
void QuickClearDirector::GoNext() {
    if (currentCount < loopAmount) Play(kStepState);
}

void QuickClearDirector::ShowComplete() { Play(kCompleteState); }

void QuickClearDirector::OnCloned(const engine::CloneMap& map) { ani = map.Remap(ani); }

// ---- StageRewardItem ----------------------------------------------------------------------------

GoodsInfo::GoodsData StageRewardItem::Sum(const std::vector<GoodsInfo::GoodsData>& datas) {
    // Builds one package from all runs: plain amounts are added with saturation, owned things are
    // listed one after another, and stackable things are joined by id. No runs give an empty
    // package.
    GoodsInfo::GoodsData sum;
    for (const GoodsInfo::GoodsData& run : datas) {
        // Pairs each total with the run's amount of the same kind. An amount field missing from
        // this list would be missing from the total row too.
        for (auto [into, from] : {std::pair{&sum.Gold, run.Gold},
                                  {&sum.Diamond, run.Diamond},
                                  {&sum.ArtifactSeal, run.ArtifactSeal},
                                  {&sum.EnhanceStone, run.EnhanceStone},
                                  {&sum.HighEnhanceStone, run.HighEnhanceStone},
                                  {&sum.CostumeTicket, run.CostumeTicket},
                                  {&sum.SweepTicket, run.SweepTicket},
                                  {&sum.StarCandy, run.StarCandy},
                                  {&sum.StaminaPoint, run.StaminaPoint},
                                  {&sum.MazeCoin, run.MazeCoin},
                                  {&sum.Mileage, run.Mileage}}) {
            *into = SaturatingAdd(*into, from);
        }
        // These lists are only appended, so the same entry won in two runs stays in the sum twice.
        for (auto [into, from] : {std::pair{&sum.Characters, &run.Characters},
                                  {&sum.Costumes, &run.Costumes},
                                  {&sum.Profiles, &run.Profiles},
                                  {&sum.Backgrounds, &run.Backgrounds}}) {
            into->insert(into->end(), from->begin(), from->end());
        }
        // Joined by id so that the total row shows one icon with the whole quantity instead of one
        // icon per run.
        MergeById(sum.Materials, run.Materials);
        MergeById(sum.CharacterPieces, run.CharacterPieces);
    }
    return sum;
}

void StageRewardItem::SlideIn() {
    engine::RectTransform* body = item.Get();
    if (body == nullptr) return;
    // Rows are recycled, so this body may still be sliding from its previous use; the old tween
    // would fight the new one over the position.
    engine::Tweens::Kill(*body);
    engine::Vector3 local = body->GetGameObject().GetTransform().LocalPosition();
    // Only x is moved to the start; y and z keep the values they had.
    local.x = kSlideFrom;
    body->GetGameObject().GetTransform().SetLocalPosition(local);
    // The body is named as the target so that the Kill above finds this tween the next time the
    // row is filled.
    engine::Tweens::MoveLocalAxis(body->GetGameObject(), engine::Axis::X, 0.0f, kSlideSeconds)
        .SetEase(ease)
        .SetTarget(*body);
}

void StageRewardItem::ShowIcons(const GoodsInfo::GoodsData& data) {
    engine::GameObject* parent = itemParent.Get();
    const ItemIcon* icon = prefab_icon.Get();
    if (parent == nullptr) return;
    for (engine::GameObject* child : parent->Children()) {
        // The icon template may itself be a child of this parent and must survive, as the copies
        // below are made from it.
        if (icon == nullptr || child != &icon->GetGameObject()) engine::Destroy(*child);
    }
    if (icon == nullptr) return;
    // The package is flattened into a list of single items, and each gets its own icon.
    for (const GoodsInfo::Item& entry : GoodsInfo::GoodsDataWithType(data).itemlist) {
        ItemIcon& copy = engine::Instantiate(*icon, parent);
        // A copy takes over the template's active state, so it is switched on in case the template
        // is kept hidden.
        copy.GetGameObject().SetActive(true);
        copy.Set(entry);
    }
}

std::vector<ItemIcon*> StageRewardItem::Icons() const {
    std::vector<ItemIcon*> shown;
    engine::GameObject* parent = itemParent.Get();
    if (parent == nullptr) return shown;
    for (engine::GameObject* child : parent->Children()) {
        // Leaves out icons of the previous fill that are marked for destruction but still
        // children, and inactive children such as a hidden template.
        if (child->IsPendingDestroy() || !child->ActiveSelf()) continue;
        if (auto* icon = child->GetComponent<ItemIcon>()) shown.push_back(icon);
    }
    return shown;
}

// The row of a single run. The index counts from 0 and the shown number from 1, so index 0 reads
// "1".
void StageRewardItem::Set(const GoodsInfo::GoodsData& data, int exp, int index) {
    SlideIn();
    SetText(text_count, std::to_string(index + 1));
    SetText(text_exp, std::to_string(exp));
    ShowIcons(data);
}

// The total row: a translated heading takes the place of the run number, and the icons show the
// sum of all runs.
void StageRewardItem::Set(const std::vector<GoodsInfo::GoodsData>& datas, int exp) {
    SlideIn();
    SetText(text_exp, std::to_string(exp));
    SetText(text_count, lobby::Tr("UI_Lobby/ResultReward"));
    ShowIcons(Sum(datas));
}

void StageRewardItem::OnCloned(const engine::CloneMap& map) {
    itemParent = map.Remap(itemParent);
    item = map.Remap(item);
    prefab_icon = map.Remap(prefab_icon);
    text_exp = map.Remap(text_exp);
    text_count = map.Remap(text_count);
}

// ---- UIPopup_QuickClear -------------------------------------------------------------------------

QuickClearDirector* UIPopup_QuickClear::Director() {
    // Looks below the popup first and then in the loaded scenes, inactive objects included, and
    // keeps what it finds so that later calls do not search again.
    if (QuickClearDirector* kept = di.Get()) return kept;
    QuickClearDirector* found = GetGameObject().GetComponentInChildren<QuickClearDirector>(true);
    if (found == nullptr) found = engine::Engine::Current().FindObjectOfType<QuickClearDirector>(true);
    if (found != nullptr) di = found;
    return found;
}

void UIPopup_QuickClear::Start() { Prepare(); }

void UIPopup_QuickClear::Prepare() {
    // Reached from both Start and Set, as Set may come before Start; the flag keeps the list from
    // being initialized and its handler from being added twice.
    if (prepared_) return;
    prepared_ = true;
    // The callbacks hold this reference instead of `this`: the list or director may outlive the
    // popup, and a call after its end then does nothing.
    engine::Ref<UIPopup_QuickClear> self(this);
    if (engine::RecyclingListView* list = listView.Get()) {
        list->Initialize(0, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
            UIPopup_QuickClear* popup = self.Get();
            return popup != nullptr ? popup->OnGetItemByIndex(view, index) : nullptr;
        });
        list->onContentSizeChanged.Add([self] {
            if (UIPopup_QuickClear* popup = self.Get()) popup->OnContentsizeChanged();
        });
    }
    if (QuickClearDirector* director = Director()) {
        director->Init([self](int index, bool isLast) {
            if (UIPopup_QuickClear* popup = self.Get()) popup->AddCurRewardItem(index, isLast);
        });
    }
}

void UIPopup_QuickClear::Set(int count, const pt::PtStageQuickPassRewards& reply, std::function<void()> closed) {
    // Wiring and opening come before any row is counted, because OnGetItemByIndex gives no cells
    // while the popup is closed.
    Prepare();
    Open();
    onClose = std::move(closed);
    // Stays enabled until the last run is revealed.
    if (engine::Image* block = image_block.Get()) block->SetEnabled(true);
    rewards = reply;
    rewardDatas.clear();
    allData.clear();
    if (engine::RecyclingListView* list = listView.Get()) list->SetItemCount(0);
    if (engine::GameObject* result = obj_resultBtn.Get()) result->SetActive(true);
    if (engine::GameObject* confirm = obj_confirmBtn.Get()) confirm->SetActive(false);
    skip = false;
    // Integer division, with a count of 0 guarded: 100 exp over 3 sweeps shows 33 on each run's
    // row, while the total row shows the reply's full 100.
    perexp = count > 0 ? rewards.exp() / count : 0;
    // A reply holding fewer runs than were asked for reveals (and later applies) those it holds.
    const int held = std::min(count, rewards.reward_size());
    if (held < count) {
        PrintLog::LogWarning("[UIPopup_QuickClear] " + std::to_string(count) + " sweeps asked, " +
                             std::to_string(rewards.reward_size()) + " replied");
    }
    // Without a run there is no last reveal to lift the block, so it is lifted here.
    if (held < 1) {
        if (engine::Image* block = image_block.Get()) block->SetEnabled(false);
        return;
    }
    if (QuickClearDirector* director = Director()) {
        director->StartDirect(held);
    } else {
        // With no director the runs are added at once, through the same function and with the same
        // last-run mark as the animated way.
        for (int run = 0; run < held; ++run) AddCurRewardItem(run, run == held - 1);
    }
}

void UIPopup_QuickClear::AddCurRewardItem(int index, bool isLast) {
    // Runs are accepted strictly in order, each once: the index must equal the number already
    // held. With 2 runs held only index 2 passes. After Close has emptied the list, a late reveal
    // of run 2 is dropped.
    if (index < 0 || index >= rewards.reward_size() || index != static_cast<int>(rewardDatas.size())) return;
    rewardDatas.push_back(rewards.reward(index));
    // The run is stored before the list grows, because the provider reads `rewardDatas` for the
    // new index.
    if (engine::RecyclingListView* list = listView.Get()) list->SetItemCount(index + 1);
    if (isLast) {
        if (engine::Image* block = image_block.Get()) block->SetEnabled(false);
    }
}

// Serves two modes: while runs are revealed, one row for each entry of `rewardDatas`; once `skip`
// is set, a single row with the sum of `allData`. An index without data gets no cell.
engine::GameObject* UIPopup_QuickClear::OnGetItemByIndex(engine::RecyclingListView& view, int index) {
    if (!IsOpen() || index < 0) return nullptr;
    if (!skip && index >= static_cast<int>(rewardDatas.size())) return nullptr;
    if (skip && allData.empty()) return nullptr;
    engine::GameObject* object = view.TakeItem(kRowTemplate);
    StageRewardItem* row = object != nullptr ? object->GetComponent<StageRewardItem>() : nullptr;
    // A template without the row component is handed back unfilled.
    if (row == nullptr) return object;
    if (skip) {
        row->Set(allData, rewards.exp());
    } else {
        row->Set(GoodsInfo::GoodsData(rewardDatas[static_cast<std::size_t>(index)]), perexp, index);
    }
    return object;
}

void UIPopup_QuickClear::OnContentsizeChanged() {
    engine::RecyclingListView* list = listView.Get();
    // The list's own scroll reference has precedence; the component on the list's object is the
    // fallback.
    engine::ScrollRect* scroll =
        list != nullptr
            ? (list->scroll.Get() != nullptr ? list->scroll.Get() : list->GetComponent<engine::ScrollRect>())
            : nullptr;
    if (scroll == nullptr) return;
    // A further row can arrive during the 0.25 s glide, so the running tween is ended before a new
    // one starts from the current position to 0.
    engine::Tweens::Kill(*scroll);
    engine::Tweens::To(
        *scroll, [](engine::ScrollRect& view) { return view.VerticalNormalizedPosition(); },
        [](engine::ScrollRect& view, float position) { view.SetVerticalNormalizedPosition(position); }, 0.0f, 0.25f);
}

void UIPopup_QuickClear::OnButtonCompleteQuickClear() {
    // Only Set clears `skip`, so a second press does nothing and the goods are applied at most
    // once per reply.
    if (skip) return;
    if (QuickClearDirector* director = Director()) director->ShowComplete();
    allData.clear();
    // Converts the runs revealed so far; the list is both summed for the total row and applied to
    // the player below.
    for (const pt::PtGoodsPackage& run : rewardDatas) allData.emplace_back(run);
    // Must be set before the list is refreshed, as the provider chooses between run rows and the
    // total row by it.
    skip = true;
    if (engine::GameObject* confirm = obj_confirmBtn.Get()) confirm->SetActive(true);
    if (engine::GameObject* result = obj_resultBtn.Get()) result->SetActive(false);
    if (engine::RecyclingListView* list = listView.Get()) {
        list->SetItemCount(1, false);
        // Row 0 already shows the first run, and with a single run the count does not even change,
        // so the visible row has to be filled again as the total.
        list->RefreshAll();
    }
    ApplyRuns(allData, rewards.exp());
}

// Goods are added run by run, whereas `exp` is the amount for all runs together and is added once.
void UIPopup_QuickClear::ApplyRuns(const std::vector<GoodsInfo::GoodsData>& runs, std::int64_t exp) {
    UserDataManager& user = UserDataManager::Instance();
    for (const GoodsInfo::GoodsData& goods : runs) user.Add_Rewards(goods, 1);
    user.Add_Exp(exp);
}

// Converts at most `count` runs and stops early when the reply holds fewer: 5 asked and 3 replied
// gives 3. A count of 0 or less gives none.
std::vector<GoodsInfo::GoodsData> UIPopup_QuickClear::HeldRuns(int count, const pt::PtStageQuickPassRewards& reply) {
    std::vector<GoodsInfo::GoodsData> runs;
    for (int run = 0; run < count && run < reply.reward_size(); ++run) runs.emplace_back(reply.reward(run));
    return runs;
}

void UIPopup_QuickClear::Close() {
    allData.clear();
    rewardDatas.clear();
    if (engine::RecyclingListView* list = listView.Get()) {
        // The rows go back first, so that emptying the pool afterwards covers them too.
        list->SetItemCount(0);
        list->EmptyPool(kRowTemplate);
    }
    // Taken out and cleared before the call, so that a handler which closes this popup again does
    // not run a second time.
    std::function<void()> closed = std::move(onClose);
    onClose = nullptr;
    if (closed) closed();
    CanvasGroupControl::Close();
}

void UIPopup_QuickClear::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    listView = map.Remap(listView);
    obj_resultBtn = map.Remap(obj_resultBtn);
    obj_confirmBtn = map.Remap(obj_confirmBtn);
    image_block = map.Remap(image_block);
    di = map.Remap(di);
    // The list and director of the copy are other objects, so the copy has to wire its own
    // callbacks through Prepare.
    prepared_ = false;
}

// ---- UIPopup_StageDetail ------------------------------------------------------------------------

void UIPopup_StageDetail::Awake() {
    // The handler may use `this` directly because the subscription is held by this component and
    // ends with it.
    subscriptions_.Add(UserDataManager::Instance().sweepticket.Subscribe([this] { Set_TicketCount(); }));
    // Writes the starting count; the subscription takes care of later changes.
    Set_TicketCount();
    // The sweep count's slider reports to its widget, which tells this popup (SetSlider).
    if (SliderWithBtn* count = slider.Get()) {
        if (engine::Slider* bar = count->MySlider.Get()) {
            engine::Ref<SliderWithBtn> widget(count);
            bar->onValueChanged.Add([widget](float value) {
                if (SliderWithBtn* shown = widget.Get()) shown->ChangeSliderValue(value);
            });
        }
    }
}

// Looks only in the loaded scenes, whereas the two lookups below try this popup's own children
// first.
UIPopup_StagePartySetting* UIPopup_StageDetail::PartySetting() { return lobby::FindInScene(popup_partysetting); }
UIPopup_QuickClear* UIPopup_StageDetail::QuickClear() { return lobby::FindBelowOrInScene(uiPopup_QuickClear, *this); }
UIPopup_SweepConfirm* UIPopup_StageDetail::SweepConfirm() {
    return lobby::FindBelowOrInScene(uiPopup_SweepConfirm, *this);
}

void UIPopup_StageDetail::Set(StageNode& node, pt::PtStageType stageType) {
    // Takes over the node's data and then fills every part from these members. They also serve the
    // later clicks, so the helpers called below must come after them.
    stagenode = &node;
    type = stageType;
    // A sweep count chosen for the previous stage must not carry over to this one.
    ticketQty = 0;
    // A copy, so what is shown and requested later does not depend on the node's data staying
    // alive; a node without data gives an empty stage.
    curdata = node.curdata != nullptr ? *node.curdata : StageDatas::StageInfo{};
    state = node.state;
    diff = node.diff;
    villageNumber = node.n_village;
    stageNumber = node.n_stage;

    if (engine::Image* background = image_bg.Get(); background != nullptr && !curdata.popupbg.empty()) {
        AddressablesManager::Instance()->LoadAsset_Image(curdata.popupbg, *background, true);
    }
    const UserDataManager& user = UserDataManager::Instance();
    if (ButtonDirecting* start = btn_start.Get()) {
        // Stamina equal to the cost is enough: 10 held for a cost of 10 enables the button, 9 does
        // not.
        start->SetInteractable(user.cur_staminapoint.value() - curdata.requiresp >= 0);
    }
    if (SliderWithBtn* count = slider.Get()) count->SetAble(Cleared());
    // The first state of the button; the slider's handler narrows it further to a chosen count
    // above 0.
    if (ButtonDirecting* sweep = btn_quick.Get()) sweep->SetInteractable(Cleared());

    Set_TicketCount();
    SetText(text_title, lobby::Tr(curdata.mapinfo.namekey));
    SetText(text_requiredCombat, engine::NumberFormat::Format(curdata.combat, "N0"));
    SetText(text_stage, engine::Format("{0}-{1}", villageNumber, stageNumber));
    SetText(text_requiredSP, std::to_string(curdata.requiresp));
    // Sums the overall power of the first party preset. Members without a character record add
    // nothing, and a missing preset leaves 0.
    std::int64_t power = 0;
    if (const std::vector<std::string>* party = user.Get_PartyPreset(0)) {
        for (const std::string& id : *party) {
            if (auto record = user.Get_CharacterData(std::string_view(id))) power += record->overall;
        }
    }
    SetText(text_userCombat, engine::Format("{0:N0}", power));

    SetSlider();
    SetRewards();
    SetEnemies();
    SetMapEffects();
    // Opened last, so the popup appears with the new stage's contents.
    Open();
}

void UIPopup_StageDetail::SetSlider() {
    SliderWithBtn* count = slider.Get();
    if (count == nullptr) return;
    const UserDataManager& user = UserDataManager::Instance();
    const std::int64_t cost = curdata.requiresp;
    // A negative stamina counts as 0, and a stage without a cost gives a maximum of 0, which also
    // avoids dividing by zero. With 50 stamina, a cost of 12 and 3 tickets, stamina allows 4
    // sweeps and the tickets 3, so the maximum is 3.
    const std::int64_t byStamina = cost > 0 ? std::max<std::int64_t>(user.cur_staminapoint.value(), 0) / cost : 0;
    const std::int64_t max = std::min(byStamina, std::max<std::int64_t>(user.sweepticket.value(), 0));
    engine::Ref<UIPopup_StageDetail> self(this);
    // Assigned, not added, so repeated calls leave one handler; and set before the range, so that
    // a value reported while the range changes already reaches it.
    count->onValueChanged = [self](float value) {
        UIPopup_StageDetail* popup = self.Get();
        if (popup == nullptr) return;
        // The conversion drops any fraction, so 2.9 counts as 2 sweeps.
        popup->ticketQty = static_cast<int>(value);
        if (ButtonDirecting* sweep = popup->btn_quick.Get())
            sweep->SetInteractable(popup->ticketQty > 0 && popup->Cleared());
    };
    count->SetMinMax(0, max);
}

void UIPopup_StageDetail::SetRewards() {
    // The flag marks first-clear rewards, which are put ahead of the regular ones.
    std::vector<std::pair<GoodsInfo::Item, bool>> items;
    for (const GoodsInfo::Item& item : GoodsInfo::GoodsDataWithType(curdata.firstreward).itemlist) {
        items.emplace_back(item, true);
    }
    for (const GoodsInfo::Item& item : GoodsInfo::GoodsDataWithType(curdata.reward).itemlist) {
        items.emplace_back(item, false);
    }
    for (std::size_t slot = 0; slot < rewards.size(); ++slot) {
        StageDetailItem* shown = rewards[slot].Get();
        if (shown == nullptr) continue;
        // Items beyond the last slot are not shown, and slots beyond the last item are hidden. One
        // first-clear and three regular rewards fill slots 0 to 3.
        if (slot < items.size()) {
            const bool first = items[slot].second;
            // Only a first-clear reward can carry the received mark, as the regular rewards can be
            // won again.
            shown->Set(items[slot].first, first, first && Cleared());
        } else {
            shown->Hide();
        }
    }
}

void UIPopup_StageDetail::SetEnemies() {
    // Each enemy id is listed once, in the order of first appearance over the rounds.
    std::vector<std::string> ids;
    for (const StageDatas::Round& round : curdata.battleinfo.rounds) {
        // Checked between rounds only, so one round can push the list past the number of cards;
        // the loop over the cards below ignores the surplus.
        if (ids.size() >= enemys.size()) break;
        for (const StageDatas::Character& enemy : round.characters) {
            if (std::find(ids.begin(), ids.end(), enemy.id) == ids.end()) ids.push_back(enemy.id);
        }
    }
    SetText(text_characterInfo, lobby::Tr("UI_Lobby/EnemyInfo"));
    for (std::size_t slot = 0; slot < enemys.size(); ++slot) {
        // Cards without an enemy get the empty id, which hides them.
        if (MonsterMiniCardItem* card = enemys[slot].Get()) card->Set(slot < ids.size() ? ids[slot] : std::string());
    }
}

void UIPopup_StageDetail::SetMapEffects() {
    SetText(text_mapInfo, lobby::Tr(curdata.mapinfo.namekey));
    const auto& effects = curdata.mapinfo.effects;
    for (std::size_t line = 0; line < text_mapEffects.size(); ++line) {
        engine::Text* text = text_mapEffects[line].Get();
        if (text == nullptr) continue;
        const bool shown = line < effects.size();
        // Lines are switched both ways, as the previous stage may have had more or fewer effects.
        text->GetGameObject().SetActive(shown);
        if (!shown) continue;
        const StageDatas::MapEffect& effect = effects[line];
        // The translated pattern receives the job or tribe name as {0}, the required number as {1}
        // and the added value as {2}.
        text->text = engine::Format(lobby::Tr("UI_Lobby/MapEffectDesc"), lobby::Tr("Job_Tribe/" + effect.type),
                                    effect.requiredQty, effect.addValue);
    }
}

void UIPopup_StageDetail::Set_TicketCount() {
    SetText(text_ticketCount, engine::NumberFormat::Format(UserDataManager::Instance().sweepticket.value(), "N0"));
}

// Also runs when the party popup hands back to this one, so the sound and the tutorial step apply
// to that return as well.
void UIPopup_StageDetail::Open() {
    AudioFXManager::Instance()->PlayOneShot(kOpenSound, 0.0f);
    CanvasGroupControl::Open();
    ITutorialManager& tutorial = TutorialHooks::TutorialManager();
    if (!UserDataManager::Instance().tutorial && tutorial.isPlaying()) tutorial.ForceCompleteCallNaniCurrentStep();
}

void UIPopup_StageDetail::OnClickPartySetting() {
    UIPopup_StagePartySetting* party = PartySetting();
    if (party == nullptr) {
        PrintLog::LogError("[UIPopup_StageDetail] no stage party popup in the scene");
        return;
    }
    engine::Ref<UIPopup_StageDetail> self(this);
    // The return handler only calls Open, so the stage and the chosen sweep count are still those
    // from before the party popup.
    party->Set(curdata, type, diff, [self] {
        if (UIPopup_StageDetail* detail = self.Get()) detail->Open();
    });
    Close();
}

void UIPopup_StageDetail::OnButtonQuickClear() {
    if (!Cleared()) {
        lobby::QueueConfirm("MessageBox/Title_QickClear", "MessageBox/Desc_QickClearNotCleared");
        return;
    }
    // With no sweeps chosen there is nothing to ask, and the click is ignored without a message.
    if (ticketQty < 1) return;
    UIPopup_SweepConfirm* question = SweepConfirm();
    if (question == nullptr) {
        PrintLog::LogError("[UIPopup_StageDetail] no sweep question in the scene");
        return;
    }
    engine::Ref<UIPopup_StageDetail> self(this);
    // Widened before the multiplication, so the product is computed in 64 bits. 3 sweeps at a cost
    // of 12 ask for 36.
    question->Set(ticketQty, static_cast<std::int64_t>(ticketQty) * curdata.requiresp, [self](bool yes) {
        if (UIPopup_StageDetail* detail = self.Get()) detail->OnResult(yes);
    });
}

void UIPopup_StageDetail::OnResult(bool yes) {
    // The count is checked again because the slider's handler may have changed it while the
    // question was open.
    if (!yes || ticketQty < 1) return;
    pt::PtStageQuickPass request;
    request.set_stagetype(type);
    request.set_id(curdata.id);
    request.set_repeat(ticketQty);
    // Count and cost are copied into the reply handler: by the time the reply comes, the popup may
    // show another stage or another count.
    const int count = ticketQty;
    const std::int64_t cost = curdata.requiresp;
    engine::Ref<UIPopup_StageDetail> self(this);
    RestAPIRequest::Instance()->Req_StageQuickPass(request, [self, count,
                                                             cost](const pt::PtStageQuickPassRewards& reply) {
        // Nothing is deducted locally unless the reply reports success.
        if (reply.code() != pt::SUCCEED) return;
        UserDataManager& user = UserDataManager::Instance();
        // Charged before the popup is looked up, so the player's values are updated even when the
        // popup is gone. With 60 stamina, 5 tickets and 3 sweeps at 12 each, 24 stamina and 2
        // tickets remain; the ticket change also refreshes the shown count through the
        // subscription.
        user.cur_staminapoint.value(user.cur_staminapoint.value() - cost * count);
        user.sweepticket.value(user.sweepticket.value() - count);
        UIPopup_StageDetail* detail = self.Get();
        UIPopup_QuickClear* result = detail != nullptr ? detail->QuickClear() : nullptr;
        if (result == nullptr) {
            PrintLog::LogError("[UIPopup_StageDetail] no sweep result in the scene; the sweep's goods wait unshown");
            return;
        }
        // The detail stays open beneath the result and is closed by the result's own Close.
        result->Set(count, reply, [self] {
            if (UIPopup_StageDetail* shown = self.Get()) shown->Close();
        });
    });
}

// The arrays need every element remapped, since a slot left out would keep showing its contents in
// the source popup.
void UIPopup_StageDetail::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    for (auto* ref : {&btn_quick, &btn_start}) *ref = map.Remap(*ref);
    image_bg = map.Remap(image_bg);
    for (auto* ref : {&text_title, &text_stage, &text_requiredCombat, &text_userCombat, &text_requiredSP,
                      &text_ticketCount, &text_characterInfo, &text_mapInfo}) {
        *ref = map.Remap(*ref);
    }
    for (auto& ref : text_mapEffects) ref = map.Remap(ref);
    for (auto& ref : enemys) ref = map.Remap(ref);
    for (auto& ref : rewards) ref = map.Remap(ref);
    popup_partysetting = map.Remap(popup_partysetting);
    slider = map.Remap(slider);
    uiPopup_QuickClear = map.Remap(uiPopup_QuickClear);
    uiPopup_SweepConfirm = map.Remap(uiPopup_SweepConfirm);
}

}  // namespace plumvale
