// DialogueInfo and Dialogue: the entries of the prototype dialogue player and one dialogue of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plumvale {

/// One entry: lines of a speaker, a background, an illustration that appears, changes face,
/// animates or leaves, or a screen shake.
struct DialogueInfo {
    enum class InfoType : std::int32_t {
        Script = 0,
        Background = 1,
        Appear = 2,
        Disappear = 3,
        Emotion = 4,
        Animation = 5,
        Shake = 6,
    };

    /// The speaker or the character.
    std::string name;
    /// The background, face or animation name.
    std::string effect;
    InfoType type = InfoType::Script;
    std::vector<std::string> sentenceList;
    /// Seconds of a Shake.
    float duration = 0.0f;
    /// The screen slot of an Appear.
    std::int32_t posIndex = 0;

    DialogueInfo() = default;
    DialogueInfo(std::string who, InfoType kind) : name(std::move(who)), type(kind) {}
    DialogueInfo(std::string who, InfoType kind, float seconds) : name(std::move(who)), type(kind), duration(seconds) {}

    void AddSentence(std::string sentence) { sentenceList.push_back(std::move(sentence)); }
};

/// The entries in play order, the distinct names they use (first seen first) and whether it has
/// been played to its end.
struct Dialogue {
    std::string name;
    std::vector<DialogueInfo> infos;
    std::vector<std::string> characters;
    bool check_read = false;

    void AddInfo(DialogueInfo info) {
        if (std::find(characters.begin(), characters.end(), info.name) == characters.end()) {
            characters.push_back(info.name);
        }
        infos.push_back(std::move(info));
    }
};

}  // namespace plumvale
