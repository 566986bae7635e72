// Registration of the story runtime's component types and configuration asset type.
#include "engine/story/StoryComponentTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/story/StoryChoicePanel.h"
#include "engine/story/StoryConfiguration.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryPrinterPanel.h"

namespace engine {

// Makes the story components and the configuration asset known to the registries, so that
// templates and JSON files can refer to them by name. Each component type first gets the fields
// and operations shared through StoryUIFields, then its own.
void RegisterStoryComponentTypes() {
    auto printer = ComponentRegistry::Register<StoryPrinterPanel>(StoryPrinterPanel::kComponentName);
    StoryUIFields(printer)
        .Field("authorText", &StoryPrinterPanel::authorText)
        .Field("messageText", &StoryPrinterPanel::messageText);
    auto marker = ComponentRegistry::Register<StoryContinueMarker>(StoryContinueMarker::kComponentName);
    StoryUIFields(marker).Operation("Continue", &StoryContinueMarker::Continue);
    auto choices = ComponentRegistry::Register<StoryChoicePanel>(StoryChoicePanel::kComponentName);
    // The default of 120 repeats the initialiser of StoryChoicePanel::spacing; change the two
    // together.
    StoryUIFields(choices)
        .Field("choiceButton", &StoryChoicePanel::choiceButton)
        .Field("spacing", &StoryChoicePanel::spacing, 120.0f);
    AssetRegistry::RegisterJsonType<StoryConfiguration>(StoryConfiguration::kAssetTypeName);
}

}  // namespace engine
