// The lobby canvas, its profile view and button animation, the settings menu, the small buttons,
// the panels made from their templates and the lobby's hooks.
#include <algorithm>
#include <array>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle_scene/BattleResultHooks.h"
#include "characters/Menu_UserInfo.h"
#include "core/PrintLog.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ResetHooks.h"
#include "engine/services/Services.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/PlatformSettings.h"
#include "lobby/IAttendanceCheck.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyButtons.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyDirectingManager.h"
#include "lobby/LobbyEase.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyPanels.h"
#include "lobby/Lobby_UserData.h"
#include "lobby/UIPanel_Menu.h"
#include "lobby/WealthCounter.h"
#include "player/UserDataManager.h"
#include "ui/BGMManager.h"
#include "ui/MessageBox.h"
#include "ui/UINetworkLoadScreen.h"
#include "ui/UIPanel.h"

namespace plumvale {

// Runs the lobby from creation to user input: on awaking, the displays subscribe to the user data
// and are filled from it, and the start step then picks how the lobby is entered. That choice
// reads a process-wide flag, which the battle's return clears to skip one attendance check.
// Process-wide registrations supply the tutorial, extra panels, menu pages and animated counters;
// they must be in place before the lobby's objects awake, because the swaps happen there. Button
// animations are built paused first and played on entry. Copied objects remap their references
// through the clone map.
bool Lobby::NeedCheck = true;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(on);
}

// Rewrites the references in place, so a copied list points at the copy's objects. Null entries
// keep their slots.
void Remap(const engine::CloneMap& map, std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& ref : list) ref = map.Remap(ref);
}

// ---- Hooks --------------------------------------------------------------------------------------

class HeadlessTutorial final : public ILobbyTutorial {
public:
    void CheckMainTutorial() override {}
    void ChecknSetSubTutorials() override {}
    // Start() reads this number before it starts a tutorial, so with no manager registered it
    // takes the path of the first tutorial.
    int MainTutorialNum() const override { return 1; }
    void StartMainTutorial(int num) override {
        PrintLog::Log("[Lobby] main tutorial " + std::to_string(num) + ": no tutorial manager");
    }
};

struct Registrations {
    std::shared_ptr<ILobbyTutorial> tutorial;
    std::vector<std::string> panels;
    // Indexed by the numeric value of MenuTab: Coupon is 0 and Inventory is 1. A new enum value
    // needs a larger array, or the at() calls below throw.
    std::array<std::string, 2> menuTabs;
    LobbyHooks::WealthEffectMaker wealthEffect;
};

Registrations& Registered() {
    // The initializer runs once, at the first use of any hook, so the reset function is registered
    // a single time however often the hooks are used. The inner static outlives the lambda, which
    // makes returning a reference to it valid.
    static Registrations& registered = []() -> Registrations& {
        static Registrations created;
        engine::ResetHooks::Register("LobbyHooks", &LobbyHooks::Reset);
        return created;
    }();
    return registered;
}

std::shared_ptr<ILobbyTutorial>& RegisteredTutorial() { return Registered().tutorial; }

}  // namespace

void LobbyHooks::SetTutorial(std::shared_ptr<ILobbyTutorial> tutorial) { RegisteredTutorial() = std::move(tutorial); }

// The lookup happens at each call, so a manager registered late is still found. The returned
// reference lasts only as long as the registration: do not keep it across SetTutorial or Reset.
ILobbyTutorial& LobbyHooks::Tutorial() {
    static HeadlessTutorial headless;
    ILobbyTutorial* registered = RegisteredTutorial().get();
    return registered != nullptr ? *registered : headless;
}

void LobbyHooks::AddPanel(std::string address) {
    auto& panels = Registered().panels;
    // The list keeps the order of first addition, which is also the order in which LobbyPanels
    // makes the panels.
    if (std::find(panels.begin(), panels.end(), address) == panels.end()) panels.push_back(std::move(address));
}

const std::vector<std::string>& LobbyHooks::AddedPanels() { return Registered().panels; }

void LobbyHooks::SetMenuTab(MenuTab tab, std::string address) {
    Registered().menuTabs.at(static_cast<std::size_t>(tab)) = std::move(address);
}

const std::string& LobbyHooks::MenuTabTemplate(MenuTab tab) {
    return Registered().menuTabs.at(static_cast<std::size_t>(tab));
}

void LobbyHooks::SetWealthEffectMaker(WealthEffectMaker maker) { Registered().wealthEffect = std::move(maker); }

// Gives the live registration, not a copy. It may hold an empty function, so callers test it
// before calling.
const LobbyHooks::WealthEffectMaker& LobbyHooks::WealthEffectMakerOf() { return Registered().wealthEffect; }

void LobbyHooks::Reset() {
    Registrations& registered = Registered();
    registered.wealthEffect = nullptr;
    registered.tutorial.reset();
    registered.panels.clear();
    for (auto& tab : registered.menuTabs) tab.clear();
    // The flag is static and outlives any lobby, so a test that left it false would make the next
    // lobby skip its attendance check.
    Lobby::NeedCheck = true;
}

// ---- WealthCounter ------------------------------------------------------------------------------

void WealthCounter::Set(std::int64_t value, bool) {
    // The value is kept even when there is no label to show it. The flag argument is ignored: the
    // new number appears at once.
    wealth = value;
    if (engine::Text* text = txt_wealth.Get()) text->text = engine::NumberFormat::Format(value, "N0");
}

void WealthCounter::OnCloned(const engine::CloneMap& map) {
    txt_wealth = map.Remap(txt_wealth);
    txt_add = map.Remap(txt_add);
}

// ---- LobbyDirectingManager ----------------------------------------------------------------------

void LobbyDirectingManager::Set() {
    // Comes before any AddSequence or AddTween, so that building starts afresh when Set runs
    // again.
    Clear();
    for (auto* group : {&btns_left, &btns_rightBottom, &btns_leftBottom}) {
        for (const auto& ref : *group) {
            // Scale 0 hides the buttons and is also the starting point of the pop-in, which scales
            // them to 1. They stay invisible until PlayDirecting runs.
            if (engine::GameObject* button = ref.Get()) button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
    // Buttons of one group pop in one after another, while the groups have separate sequences.
    // With a wait of 0.05 and a duration of 0.1, the first button starts at 0.15 + 0.05 = 0.20 s
    // and the second at 0.20 + 0.1 + 0.05 = 0.35 s. A null button is skipped before its wait is
    // added, so it leaves no gap.
    auto popIn = [this](const std::vector<engine::Ref<engine::GameObject>>& group, float wait, float seconds) {
        engine::Sequence sequence = engine::Tweens::NewSequence();
        // Kept after finishing because later lobby entries replay the same sequence, and paused
        // because building it must not start it.
        sequence.SetKeepWhenDone(true);
        sequence.Pause();
        sequence.AppendInterval(kStartDelay);
        for (const auto& ref : group) {
            engine::GameObject* button = ref.Get();
            if (button == nullptr) continue;
            sequence.AppendInterval(wait);
            sequence.Append(lobby::Eased(engine::Tweens::Scale(*button, 1.0f, seconds), ease));
        }
        AddSequence(sequence);
    };
    popIn(btns_left, delay, speed);
    popIn(btns_rightBottom, delay, speed);
    // This group waits and scales 0.01 s less per step, so it gains 0.02 s on the others with each
    // button: three buttons finish 0.06 s sooner. Both fields must stay above 0.01 for the values
    // to remain positive.
    popIn(btns_leftBottom, delay - 0.01f, speed - 0.01f);
    if (engine::RectTransform* picture = img_rightBottom.Get()) {
        // The slide ends at anchored position 0 and starts from wherever the picture was placed,
        // so the layout must put it off its resting place for the movement to be seen.
        engine::Tween slide = engine::UiTweens::MoveAnchoredY(*picture, 0.0f, speed);
        slide.SetDelay(kSlideDelay);
        slide.SetKeepWhenDone(true);
        slide.Pause();
        AddTween(slide);
    }
    if (engine::RectTransform* banner = rt_banner.Get()) {
        engine::Tween slide = engine::UiTweens::MoveAnchoredX(*banner, 0.0f, speed);
        slide.SetDelay(kSlideDelay);
        slide.SetKeepWhenDone(true);
        slide.Pause();
        AddTween(slide);
    }
}

void LobbyDirectingManager::OnCloned(const engine::CloneMap& map) {
    Remap(map, btns_left);
    Remap(map, btns_leftBottom);
    Remap(map, btns_rightBottom);
    img_rightBottom = map.Remap(img_rightBottom);
    rt_banner = map.Remap(rt_banner);
    // The copied handles were built for the original's buttons. The copy drops them and needs its
    // own Set() before it has anything to play.
    sequences.clear();
    tweens.clear();
}

// ---- Lobby --------------------------------------------------------------------------------------

LobbyDirectingManager* Lobby::Directing() {
    // Looked up on the lobby's own object when the field is empty, then kept. Callers must expect
    // null when the object has no such component.
    if (lobbyDirecting.Get() == nullptr) lobbyDirecting = GetGameObject().GetComponent<LobbyDirectingManager>();
    return lobbyDirecting.Get();
}

IAttendanceCheck* Lobby::popup_attendancy() {
    // IAttendanceCheck is not itself a component type, so the reference is kept as a Component and
    // cast back here. While nothing has been found, each call searches the scene again.
    if (engine::Component* kept = attendance_.Get()) return dynamic_cast<IAttendanceCheck*>(kept);
    auto* found = engine::Engine::Current().FindObjectOfType<IAttendanceCheck>(true);
    if (auto* component = dynamic_cast<engine::Component*>(found)) attendance_ = component;
    return found;
}

void Lobby::Awake() {
    // Done before anything else here, so the battle's result code can reach the lobby's map calls
    // as soon as a lobby exists.
    LobbyHooks::RegisterBattleReturn();
    // A clip without a name leaves the music as it is.
    if (!clip_bgm.name.empty()) {
        if (BGMManager* music = BGMManager::Instance()) music->Play(clip_bgm);
    }
    UserDataManager& user = UserDataManager::Instance();
    subscriptions_.Add(user.represent_character.Subscribe([this] { Set_RepresentCharacter(); }));
    subscriptions_.Add(user.current_background.Subscribe([this] { Set_Background(); }));
    // Subscribing covers later changes; these two direct calls show the values the user data holds
    // now.
    Set_RepresentCharacter();
    Set_Background();
    ILobbyTutorial& tutorial = LobbyHooks::Tutorial();
    tutorial.CheckMainTutorial();
    tutorial.ChecknSetSubTutorials();
    // Builds the animation and hides the buttons here, because Start() may already play it.
    if (LobbyDirectingManager* directing = Directing()) directing->Set();
}

void Lobby::Start() {
    // The local is the inverse of the stored flag: a stored false means the tutorial still has to
    // run.
    const bool tutorial = !UserDataManager::Instance().tutorial;
    if (tutorial) {
        ILobbyTutorial& tutorial = LobbyHooks::Tutorial();
        const int number = tutorial.MainTutorialNum();
        tutorial.StartMainTutorial(number);
        // The first tutorial shows the lobby at its nickname step.
        if (number == 1) {
            // Only the canvas group's alpha changes, so the lobby stays active underneath.
            // OpenMainCanvas() brings it back.
            if (engine::CanvasGroup* group = maincanvas.Get()) group->SetAlpha(0.0f);
        }
        // Sends the tutorial down the branch without the attendance popup, the same one a battle
        // return takes.
        NeedCheck = false;
    }
    if (NeedCheck) {
        SetLobby();
    } else {
        SetOnUI();
        // The skip is good for one start: the next lobby checks attendance again unless the flag
        // is cleared anew.
        NeedCheck = true;
        // The tutorials' steps point at the lobby's buttons: they pop in without the attendance check.
        if (tutorial) {
            if (LobbyDirectingManager* directing = Directing()) directing->PlayDirecting();
        }
    }
}

void Lobby::Update() { BackKey(); }

void Lobby::BackKey() {
    // The checks below run from the strongest block to the weakest: loading overlay, blocks that
    // disable the back key, message box. The first one that is open swallows the key press, and
    // only when none is does a panel close.
    if (!engine::Input::BackKeyDown()) return;
    engine::Engine& engine = engine::Engine::Current();
    if (auto* overlay = engine.FindObjectOfType<UINetworkLoadScreen>(true); overlay != nullptr && overlay->isOpen()) {
        return;
    }
    for (CanvasGroupControl* block : engine.FindObjectsOfType<CanvasGroupControl>(true)) {
        // Both conditions are needed: a block with the flag set must not hold back the key while
        // it is closed.
        if (block->disablebackbutton && block->IsOpen()) return;
    }
    if (auto* box = engine.FindObjectOfType<MessageBox>(true); box != nullptr && box->IsOpen()) return;
    UIPanel::CheckNullPanel();
    UIPanel::CloseLastPanel();
}

void Lobby::SetLobby() {
    // Puts the bar and the markers in their lobby state before the attendance popup is set up and
    // the buttons animate. Start() and Open() share this path, but Open() takes it without looking
    // at NeedCheck.
    SetOnUI();
    if (IAttendanceCheck* attendance = popup_attendancy()) {
        attendance->Set();
    } else {
        PrintLog::Log("[Lobby] UIPopup_AttendanceCheck.Set: no attendance popup in the scene");
    }
    if (LobbyDirectingManager* directing = Directing()) directing->PlayDirecting();
}

// The counterpart of SetOnUI(): the same four objects with the opposite states. A new top-bar
// object needs an entry in both, or it stays as the last call left it.
void Lobby::SetOnBackButton() {
    SetShown(back, true);
    SetShown(home, true);
    SetShown(profile, false);
    SetShown(menu, false);
}

void Lobby::ShowCurPanelName(std::string_view name) {
    // The panel name doubles as the key of both terms: "Shop" would read "UI_Lobby/Shop" for the
    // title and "TooltipUrl/Shop" for the help address. A missing term leaves the field empty.
    if (engine::Text* title = text_panelName.Get()) title->text = lobby::Tr("UI_Lobby/" + std::string(name));
    if (OpenUrlButton* help = urlbtn.Get()) help->url = lobby::Tr("TooltipUrl/" + std::string(name));
}

void Lobby::SetOnUI() {
    SetShown(menu, true);
    SetShown(profile, true);
    SetShown(home, false);
    SetShown(back, false);
    if (StaminaProgressbar* bar = spProgress.Get()) bar->Set_StaminaValue();
    const UserDataManager& user = UserDataManager::Instance();
    // Stays false when the game data or the achievement list is not there, so the marker is
    // hidden.
    bool claimable = false;
    if (const GameDataManager* data = GameDataManager::Instance()) {
        if (const auto* all = data->Get_AllAchievemnetList()) {
            std::vector<const SD_AchievementInfo::RowData*> rows;
            rows.reserve(all->size());
            // The loop variable has to be a reference: the pointers must lead to the table's rows,
            // not to a temporary copy. They are used within this call only.
            for (const auto& row : *all) rows.push_back(&row);
            claimable = UserDataManager::IsCompletedAchievementExist(user.Get_AchievemnetDataList(rows));
        }
    }
    SetShown(achievementAlram, claimable);
    SetShown(characterAlram, !user.new_characters.empty());
}

void Lobby::Open() {
    if (engine::CanvasGroup* group = canvasGroup()) {
        // A fade still running would go on writing the alpha and undo the value set next.
        KillFades();
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
    }
    SetLobby();
}

void Lobby::Close() {
    if (engine::CanvasGroup* group = canvasGroup()) {
        KillFades();
        group->SetAlpha(0.0f);
        // An invisible canvas group would still catch taps, so this is cleared along with the
        // alpha. The object itself stays active.
        group->blocksRaycasts = false;
    }
}

void Lobby::OpenMainCanvas() {
    if (engine::CanvasGroup* group = maincanvas.Get()) group->SetAlpha(1.0f);
}

void Lobby::Set_RepresentCharacter() {
    const GameDataManager* data = GameDataManager::Instance();
    const std::string id = UserDataManager::Instance().represent_character.ValueOrEmpty();
    const std::string key = data != nullptr && !id.empty() ? data->GetCharacterStoryModeSpineKey(id) : std::string();
    DynamicLoadSpineUI* figure = representcharacter.Get();
    // Without an id, a key or a figure the display keeps what it showed before. The key has to be
    // set before Set() is called on the figure.
    if (key.empty() || figure == nullptr) return;
    figure->resourcekey = key;
    figure->Set(0.0f, true);
}

void Lobby::Set_Background() {
    const GameDataManager* data = GameDataManager::Instance();
    const std::string id = UserDataManager::Instance().current_background.ValueOrEmpty();
    const SD_BackgroundInfo::RowData* row = data != nullptr ? data->Get_BackgroundInfoByID(id) : nullptr;
    engine::Image* picture = background.Get();
    // An unknown background, or one without an image address, leaves the current picture in place.
    if (row == nullptr || row->Background().empty() || picture == nullptr) return;
    AddressablesManager::Instance()->LoadAsset_Image(row->Background(), *picture, false);
}

void Lobby::OnClickOpenCafe() { engine::Services::Platform().OpenWebView(cafeurl); }

void Lobby::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    back = map.Remap(back);
    maincanvas = map.Remap(maincanvas);
    home = map.Remap(home);
    profile = map.Remap(profile);
    menu = map.Remap(menu);
    text_panelName = map.Remap(text_panelName);
    urlbtn = map.Remap(urlbtn);
    spProgress = map.Remap(spProgress);
    representcharacter = map.Remap(representcharacter);
    background = map.Remap(background);
    achievementAlram = map.Remap(achievementAlram);
    characterAlram = map.Remap(characterAlram);
    lobbyDirecting = map.Remap(lobbyDirecting);
    // Not remapped but dropped: the copy searches the scene for itself when it first needs the
    // popup.
    attendance_ = nullptr;
}

// ---- Lobby_UserData -----------------------------------------------------------------------------

namespace {

/// The registered animated counter in the place of a plain one.
void TakeAnimatedCounter(engine::Ref<IWealthEffect>& counter) {
    const LobbyHooks::WealthEffectMaker& make = LobbyHooks::WealthEffectMakerOf();
    auto* plain = dynamic_cast<WealthCounter*>(counter.Get());
    // A counter that is not a WealthCounter fails the cast and is left alone, as is the plain one
    // when no maker is registered.
    if (!make || plain == nullptr) return;
    engine::Ref<IWealthEffect> animated = make(*plain);
    // A maker may decline by returning null; the plain counter then stays in use.
    if (animated.Get() == nullptr) return;
    // The field must move to the new counter before the plain one is destroyed, or it would be
    // left pointing at a destroyed component.
    counter = animated;
    engine::Destroy(*plain);
}

}  // namespace

void Lobby_UserData::Awake() {
    // The swap comes first, so that the gold and diamond values set below reach the counters that
    // stay.
    TakeAnimatedCounter(we_gold);
    TakeAnimatedCounter(we_diamond);
    UserDataManager& user = UserDataManager::Instance();
    subscriptions_.Add(user.nickname.Subscribe([this] { Set_Nickname(); }));
    subscriptions_.Add(user.profile_picture.Subscribe([this] { Set_ProfilePicture(); }));
    subscriptions_.Add(user.level.Subscribe([this] { Set_Level(); }));
    subscriptions_.Add(user.exp.Subscribe([this] { Set_Experience(); }));
    subscriptions_.Add(user.gold.Subscribe([this] { Set_Gold(); }));
    subscriptions_.Add(user.diamond.Subscribe([this] { Set_Diamond(); }));
    subscriptions_.Add(user.maildata.Subscribe([this] { Set_MailStatus(); }));
    // Shows the current values once, as the subscriptions serve later changes.
    Set_Nickname();
    Set_ProfilePicture();
    Set_Level();
    Set_Experience();
    Set_Gold();
    Set_Diamond();
    Set_MailStatus();
}

void Lobby_UserData::Set_Nickname() {
    if (engine::Text* text = txt_nickname.Get()) text->text = UserDataManager::Instance().nickname.ValueOrEmpty();
}

void Lobby_UserData::Set_ProfilePicture() {
    const std::string id = UserDataManager::Instance().profile_picture.ValueOrEmpty();
    // With no id or no matching row, the picture and the rank frame both stay as they were.
    if (id.empty()) {
        PrintLog::Log("Profile Picture Id Empty");
        return;
    }
    const GameDataManager* data = GameDataManager::Instance();
    const SD_ProfilePictureInfo::RowData* row = data != nullptr ? data->Get_ProfilePictureInfo(id) : nullptr;
    if (row == nullptr) {
        PrintLog::Log("프로필 데이터 없음");
        return;
    }
    if (engine::Image* picture = img_profile.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row->GetPath_HexagonImage(), *picture, false);
        // The tint is reset only when there is a sprite to show; without one the image keeps its
        // colour.
        if (picture->sprite != nullptr) picture->SetColor(engine::Color::White());
    }
    SetRank(row->Rank());
}

void Lobby_UserData::SetRank(int rank) {
    for (std::size_t i = 0; i < image_Ranks.size(); ++i) {
        if (engine::Image* frame = image_Ranks[i].Get()) {
            // Ranks count from 1 and the list from 0: rank 2 shows image_Ranks[1] and hides the
            // rest. Rank 0, or a rank beyond the list, hides all frames.
            frame->GetGameObject().SetActive(rank == static_cast<int>(i) + 1);
        }
    }
}

void Lobby_UserData::Set_Level() {
    if (engine::Text* text = txt_level.Get()) {
        text->text = engine::Format("LV.{0}", UserDataManager::Instance().level.value());
    }
}

void Lobby_UserData::Set_Experience() {
    const UserDataManager& user = UserDataManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    // -1 stands for missing game data. The need > 0 tests below then skip both the bar and the
    // level-up check, and also prevent a division by zero.
    const std::int64_t need = data != nullptr ? data->Get_UserLevelExp(user.level.value()) : -1;
    const std::int64_t exp = user.exp.value();
    if (engine::Image* bar = img_exp.Get(); bar != nullptr && need > 0) {
        // Ends the bar's earlier tween, so that two quick changes do not both write the fill
        // amount.
        engine::Tweens::Kill(*bar);
        // The bar moves from its present fill to the share earned: 150 of 600 points gives 0.25.
        // Dividing as double keeps large 64-bit values accurate until the final narrowing to
        // float.
        engine::Tweens::To(
            *bar, [](engine::Image& image) { return image.FillAmount(); },
            [](engine::Image& image, float amount) { image.SetFillAmount(amount); },
            static_cast<float>(static_cast<double>(exp) / static_cast<double>(need)), kExpSeconds);
    }
    // Does not depend on the bar, so a level-up is noticed even without an image. Reaching the
    // need exactly counts: 600 of 600 runs the check.
    if (need > 0 && exp >= need) BattleResultHooks::RunLevelUpCheck();
}

void Lobby_UserData::Set_Gold() {
    if (IWealthEffect* counter = we_gold.Get()) counter->Set(UserDataManager::Instance().gold.value(), true);
}

void Lobby_UserData::Set_Diamond() {
    if (IWealthEffect* counter = we_diamond.Get()) counter->Set(UserDataManager::Instance().diamond.value(), true);
}

void Lobby_UserData::Set_MailStatus() {
    if (engine::GameObject* marker = image_mailon.Get()) {
        marker->SetActive(!UserDataManager::Instance().maildata.Datas().empty());
    }
}

void Lobby_UserData::OnCloned(const engine::CloneMap& map) {
    img_profile = map.Remap(img_profile);
    for (auto& frame : image_Ranks) frame = map.Remap(frame);
    txt_nickname = map.Remap(txt_nickname);
    img_exp = map.Remap(img_exp);
    txt_level = map.Remap(txt_level);
    image_mailon = map.Remap(image_mailon);
    we_gold = map.Remap(we_gold);
    we_diamond = map.Remap(we_diamond);
}

// ---- UIPanel_Menu -------------------------------------------------------------------------------

namespace {

/// Puts the registered page of `which` in the place of the tab's plain block.
void TakePage(engine::Ref<CanvasGroupControl>& tab, MenuTab which) {
    const std::string& address = LobbyHooks::MenuTabTemplate(which);
    CanvasGroupControl* plain = tab.Get();
    // A copy of the menu already holds its page.
    if (address.empty() || plain == nullptr || typeid(*plain) != typeid(CanvasGroupControl)) return;
    engine::GameObject& old = plain->GetGameObject();
    engine::GameObject* made = AddressablesManager::Instance()->Instantiate(address, old.Parent());
    CanvasGroupControl* page = made != nullptr ? made->GetComponent<CanvasGroupControl>() : nullptr;
    if (page == nullptr) {
        PrintLog::LogError("[UIPanel_Menu] the menu page " + address + " has no fading block");
        // The template was made but cannot serve as a tab, so it is removed again and the plain
        // block remains.
        if (made != nullptr) engine::Destroy(*made);
        return;
    }
    // Takes over the old block's place among its siblings, which keeps the order of the menu's
    // children.
    made->SetSiblingIndex(old.SiblingIndex());
    tab = page;
    engine::Destroy(old);
}

}  // namespace

void UIPanel_Menu::Awake() {
    // Pages are swapped before the toggles are heard, so no change can open a block that is about
    // to be destroyed. The handlers read the tab fields when called and thus find the new pages.
    TakePage(coupon, MenuTab::Coupon);
    TakePage(inventory, MenuTab::Inventory);
    listeners_.Add(toggle, *this, &UIPanel_Menu::OnUserInfoValueChanged);
    listeners_.Add(toggle_option, *this, &UIPanel_Menu::OnOptionValueChanged);
    listeners_.Add(toggle_coupon, *this, &UIPanel_Menu::OnCouponValueChanged);
    listeners_.Add(toggle_inventory, *this, &UIPanel_Menu::OnInventoryValueChanged);
    listeners_.Add(toggle_background, *this, &UIPanel_Menu::OnBackgroundValueChanged);
}

void UIPanel_Menu::Open() {
    UIPanel::Open();
    engine::Toggle* account = toggle.Get();
    if (account == nullptr) return;
    const bool wasOn = account->IsOn();
    account->SetIsOn(true);
    // A toggle that was already on has no change to report, so the account page is opened by hand.
    // When it was off, SetIsOn(true) leads to the handler through its listener, and a second call
    // here would open it twice.
    if (wasOn) OnUserInfoValueChanged(true);
}

namespace {

void OpenOrClose(const engine::Ref<CanvasGroupControl>& tab, bool on) {
    CanvasGroupControl* block = tab.Get();
    // A tab without a block is tolerated, so its toggle simply does nothing.
    if (block == nullptr) return;
    if (on) {
        block->Open();
    } else {
        block->Close();
    }
}

}  // namespace

void UIPanel_Menu::OnUserInfoValueChanged(bool on) {
    // The account page is a template of its own, made beside the menu by the lobby's panel list;
    // moved under the menu, it fades, hides and closes with it like the other tabs.
    if (userinfo.Get() == nullptr) {
        engine::Engine* engine = engine::Engine::TryCurrent();
        if (auto* page = engine != nullptr ? engine->FindObjectOfType<Menu_UserInfo>(true) : nullptr) {
            page->GetGameObject().SetParent(&GetGameObject(), false);
            // Keeping the page makes the search a one-time step. If none is found the field stays
            // null, and the next change of the toggle looks again.
            userinfo = page;
        }
    }
    OpenOrClose(userinfo, on);
}

void UIPanel_Menu::OnOptionValueChanged(bool on) { OpenOrClose(option, on); }
void UIPanel_Menu::OnCouponValueChanged(bool on) { OpenOrClose(coupon, on); }
void UIPanel_Menu::OnInventoryValueChanged(bool on) { OpenOrClose(inventory, on); }
void UIPanel_Menu::OnBackgroundValueChanged(bool on) { OpenOrClose(background, on); }

void UIPanel_Menu::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    // The lists hold pointers to the fields, so the loops write the remapped references into the
    // members themselves.
    for (auto* tab : {&userinfo, &option, &coupon, &inventory, &background}) *tab = map.Remap(*tab);
    for (auto* tab : {&toggle, &toggle_option, &toggle_coupon, &toggle_inventory, &toggle_background}) {
        *tab = map.Remap(*tab);
    }
    // The listener records came from the original menu; the copy's own Awake adds its own.
    listeners_.Forget();
}

// ---- Buttons ------------------------------------------------------------------------------------

void HomeButton::OnButton() {
    UIPanel::CheckNullPanel();
    UIPanel::CloseAllOpenPanel();
}

void CafeButton::Start() {
    engine::Button* button = btn_cafe.Get();
    // A button assigned in the field wins; otherwise the one on the same object is used.
    if (button == nullptr) button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr) return;
    // Clears whatever the button already called, so a click opens the page once.
    button->onClick.RemoveAll();
    button->onClick.Add([] {
        // Settings are loaded at the click, not at start. If they are missing, the platform
        // receives an empty address.
        const std::shared_ptr<PlatformSettings> settings = PlatformSettings::Load();
        engine::Services::Platform().OpenWebView(settings != nullptr ? settings->cafeUrl : std::string());
    });
}

void CafeButton::OnCloned(const engine::CloneMap& map) { btn_cafe = map.Remap(btn_cafe); }

void PanelLink::OnClick() {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(target);
    const engine::detail::OperationBinding* call = type != nullptr ? type->FindOperation(operation) : nullptr;
    // Operations that take an argument are refused, because the call below has none to pass.
    if (call == nullptr || !call->argumentType.empty()) {
        PrintLog::LogError("[PanelLink] no operation " + target + "." + operation);
        return;
    }
    for (engine::Component* component : engine::Engine::Current().FindObjectsOfType<engine::Component>(true)) {
        // The type must match exactly, so a component of a derived class is passed over. Those
        // about to be destroyed are skipped too, and the first match alone receives the call.
        if (std::type_index(typeid(*component)) != type->Type() || component->IsPendingDestroy()) continue;
        call->invoke(*component, {});
        return;
    }
    PrintLog::LogWarning("[PanelLink] no " + target + " in the scene");
}

// ---- LobbyPanels --------------------------------------------------------------------------------

void LobbyPanels::Awake() {
    if (made_) return;
    // Set before any panel is made, so a further Awake, even one during the loop, adds no second
    // set.
    made_ = true;
    for (const auto& panel : panels) {
        if (panel != nullptr) panel->Instantiate(&GetGameObject());
    }
    // Goes over the live list: a panel must not call AddPanel while it is being made, as growing
    // the vector would invalidate this loop.
    for (const std::string& address : LobbyHooks::AddedPanels()) {
        if (AddressablesManager::Instance()->Instantiate(address, &GetGameObject()) == nullptr) {
            // One address that fails is logged, and the remaining panels are still made.
            PrintLog::LogError("[LobbyPanels] the panel " + address + " does not load");
        }
    }
}

}  // namespace plumvale
