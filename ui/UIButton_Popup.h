// UIButton_Popup: a button that shows and hides a popup object.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace plumvale {

class UIButton_Popup : public engine::Copyable<UIButton_Popup> {
public:
    engine::Ref<engine::GameObject> popup;
    bool isOn = false;

    /// Flips `isOn` and sets the popup active accordingly: the first click shows it.
    void OnButtonClick();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
