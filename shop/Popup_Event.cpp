// The event window.
#include "shop/Popup_Event.h"

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// Runs the base opening first, then makes the content once and reuses it at later openings. A
// failed creation is logged and leaves the reference empty, so the next opening tries again.
void Popup_Event::Open() {
    CanvasGroupControl::Open();
    if (content.Get() == nullptr) {
        AddressablesManager* assets = AddressablesManager::Instance();
        engine::GameObject* made =
            assets != nullptr ? assets->Instantiate(kContentTemplate, &GetGameObject()) : nullptr;
        content = made != nullptr ? made->GetComponent<EventContent>() : nullptr;
        if (content.Get() == nullptr) {
            PrintLog::LogError(std::string("The event window's content is missing: ") + kContentTemplate);
            return;
        }
        // The callback checks its reference, so it does nothing once the popup is gone.
        engine::Ref<Popup_Event> self(this);
        content->Set([self] {
            if (Popup_Event* popup = self.Get()) popup->Close();
        });
    }
    content->Open();
}

}  // namespace plumvale
