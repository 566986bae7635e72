// Fuzz target: object template and scene files, read as the catalogue reads them and, when read,
// built into a fresh engine, run for a frame and torn down again. Every component type of the
// engine and of the game's libraries (UI, start-up, battle presentation, battle scene, party
// screens, lobby and shop screens) is registered, so a file may hold any of them.
//
// Input: one selector byte (even: a template, odd: a scene), then the file's text. Assets the
// file refers to are refused, as a missing address would be. A file is either read or refused
// with a TemplateFileError; a read file must build without throwing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle_scene/BattleSceneComponentTypes.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/CatalogueEntry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiComponentTypes.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/LobbyComponentTypes.h"
#include "shop/ShopComponentTypes.h"
#include "startup/StartupComponentTypes.h"

namespace {

class NoDependencies final : public engine::AssetLoadContext {
public:
    explicit NoDependencies(bool scene) {
        entry_.address = scene ? "Fuzz/Scene.scene" : "Fuzz/Template.prefab";
        entry_.kind = scene ? "scene" : "template";
        entry_.path = "Fuzz/File.json";
    }
    const engine::CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return entry_.address; }
    engine::AssetHandle LoadDependency(const std::string&, std::string& error) override {
        error = "no assets in this run";
        return {};
    }

private:
    engine::CatalogueEntry entry_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    engine::RegisterUiComponentTypes();
    plumvale::RegisterStartupComponentTypes();
    plumvale::RegisterBattleSceneComponentTypes();
    plumvale::RegisterLobbyComponentTypes();
    plumvale::RegisterShopComponentTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool scene = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    NoDependencies context(scene);
    try {
        if (scene) {
            const engine::SceneAsset asset = engine::ReadSceneAsset(text, context);
            plumvale::fuzz::FreshProcess process;
            asset.Build();
            engine::Engine::Current().Tick(1.0 / 32.0);
        } else {
            const engine::ObjectTemplate asset = engine::ReadObjectTemplate(text, context);
            plumvale::fuzz::FreshProcess process;
            asset.Tree().Build(nullptr);
            engine::Engine::Current().Tick(1.0 / 32.0);
        }
    } catch (const engine::TemplateFileError&) {
        // Refused, with a message saying where.
    }
    return 0;
}
