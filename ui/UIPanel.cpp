// The panel stack: push on open, hide the ones below, pop on close and re-open the new top.
#include "ui/UIPanel.h"

#include <algorithm>
#include <string>

#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace plumvale {

// Maintains one shared stack of open panels. Opening a panel points the back button at it, pushes
// it if it takes part in the stack, and hides those beneath; closing removes it and opens the new
// top, or returns the hub to the lobby when none is left. The hide flag marks a panel covered by
// another, as opposed to one that was closed.
std::vector<engine::Ref<UIPanel>>& UIPanel::openpanels() {
    static std::vector<engine::Ref<UIPanel>>& stack = []() -> std::vector<engine::Ref<UIPanel>>& {
        static std::vector<engine::Ref<UIPanel>> created;
        engine::ResetHooks::Register("UIPanel.openpanels", [] { created.clear(); });
        return created;
    }();
    return stack;
}

LobbyHub* UIPanel::lobby() {
    // The scene is searched only when the cached hub is dead. A hub awaiting destruction is passed
    // over, so the cache does not pick up one about to vanish.
    if (!lb.IsAlive()) {
        if (engine::Engine* engine = engine::Engine::TryCurrent()) {
            for (LobbyHub* found : engine->FindObjectsOfType<LobbyHub>()) {
                if (!found->IsPendingDestroy()) {
                    lb = found;
                    break;
                }
            }
        }
    }
    return lb.Get();
}

void UIPanel::ImmediateltyOpen() {
    if (IsOpen()) return;
    if (!nameID.empty()) {
        if (LobbyHub* hub = lobby()) hub->ShowCurPanelName(nameID);
    }
    SetBackButton();
    HideOpenPanels();
    CanvasGroupControl::ImmediateltyOpen();
}

void UIPanel::Open() {
    if (IsOpen() || hide) return;
    CanvasGroupControl::Open();
    if (!nameID.empty()) {
        if (LobbyHub* hub = lobby()) hub->ShowCurPanelName(nameID);
    }
    SetBackButton();
    HideOpenPanels();
}

void UIPanel::HideOpenPanels() {
    CheckNullPanel();
    auto& stack = openpanels();
    // A panel that Close re-opens is still in the stack, so it must not be pushed a second time.
    const bool held = std::any_of(stack.begin(), stack.end(), [this](const auto& p) { return p.Is(this); });
    if (addopenpanel && !held) stack.emplace_back(this);
    if (stack.size() < 2) return;
    // Hide may not change the stack, but take a copy all the same: panels are user code.
    const std::vector<engine::Ref<UIPanel>> below(stack.begin(), stack.end() - 1);
    for (const auto& entry : below) {
        UIPanel* panel = entry.Get();
        // The comparison spares this panel when it is already held somewhere below the top.
        if (panel != nullptr && panel != this) panel->Hide();
    }
}

void UIPanel::Hide() {
    // Set before the group check, so a panel without a canvas group still counts as covered.
    hide = true;
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) return;
    // Fades are stopped first, because a running one would write its own alpha over the zero.
    KillFades();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
}

void UIPanel::SetBackButton() {
    LobbyHub* hub = lobby();
    if (hub == nullptr) return;
    if (engine::GameObject* back = hub->back.Get()) {
        if (auto* button = back->GetComponent<engine::Button>()) {
            // The hub's button is shared between panels; without this, one press would also close
            // the panel that set it earlier.
            button->onClick.RemoveAll();
            engine::Ref<UIPanel> self(this);
            button->onClick.Add([self] {
                if (UIPanel* panel = self.Get()) panel->Close();
            });
        }
    }
    hub->SetOnBackButton();
}

void UIPanel::Close() {
    CanvasGroupControl::Close();
    // Destroyed entries go before the stack is read, so the top taken below is a live panel.
    CheckNullPanel();
    auto& stack = openpanels();
    auto at = std::find_if(stack.begin(), stack.end(), [this](const auto& p) { return p.Is(this); });
    if (at != stack.end()) stack.erase(at);
    if (stack.empty()) {
        if (LobbyHub* hub = lobby()) hub->SetLobby();
        return;
    }
    UIPanel* top = stack.back().Get();
    // Open returns at once while this flag is set, so it has to be cleared first.
    top->hide = false;
    top->Open();
}

bool UIPanel::CloseLastPanel() {
    auto& stack = openpanels();
    // A destroyed top cannot be asked to close; drop such entries first.
    if (!stack.empty() && !stack.back().IsAlive()) CheckNullPanel();
    if (stack.empty()) return false;
    stack.back()->Close();
    return true;
}

void UIPanel::CloseAllOpenPanel() {
    auto& stack = openpanels();
    // Each pass should remove at least one entry, so the starting size bounds the loop. With 3
    // panels, anything left after 3 closes is logged and the loop ends, where a Close override
    // that leaves its entry would otherwise keep it running forever.
    const std::size_t bound = stack.size();
    for (std::size_t closes = 0; !stack.empty(); ++closes) {
        if (closes == bound) {
            PrintLog::LogError("UIPanel.CloseAllOpenPanel: " + std::to_string(stack.size()) +
                               " panel(s) still open after " + std::to_string(bound) +
                               " closes; a Close override must call UIPanel.Close");
            return;
        }
        CloseLastPanel();
    }
}

void UIPanel::CheckNullPanel() {
    std::erase_if(openpanels(), [](const engine::Ref<UIPanel>& p) { return !p.IsAlive(); });
}

}  // namespace plumvale
