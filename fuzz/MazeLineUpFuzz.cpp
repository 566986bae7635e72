// Fuzz target: a stored maze line-up, unscrambled with the player's user id, read, and shown on the
// sample lobby's maze panel.
//
// Input: a selector byte (the user id's length, 0 to 15 bytes, taken from the front of the rest),
// then user id and stored text. A text that reads places at most 12 monsters on distinct cells of
// the enemy side, and its stored form made again reads back to the same record. Shown, it stands
// at most as many monsters as its map has spawn points, shows one click area per standing
// monster, and its battle holds every monster of the line-up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "assets/AddressablesManager.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/MazeLineUp.h"
#include "lobby/UIPanel_Maze.h"
#include "ui/UIPanel.h"

namespace {

/// The maze panel of the sample catalogue on a canvas of the kept process, made again when the
/// process is.
plumvale::UIPanel_Maze* Panel(engine::Engine& engine) {
    static engine::Engine* madeIn = nullptr;
    static engine::Ref<plumvale::UIPanel_Maze> panel;
    if (madeIn == &engine && panel.Get() != nullptr) return panel.Get();
    madeIn = &engine;
    plumvale::RegisterLobbyComponentTypes();
    auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
    canvasObject.AddComponent<engine::Canvas>().SyncToScreen();
    canvasObject.AddComponent<engine::UiRaycaster>();
    engine::GameObject* object =
        plumvale::AddressablesManager::Instance()->Instantiate("GUI/Prefabs/Maze/UIPanel_Maze.prefab", &canvasObject);
    auto* made = object != nullptr ? object->GetComponent<plumvale::UIPanel_Maze>() : nullptr;
    if (made == nullptr) __builtin_trap();
    panel = made;
    engine.Tick(1.0 / 32.0);
    return made;
}

/// Shows the line-up and checks what stands against it.
void Show(const plumvale::MazeLineUp& lineup) {
    engine::Engine& engine = plumvale::fuzz::SampleDataProcess();
    plumvale::UIPanel_Maze& panel = *Panel(engine);
    panel.Set(lineup);
    engine.Tick(1.0 / 32.0);
    if (const plumvale::MazeMap* map = panel.curMap.Get()) {
        const std::size_t standing = map->monsters.size();
        if (standing > map->transforms.size() || standing > lineup.monsters.characters.size()) __builtin_trap();
        std::size_t areas = 0;
        for (const auto& area : panel.recttransforms) areas += area->GetGameObject().ActiveSelf() ? 1 : 0;
        if (areas != standing) __builtin_trap();
        for (int i = 0; i < 13; ++i) panel.OnClickMonster(i);
        const plumvale::StageDatas::StageInfo info = panel.MakeStageInfo();
        if (info.battleinfo.rounds.size() != 1 ||
            info.battleinfo.rounds[0].characters.size() != lineup.monsters.characters.size()) {
            __builtin_trap();
        }
    }
    panel.Close();
    engine.Tick(1.0);
    plumvale::UIPanel::openpanels().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plumvale::fuzz::KeepStateAcrossInputs(argc, argv);
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::MazeLineUp;
    plumvale::fuzz::Input input(data, size);
    const std::size_t keyLength = input.Byte() % 16;
    const std::string_view rest = input.Rest();
    const std::string key(rest.substr(0, keyLength));
    const std::string_view stored = rest.substr(key.size());

    auto account = std::make_shared<engine::LocalPlatformAccount>();
    account->SetUserId(key);
    engine::PlatformSdk::SetAccount(account);

    const std::optional<MazeLineUp> lineup = MazeLineUp::Decryption(stored);
    if (lineup) {
        const auto& characters = lineup->monsters.characters;
        if (characters.size() > 12) __builtin_trap();
        std::set<std::int32_t> cells;
        for (const auto& character : characters) {
            if (character.position < 0 || character.position > 11) __builtin_trap();
            if (!cells.insert(character.position).second) __builtin_trap();
        }
        const std::optional<std::string> again = MazeLineUp::Encryption(*lineup);
        if (!again) __builtin_trap();  // a text read with a key always scrambles with it
        const std::optional<MazeLineUp> reread = MazeLineUp::Decryption(*again);
        if (!reread || MazeLineUp::ToJson(*reread) != MazeLineUp::ToJson(*lineup)) __builtin_trap();
        Show(*lineup);
    }
    engine::PlatformSdk::ResetForTests();
    return 0;
}
