// BattleLogManager: the rows of a round, their ranking and the tabs.
#include "battle_scene/BattleLogManager.h"

#include <algorithm>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutController.h"

namespace plumvale {

// The tweener, the row layout and the tabs are all optional: what is not found stays an empty
// reference, and the methods that use it check for that.
void BattleLogManager::Awake() {
    CanvasGroupControl::Awake();
    engine::GameObject& root = GetGameObject();
    if (auto* tweener = root.GetComponent<SidePanelTweener>()) panelTweener = *tweener;
    if (auto* layout = root.GetComponentInChildren<engine::LayoutGroup>(true)) nodeLayout = *layout;
    // Child i of "Categories" becomes the tab for the LogType of value i, so the order of the
    // children matters. At most three are taken, and with fewer the remaining entries stay empty.
    if (engine::GameObject* categories = root.Find("Categories")) {
        for (std::size_t i = 0; i < LogTabs.size() && i < categories->ChildCount(); ++i) {
            LogTabs[i] = categories->GetChild(i);
        }
    }
}

void BattleLogManager::Open() {
    CanvasGroupControl::Open();
    if (SidePanelTweener* tweener = panelTweener.Get()) tweener->PlayOpenTween();
}

void BattleLogManager::Close() {
    CanvasGroupControl::Close();
    if (SidePanelTweener* tweener = panelTweener.Get()) tweener->PlayCloseTween();
}

void BattleLogManager::ClearList() {
    // A row may already be gone with its parent, so each reference is checked before its object is
    // destroyed. The list and the map refer to the same rows and must be emptied together.
    for (const auto& node : list_node) {
        if (BattleLogNode* row = node.Get()) engine::Destroy(row->GetGameObject());
    }
    list_node.clear();
    dic_node.clear();
}

// The old rows go first, so a log without a row template ends up empty instead of showing the
// previous round.
void BattleLogManager::CreateNodes(const BattleMode_CharacterGroup& group) {
    ClearList();
    BattleLogNode* prefab = nodePrefab.Get();
    if (prefab == nullptr) return;
    engine::GameObject* parent = nodeLayout ? &nodeLayout->GetGameObject() : &GetGameObject();
    for (const auto& character : group.Get_AllCharacter(true)) {
        if (!character) continue;
        BattleLogNode& row = engine::Instantiate(*prefab, parent);
        // The row starts on the tab selected now, which may have been chosen in an earlier round.
        row.SetInfo(character, curLogType);
        list_node.emplace_back(row);
        // The address serves only as a key. The row holds a shared pointer to its character, so
        // another character cannot take over that address while the row exists.
        dic_node[character.get()] = row;
    }
    // All totals are 0 here, so the stable sort keeps the group's order and only hands out child
    // indices and places.
    SortNodes();
}

void BattleLogManager::AddNodeValue(const BattleMode_Character& character, LogType type, int value) {
    const auto found = dic_node.find(&character);
    if (found == dic_node.end()) return;
    BattleLogNode* row = found->second.Get();
    if (row == nullptr) return;
    row->AddValue(type, value);
    // Sorting must come before `UpdateAll`, which takes the first row as the leader. With totals
    // 300 and 100, adding 250 to the second makes it 350 and first; the other bar becomes 300 /
    // 350, about 0.86.
    SortNodes();
    UpdateAll();
}

void BattleLogManager::ChangeLogType(int index) {
    if (index < 0 || index >= static_cast<int>(LogTabs.size()) || index == static_cast<int>(curLogType)) return;
    for (std::size_t i = 0; i < LogTabs.size(); ++i) {
        engine::GameObject* tab = LogTabs[i].Get();
        // A tab needs two children: child 0 is its unselected look and child 1 its selected one. A
        // tab without both is left as it is, but the kind still changes.
        if (tab == nullptr || tab->ChildCount() < 2) continue;
        const bool selected = static_cast<int>(i) == index;
        tab->GetChild(0).SetActive(!selected);
        tab->GetChild(1).SetActive(selected);
    }
    // The rows must take the new kind before the sort, because `curValue` reads each row's own
    // kind and not this field.
    curLogType = static_cast<LogType>(index);
    for (const auto& node : list_node) {
        if (BattleLogNode* row = node.Get()) row->SetType(curLogType);
    }
    SortNodes();
    UpdateAll();
}

void BattleLogManager::SortNodes() {
    // Dead references are removed first because the comparison and the loop below dereference
    // every entry unchecked.
    std::erase_if(list_node, [](const engine::Ref<BattleLogNode>& node) { return !node; });
    // Stable, so rows with equal values keep their relative order and do not swap places on each
    // report.
    std::stable_sort(list_node.begin(), list_node.end(),
                     [](const auto& a, const auto& b) { return a->curValue() > b->curValue(); });
    for (std::size_t i = 0; i < list_node.size(); ++i) {
        list_node[i]->GetGameObject().SetSiblingIndex(static_cast<int>(i));
        list_node[i]->SetNodeOrder(static_cast<int>(i) + 1);
    }
}

void BattleLogManager::UpdateAll() {
    // Relies on the list being sorted, so the first row holds the highest value. An empty list
    // gives 0.
    const int top = list_node.empty() ? 0 : list_node.front()->curValue();
    for (const auto& node : list_node) {
        if (BattleLogNode* row = node.Get()) row->UpdateNodeInfo(top);
    }
}

void BattleLogManager::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    nodePrefab = map.Remap(nodePrefab);
    // The copied references name the source's rows. Forgetting them keeps a later `ClearList` on
    // the clone from destroying rows that belong to the source.
    list_node.clear();
    dic_node.clear();
}

}  // namespace plumvale
