// The owned-character record as a combatant's growth record.
#include "battle/CharacterSettingDataRecord.h"

namespace plumvale {

std::shared_ptr<const CharacterDatas::CharacterInfo> CharacterSettingDataRecord::InfoData() const {
    const CharacterDatas::CharacterInfo* info = data_ ? data_->infodata() : nullptr;
    // The definitions live in the static tables for the whole run: refer, do not own.
    return info ? std::shared_ptr<const CharacterDatas::CharacterInfo>(std::shared_ptr<void>(), info) : nullptr;
}

void CharacterSettingDataRecord::Get_AllStats(int rank, std::array<float, kStatCount>& out) const {
    if (data_) {
        out = data_->Get_AllStats(rank);
    } else {
        out.fill(0.0f);
    }
}

int CharacterSettingDataRecord::ArtifactLevel(int index) const {
    if (data_ == nullptr || index < 0 || index >= static_cast<int>(data_->artifactinfo.size())) return -1;
    return data_->artifactinfo[static_cast<std::size_t>(index)];
}

}  // namespace plumvale
