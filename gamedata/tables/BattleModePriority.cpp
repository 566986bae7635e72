// The battle priority table: stored form and the shared holder.
#include "gamedata/tables/BattleModePriority.h"

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "core/SingletonRegistry.h"
#include "core/StrictJson.h"

namespace plumvale {

namespace {

// Keeps one shared priority table and converts it to and from JSON. LoadPriority fills the holder
// through the asset loader, while priority and Peek read it without starting a load. The holder is
// a function-local static, created on first use.
std::shared_ptr<const BattleMode_PrioritySO>& Held() {
    static std::shared_ptr<const BattleMode_PrioritySO> held;
    return held;
}

void ResetForTests() { Held().reset(); }

nlohmann::json JobNumbers(const std::vector<CharacterDatas::JobType>& jobs) {
    // Starting from an explicit array writes an empty list as [], where a default json value would
    // be null.
    nlohmann::json out = nlohmann::json::array();
    for (auto job : jobs) out.push_back(static_cast<std::int32_t>(job));
    return out;
}

}  // namespace

void to_json(nlohmann::json& j, const BattleMode_PrioritySO::JobTypeData& data) {
    j = nlohmann::json{{"target", static_cast<std::int32_t>(data.target)}, {"priority", JobNumbers(data.priority)}};
}

void from_json(const nlohmann::json& j, BattleMode_PrioritySO::JobTypeData& data) {
    // Fields are read into a local, so if a read throws, data keeps its old contents.
    BattleMode_PrioritySO::JobTypeData read;
    strict_json::ReadField(j, "target", read.target);
    strict_json::ReadField(j, "priority", read.priority);
    data = std::move(read);
}

void to_json(nlohmann::json& j, const BattleMode_PrioritySO& priority) {
    j = nlohmann::json{{"jobpriority", priority.jobpriority}};
}

void from_json(const nlohmann::json& j, BattleMode_PrioritySO& priority) {
    BattleMode_PrioritySO read;
    strict_json::ReadField(j, "jobpriority", read.jobpriority);
    priority = std::move(read);
}

void BattleModePriority::LoadPriority() {
    // A load that gave null leaves the holder empty, so the next call tries again.
    if (Held()) return;
    SingletonRegistry::Register(&ResetForTests);
    Held() = AddressablesManager::Instance()->LoadAsset<BattleMode_PrioritySO>(kAddress);
}

std::shared_ptr<const BattleMode_PrioritySO> BattleModePriority::priority() { return Held(); }

// The pointer lasts only while someone holds the table; ResetForTests drops the holder's share.
const BattleMode_PrioritySO* BattleModePriority::Peek() { return Held().get(); }

}  // namespace plumvale
