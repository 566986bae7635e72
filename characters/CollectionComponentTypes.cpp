// Registration of the collection screens' component types with their fields.
#include "characters/CollectionComponentTypes.h"

#include "characters/UIPopup_LevelUp.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {
namespace {

using engine::ComponentRegistry;

void RegisterLevelUp() {
    ComponentRegistry::Register<UIPopup_LevelUp>(UIPopup_LevelUp::kComponentName)
        .Field("levelupList", &UIPopup_LevelUp::levelupList)
        .Field("text_prevValues", &UIPopup_LevelUp::text_prevValues)
        .Field("text_nextVales", &UIPopup_LevelUp::text_nextVales)
        .Field("text_nextLevel", &UIPopup_LevelUp::text_nextLevel)
        .Field("text_touch", &UIPopup_LevelUp::text_touch)
        .Field("skeleton", &UIPopup_LevelUp::skeleton)
        .Field("particle", &UIPopup_LevelUp::particle)
        .Field("sound", &UIPopup_LevelUp::sound)
        .Field("sound_reward", &UIPopup_LevelUp::sound_reward)
        .Field("particle_item", &UIPopup_LevelUp::particle_item)
        .Field("cg", &UIPopup_LevelUp::cg)
        .Operation("OnScreenTouch", &UIPopup_LevelUp::OnScreenTouch);
}

}  // namespace

void RegisterCollectionComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterUiComponentTypes();
    RegisterLevelUp();
}

}  // namespace plumvale
