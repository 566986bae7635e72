// CharacterSettingDataRecord: an owned-character record seen as a combatant's growth record.
#pragma once

#include <memory>

#include "battle/IBattleCharacterRecord.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

/// Shares the record (the roster owns it too) and never changes it. An unknown id reads as no
/// definition; a missing artifact entry reads as not made (-1).
class CharacterSettingDataRecord final : public IBattleCharacterRecord {
public:
    explicit CharacterSettingDataRecord(std::shared_ptr<const CharacterSettingData> data) : data_(std::move(data)) {}

    std::string Id() const override { return data_ ? data_->id : std::string(); }
    std::shared_ptr<const CharacterDatas::CharacterInfo> InfoData() const override;
    float Get_Stats(Stats stat, int rank) const override { return data_ ? data_->Get_Stats(stat, rank) : 0.0f; }
    void Get_AllStats(int rank, std::array<float, kStatCount>& out) const override;
    int ActiveSkillLevel() const override { return data_ ? data_->activeskill_level : 0; }
    int ArtifactLevel(int index) const override;
    int CharacterPieceLevel() const override { return data_ ? data_->characterpiece_level : 0; }

    /// The record itself.
    const std::shared_ptr<const CharacterSettingData>& Data() const { return data_; }

private:
    std::shared_ptr<const CharacterSettingData> data_;
};

}  // namespace plumvale
