// Registration of the story runtime's component types and of its configuration asset type.
#pragma once

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/story/StoryScriptableButton.h"
#include "engine/story/StoryUI.h"

namespace engine {

/// Registers StoryPrinterPanel, StoryContinueMarker and StoryChoicePanel with their fields and the "json" type
/// "StoryConfiguration". Idempotent; the runtime calls it when it comes up, and code that reads
/// templates holding them calls it first.
void RegisterStoryComponentTypes();

/// The fields and operations every StoryUI has ("canvasGroup", "fadeSeconds"; "Show", "Hide"),
/// for the registration of a type derived from it.
template <class T>
ComponentTypeBuilder<T>& StoryUIFields(ComponentTypeBuilder<T>& type) {
    return type.Field("canvasGroup", &StoryUI::canvasGroup)
        .Field("fadeSeconds", &StoryUI::fadeSeconds, 0.25f)
        .Operation("Show", static_cast<void (T::*)()>(&StoryUI::Show))
        .Operation("Hide", static_cast<void (T::*)()>(&StoryUI::Hide));
}

/// The field every StoryScriptableButton has ("button").
template <class T>
ComponentTypeBuilder<T>& StoryScriptableButtonFields(ComponentTypeBuilder<T>& type) {
    return type.Field("button", &StoryScriptableButton::button);
}

}  // namespace engine
