// BattleLogNode: one row of the battle log: a piece's mini card, rank stars, its totals per kind
// and its place.
#pragma once

#include <array>
#include <memory>

#include "battle/LogType.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace plumvale {

class BattleMode_Character;

/// A component on the row template; its parts are found by name when it wakes. Main thread only.
class BattleLogNode final : public engine::Copyable<BattleLogNode> {
public:
    engine::Ref<engine::Image> CharacterPofile;
    engine::Ref<engine::Image> RankCrown;
    engine::Ref<engine::Text> RankText;
    std::array<engine::Ref<engine::Image>, 3> RankIcon{};
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> ValueTextmesh;

    /// The row's character: portrait, stars of its current rank, totals 0, shown kind `type`.
    void SetInfo(std::shared_ptr<BattleMode_Character> character, LogType type);
    /// Adds `value` to the total of `type`.
    void AddValue(LogType type, int value);
    /// The total of the kind shown.
    int curValue() const;
    /// Activates the row; bar = current value / `topValue` (empty for a top of 0 or less); the
    /// value text the current total.
    void UpdateNodeInfo(int topValue);
    /// Place 1 shows the crown, any other the number.
    void SetNodeOrder(int place);
    void SetType(LogType type) { curLogType = type; }

    const std::shared_ptr<BattleMode_Character>& character() const { return character_; }
    int Value(LogType type) const;
    LogType CurLogType() const { return curLogType; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void FindParts();

    std::shared_ptr<BattleMode_Character> character_;
    std::array<int, 3> values{};
    LogType curLogType = LogType::Deal;
};

}  // namespace plumvale
