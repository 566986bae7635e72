// The player-state reply: converting a `PtUserResp` and applying its sections to the copy.
#include "player/UserDataManager.h"

#include <array>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "player/DayRule.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"

namespace plumvale {

namespace {

using ConditionType = UserDataManager::ConditionType;

// A player-state reply passes through here in two phases. `Convert` builds a `StagedReply` from
// the sections that the reply's mask names, without reading or writing the copy; `Set_UserData`
// then applies the staged sections in a fixed order. An empty optional in the staged reply means
// that the copy keeps what it has, while a filled one is applied even when its contents are empty.
// Roster and inventory replace what was held, whereas mails and achievement records are merged
// into it.
constexpr const auto& kConditionNames = EnumMembers<ConditionType>::kMembers;

/// A counter's key: a member's exact name or its number in decimal; none for anything else.
std::optional<ConditionType> ParseCondition(std::string_view name) {
    // Names are tried before numbers, and the match is exact, including upper and lower case.
    for (const auto& [member, text] : kConditionNames) {
        if (text == name) return member;
    }
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    // The whole text must be consumed: "12" passes, while "12x" stops at the x and gives none, as
    // does a number too large for 32 bits.
    if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // A number is accepted only when a member has it, so no value outside the enum can become a
    // key of `achievementcount`.
    for (const auto& [member, text] : kConditionNames) {
        if (static_cast<std::int32_t>(member) == number) return member;
    }
    return std::nullopt;
}

// An empty string stands for "not chosen", so the fallback is applied again at each info reply
// rather than stored once.
std::string OrDefault(const std::string& value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

void MissingSection(const char* name) {
    PrintLog::LogWarning(std::string("A player-state reply names the section ") + name +
                         " but does not carry it; the section is left as it was");
}

/// Everything a reply will change, converted before the copy is touched.
struct StagedReply {
    // Each optional is filled only when its section was both named and present, except where a
    // member below says otherwise.
    std::optional<pt::PtUserInfo> info;
    std::optional<pt::PtUserWealth> wealth;
    std::optional<pt::PtUserStaminaPoint> stamina;

    struct Roster {
        UserDataManager::CharacterList list;
        SerializedDictionary<std::int32_t, std::vector<std::string>> presets;
        SerializedDictionary<std::int32_t, std::string> labels;
    };
    std::optional<Roster> roster;

    struct Inventory {
        SerializedDictionary<std::string, std::int64_t> materials;
        std::vector<std::string> costumes;
        std::vector<std::string> backgrounds;
        SerializedDictionary<std::string, std::int64_t> pieces;
        std::vector<std::string> profiles;
    };
    std::optional<Inventory> inventory;

    // Filled whenever the mailbox bit is set, even with no mails, because a repeated field cannot
    // be told apart from an absent one.
    std::optional<std::vector<std::shared_ptr<MailData>>> mails;

    struct Progress {
        bool tutorial = false;
        std::vector<std::pair<ConditionType, std::int64_t>> counters;
        std::vector<std::string> completed;
        // Index 0 is the normal stage and index 1 the hard one; none means that the reply had no
        // entry for that difficulty and the held id stays.
        std::optional<std::int32_t> adv[2];
        std::optional<std::int32_t> theme[2];
        bool hasMainEpisode = false;
        std::int32_t chapter = 0;
        std::int32_t episode = 0;
        UserDataManager::SubEpisodeMap sub;
        std::shared_ptr<pt::PtMazeMeta> maze;
    };
    std::optional<Progress> progress;

    struct Checks {
        std::optional<pt::PtAttendanceMeta> attendance;
        std::optional<pt::PtAdMeta> ad;
        std::optional<pt::PtSpMeta> sp;
    };
    std::optional<Checks> checks;

    // Kept apart from the pointer because a null `bizmeta` is a result of its own here: with the
    // flag set it clears the held shop state, without it nothing is touched.
    bool hasBizMeta = false;
    std::shared_ptr<pt::PtUserBizMeta> bizmeta;
};

StagedReply::Roster ConvertRoster(const pt::PtUserCharacters& section) {
    StagedReply::Roster roster;
    roster.list.reserve(static_cast<std::size_t>(section.list_size()));
    for (const auto& character : section.list()) {
        // New records are built for each reply, so the replaced list never shares a record with
        // the one before it.
        roster.list.push_back(std::make_shared<CharacterSettingData>(character));
    }
    for (const auto& [slot, preset] : OrderedMap(section.presets())) {
        // The line-up is taken for every slot including 0, but a label only for the named presets;
        // a slot the reply omits is gone after the swap.
        roster.presets.insert_or_assign(slot, std::vector<std::string>(preset.lineup().begin(), preset.lineup().end()));
        if (slot != 0) roster.labels.insert_or_assign(slot, preset.label());
    }
    return roster;
}

StagedReply::Inventory ConvertInventory(const pt::PtUserInventory& section) {
    StagedReply::Inventory inventory;
    for (const auto& [id, count] : OrderedMap(section.materials())) inventory.materials.insert_or_assign(id, count);
    inventory.costumes.assign(section.costumes().begin(), section.costumes().end());
    inventory.backgrounds.assign(section.backgrounds().begin(), section.backgrounds().end());
    for (const auto& [id, count] : OrderedMap(section.characterpieces())) inventory.pieces.insert_or_assign(id, count);
    inventory.profiles.assign(section.profiles().begin(), section.profiles().end());
    return inventory;
}

StagedReply::Progress ConvertProgress(const pt::PtUserGameMeta& section) {
    StagedReply::Progress progress;
    progress.tutorial = section.donetutorial();
    // An absent achievements record reads as an empty one: no counter or claim changes.
    for (const auto& [name, count] : OrderedMap(section.achievements().acc())) {
        // A counter whose name this client does not know is dropped without a message, so a newer
        // condition on the server does not spoil the rest of the section.
        if (auto condition = ParseCondition(name)) progress.counters.emplace_back(*condition, count);
    }
    progress.completed.assign(section.achievements().completed().begin(), section.achievements().completed().end());
    // The wire maps are keyed by difficulty from 1, the arrays from 0: key 1 goes to index 0 and
    // key 2 to index 1.
    for (int difficulty = 1; difficulty <= 2; ++difficulty) {
        progress.adv[difficulty - 1] = OrderedMap(section.adv()).Find(difficulty);
        progress.theme[difficulty - 1] = OrderedMap(section.theme()).Find(difficulty);
    }
    // Side stories are converted only together with main-story progress; without a main episode
    // record both keep their held values.
    if (section.has_mainepisode()) {
        progress.hasMainEpisode = true;
        progress.chapter = section.mainepisode().chapter();
        progress.episode = section.mainepisode().episode();
        // Without a side-story record nothing is held or read.
        const auto& sub = section.subepisode();
        // Owned episodes are entered first and read ones second, so an episode in both lists ends
        // as `Read`. With possessions {1, 2} and clear {1} for a chapter, episode 1 is `Read` and
        // episode 2 is `New`. The reverse order would turn every read episode back to `New`.
        for (const auto& [chapter, episodes] : OrderedMap(sub.possessions())) {
            auto& states = progress.sub[chapter];
            for (std::int32_t episode : episodes.values()) states[episode] = EpisodeState::New;
        }
        for (const auto& [chapter, episodes] : OrderedMap(sub.clear())) {
            // Creates the chapter when only the clear list names it, so a read episode is kept
            // even if it is not among the possessions.
            auto& states = progress.sub[chapter];
            for (std::int32_t episode : episodes.values()) states[episode] = EpisodeState::Read;
        }
    }
    if (section.has_maze()) {
        progress.maze = std::make_shared<pt::PtMazeMeta>(section.maze());
        // A record stamped on an earlier day still carries that day's figures, so the daily values
        // start over on the staged record: one chance, nothing consumed, no stages. The timestamp
        // itself is left as it came.
        if (DayRule::IsEarlierDay(progress.maze->timestamp())) {
            progress.maze->set_chance(1);
            progress.maze->set_consumption(0);
            progress.maze->clear_stage();
        }
    }
    return progress;
}

// The three daily records are independent: one that is absent is reported by name and keeps its
// held value, while the others are still taken over.
StagedReply::Checks ConvertChecks(const pt::PtUserCheckMeta& section) {
    StagedReply::Checks checks;
    if (section.has_attendance())
        checks.attendance = section.attendance();
    else
        MissingSection("checkMeta.attendance");
    if (section.has_ad())
        checks.ad = section.ad();
    else
        MissingSection("checkMeta.ad");
    if (section.has_sp())
        checks.sp = section.sp();
    else
        MissingSection("checkMeta.sp");
    return checks;
}

StagedReply Convert(const pt::PtUserResp& reply) {
    const std::int32_t mask = reply.contain();
    // A bit test rather than a comparison, since one reply may name several sections at once.
    auto has = [mask](pt::PtUserSel bit) { return (mask & static_cast<std::int32_t>(bit)) != 0; };
    StagedReply staged;
    if (has(pt::Info)) {
        if (reply.has_info())
            staged.info = reply.info();
        else
            MissingSection("info");
    }
    if (has(pt::Wealth)) {
        if (reply.has_wealth())
            staged.wealth = reply.wealth();
        else
            MissingSection("wealth");
    }
    if (has(pt::Stamina)) {
        if (reply.has_stamina())
            staged.stamina = reply.stamina();
        else
            MissingSection("stamina");
    }
    if (has(pt::Characters)) {
        if (reply.has_characters())
            staged.roster = ConvertRoster(reply.characters());
        else
            MissingSection("characters");
    }
    // Both conditions share one line because an absent inventory gets no warning, unlike the
    // sections around it.
    if (has(pt::Inventory) && reply.has_inventory()) staged.inventory = ConvertInventory(reply.inventory());
    if (has(pt::MailBox)) {
        std::vector<std::shared_ptr<MailData>> mails;
        for (const auto& mail : reply.mailbox()) mails.push_back(std::make_shared<MailData>(mail));
        staged.mails = std::move(mails);
    }
    if (has(pt::GameMeta)) {
        if (reply.has_gamemeta())
            staged.progress = ConvertProgress(reply.gamemeta());
        else
            MissingSection("gameMeta");
    }
    if (has(pt::CheckMeta)) {
        if (reply.has_checkmeta())
            staged.checks = ConvertChecks(reply.checkmeta());
        else
            MissingSection("checkMeta");
    }
    if (has(pt::BizMeta)) {
        // Set before looking for the record, so that a named but absent shop section reaches
        // `Set_UserData` as "clear it".
        staged.hasBizMeta = true;
        if (reply.has_bizmeta()) staged.bizmeta = std::make_shared<pt::PtUserBizMeta>(reply.bizmeta());
    }
    return staged;
}

}  // namespace

void UserDataManager::Set_UserData(const pt::PtUserResp& reply) {
    // Nothing in the copy changes before this returns, so a conversion that throws leaves the
    // player as he was.
    StagedReply staged = Convert(reply);

    if (staged.info) {
        const pt::PtUserInfo& info = *staged.info;
        // Observables notify as they are assigned. A subscriber called during this block already
        // sees the new level, but still the old experience and the old wallet, so it must not rely
        // on fields assigned further down.
        level.value(info.level());
        exp.value(info.exp());
        nickname.value(info.nick());
        profile_picture.value(OrDefault(info.profilepicture(), kDefaultProfilePicture));
        represent_character.value(OrDefault(info.representcharacter(), kDefaultCharacter));
        current_background.value(OrDefault(info.background(), kDefaultBackground));
    }
    if (staged.wealth) {
        const pt::PtUserWealth& w = *staged.wealth;
        gold.value(w.gold());
        diamond.value(w.diamond());
        artifactseal.value(w.artifactseal());
        enhancestone.value(w.enhancestone());
        highenhancestone.value(w.highenhancestone());
        costumeticket.value(w.costumeticket());
        sweepticket.value(w.sweepticket());
        starcandy.value(w.starcandy());
        mazecoin.value(w.mazecoin());
        mileage.value(w.mileage());
    }
    if (staged.stamina) {
        cur_staminapoint.value(staged.stamina->amount());
        staminarechargetime.value(staged.stamina->chargedat());
    }
    if (staged.roster) {
        // This also drops the provisional records that `Add_Rewards` appended, since the reply's
        // list takes the place of the whole roster.
        characters = std::move(staged.roster->list);
        partypreset = std::move(staged.roster->presets);
        partypresetlabel = std::move(staged.roster->labels);
        // Must follow the swap of the list, because it sums the records that `characters` holds at
        // that moment.
        CalculateTotalOverall();
    }
    if (staged.inventory) {
        materialitems = std::move(staged.inventory->materials);
        // The list is emptied first, so costumes added locally since the last inventory reply
        // survive only if the server lists them too.
        ownedcharactercostumes.clear();
        ownedcharactercostumes.insert(ownedcharactercostumes.end(), staged.inventory->costumes.begin(),
                                      staged.inventory->costumes.end());
        backgrounds.clear();
        backgrounds.insert(backgrounds.end(), staged.inventory->backgrounds.begin(),
                           staged.inventory->backgrounds.end());
        characterPieces = std::move(staged.inventory->pieces);
        owned_profilepictures = std::move(staged.inventory->profiles);
    }
    if (staged.mails) {
        // Mails are only added: one already held under the same id keeps its first version, and
        // one that the reply no longer lists is not removed here.
        for (auto& mail : *staged.mails) {
            bool held = false;
            for (const auto& existing : maildata.Datas()) held = held || existing->id == mail->id;
            if (!held) maildata.AddFirst(std::move(mail));
        }
    }
    if (staged.progress) {
        auto& p = *staged.progress;
        tutorial = p.tutorial;
        // Merged key by key: a counter that the reply leaves out keeps its last count instead of
        // falling back to 0.
        for (const auto& [condition, count] : p.counters) achievementcount.insert_or_assign(condition, count);
        // Appended rather than replaced, so earlier claims stay known when a reply lists fewer. An
        // id that arrives again is simply stored twice, which does not alter the outcome of a
        // membership test.
        achievementcomplete.insert(achievementcomplete.end(), p.completed.begin(), p.completed.end());
        if (p.adv[0]) normalStageId = *p.adv[0];
        if (p.adv[1]) hardStageId = *p.adv[1];
        // The last played stage comes from this device's settings, not from the server, and is
        // read again at each progress section.
        lastStageId = LocalSaveDataManager::Instance().Get_LastStageId();
        if (p.theme[0]) themeNormalStageId = *p.theme[0];
        if (p.theme[1]) themeHardStageId = *p.theme[1];
        themeLastStageId = LocalSaveDataManager::Instance().Get_ThemeLastStageId();
        // Chapter, episode and side stories change together, so the rules reading them through
        // `IPlayerProgress` do not mix two replies. The side-story map is replaced whole,
        // including marks set locally by `Set_StoryModeProgress`.
        if (p.hasMainEpisode) {
            mainChapter = p.chapter;
            mainEpisode = p.episode;
            subEpisodeOpen = std::move(p.sub);
        }
        // A progress section without a maze leaves the held record, and with it the changes the
        // maze screens made to it.
        if (p.maze) mazedata = std::move(p.maze);
    }
    if (staged.checks) {
        if (staged.checks->attendance) attendancedata.Set(*staged.checks->attendance);
        if (staged.checks->ad) adcenterdata.Set(*staged.checks->ad);
        if (staged.checks->sp) staminadata.Set(*staged.checks->sp);
    }
    // Moves a null pointer as well, which is how a named but absent shop section clears the field.
    if (staged.hasBizMeta) bizmeta = std::move(staged.bizmeta);
}

}  // namespace plumvale
