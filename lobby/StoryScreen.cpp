// The story screen: the panel, the chapter grid with its cells and the episode list.
#include <cmath>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/ChapterItem.h"
#include "lobby/Chapter_Manager.h"
#include "lobby/EpisodeItem.h"
#include "lobby/Episode_Manager.h"
#include "lobby/UIPanel_Story.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

using Category = SD_StoryModeInfo::StoryInfo_Category;

// Shows the story as a grid of chapters that leads to a list of episodes. UIPanel_Story picks the
// main or sub category and Chapter_Manager fills the grid with it; tapping an unlocked ChapterItem
// calls Episode_Manager::Set, which closes the grid unless it is a theme list, and Close brings
// the grid back. Both views recycle their cells through callbacks that return nothing while the
// view is closed, so a view has to be open before its cells can be made. Rows come from
// GameDataManager, and the player's progress decides the locks.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

GameDataManager* Data() { return GameDataManager::Instance(); }

/// A component of the loaded scenes kept in `kept`, looked up again once it is gone.
template <class T>
T* SceneLookup(engine::Ref<T>& kept) {
    if (T* live = kept.Get()) return live;
    T* found = engine::Engine::Current().FindObjectOfType<T>(true);
    // A failed search stores an empty reference, so the next call searches again and finds an
    // object loaded in the meantime.
    kept = found != nullptr ? engine::Ref<T>(*found) : engine::Ref<T>();
    return found;
}

}  // namespace

// ---- UIPanel_Story -----------------------------------------------------------------------------

Chapter_Manager* UIPanel_Story::chapter_Manager() { return SceneLookup(chapterManager_); }

Episode_Manager* UIPanel_Story::episode_Manager() {
    if (Episode_Manager* live = episodeManager_.Get()) return live;
    // Searches only below this panel, inactive objects included, while the chapter grid is looked
    // up across the loaded scenes.
    Episode_Manager* found = GetGameObject().GetComponentInChildren<Episode_Manager>(true);
    episodeManager_ = found != nullptr ? engine::Ref<Episode_Manager>(*found) : engine::Ref<Episode_Manager>();
    return found;
}

const std::vector<engine::Ref<MovingPanel>>& UIPanel_Story::movingPanel() {
    // The flag, not the list's size, records that the search was done, so a panel without moving
    // parts is not searched on each call. Parts added after the first call are not picked up.
    if (!collected_) {
        collected_ = true;
        for (MovingPanel* panel : GetGameObject().GetComponentsInChildren<MovingPanel>(true)) {
            movingPanels_.emplace_back(*panel);
        }
    }
    return movingPanels_;
}

void UIPanel_Story::Awake() {
    // The listeners hold a Ref and check it on each call, so a toggle that outlives the panel does
    // nothing.
    engine::Ref<UIPanel_Story> self(*this);
    if (engine::Toggle* main = toggle.Get()) {
        main->onValueChanged.Add([self](bool on) {
            if (UIPanel_Story* live = self.Get()) live->OnMainStoryChanged(on);
        });
    }
    if (engine::Toggle* side = toggle_sub.Get()) {
        side->onValueChanged.Add([self](bool on) {
            if (UIPanel_Story* live = self.Get()) live->OnSubStoryChanged(on);
        });
    }
}

void UIPanel_Story::Open() {
    UIPanel::Open();
    for (const engine::Ref<MovingPanel>& panel : movingPanel()) {
        if (MovingPanel* live = panel.Get()) {
            live->Set();
            live->PlayInAnimation();
        }
    }
    // Set without notifying because the next line fills the grid itself. A notification would fill
    // it twice, and relying on one would fail when the toggle is already on.
    if (engine::Toggle* main = toggle.Get()) main->SetIsOnWithoutNotify(true);
    OnMainStoryChanged(true);
    // Started last, once the panel is open and the grid has been given its chapters.
    TutorialHooks::TutorialManager().StartTutorial(kTutorialKey);
}

void UIPanel_Story::Close() {
    // Must come before ClearSlots: closing the episode list opens the chapter grid again, which
    // would otherwise refresh a grid that has just been emptied.
    if (Episode_Manager* episodes = episode_Manager(); episodes != nullptr && episodes->IsOpen()) episodes->Close();
    if (Chapter_Manager* grid = chapter_Manager()) grid->ClearSlots();
    UIPanel::Close();
}

void UIPanel_Story::OnMainStoryChanged(bool on) {
    // A toggle also reports being switched off; only the one switched on may fill the grid.
    if (!on) return;
    if (Chapter_Manager* grid = chapter_Manager()) grid->Set(Category::Main);
}

void UIPanel_Story::OnSubStoryChanged(bool on) {
    if (!on) return;
    if (Chapter_Manager* grid = chapter_Manager()) grid->Set(Category::Sub);
}

// The cached references may still point at the original's objects. Clearing them, and the
// collected flag with them, makes the clone look up its own.
void UIPanel_Story::OnCloned(const engine::CloneMap&) {
    chapterManager_ = {};
    episodeManager_ = {};
    movingPanels_.clear();
    collected_ = false;
}

// ---- Chapter_Manager ---------------------------------------------------------------------------

void Chapter_Manager::Awake() {
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        engine::Ref<Chapter_Manager> self(*this);
        // Starts with no items; the real count arrives with Set. Returning null when the manager
        // is gone leaves the view without a cell.
        grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int row, int column) {
            Chapter_Manager* live = self.Get();
            return live != nullptr ? live->OnGetItemByRowColumn(view, index, row, column) : nullptr;
        });
    }
}

bool Chapter_Manager::Shows() {
    engine::CanvasGroup* group = canvasGroup();
    // Open is judged by whether the canvas group catches taps, and the cell callback depends on
    // this.
    return group != nullptr && group->blocksRaycasts;
}

void Chapter_Manager::Set(Category storyCategory) {
    category = storyCategory;
    chapters.clear();
    curList.clear();
    if (GameDataManager* data = Data()) curList = data->Get_ChapterList(storyCategory);
    if (engine::RecyclingGridView* grid = loopGridView.Get()) {
        // If the grid is still closed, the callback refuses cells at this point and the refresh in
        // Open makes them. If it is already open, as when switching category, they are made here.
        grid->SetItemCount(static_cast<int>(curList.size()), false);
        grid->RefreshAll();
    }
    Open();
}

void Chapter_Manager::Open() {
    CanvasGroupControl::Open();
    // Also runs when the player returns from the episodes, so the locks are worked out again from
    // the current progress.
    if (engine::RecyclingGridView* grid = loopGridView.Get()) grid->RefreshAll();
}

void Chapter_Manager::ClearSlots() {
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    // curList is kept, but only Set gives the grid a count again, so a plain Open after this shows
    // no chapters.
    grid->SetItemCount(0, false);
    grid->EmptyPool(kItemTemplate);
}

// Decides the lock from the last main chapter and episode reached. Sub stories, the first row,
// chapters up to mainChapter and invalid or null rows are unlocked. The next chapter opens only
// when mainEpisode equals the current chapter's episode count. With mainChapter 2 holding 5
// episodes, chapter 3 is locked at episode 4 and open at episode 5, while chapter 4 is locked
// either way.
bool Chapter_Manager::IsChapterLocked(const Rows& list, std::size_t index, int mainChapter, int mainEpisode) {
    if (index >= list.size() || list[index] == nullptr) return false;
    const SD_StoryModeInfo::RowData& row = *list[index];
    if (row.Category() != Category::Main) return false;
    if (row.Chapter() <= 0 || row.Chapter() <= mainChapter || index == 0) return false;
    if (row.Chapter() == mainChapter + 1) {
        GameDataManager* data = Data();
        const std::size_t episodes = data != nullptr ? data->Get_EpisodeList(Category::Main, mainChapter).size() : 0;
        return static_cast<std::size_t>(mainEpisode) != episodes || mainEpisode < 0;
    }
    return true;
}

engine::GameObject* Chapter_Manager::OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int, int) {
    // Checks the index against curList because the view calls back on its own schedule, and
    // curList is replaced before the view hears of the new count.
    if (!Shows() || index < 0 || static_cast<std::size_t>(index) >= curList.size()) return nullptr;
    engine::GameObject* object = view.TakeItem(kItemTemplate);
    ChapterItem* cell = object != nullptr ? object->GetComponent<ChapterItem>() : nullptr;
    if (cell == nullptr) return nullptr;
    chapters.emplace_back(*cell);
    const UserDataManager& user = UserDataManager::Instance();
    // The lock is computed each time a cell is filled, not stored with the row, so a refresh is
    // enough to show new progress.
    cell->Set(*curList[static_cast<std::size_t>(index)],
              IsChapterLocked(curList, static_cast<std::size_t>(index), user.mainChapter, user.mainEpisode));
    return object;
}

int Chapter_Manager::NearestColumn() const {
    const engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return 0;
    // One column takes a cell's width plus the gap. With a width of 300, a gap of 20 and an offset
    // of 500, 500 / 320 is about 1.56, which rounds to column 2.
    const float step = grid->CellSize().x + grid->spacing.x;
    // Written as a negation so that a NaN step is caught along with zero and negative ones before
    // the division.
    if (!(step > 0.0f)) return 0;
    return static_cast<int>(std::lround(grid->ScrollOffset() / step));
}

void Chapter_Manager::SnapToColumn(int column) {
    engine::RecyclingGridView* grid = loopGridView.Get();
    if (grid == nullptr) return;
    const int perLine = grid->perLine < 1 ? 1 : grid->perLine;
    // The view scrolls by item index, so the column becomes the index of its first item: with 2
    // items per line, column 3 is index 6. A perLine below 1 counts as 1.
    grid->ScrollToIndex(column * perLine);
}

void Chapter_Manager::SnapToRight() {
    const int column = NearestColumn();
    const int last = static_cast<int>(curList.size()) / 2 - 1;
    if (column != last) SnapToColumn(column + 1);
}

void Chapter_Manager::SnapToLeft() {
    const int column = NearestColumn();
    // Column 0 is the left end; the check keeps the index from going negative.
    if (column != 0) SnapToColumn(column - 1);
}

void Chapter_Manager::OnCloned(const engine::CloneMap&) { chapters.clear(); }

// ---- ChapterItem -------------------------------------------------------------------------------

Episode_Manager* ChapterItem::episode_Manager() {
    if (Episode_Manager* live = episodeManager_.Get()) return live;
    for (Episode_Manager* found : engine::Engine::Current().FindObjectsOfType<Episode_Manager>(true)) {
        // Several episode lists can exist in the scenes. Theme lists are skipped because a chapter
        // cell must open the ordinary one, which is why the first object of the type is not good
        // enough.
        if (!found->themeEpisode) {
            episodeManager_ = *found;
            return found;
        }
    }
    return nullptr;
}

engine::Button* ChapterItem::button() {
    if (engine::Button* live = button_.Get()) return live;
    engine::Button* found = GetGameObject().GetComponentInChildren<engine::Button>(true);
    button_ = found != nullptr ? engine::Ref<engine::Button>(*found) : engine::Ref<engine::Button>();
    return found;
}

void ChapterItem::Set(const SD_StoryModeInfo::RowData& row, bool isLock) {
    // Points at the caller's row without owning it, so the table row has to outlive its use by
    // this cell.
    row_ = &row;
    if (engine::Image* image = image_thumb.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row.Thumbnail(), *image, false);
    }
    if (engine::Text* text = text_title.Get()) text->text = Tr(row.Title());
    if (engine::Text* text = text_chapter.Get()) {
        // Sub stories get an empty text instead of being skipped; a recycled cell would otherwise
        // keep the number of the main chapter it showed before.
        text->text = row.Category() == Category::Main ? engine::Format("Chapter {0}.", row.Chapter()) : std::string();
    }
    if (engine::GameObject* overlay = locked.Get()) overlay->SetActive(isLock);
    engine::Button* press = button();
    if (press == nullptr) return;
    // Cells are reused, so the earlier chapter's handler has to go before a new one is added, or
    // one tap would open both. It also comes before the lock check, which leaves a locked cell
    // without a handler.
    press->onClick.RemoveAll();
    if (isLock) return;
    engine::Ref<ChapterItem> self(*this);
    // The handler captures these two values, so a later tap does not depend on the row still being
    // there.
    const Category category = row.Category();
    const int chapter = row.Chapter();
    press->onClick.Add([self, category, chapter] {
        ChapterItem* live = self.Get();
        if (Episode_Manager* episodes = live != nullptr ? live->episode_Manager() : nullptr) {
            episodes->Set(category, chapter);
        }
    });
}

// Drops what belongs to the original, including the row; the clone shows a chapter of its own only
// after Set.
void ChapterItem::OnCloned(const engine::CloneMap&) {
    episodeManager_ = {};
    button_ = {};
    row_ = nullptr;
}

// ---- Episode_Manager ---------------------------------------------------------------------------

void Episode_Manager::Awake() {
    if (engine::RecyclingListView* list = listView.Get()) {
        engine::Ref<Episode_Manager> self(*this);
        list->Initialize(100, [self](engine::RecyclingListView& view, int index) {
            Episode_Manager* live = self.Get();
            return live != nullptr ? live->OnGetItemByIndex(view, index) : nullptr;
        });
    }
}

Chapter_Manager* Episode_Manager::chapter_Manager() { return SceneLookup(chapterManager_); }

bool Episode_Manager::Shows() {
    engine::CanvasGroup* group = canvasGroup();
    return group != nullptr && group->blocksRaycasts;
}

void Episode_Manager::Set(Category storyCategory, int chapter) {
    // Restarts the staggered fade-in for the new chapter. It has to precede the count change
    // below, which makes the cells that read both values.
    first = true;
    delay = 0.25f;
    // A theme list is not entered from the chapter grid, so the grid is left as it is.
    if (!themeEpisode) {
        if (Chapter_Manager* grid = chapter_Manager()) grid->Close();
    }
    curList.clear();
    category = storyCategory;
    if (GameDataManager* data = Data()) curList = data->Get_EpisodeList(storyCategory, chapter);
    // Opened first: the cells are made for an open list. The count goes through 0 so that every
    // shown cell is made once from the new rows; a second fill would cut the fade-in short.
    CanvasGroupControl::Open();
    if (engine::RecyclingListView* list = listView.Get()) {
        list->SetItemCount(0, false);
        list->SetItemCount(static_cast<int>(curList.size()), false);
    }
}

void Episode_Manager::Close() {
    CanvasGroupControl::Close();
    // The grid opens after this list has closed and before its cells are released. With the list
    // closed, the cell callback returns nothing while the items are cleared.
    if (Chapter_Manager* grid = chapter_Manager()) grid->Open();
    ClearListViewItems();
}

// The counterpart of Set for a theme list: it leaves the chapter grid alone, where Close would
// open it.
void Episode_Manager::CloseThemeEpisode() {
    ClearListViewItems();
    CanvasGroupControl::Close();
}

void Episode_Manager::ClearListViewItems() {
    engine::RecyclingListView* list = listView.Get();
    if (list == nullptr) return;
    list->EmptyPool(kItemTemplate);
    list->SetItemCount(0, false);
}

void Episode_Manager::RefreshShown() {
    if (engine::RecyclingListView* list = listView.Get()) list->RefreshAll();
}

engine::GameObject* Episode_Manager::OnGetItemByIndex(engine::RecyclingListView& view, int index) {
    if (!Shows() || index < 0 || static_cast<std::size_t>(index) >= curList.size()) return nullptr;
    engine::GameObject* object = view.TakeItem(kItemTemplate);
    EpisodeItem* cell = object != nullptr ? object->GetComponent<EpisodeItem>() : nullptr;
    if (cell == nullptr) return nullptr;
    engine::Ref<Episode_Manager> self(*this);
    // The cell gets a callback through a Ref, so it can ask for a refresh of the shown cells
    // without keeping the manager alive or reaching a destroyed one.
    auto refresh = [self] {
        if (Episode_Manager* live = self.Get()) live->RefreshShown();
    };
    const SD_StoryModeInfo::RowData& row = *curList[static_cast<std::size_t>(index)];
    // The first cells after Set fade in one after another: index 0 starts after 0.25 s, index 1
    // after 0.25 s plus delayValue, index 2 after 0.25 s plus twice that. Filling the last of
    // these cells clears the flag, so cells reached by scrolling, or filled again by a later
    // refresh, appear without a fade.
    if (first && index < firstShownItemCount) {
        cell->Set(row, refresh, true);
        cell->PlayFadeIn(kFadeInSeconds, delay);
        delay += delayValue;
        if (index == firstShownItemCount - 1) first = false;
    } else {
        cell->Set(row, refresh, false);
    }
    return object;
}

// Makes the clone look up the chapter grid itself instead of using the original's reference.
void Episode_Manager::OnCloned(const engine::CloneMap&) { chapterManager_ = {}; }

}  // namespace plumvale
