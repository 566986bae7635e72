// The comparison popup of the character-growth screens: an icon, a name, and the current and
// the next level side by side, each with its level line and description.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The growth screens hand in the descriptions as functions of the level; the popup formats and
/// shows them, then opens with the base fade. Index 0 of the text pairs is the current level,
/// 1 the next. Main thread only.
class Popup_Help : public engine::Copyable<Popup_Help, CanvasGroupControl> {
public:
    static constexpr const char* kLevelTerm = "UI_Lobby/Level_CharacterManagement";

    using Describe = std::function<std::string(int)>;
    using DescribeList = std::function<std::vector<std::string>(int)>;

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> text_name;
    std::array<engine::Ref<engine::Text>, 2> texts_level;
    std::array<engine::Ref<engine::Text>, 2> texts_desc;
    /// The level line's pattern, one placeholder for the level ("N0"); translated when created.
    std::string term;

    /// Levels `level` and `level` + 1 with func of each; with `func1`, each description gets a
    /// line break and func1 of its own level appended.
    void Set_Piece(engine::SpritePtr icon, const std::string& name, int level, const Describe& func,
                   const Describe& func1 = {});
    /// Level lines of `level` + 1 and `level` + 2, descriptions func(level) and func(level + 1).
    void Set_AffinityAndSkill(engine::SpritePtr icon, const std::string& name, int level, const Describe& func);
    /// As `Set_Piece`, each list made one text by `ConvertListToString`.
    void Set_Artifact(engine::SpritePtr icon, const std::string& name, int level, const DescribeList& func,
                      const DescribeList& func1 = {});

    /// The items joined by line breaks, none after the last; empty for an empty list.
    static std::string ConvertListToString(const std::vector<std::string>& list);

protected:
    void Awake() override;

private:
    void Show(engine::SpritePtr icon, const std::string& name, std::array<int, 2> levels,
              const std::array<std::string, 2>& descriptions);
};

}  // namespace plumvale
