// The loading overlay: its built-in canvas following the ticket count.
#include "ui/UINetworkLoadScreen.h"

#include "engine/assets/Assets.h"
#include "net/LoadTicketCounter.h"

namespace plumvale {
namespace {

// Keeps a canvas in step with the shared ticket counter. Init creates the canvas and subscribes to
// the counter; issuing and returning go straight to that counter, and its check event leads back
// to CheckTickets. Because the state is read from the counter, tickets taken elsewhere drive the
// overlay too.
constexpr const char* kCanvasAddress = "GUI/Canvas_UINetworkLoadScreen";

}  // namespace

void UINetworkLoadScreen::Init() {
    engine::GameObject* canvas = engine::Assets::InstantiateBuiltin(kCanvasAddress, &GetGameObject());
    // Without a canvas both references stay unset; the subscription is still made, and
    // CheckTickets returns early.
    if (canvas != nullptr) {
        obj_canvas = canvas;
        canvasGroup = canvas->GetComponent<engine::CanvasGroup>();
    }
    engine::Ref<UINetworkLoadScreen> self(*this);
    checked_ = LoadTicketCounter::Instance().OnChecked().AddScoped([self] {
        if (UINetworkLoadScreen* overlay = self.Get()) overlay->CheckTickets();
    });
}

std::string UINetworkLoadScreen::IssueTicket() { return LoadTicketCounter::Instance().IssueTicket(); }

void UINetworkLoadScreen::ReturnTicket(std::string_view ticket) { LoadTicketCounter::Instance().ReturnTicket(ticket); }

void UINetworkLoadScreen::CheckTickets() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    const bool open = isOpen();
    group->SetAlpha(open ? 1.0f : 0.0f);
    // Set along with the alpha because an invisible group can still catch touches.
    group->blocksRaycasts = open;
}

bool UINetworkLoadScreen::isOpen() const { return LoadTicketCounter::Instance().isOpen(); }

const std::vector<std::string>& UINetworkLoadScreen::tickets() const { return LoadTicketCounter::Instance().tickets(); }

}  // namespace plumvale
