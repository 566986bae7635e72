// Fuzz target: the local settings read back, from stored values of any kind and from an existing
// preferences file that may be damaged.
//
// Input: a selector byte, then the rest. Even selector: records of [kind byte (text, integer,
// float)][key length][key][value length][value], stored as they come, then every setting read
// back: each getter gives the stored value where it can be read as the key's type and the default
// otherwise. Odd selector: the rest is the preferences file found at start; opening it always
// gives a usable store: the file itself when sound, else a fresh empty one, with the file kept
// beside as "<file>.damaged" byte for byte. A setting written then survives the next opening.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "core/LocalSaveDataManager.h"
#include "core/TextCompare.h"
#include "engine/store/PlayerPrefs.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using plumvale::LocalSaveDataManager;
using Value = std::variant<std::string, std::int32_t, float>;
using Model = std::map<std::string, Value, std::less<>>;

const plumvale::fuzz::ScratchFolder& Folder() {
    static const plumvale::fuzz::ScratchFolder folder("settings");
    return folder;
}

std::string_view Take(plumvale::fuzz::Input& input) {
    const std::size_t length = input.Byte();
    const std::string_view part = input.Rest().substr(0, length);
    for (std::size_t i = 0; i < part.size(); ++i) (void)input.Byte();
    return part;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    while (!text.empty() && kBlanks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
    while (!text.empty() && kBlanks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    return text;
}

bool Truth(const Model& model, std::string_view key, bool fallback) {
    auto it = model.find(key);
    const std::string* text = it == model.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (text == nullptr) return fallback;
    if (plumvale::EqualsIgnoringCase(Trimmed(*text), "true")) return true;
    if (plumvale::EqualsIgnoringCase(Trimmed(*text), "false")) return false;
    return fallback;
}

template <class T>
T Stored(const Model& model, std::string_view key, T fallback) {
    auto it = model.find(key);
    const T* value = it == model.end() ? nullptr : std::get_if<T>(&it->second);
    return value != nullptr ? *value : fallback;
}

/// Every getter against the model of what is stored.
void ReadEverySetting(const Model& model) {
    const LocalSaveDataManager& settings = LocalSaveDataManager::Instance();
    (void)settings.Get_Localize();
    (void)settings.Get_SpeedModeState();
    (void)settings.Get_ImageNoticeHide();
    if (settings.Get_BGMState() != Truth(model, LocalSaveDataManager::Key_BGMState, true)) __builtin_trap();
    if (settings.Get_AudioFXState() != Truth(model, LocalSaveDataManager::Key_AudioFXState, true)) __builtin_trap();
    if (settings.Get_ZoomEffectState() != Truth(model, LocalSaveDataManager::Key_ZoomEffect, true)) __builtin_trap();
    if (settings.Get_PushInit() != Truth(model, LocalSaveDataManager::Key_PushInit, false)) __builtin_trap();
    const auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!same(settings.Get_BGMVolume(), Stored(model, LocalSaveDataManager::Key_BGMVolume, 1.0f))) __builtin_trap();
    if (!same(settings.Get_AudioFXVolume(), Stored(model, LocalSaveDataManager::Key_AudioFXVolume, 1.0f))) {
        __builtin_trap();
    }
    if (settings.Get_LastStageId() != Stored(model, LocalSaveDataManager::Key_LastStageId, 0)) __builtin_trap();
    if (settings.Get_ThemeLastStageId() != Stored(model, LocalSaveDataManager::Key_ThemeLastStageId, 0)) {
        __builtin_trap();
    }
    for (const auto& [key, value] : model) {
        if (settings.Get_TutorialState(key) != Truth(model, key, false)) __builtin_trap();
        if (settings.GetValue(key) != Stored(model, key, std::string())) __builtin_trap();
    }
}

void StoredValues(plumvale::fuzz::Input& input) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Shared();
    Model model;
    for (int record = 0; record < 32 && !input.Rest().empty(); ++record) {
        const std::uint8_t kind = input.Byte() % 3;
        const std::string key(Take(input));
        const std::string value(Take(input));
        bool ok = true;
        if (kind == 0) {
            ok = prefs.SetString(key, value);
            model[key] = value;
        } else {
            std::uint32_t bits = 0;
            std::memcpy(&bits, value.data(), std::min(value.size(), sizeof bits));
            if (kind == 1) {
                ok = prefs.SetInt(key, static_cast<std::int32_t>(bits));
                model[key] = static_cast<std::int32_t>(bits);
            } else {
                ok = prefs.SetFloat(key, std::bit_cast<float>(bits));
                model[key] = std::bit_cast<float>(bits);
            }
        }
        if (!ok) __builtin_trap();
    }
    ReadEverySetting(model);
}

void StoreFile(std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::remove_all(Folder().Path(), ignored);
    fs::create_directories(Folder().Path(), ignored);
    const fs::path file = Folder().Path() / "PlayerPrefs.sqlite3";
    if (!plumvale::fuzz::WriteFile(file, bytes)) __builtin_trap();
    engine::PlayerPrefs::SetSharedPath(file.string());
    (void)engine::PlayerPrefs::Shared();  // throws only when no store can be made at all
    const fs::path damaged = file.string() + ".damaged";
    if (fs::exists(damaged)) {
        if (plumvale::fuzz::ReadFile(damaged) != bytes) __builtin_trap();
        ReadEverySetting({});  // a first start
    } else {
        const LocalSaveDataManager& settings = LocalSaveDataManager::Instance();
        (void)settings.Get_Localize();
        (void)settings.Get_BGMVolume();
        (void)settings.Get_ImageNoticeHide();
    }
    LocalSaveDataManager::Instance().Set_LastStageId(1001);
    engine::PlayerPrefs::CloseShared();
    if (LocalSaveDataManager::Instance().Get_LastStageId() != 1001) __builtin_trap();
    engine::PlayerPrefs::SetSharedPath(":memory:");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const bool file = (input.Byte() & 1) != 0;
    plumvale::fuzz::FreshProcess process;
    if (file) {
        StoreFile(input.Rest());
    } else {
        StoredValues(input);
    }
    return 0;
}
