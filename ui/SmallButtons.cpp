// The popup toggle and the link button.
#include "engine/core/CloneMap.h"
#include "engine/services/IPlatformSdk.h"
#include "engine/services/Services.h"
#include "ui/OpenUrlButton.h"
#include "ui/UIButton_Popup.h"

namespace plumvale {

// Flips a flag on each click and shows or hides the popup to match, and hands a link to the
// platform service's web view.
void UIButton_Popup::OnButtonClick() {
    // The flag is the button's own record; the popup's real active state is not read.
    isOn = !isOn;
    if (engine::GameObject* object = popup.Get()) object->SetActive(isOn);
}

void UIButton_Popup::OnCloned(const engine::CloneMap& map) { popup = map.Remap(popup); }

void OpenUrlButton::OnClick() { engine::Services::Platform().OpenWebView(url); }

}  // namespace plumvale
