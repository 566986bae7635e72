// The combatant's cached stats: after every change of an input (a buff added or run out, a
// debuff, the record's levels and base stats, the rank, the synergy values, a holder replaced)
// each cached value equals the fresh computation, bit for bit; so does its status summary.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "battle/DurationBuff.h"
#include "battle/DurationShield.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "tests/battle/BattleTestSupport.h"

namespace plumvale::test {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A record whose base stats grow with the rank and a level, like a real growth record.
class GrowingRecord final : public IBattleCharacterRecord {
public:
    std::shared_ptr<Info> info;
    std::array<float, kStatCount> base{};
    int level = 0;
    int skillLevel = 0;
    int pieceLevel = 0;
    int skillArtifact = -1;

    std::string Id() const override { return info ? info->id : std::string(); }
    std::shared_ptr<const Info> InfoData() const override { return info; }
    float Get_Stats(Stats stat, int rank) const override {
        const auto i = static_cast<std::size_t>(stat);
        if (i >= base.size()) return 0.0f;
        return base[i] * static_cast<float>(rank) * (1.0f + 0.1f * static_cast<float>(level));
    }
    int ActiveSkillLevel() const override { return skillLevel; }
    int ArtifactLevel(int index) const override { return index == 1 ? skillArtifact : -1; }
    int CharacterPieceLevel() const override { return pieceLevel; }
};

class StatCacheTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        record_ = std::make_shared<GrowingRecord>();
        Ability strike = Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 80);
        strike.value = GrowthValue{80.0f, 0.1f, 0.2f, 0.05f};  // grows with every level
        record_->info = MakeInfo("cached", JobType::Wizard, AttackType::Magic, SkillTarget::Enemy, {strike});
        const std::pair<Stats, float> base[] = {
            {Stats::HP, 900},          {Stats::MP, 80},
            {Stats::P_ATK, 30},        {Stats::M_ATK, 70},
            {Stats::CRIT, 0.25f},      {Stats::CDI, 1.5f},
            {Stats::P_DEF, 20},        {Stats::M_DEF, 35},
            {Stats::MpRecovery, 9.5f}, {Stats::AttackDelay, 1.25f},
        };
        for (const auto& [stat, value] : base) record_->base[static_cast<std::size_t>(stat)] = value;
        unit_ = std::make_shared<BattleMode_Character>(std::shared_ptr<const IBattleCharacterRecord>(record_), 1);
    }

    void Buff(bool debuff, std::vector<CharacterDatas::BuffStatChange> changes, float duration) {
        auto entry = std::make_shared<DurationBuff::GenerateAction>();
        entry->target = unit_;
        entry->debuff = debuff;
        entry->duration = duration;
        entry->buffstats.assign(changes.begin(), changes.end());
        entry->ProcessingAction(1.0f);
    }

    // Every cached value, read (so that it is cached) as a list of numbers.
    std::vector<double> Cached() const {
        std::vector<double> values;
        for (int i = 0; i < kStatCount; ++i) values.push_back(unit_->GetStats(static_cast<Stats>(i)));
        values.push_back(unit_->Max_HP());
        values.push_back(unit_->Max_MP());
        values.push_back(unit_->CurrentOverall());
        return values;
    }

    // The cache against the fresh computation, read through the cache.
    void ExpectFresh(const char* change) const {
        SCOPED_TRACE(change);
        for (int i = 0; i < kStatCount; ++i) {
            const auto stat = static_cast<Stats>(i);
            EXPECT_TRUE(SameBits(unit_->GetStats(stat), unit_->FreshStats(stat)))
                << MemberName(stat) << ": " << unit_->GetStats(stat) << " cached, " << unit_->FreshStats(stat)
                << " fresh";
        }
        const std::int64_t hp =
            static_cast<std::int64_t>(CharacterOverallCalculator::FloorToInt(unit_->FreshStats(Stats::HP))) +
            unit_->HpSynergyAdd();
        EXPECT_EQ(unit_->Max_HP(), hp);
        EXPECT_EQ(unit_->Max_MP(), CharacterOverallCalculator::FloorToInt(unit_->FreshStats(Stats::MP)));
        EXPECT_EQ(unit_->CurrentOverall(), unit_->Calc_Overall());
    }

    std::shared_ptr<GrowingRecord> record_;
    std::shared_ptr<BattleMode_Character> unit_;
};

TEST_F(StatCacheTest, EveryInputChangeGivesTheFreshValues) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<void()> prepare = [] {};  ///< before the values are read
    };
    const Case cases[] = {
        {"buff added",
         [this] {
             Buff(false, {{BuffStats::M_ATK, 25}, {BuffStats::HP, 300}}, 0.5f);
         }},
        {"attack buff added",
         [this] {
             Buff(false, {{BuffStats::All_ATK, 7.5f}}, 3.0f);
         }},
        {"buff expired", [this] { unit_->StateExecute(0.5f); }},
        {"debuff added",
         [this] {
             Buff(true, {{BuffStats::MP, 30}, {BuffStats::P_DEF, 50}}, 1.0f);
         }},
        {"debuff to the limit",
         [this] {
             Buff(true, {{BuffStats::AttackDelay, 5}}, 2.0f);
         }},
        {"debuff expired", [this] { unit_->StateExecute(1.0f); }},
        {"every entry expired", [this] { unit_->StateExecute(5.0f); }},
        {"level up of the record",
         [this] {
             record_->level = 3;
             unit_->RefreshStats();
         }},
        {"skill and piece levels",
         [this] {
             record_->skillLevel = 2;
             record_->pieceLevel = 4;
         }},
        {"skill artifact made", [this] { record_->skillArtifact = 1; }},
        {"rank without a refresh", [this] { unit_->Rank = 3; }},
        {"rank with a refresh", [this] { unit_->RefreshStats(); }},
        {"knight synergy crit reduction", [this] { unit_->SetCritSynergySubtract(0.1f); }},
        {"knight synergy HP bonus", [this] { unit_->SetHpSynergyAdd(120); }},
        {"buff holder replaced", [this] { unit_->state_buff = BattleMode_BuffState(); },
         [this] {
             Buff(false, {{BuffStats::CDI, 0.5f}}, 9.0f);
         }},
        {"buff holder with an entry copied in",
         [this] {
             BattleMode_BuffState other;
             auto entry = std::make_shared<DurationBuff::GenerateAction>();
             entry->buffstats.push_back({BuffStats::P_DEF, 40});
             entry->remaintime = 9.0f;
             other.AddAction(entry);
             unit_->state_buff = other;
         },
         [this] {
             unit_->StateExecute(100.0f);  // every entry gone: the cache is known current without revisions
         }},
        {"holders cleared", [this] { unit_->ClearState(); },
         [this] {
             Buff(true, {{BuffStats::CRIT, 0.2f}}, 9.0f);
         }},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::vector<double> before = Cached();
        c.apply();
        ExpectFresh(c.change);
        EXPECT_NE(Cached(), before) << c.change << " changed no cached value: the case shows nothing";
    }
}

// The unit's summary of its state holders (which lets a frame skip their checks) against the
// holders themselves, after every way an entry comes or goes.
TEST_F(StatCacheTest, StatusSummaryFollowsEveryHolder) {
    auto timed = [](float seconds) {
        auto entry = std::make_shared<ActiveSkillDurationAction>();
        entry->remaintime = seconds;
        return entry;
    };
    auto shield = [](int charges, float seconds) {
        auto entry = std::make_shared<DurationShield::GenerateAction>();
        entry->shieldqty = charges;
        entry->remaintime = seconds;
        return entry;
    };
    auto fresh = [this] {
        const BattleMode_Character& u = *unit_;
        return u.state_aggro.IsActive() || u.state_stun.IsActive() || u.state_silent.IsActive() ||
               u.state_shield.IsActive() || u.state_buff.IsActive() || u.state_debuff.IsActive() ||
               u.state_dot.IsActive();
    };
    BattleMode_State stunned;
    stunned.AddAction(timed(4.0f));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"none", [] {}},
        {"dot added", [&] { unit_->state_dot.AddAction(timed(0.5f)); }},
        {"dot expired", [&] { unit_->StateExecute(0.5f); }},
        {"taunt and silence added",
         [&] {
             unit_->state_aggro.AddAction(timed(1.0f));
             unit_->state_silent.AddAction(timed(2.0f));
         }},
        {"taunt expired", [&] { unit_->StateExecute(1.0f); }},
        {"silence expired", [&] { unit_->StateExecute(1.0f); }},
        {"shield added", [&] { unit_->state_shield.AddAction(shield(1, 9.0f)); }},
        {"shield used up", [&] { unit_->CheckShield(true); }},
        {"buff added",
         [&] {
             Buff(false, {{BuffStats::HP, 10}}, 0.25f);
         }},
        {"buff expired", [&] { unit_->StateExecute(0.25f); }},
        {"debuff added",
         [&] {
             Buff(true, {{BuffStats::MP, 5}}, 0.25f);
         }},
        {"holders cleared", [&] { unit_->ClearState(); }},
        {"stun holder copied in", [&] { unit_->state_stun = stunned; }},
        {"stun holder moved out", [&] { stunned = std::move(unit_->state_stun); }},
        {"stun holder moved back", [&] { unit_->state_stun = std::move(stunned); }},
        {"empty holder assigned", [&] { unit_->state_stun = BattleMode_State(); }},
    };
    for (const auto& [name, apply] : steps) {
        apply();
        EXPECT_EQ(unit_->HasActiveStates(), fresh()) << name;
    }
    // A copy of a unit's holder is its own: adding to it leaves the unit's summary alone.
    BattleMode_State copy = unit_->state_dot;
    copy.AddAction(timed(1.0f));
    EXPECT_FALSE(unit_->HasActiveStates());
    EXPECT_FALSE(fresh());
}

// The synergy values reach the cache without a full recomputation where they can: an equal
// value, an HP bonus on a current cache, one on a cache a buff has made stale, a crit reduction
// of the other zero. Each read still gives the fresh values.
TEST_F(StatCacheTest, SynergyValuesKeepTheCacheExact) {
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"HP bonus", [this] { unit_->SetHpSynergyAdd(75); }},
        {"the same HP bonus", [this] { unit_->SetHpSynergyAdd(75); }},
        {"HP bonus with a stale cache",
         [this] {
             Buff(false, {{BuffStats::HP, 40}}, 2.0f);
             unit_->SetHpSynergyAdd(-30);
         }},
        {"HP bonus back to 0 after the buff ran out",
         [this] {
             unit_->StateExecute(2.0f);
             unit_->SetHpSynergyAdd(0);
         }},
        {"crit reduction", [this] { unit_->SetCritSynergySubtract(0.3f); }},
        {"crit reduction to the limit", [this] { unit_->SetCritSynergySubtract(1.0f); }},
        {"crit reduction of +0", [this] { unit_->SetCritSynergySubtract(0.0f); }},
        {"crit reduction of -0", [this] { unit_->SetCritSynergySubtract(-0.0f); }},
    };
    for (const auto& [name, apply] : steps) {
        apply();
        ExpectFresh(name);
    }
}

// The power cache outlives a recomputation of the same stats only while its other inputs stay:
// a new definition behind the same record is rated afresh.
TEST_F(StatCacheTest, PowerFollowsTheDefinitionBehindTheRecord) {
    const int before = unit_->CurrentOverall();
    Ability heavy = Row(EnumAbilityType::ATK_Normal, RangeType::Target_1, 400);
    heavy.value = GrowthValue{400.0f, 0.1f, 0.2f, 0.05f};
    record_->info = MakeInfo("cached", JobType::Wizard, AttackType::Magic, SkillTarget::Enemy, {heavy});
    unit_->SetCritSynergySubtract(0.05f);  // recomputes the stats
    unit_->SetCritSynergySubtract(0.0f);   // back to the stats the power was rated with
    ExpectFresh("definition replaced");
    EXPECT_NE(unit_->CurrentOverall(), before);
}

TEST_F(StatCacheTest, JobAndAttackTypeFollowTheRecord) {
    EXPECT_EQ(unit_->Job(), JobType::Wizard);
    EXPECT_EQ(unit_->atktype(), AttackType::Magic);
    auto other = std::make_shared<GrowingRecord>(*record_);
    other->info = MakeInfo("other", JobType::Thief, AttackType::Physic);
    unit_->characterinfo = other;
    EXPECT_EQ(unit_->Job(), JobType::Thief);
    EXPECT_EQ(unit_->atktype(), AttackType::Physic);
    unit_->characterinfo = nullptr;
    EXPECT_EQ(unit_->Job(), JobType::None);
    EXPECT_EQ(unit_->atktype(), AttackType::None);
}

}  // namespace
}  // namespace plumvale::test
