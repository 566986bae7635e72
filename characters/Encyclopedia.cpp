// The encyclopedia: its lobby of hero cards, the details and their four tabs.
#include <algorithm>

#include "assets/AddressablesManager.h"
#include "characters/GridCardTemplate.h"
#include "characters/TutorialHooks.h"
#include "characters/UIPanel_Encyclopedia.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/MovingPanel.h"

namespace plumvale {
namespace {

// Wait in seconds before the first card fades in; Open and OnButtonClick both put the lobby's
// running delay back to this value.
constexpr float kFirstDelay = 0.15f;
constexpr const char* kGrayscale = "UI/Grayscale";

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// Writes through a reference that may be dead or unset; in that case the text is skipped silently,
// so callers need no check of their own.
void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(on);
}

// The same tolerance for images: without a living target nothing is loaded.
void LoadImage(const engine::Ref<engine::Image>& image, const std::string& address) {
    if (engine::Image* target = image.Get()) AddressablesManager::Instance()->LoadAsset_Image(address, *target, true);
}

// Null means the player does not own the hero. The lobby and the tabs use this result as their
// ownership test, so a hero's lock state follows the player's records alone.
std::shared_ptr<CharacterSettingData> OwnedRecord(const std::string& id) {
    return UserDataManager::Instance().Get_CharacterData(std::string_view(id));
}

/// Grade descending, then id ascending.
template <class T>
bool ByGradeThenId(const T& a, const T& b) {
    if (a.grade != b.grade) return a.grade > b.grade;
    // Ids are text, so a tie on grade is ordered character by character: "10" comes before "9".
    return a.id < b.id;
}

}  // namespace

// Returns a reference in every case. When the row is missing it logs the id and hands out one
// shared empty row, which is static so that the reference outlives the call. Callers therefore
// read voices, stories and album entries without a null check.
const SD_EncyclopediaInfo::RowData& EncyclopediaRow(const std::string& id) {
    static const SD_EncyclopediaInfo::RowData kEmpty{};
    GameDataManager* data = GameDataManager::Instance();
    const auto* row = data != nullptr ? data->Get_EncyclopediaInfo(id) : nullptr;
    if (row == nullptr) {
        PrintLog::Log("[Encyclopedia] no encyclopedia data for " + id);
        return kEmpty;
    }
    return *row;
}

// ---- Cards and the lobby ---------------------------------------------------------------------

FadeGroup& ProfileCardItem::Fade() {
    // The fade group is resolved on first use: a living reference is kept, otherwise the card's
    // own component is taken, and one is added only if the card has none. Set and PlayFadeIn both
    // go through here, so neither depends on the template having the field filled.
    if (!fadegroup.IsAlive()) {
        FadeGroup* own = GetComponent<FadeGroup>();
        fadegroup = own != nullptr ? own : &GetGameObject().AddComponent<FadeGroup>();
    }
    return *fadegroup.Get();
}

// Keeps only a pointer to the hero's data, so `info` must outlive the card's use of it. The lobby
// passes rows of its data lists, not temporaries. Passing `visible` as false leaves the card
// hidden until PlayFadeIn is called.
void ProfileCardItem::Set(const EncyclopediaCharacter& info, Action onClick, bool visible, bool grey) {
    curData = &info;
    action = std::move(onClick);
    grey_ = grey;
    if (engine::Image* card = image_card.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(
            engine::Format("GUI/Characters/Card_Big/{0}_{1}.png", info.resource_key, "Basic"), *card, true);
        // Written in both cases because the grid reuses cards: a card last shown grey for a hero
        // not owned would otherwise stay grey when it is filled with an owned one.
        card->material = grey ? kGrayscale : "";
    }
    Write(text_name, info.Get_Name());
    Fade().SetVisible(visible);
}

void ProfileCardItem::PlayFadeIn(float fadeTime, float delaySeconds) { Fade().PlayFadeIn(fadeTime, delaySeconds); }

void ProfileCardItem::OnClick() {
    if (!action || curData == nullptr) return;
    // The callback is copied before it runs. In the lobby it leads to Close, which empties the
    // card pool, and this card with its `action` may go with it; the copy keeps the running
    // function alive.
    Action call = action;
    call(*curData);
}

// After cloning, the copied references still name the source's objects; Remap turns them to the
// matching objects of the clone. A new reference field that points inside the template needs its
// own line here, or the clone would write to the original's parts.
void ProfileCardItem::OnCloned(const engine::CloneMap& map) {
    image_card = map.Remap(image_card);
    text_name = map.Remap(text_name);
    fadegroup = map.Remap(fadegroup);
}

void Encyclopedia_Lobby::OnEnable() {
    // The component can be enabled many times, but the grid is set up once. The flag is set only
    // after a grid was found, so an enable without one is simply tried again at the next.
    if (gridReady_) return;
    engine::RecyclingGridView* grid = gridView.Get();
    if (grid == nullptr) return;
    gridReady_ = true;
    EnsureGridTemplate(*grid, prefab_card.get(), kCardTemplate);
    // The callback holds a checked reference instead of `this`, because the grid may ask for an
    // item after the lobby is gone; it then gets no item. The grid starts with 0 items and gets
    // its real count in Open.
    engine::Ref<Encyclopedia_Lobby> self(this);
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
        Encyclopedia_Lobby* lobby = self.Get();
        return lobby != nullptr ? lobby->FillGrid(view, index) : nullptr;
    });
}

// Read afresh on each call, so it depends on the current `showAll`. Whoever flips that flag must
// pass the new count to the grid, since FillGrid uses the same number as its index limit.
int Encyclopedia_Lobby::ItemCount() const {
    return showAll ? static_cast<int>(characters.size())
                   : static_cast<int>(UserDataManager::Instance().characters.size());
}

void Encyclopedia_Lobby::Open() {
    for (MovingPanel* panel : GetGameObject().GetComponentsInChildren<MovingPanel>(true)) {
        panel->Set();
        panel->PlayInAnimation();
    }
    UserDataManager& user = UserDataManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    // Sorts the player's own list in place, not a copy, so the new order is what other readers of
    // that list see as well. FillGrid relies on it when only owned heroes are shown.
    std::stable_sort(user.characters.begin(), user.characters.end(), [data](const auto& a, const auto& b) {
        const auto* left = data->Get_CharacterInfo(a->id);
        const auto* right = data->Get_CharacterInfo(b->id);
        // Records without character data go to the end. Two such records compare as equal, which
        // keeps the ordering consistent for the sort and leaves them in their earlier order.
        if (left == nullptr || right == nullptr) return left != nullptr;
        return ByGradeThenId(*left, *right);
    });
    characters = data != nullptr ? data->Get_HeroCharacterInfos() : std::vector<const EncyclopediaCharacter*>{};
    std::stable_sort(characters.begin(), characters.end(),
                     [](const auto* a, const auto* b) { return ByGradeThenId(*a, *b); });
    // The two numbers are owned heroes and all heroes, in that order.
    Write(text_ownQty, engine::Format(Tr("UI_Lobby/CharacterQty"), user.characters.size(), characters.size()));
    showAll = true;
    first = true;
    delay = kFirstDelay;
    // Must come before the grid is refreshed: FillGrid returns no item while the lobby is off. The
    // list, `showAll` and the fade state above have to be ready for the same reason.
    isOn_ = true;
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(ItemCount(), false);
        grid->RefreshAll();
    }
    CanvasGroupControl::Open();
}

void Encyclopedia_Lobby::Close() {
    CanvasGroupControl::Close();
    // Cleared before the grid shrinks, so a fill request that arrives during the steps below gets
    // no card.
    isOn_ = false;
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        // The count drops to zero before the pool is emptied, so the grid has no entries left to
        // show when its cards go. Open gives it a count again.
        grid->SetItemCount(0);
        grid->EmptyPool(kCardTemplate);
    }
}

// Called by the grid for each index it wants to show. The index means a position in `characters`
// or in the player's list, depending on `showAll`, and only the full list can contain heroes not
// owned, so only there is a card grey.
engine::GameObject* Encyclopedia_Lobby::FillGrid(engine::RecyclingGridView& view, int index) {
    if (!isOn_ || index < 0 || index >= ItemCount()) return nullptr;
    const EncyclopediaCharacter* info = nullptr;
    bool grey = false;
    if (showAll) {
        info = characters[static_cast<std::size_t>(index)];
        grey = OwnedRecord(info->id) == nullptr;
    } else {
        const auto& record = UserDataManager::Instance().characters[static_cast<std::size_t>(index)];
        info = GameDataManager::Instance()->Get_CharacterInfo(record->id);
    }
    engine::GameObject* object = view.TakeItem(kCardTemplate);
    ProfileCardItem* card = object != nullptr ? object->GetComponent<ProfileCardItem>() : nullptr;
    // An owned record without character data still yields its card object, just not filled, so the
    // grid keeps one item for that index.
    if (card == nullptr || info == nullptr) return object;
    engine::Ref<Encyclopedia_Lobby> self(this);
    auto tap = [self](const EncyclopediaCharacter& picked) {
        if (Encyclopedia_Lobby* lobby = self.Get()) lobby->OnClickProfileCard(picked);
    };
    // The opening fade is staggered in the order the grid asks for cards: the first waits 0.15 s,
    // the second 0.15 s plus `delayValue`, the third 0.15 s plus twice that. Cards past the first
    // screen, or filled after the stagger has ended, are visible at once.
    if (first && index < firstShownItemCount) {
        card->Set(*info, tap, false, grey);
        card->PlayFadeIn(kFadeSeconds, delay);
        delay += delayValue;
        // Filling the last card of the first screen ends the stagger, so cards that come in by
        // scrolling do not fade.
        if (index == firstShownItemCount - 1) first = false;
    } else {
        card->Set(*info, tap, true, grey);
    }
    return object;
}

// Switches between all heroes and owned ones. The stagger is restarted before the grid is
// refreshed, because the refresh is what calls FillGrid and uses it up.
void Encyclopedia_Lobby::OnButtonClick() {
    showAll = !showAll;
    first = true;
    delay = kFirstDelay;
    Write(text_btn, Tr(showAll ? "UI_Lobby/ShowAll" : "UI_Lobby/OwnCard"));
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(ItemCount());
        grid->RefreshAll();
    }
}

// The lobby closes before the callback opens the details. `info` stays usable after Close because
// it refers to the hero's data and not to the card.
void Encyclopedia_Lobby::OnClickProfileCard(const EncyclopediaCharacter& info) {
    AudioFXManager::Instance()->PlayOneShot(clippath, 0.0f);
    Close();
    if (onClick) onClick(info);
}

// Opens a hero by position without a tap and without the click sound. The index counts in the full
// sorted list, even while the grid shows owned heroes only; an index outside it is ignored.
void Encyclopedia_Lobby::ClickProfileCardWithIndex(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(characters.size())) return;
    const EncyclopediaCharacter& info = *characters[static_cast<std::size_t>(index)];
    Close();
    if (onClick) onClick(info);
}

void Encyclopedia_Lobby::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    text_ownQty = map.Remap(text_ownQty);
    text_btn = map.Remap(text_btn);
    gridView = map.Remap(gridView);
}

// ---- Profile tab -----------------------------------------------------------------------------

void EncyclopediaVoiceItem::Set(const SD_EncyclopediaInfo::Voice::Data& entry,
                                std::function<void(const std::string&)> onPlay, bool open) {
    // A closed voice line hides its whole slot and returns before anything is written, so text and
    // callback from an earlier hero may remain in the hidden item. They are replaced when the slot
    // opens again.
    GetGameObject().SetActive(open);
    if (!open) return;
    // Looks the script text up by child name only when the reference is not alive; a missing child
    // leaves it empty and Write then skips it.
    if (!ts.IsAlive()) {
        engine::GameObject* script = GetGameObject().FindChild("Text_Script");
        ts = script != nullptr ? script->GetComponent<engine::Text>() : nullptr;
    }
    Write(ts, Tr(entry.speech));
    // The clip's address is itself a translated term, so the language chosen when Set runs decides
    // which recording is played.
    narration = Tr(entry.narration);
    action = std::move(onPlay);
}

void EncyclopediaVoiceItem::OnClickPlayButton() {
    if (action) action(narration);
}

void EncyclopediaVoiceItem::OnCloned(const engine::CloneMap& map) { ts = map.Remap(ts); }

bool Encyclopedia_Profile::VoiceOpen(std::size_t index, bool owned, int L) {
    if (index < 3) return true;
    if (!owned) return false;
    if (index < 6) return L >= static_cast<int>(index) - 1;
    return L >= static_cast<int>(index);
}

void Encyclopedia_Profile::Set(const EncyclopediaCharacter& info) {
    CanvasGroupControl::Open();
    for (std::size_t r = 0; r < rankCharacters.size(); ++r) {
        engine::Image* image = rankCharacters[r].Get();
        if (image == nullptr) continue;
        // A monster has a single picture, which goes into every rank slot. Other heroes have one
        // per rank, numbered from 1: slot 0 loads the picture ending in "_1", slot 2 the one
        // ending in "_3".
        const std::string address = info.charactertype == "Monster"
                                        ? engine::Format("GUI/Characters/Illust/{0}.png", info.resource_key)
                                        : engine::Format("GUI/Characters/Illust/{0}_{1}.png", info.resource_key, r + 1);
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(address, *image, true);
    }
    const auto record = OwnedRecord(info.id);
    // The stored level counts from zero, so a stored 0 becomes 1; 0 is left to mean not owned.
    const int L = record != nullptr ? record->affinity_level + 1 : 0;
    const auto& voices = EncyclopediaRow(info.id).Voice();
    engine::Ref<Encyclopedia_Profile> self(this);
    auto play = [self](const std::string& address) {
        if (Encyclopedia_Profile* profile = self.Get()) profile->PlayNarration(address);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EncyclopediaVoiceItem* item = items[i].Get();
        if (item == nullptr) continue;
        // Item slots are fixed and heroes differ in their number of lines, so slots past the last
        // line are hidden, or they would keep showing the previous hero's. Lines beyond the last
        // slot are only logged.
        if (i >= voices.size()) {
            item->GetGameObject().SetActive(false);
            continue;
        }
        item->Set(voices[i], play, VoiceOpen(i, record != nullptr, L));
    }
    if (voices.size() > items.size()) {
        PrintLog::Log("[Encyclopedia_Profile] more voice lines than voice items for " + info.id);
    }
}

// One source plays all lines, so a new line cuts off the running one. It is stopped before the
// load, which means a clip that fails to load leaves silence and not the old line.
void Encyclopedia_Profile::PlayNarration(const std::string& address) {
    if (!AudioFXManager::Instance()->IsOn()) return;
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    if (source->IsPlaying()) source->Stop();
    auto clip = AddressablesManager::Instance()->LoadAsset<engine::AudioClip>(address);
    if (clip == nullptr) return;
    source->SetClip(engine::SoundClip{address, std::move(clip)});
    source->Play();
}

void Encyclopedia_Profile::StopNarration() {
    if (!AudioFXManager::Instance()->IsOn()) return;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void Encyclopedia_Profile::Close() {
    // Narration would otherwise go on after the tab is hidden, since closing concerns the canvas
    // group and not the audio source.
    StopNarration();
    CanvasGroupControl::Close();
}

void Encyclopedia_Profile::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    for (auto& image : rankCharacters) image = map.Remap(image);
    for (auto& item : items) item = map.Remap(item);
    audioSource = map.Remap(audioSource);
}

// ---- Friendship tab --------------------------------------------------------------------------

void EncyclopediaIntimacyItem::Set(const std::string& icon, int storyLevel, const std::string& content,
                                   const std::string& picture) {
    level = storyLevel;
    Write(text_content, Tr(content));
    Write(text_intimacy, engine::Format(Tr("UI_Lobby/Encyclopedia_Intimacy"), storyLevel));
    if (engine::Image* image = image_intimacy.Get()) {
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(icon, *image, true);
    }
    img_path = picture;
    if (engine::Image* photo = image_photo.Get()) {
        // The photo object is shown only for a story with a picture. An empty path loads nothing,
        // which is why visibility is set both ways.
        photo->GetGameObject().SetActive(!picture.empty());
        if (!picture.empty()) AddressablesManager::Instance()->LoadAsset_Image(picture, *photo, true);
    }
}

void EncyclopediaIntimacyItem::OnClickPhotoDetail() {
    // The popup is searched for when pressed, so the rows, which are created at run time, need no
    // reference to it. Without a popup the press does nothing.
    auto popups = engine::Engine::Current().FindObjectsOfType<UIPopup_Photo>();
    if (!popups.empty()) popups.front()->Set(img_path);
}

void EncyclopediaIntimacyItem::OnCloned(const engine::CloneMap& map) {
    image_intimacy = map.Remap(image_intimacy);
    text_intimacy = map.Remap(text_intimacy);
    image_photo = map.Remap(image_photo);
    text_content = map.Remap(text_content);
}

void EncyclopediaIntimacyLockItem::Set(int lockLevel) {
    level = lockLevel;
    SetActive(true);
    Write(text_intimacy, engine::Format(Tr("UI_Lobby/Encyclopedia_FriendshipOpen"), lockLevel));
}

void EncyclopediaIntimacyLockItem::SetActive(bool on) { GetGameObject().SetActive(on); }

void EncyclopediaIntimacyLockItem::OnCloned(const engine::CloneMap& map) { text_intimacy = map.Remap(text_intimacy); }

void Encyclopedia_Frienship::Set(const EncyclopediaCharacter& info) {
    CanvasGroupControl::Open();
    // Rows are built anew for each hero. The old ones are destroyed and the list cleared before
    // the ownership check, so a hero not owned shows no rows of the previous one.
    for (const auto& item : items) {
        if (EncyclopediaIntimacyItem* made = item.Get()) engine::Destroy(made->GetGameObject());
    }
    items.clear();
    const auto record = OwnedRecord(info.id);
    EncyclopediaIntimacyLockItem* lock = lockItem.Get();
    if (record == nullptr) {
        if (lock != nullptr) lock->Set(1);
        return;
    }
    const auto& stories = EncyclopediaRow(info.id).Story();
    // With a stored level of 2 and five stories, `L` is 3: rows 1, 2 and 3 are made and the lock
    // row announces level 4. With a stored level of 4, `L` equals the story count and the lock is
    // hidden, as nothing is left to open.
    const int L = record->affinity_level + 1;
    if (lock != nullptr) {
        if (L == static_cast<int>(stories.size())) {
            lock->SetActive(false);
        } else {
            lock->Set(L + 1);
        }
    }
    engine::GameObject* parent = contentParent.Get();
    for (int k = 1; k <= L; ++k) {
        // Stories are a list from 0 while `k` counts from 1. The check keeps `k - 1` inside the
        // list when the player's level is ahead of the data.
        if (k > static_cast<int>(stories.size())) {
            PrintLog::Log("[Encyclopedia_Frienship] fewer stories than the affinity level for " + info.id);
            break;
        }
        if (prefab_item == nullptr || parent == nullptr) break;
        engine::GameObject& object = prefab_item->Instantiate(parent);
        auto* item = object.GetComponent<EncyclopediaIntimacyItem>();
        if (item == nullptr) continue;
        const auto& story = stories[static_cast<std::size_t>(k - 1)];
        item->Set(engine::Format("GUI/Icons/Affinity/{0}_{1}step_icon.png", info.tribe, k), k, story.story,
                  story.picture);
        items.emplace_back(item);
    }
}

void Encyclopedia_Frienship::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    contentParent = map.Remap(contentParent);
    lockItem = map.Remap(lockItem);
    // The rows belong to the source, which made them at run time. Were they kept, the clone's next
    // Set would destroy rows that are not its own.
    items.clear();
}

// ---- Album tab -------------------------------------------------------------------------------

void UIPopup_Photo::Set(const std::string& address) {
    shown = address;
    CanvasGroupControl::Open();
    LoadImage(image_photo, address);
}

void UIPopup_Photo::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    image_photo = map.Remap(image_photo);
}

void EncyclopediaPhotoItem::Set(const SD_EncyclopediaInfo::Album::Data& entry) {
    // Keeps the whole entry: the slot shows the small picture, and a press later passes the big
    // one to the popup.
    curData = entry;
    LoadImage(image_photo, entry.smallpicture);
}

void EncyclopediaPhotoItem::OnClickPhoto() {
    auto popups = engine::Engine::Current().FindObjectsOfType<UIPopup_Photo>();
    if (!popups.empty()) popups.front()->Set(curData.bigpicture);
}

void EncyclopediaPhotoItem::OnCloned(const engine::CloneMap& map) { image_photo = map.Remap(image_photo); }

void Encyclopedia_Album::OnEnable() {
    if (gridReady_) return;
    engine::RecyclingGridView* grid = gridView.Get();
    if (grid == nullptr) return;
    gridReady_ = true;
    EnsureGridTemplate(*grid, prefab_photo.get(), kPhotoTemplate);
    engine::Ref<Encyclopedia_Album> self(this);
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
        Encyclopedia_Album* album = self.Get();
        // The bounds are checked against the list as it is at the time of the call, because Set
        // replaces its content while this callback stays the same.
        if (album == nullptr || index < 0 || index >= static_cast<int>(album->albumDatas.size())) return nullptr;
        engine::GameObject* object = view.TakeItem(kPhotoTemplate);
        if (auto* photo = object != nullptr ? object->GetComponent<EncyclopediaPhotoItem>() : nullptr) {
            photo->Set(album->albumDatas[static_cast<std::size_t>(index)]);
        }
        return object;
    });
}

// Builds a list of open entries only, so grid indexes refer to `albumDatas` and not to the table's
// album. A hero not owned leaves it empty, which brings up the empty notice.
void Encyclopedia_Album::Set(const EncyclopediaCharacter& info) {
    albumDatas.clear();
    if (const auto record = OwnedRecord(info.id)) {
        const auto& costumes = UserDataManager::Instance().ownedcharactercostumes;
        for (const auto& entry : EncyclopediaRow(info.id).Album()) {
            // Friendship entries compare with the stored level directly, without adding one: an
            // entry with level 3 opens at a stored 3. Entries of other types open when their
            // costume is among the player's owned ones.
            const bool open = entry.type == SD_EncyclopediaInfo::Album::Data::Type::Friendship
                                  ? record->affinity_level >= entry.level
                                  : std::find(costumes.begin(), costumes.end(), entry.costume) != costumes.end();
            if (open) albumDatas.push_back(entry);
        }
    }
    Show(obj_empty, albumDatas.empty());
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(static_cast<int>(albumDatas.size()));
        grid->RefreshAll();
    }
    CanvasGroupControl::Open();
}

void Encyclopedia_Album::Close() {
    CanvasGroupControl::Close();
    // The count goes to zero before the pool is emptied, as in the lobby; the next Set fills the
    // grid again.
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kPhotoTemplate);
    }
}

void Encyclopedia_Album::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    gridView = map.Remap(gridView);
    obj_empty = map.Remap(obj_empty);
}

// ---- Motion tab ------------------------------------------------------------------------------

void Encyclopedia_Motion::Set(const EncyclopediaCharacter& info) {
    CanvasGroupControl::Open();
    curData = &info;
    curRank = 1;
    if (engine::Toggle* toggle = motiontoggle.Get()) {
        toggle->SetIsOn(true);
        // Reported directly as well, because a toggle that is already on may raise no change
        // event. The tab has to be open by now, since OnMotionValueChanged ignores reports while
        // it is closed.
        if (auto* reporter = toggle->GetComponent<Encyclopedia_MotionToggle>()) reporter->OnChnageValue(true);
    }
    // A step of 0 keeps rank 1 and only refreshes the arrows, the skin and the label.
    SetRank(0);
    if (SpineUI* figure = spineUI.Get()) {
        figure->Set(info.Get_PathSpine(), 1, SpineUI::kBasicSkin);
        // Starts the new figure in its idle loop whatever the toggle reported above, as that
        // report reached the figure before this hero was set.
        if (engine::SkeletonGraphic* graphic = figure->spine.Get()) graphic->State().SetAnimation("Idle", true);
    }
}

void Encyclopedia_Motion::SetRank(std::int32_t step) {
    const std::int32_t r = curRank + step;
    // Ranks stay within 1 to 3 without wrapping: from 3 a step of +1 gives 4 and is cut back to 3.
    // The arrow at the reached end is hidden.
    curRank = std::clamp(r, 1, 3);
    Show(btn_left, curRank > 1);
    Show(btn_right, curRank < 3);
    if (SpineUI* figure = spineUI.Get()) figure->ChangeSkin(engine::Format("Star{0}", curRank));
    Write(text_rank, engine::Format(Tr("UI_Lobby/RankCostume"), curRank));
}

// Names fall into three groups: "Idle" and "Groggy" loop, "Victory", "Bind" and "Die" play once,
// and the actions play once and then return to the idle loop. Any other name is ignored, so a new
// motion has to be added to one of the groups.
void Encyclopedia_Motion::OnMotionValueChanged(const std::string& name) {
    if (!IsOpen()) return;
    SpineUI* figure = spineUI.Get();
    engine::SkeletonGraphic* graphic = figure != nullptr ? figure->spine.Get() : nullptr;
    if (graphic == nullptr || !graphic->IsLoaded()) return;
    engine::SkeletonAnimation& state = graphic->State();
    if (name == "Idle" || name == "Groggy") {
        state.SetAnimation(name, true);
    } else if (name == "Victory" || name == "Bind" || name == "Die") {
        state.SetAnimation(name, false);
    } else if (name == "Hit" || name == "Skill" || name == "Attack" || name == "Spawn") {
        // The headless track switches at once: the empty animation's 0.01 s mix leaves no trace.
        state.ClearTrack();
        state.SetAnimation(name, false);
        // Queued behind the action, so the idle loop begins when the action has ended and does not
        // replace it.
        state.AddAnimation("Idle", true);
    }
}

void Encyclopedia_Motion::Close() {
    // The figure is dropped with the tab, so Set has to load it again at each opening.
    if (SpineUI* figure = spineUI.Get()) figure->ClearSpine();
    CanvasGroupControl::Close();
}

void Encyclopedia_Motion::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    spineUI = map.Remap(spineUI);
    text_rank = map.Remap(text_rank);
    motiontoggle = map.Remap(motiontoggle);
    btn_left = map.Remap(btn_left);
    btn_right = map.Remap(btn_right);
}

void Encyclopedia_MotionToggle::Awake() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    engine::Ref<Encyclopedia_MotionToggle> self(this);
    toggle->onValueChanged.Add([self](bool on) {
        if (Encyclopedia_MotionToggle* reporter = self.Get()) reporter->OnChnageValue(on);
    });
}

void Encyclopedia_MotionToggle::OnChnageValue(bool) {
    // Finds the motion tab by search at each change, so the toggle carries nothing but its motion
    // name; without such a tab the report is dropped.
    auto tabs = engine::Engine::Current().FindObjectsOfType<Encyclopedia_Motion>();
    if (!tabs.empty()) tabs.front()->OnMotionValueChanged(motion);
}

// ---- Details and the panel -------------------------------------------------------------------

void Encyclopedia_Details::Awake() {
    using Handler = void (Encyclopedia_Details::*)(bool);
    // Paired with `tabs` by position: profile, friendship, album, motion. Reordering one without
    // the other would open the wrong tab. The loop below stops at the shorter of the two.
    static constexpr Handler kHandlers[] = {
        &Encyclopedia_Details::OnProfileValueChanged, &Encyclopedia_Details::OnFriendValueChanged,
        &Encyclopedia_Details::OnAlbumValueChanged, &Encyclopedia_Details::OnMotionValueChanged};
    engine::Ref<Encyclopedia_Details> self(this);
    for (std::size_t k = 0; k < tabs.size() && k < std::size(kHandlers); ++k) {
        engine::Toggle* tab = tabs[k].Get();
        if (tab == nullptr) continue;
        const Handler handler = kHandlers[k];
        tab->onValueChanged.Add([self, handler](bool on) {
            if (Encyclopedia_Details* details = self.Get()) (details->*handler)(on);
        });
    }
}

void Encyclopedia_Details::Set(const EncyclopediaCharacter& info) {
    CanvasGroupControl::Open();
    // Has to be set before the toggle is switched on, because that may call a tab handler at once,
    // and the handlers do nothing without a hero.
    curData = &info;
    Write(text_name, info.Get_Name());
    Write(text_rank, info.Get_GradeName());
    if (SpineUI* figure = spine.Get()) figure->Set(info.Get_PathSpine(), 3, SpineUI::kBasicSkin);
    if (engine::Toggle* tab = toggle.Get()) tab->SetIsOn(true);
    // Filled directly because OnProfileValueChanged skips a tab that is already open; relying on
    // the toggle alone could leave the previous hero's profile showing.
    if (Encyclopedia_Profile* tab = profile.Get()) tab->Set(info);
}

void Encyclopedia_Details::OnProfileValueChanged(bool on) {
    Encyclopedia_Profile* tab = profile.Get();
    if (tab == nullptr || curData == nullptr) return;
    if (!on) {
        tab->Close();
    } else if (!tab->IsOpen()) {
        tab->Set(*curData);
    }
}

void Encyclopedia_Details::OnFriendValueChanged(bool on) {
    Encyclopedia_Frienship* tab = friendship.Get();
    if (tab == nullptr || curData == nullptr) return;
    if (!on) {
        tab->Close();
    } else if (!tab->IsOpen()) {
        tab->Set(*curData);
    }
}

void Encyclopedia_Details::OnAlbumValueChanged(bool on) {
    Encyclopedia_Album* tab = album.Get();
    if (tab == nullptr || curData == nullptr) return;
    if (!on) {
        tab->Close();
    } else if (!tab->IsOpen()) {
        tab->Set(*curData);
    }
}

void Encyclopedia_Details::OnMotionValueChanged(bool on) {
    Encyclopedia_Motion* tab = motion.Get();
    if (tab == nullptr || curData == nullptr) return;
    if (!on) {
        tab->Close();
    } else if (!tab->IsOpen()) {
        tab->Set(*curData);
    }
}

void Encyclopedia_Details::Close() {
    // The tabs themselves are not closed here, so the narration must be stopped by hand or it
    // would play on behind the lobby.
    if (Encyclopedia_Profile* tab = profile.Get()) tab->StopNarration();
    CanvasGroupControl::Close();
}

void Encyclopedia_Details::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    toggle = map.Remap(toggle);
    for (auto& tab : tabs) tab = map.Remap(tab);
    friendship = map.Remap(friendship);
    profile = map.Remap(profile);
    album = map.Remap(album);
    motion = map.Remap(motion);
    spine = map.Remap(spine);
    text_name = map.Remap(text_name);
    text_rank = map.Remap(text_rank);
}

void UIPanel_Encyclopedia::Awake() {
    engine::Ref<UIPanel_Encyclopedia> self(this);
    if (Encyclopedia_Lobby* grid = lobby.Get()) {
        grid->onClick = [self](const EncyclopediaCharacter& info) {
            if (UIPanel_Encyclopedia* panel = self.Get()) panel->OnOpenDetail(info);
        };
    }
}

void UIPanel_Encyclopedia::BackTo(void (UIPanel_Encyclopedia::*action)()) {
    engine::Button* back = button_back.Get();
    if (back == nullptr) return;
    // Earlier handlers are removed so that the back button carries one action at a time: Close
    // while the lobby is shown, CloseDetail while the details are. Without this a press would run
    // both.
    back->onClick.RemoveAll();
    engine::Ref<UIPanel_Encyclopedia> self(this);
    back->onClick.Add([self, action] {
        if (UIPanel_Encyclopedia* panel = self.Get()) (panel->*action)();
    });
}

void UIPanel_Encyclopedia::Open() {
    // Puts away details that are still up from an earlier use, since the panel's own Close deals
    // with the lobby only. The panel is then opened with the lobby ready, and the tutorial starts
    // last.
    if (Encyclopedia_Details* shown = details.Get()) shown->Close();
    if (Encyclopedia_Lobby* grid = lobby.Get()) grid->Open();
    BackTo(&UIPanel_Encyclopedia::Close);
    UIPanel::Open();
    TutorialHooks::TutorialManager().StartTutorial("Key_Encyclopedia");
}

void UIPanel_Encyclopedia::Close() {
    if (Encyclopedia_Lobby* grid = lobby.Get()) grid->Close();
    UIPanel::Close();
}

void UIPanel_Encyclopedia::OnOpenDetail(const EncyclopediaCharacter& info) {
    // The lobby has already closed itself before it calls this, so only the back action and the
    // details are left to switch.
    BackTo(&UIPanel_Encyclopedia::CloseDetail);
    if (Encyclopedia_Details* shown = details.Get()) shown->Set(info);
}

void UIPanel_Encyclopedia::CloseDetail() {
    if (Encyclopedia_Details* shown = details.Get()) shown->Close();
    // Goes through the lobby's full Open, so coming back sorts again, returns to showing all
    // heroes and replays the staggered fade.
    if (Encyclopedia_Lobby* grid = lobby.Get()) grid->Open();
    BackTo(&UIPanel_Encyclopedia::Close);
}

void UIPanel_Encyclopedia::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    lobby = map.Remap(lobby);
    details = map.Remap(details);
    button_back = map.Remap(button_back);
}

}  // namespace plumvale
