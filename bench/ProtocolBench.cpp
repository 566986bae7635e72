// Reply decoding: a full player-state reply read with our helper (a fresh message, maps
// collapsed) against protobuf's bare parse of the same bytes. "ours/bare" is the time of our
// decode per bare parse.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace {

using plumvale::pt::PtUserResp;

// Numbers start at 1000, so Id("hero", 3) gives "hero_1003" and the tail stays four digits wide
// for every count used here.
std::string Id(const char* prefix, int i) { return std::string(prefix) + "_" + std::to_string(1000 + i); }

// Fills a map field through its list of entry messages. Add appends without looking for an equal
// key, so one call yields distinct keys only because i differs each time. With value 3 and count
// 220 the values run from 3 to 222.
template <class Entries>
void AddTextKeys(Entries* entries, const char* prefix, int count, long long value) {
    for (int i = 0; i < count; ++i) {
        auto* entry = entries->Add();
        entry->set_key(Id(prefix, i));
        entry->set_value(value + i);
    }
}

// Keys run from 1 to count and values cycle through 0 to 6: i = 7 gives key 8 with value 0.
template <class Entries>
void AddNumberKeys(Entries* entries, int count) {
    for (int i = 0; i < count; ++i) {
        auto* entry = entries->Add();
        entry->set_key(i + 1);
        entry->set_value(i % 7);
    }
}

// A long-played account: a large roster, inventory and mailbox, progress in every mode.
PtUserResp BigUserReply() {
    // Everything below is a constant or follows from a loop index, so each run of the program
    // builds the same content and its timings stay comparable.
    PtUserResp reply;
    reply.set_id(4711);
    auto* info = reply.mutable_info();
    info->set_level(87);
    info->set_exp(9876543);
    info->set_nick("Somebody Quite Persistent");
    info->set_profilepicture("profile_012");
    info->set_representcharacter("hero_1003");
    info->set_background("bg_007");
    auto* wealth = reply.mutable_wealth();
    wealth->set_gold(123456789);
    wealth->set_diamond(45678);
    wealth->set_enhancestone(9999);
    wealth->set_starcandy(321);
    reply.mutable_stamina()->set_amount(120);
    reply.mutable_stamina()->set_chargedat(1718000000000);

    auto* characters = reply.mutable_characters();
    for (int i = 0; i < 160; ++i) {
        auto* c = characters->add_list();
        c->set_id(Id("hero", i));
        c->set_affinity(i % 10);
        c->add_artifacts(i % 5);
        c->add_artifacts(-1);
        c->set_skilllevel(i % 8);
        c->set_piecelv(i % 6);
        // True for i = 0, 3, ... 159, so 54 of the 160 characters wear a costume and the rest
        // leave the field unset.
        if (i % 3 == 0) c->set_worncostume(Id("costume", i));
    }
    for (int p = 0; p < 10; ++p) {
        auto* preset = characters->add_presets();
        preset->set_key(p + 1);
        preset->mutable_value()->set_label("Preset " + std::to_string(p + 1));
        // Ten presets of eight take heroes 0 to 79 without repeats, all of them ids that the
        // roster above holds. The last is p = 9, u = 7, which gives "hero_1079".
        for (int u = 0; u < 8; ++u) preset->mutable_value()->add_lineup(Id("hero", p * 8 + u));
    }

    auto* inventory = reply.mutable_inventory();
    AddTextKeys(inventory->mutable_materials(), "material", 220, 3);
    // Uses the roster's prefix and count, so each of the 160 characters has an entry for its
    // pieces.
    AddTextKeys(inventory->mutable_characterpieces(), "hero", 160, 10);
    for (int i = 0; i < 60; ++i) inventory->add_costumes(Id("costume", i));
    for (int i = 0; i < 30; ++i) inventory->add_profiles(Id("profile", i));
    for (int i = 0; i < 20; ++i) inventory->add_backgrounds(Id("bg", i));

    for (int m = 0; m < 100; ++m) {
        auto* mail = reply.add_mailbox();
        mail->set_id(m + 1);
        mail->set_type(m % 4);
        mail->set_title("Daily reward " + std::to_string(m));
        mail->set_message("Thank you for playing. Here is a small gift for your adventures.");
        mail->set_expireat(1718600000000 + m);
        auto* pack = mail->mutable_goodspack();
        pack->set_gold(1000 * m);
        pack->set_diamond(m);
        AddTextKeys(pack->mutable_materials(), "material", 3, 1);
        AddTextKeys(pack->mutable_characterpieces(), "hero", 1, 5);
        // Holds for m = 0, 10, ... 90, so ten of the hundred mails also carry a character.
        if (m % 10 == 0) pack->add_characters(Id("hero", m));
    }

    auto* game = reply.mutable_gamemeta();
    game->set_donetutorial(true);
    auto* achievements = game->mutable_achievements();
    for (int i = 0; i < 200; ++i) achievements->add_completed(Id("achievement", i));
    AddTextKeys(achievements->mutable_acc(), "counter", 100, 1);
    achievements->mutable_daily()->set_timestamp(1718000000000);
    for (int i = 0; i < 10; ++i) achievements->mutable_daily()->add_completed(Id("daily", i));
    AddTextKeys(achievements->mutable_daily()->mutable_acc(), "daily", 30, 1);
    AddNumberKeys(game->mutable_adv(), 60);
    AddNumberKeys(game->mutable_theme(), 60);
    game->mutable_mainepisode()->set_chapter(12);
    game->mutable_mainepisode()->set_episode(7);
    // The auto parameter lets one body fill both lists below, whatever their entry types. Each
    // entry holds five consecutive values: i = 29 gives key 30 with the values 29 to 33.
    auto addLists = [](auto* entries) {
        for (int i = 0; i < 30; ++i) {
            auto* entry = entries->Add();
            entry->set_key(i + 1);
            for (int v = 0; v < 5; ++v) entry->mutable_value()->add_values(v + i);
        }
    };
    addLists(game->mutable_subepisode()->mutable_possessions());
    addLists(game->mutable_subepisode()->mutable_clear());
    game->mutable_maze()->set_chance(2);
    game->mutable_maze()->mutable_stage()->set_stage(14);
    game->mutable_maze()->mutable_stage()->set_lineup("hero_1001,hero_1002,hero_1003");

    reply.mutable_checkmeta()->mutable_attendance()->set_step(17);
    reply.mutable_checkmeta()->mutable_ad()->set_rewardviewcnt(3);
    auto* shop = reply.mutable_bizmeta()->mutable_shop();
    shop->set_timestamp(1718000000000);
    AddTextKeys(shop->mutable_onetime(), "offer", 50, 1);
    AddTextKeys(shop->mutable_daily(), "daily_offer", 20, 1);
    AddTextKeys(shop->mutable_weekly(), "weekly_offer", 20, 1);
    AddTextKeys(shop->mutable_monthly(), "monthly_offer", 20, 1);
    shop->mutable_gacharesult()->set_pkgid("gacha_premium");
    for (int i = 0; i < 10; ++i) shop->mutable_gacharesult()->add_ids(Id("hero", i));
    return reply;
}

// Built on the first call and kept until the program ends, so the benchmarks share the same bytes
// and the returned reference stays valid. The benchmarks call it before their timed loops, which
// keeps building and serializing out of the results.
const std::string& Bytes() {
    static const std::string bytes = BigUserReply().SerializeAsString();
    return bytes;
}

// The baseline. The message is declared inside the loop, so its construction and destruction are
// timed along with the parse, just as they are for the helper's result in
// BM_UserReplyParseMessage. Moving it out would let protobuf reuse memory and make the two figures
// incomparable.
void BM_UserReplyBareParse(benchmark::State& state) {
    const std::string& bytes = Bytes();
    for (auto _ : state) {
        PtUserResp reply;
        benchmark::DoNotOptimize(reply.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        benchmark::ClobberMemory();
    }
    // The total over all iterations, from which the library reports a rate in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_UserReplyBareParse)->Unit(benchmark::kMicrosecond);

void BM_UserReplyParseMessage(benchmark::State& state) {
    const std::string& bytes = Bytes();
    for (auto _ : state) {
        // The result lives for one iteration, so freeing it counts as part of the decode.
        // DoNotOptimize keeps the compiler from dropping the otherwise unused value.
        auto reply = plumvale::ParseMessage<PtUserResp>(bytes);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_UserReplyParseMessage)->Unit(benchmark::kMicrosecond);

// The map clean-up alone, over a parsed reply (it finds nothing to collapse, as usual).
void BM_UserReplyNormalizeMaps(benchmark::State& state) {
    // Parsed once before the loop, so no decoding is timed; every iteration then works on this
    // same message. Its lists hold distinct keys because the builder derives each key from the
    // loop index.
    PtUserResp reply;
    reply.ParseFromString(Bytes());
    for (auto _ : state) {
        plumvale::NormalizeMaps(reply);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UserReplyNormalizeMaps)->Unit(benchmark::kMicrosecond);

// Both decodes of the same bytes in turns, so that the ratio compares like with like.
void BM_UserReplyDecodeRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& bytes = Bytes();
    // The braces start both sums at zero; a plain declaration would leave them indeterminate.
    Clock::duration bare{};
    Clock::duration ours{};
    for (auto _ : state) {
        // Three clock readings split an iteration into two adjoining spans, t0 to t1 for the bare
        // parse and t1 to t2 for ours.
        const auto t0 = Clock::now();
        {
            // The inner block destroys the message before t1 is read. Without it the teardown
            // would fall after t2 and be missing from the bare share; the second block does the
            // same for ours.
            PtUserResp reply;
            benchmark::DoNotOptimize(reply.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        }
        const auto t1 = Clock::now();
        {
            auto reply = plumvale::ParseMessage<PtUserResp>(bytes);
            benchmark::DoNotOptimize(reply);
        }
        const auto t2 = Clock::now();
        bare += t1 - t0;
        ours += t2 - t1;
    }
    // The sums cover the whole run, so they are divided by the iteration count. With 1000
    // iterations, 50 ms bare and 60 ms ours become 50 us, 60 us and a ratio of 1.2.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / iterations;
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / iterations;
    // Divides the sums rather than averaging a ratio per iteration, so a very short or disturbed
    // iteration cannot skew the result beyond its share of time.
    state.counters["ours/bare"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
}
// The time the library itself prints for this benchmark spans both decodes and the clock readings;
// the separate figures are in the counters.
BENCHMARK(BM_UserReplyDecodeRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
