// Build-time tool: writes the generated seeds of the fuzz targets from the build's sample data.
//
// Usage: fuzz_seed_writer <sample catalogue folder> <seeds folder>
// Writes <seeds>/<target>/<name> for the targets whose seeds come from the packed data file, the
// sample line-ups, the catalogue's assets and replies built from the sample ids.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battle_sim/LineupFile.h"
#include "app/battle_sim/SampleLineups.h"
#include "app/dev_server/DevServerHandlers.h"
#include "core/DataEncoding.h"
#include "core/EnDeCrypt.h"
#include "fuzz/support/DevServerRequestInput.h"
#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataSettings.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"

namespace {

namespace fs = std::filesystem;
using namespace plumvale;

void Write(const fs::path& seeds, const std::string& target, const std::string& name, std::string_view bytes) {
    fs::create_directories(seeds / target);
    if (!fuzz::WriteFile(seeds / target / name, bytes)) throw std::runtime_error("cannot write a seed of " + target);
}

std::string Selected(int selector, std::string_view rest) {
    return std::string(1, static_cast<char>(selector)) + std::string(rest);
}

void FillGoods(pt::PtGoodsPackage& goods) {
    goods.set_gold(120);
    goods.set_diamond(5);
    goods.set_staminapoint(3);
    OrderedMap(goods.mutable_materials()).Set("mat_flower", 2);
    OrderedMap(goods.mutable_characterpieces()).Set("hero_bramble", 4);
    goods.add_costumes("cos_bramble_summer");
}

void WriteReplies(const fs::path& seeds) {
    pt::PtUserResp user;
    user.set_contain(pt::All);
    user.mutable_info()->set_level(12);
    user.mutable_info()->set_exp(340);
    user.mutable_info()->set_nick("Rin");
    user.mutable_wealth()->set_gold(5000);
    user.mutable_wealth()->set_diamond(300);
    user.mutable_stamina()->set_amount(40);
    for (const char* id : {"hero_bramble", "hero_cinder", "hero_fennel"}) {
        pt::PtUserCharacter* c = user.mutable_characters()->add_list();
        c->set_id(id);
        c->set_affinity(2);
        c->add_artifacts(3);
        c->add_artifacts(1);
        c->set_skilllevel(2);
        c->set_piecelv(1);
    }
    pt::PtCharacterPreset& preset = OrderedMap(user.mutable_characters()->mutable_presets()).Mutable(1);
    preset.add_lineup("hero_bramble");
    OrderedMap(user.mutable_inventory()->mutable_materials()).Set("mat_cake", 7);
    user.mutable_inventory()->add_costumes("cos_bramble_summer");
    pt::PtUserMail* mail = user.add_mailbox();
    mail->set_id(1);
    mail->set_title("Welcome");
    FillGoods(*mail->mutable_goodspack());
    OrderedMap(user.mutable_gamemeta()->mutable_adv()).Set(1, 1005);
    OrderedMap(user.mutable_gamemeta()->mutable_achievements()->mutable_acc()).Set("PlayerLevel", 12);
    user.mutable_gamemeta()->mutable_mainepisode()->set_chapter(1);
    user.mutable_checkmeta()->mutable_attendance()->set_id(2);
    OrderedMap(user.mutable_bizmeta()->mutable_shop()->mutable_daily()).Set("shop_daily_1", 1);
    Write(seeds, "server_replies", "user", Selected(0, "\x01" + user.SerializeAsString()));

    pt::PtGoodsPackage goods;
    FillGoods(goods);
    Write(seeds, "server_replies", "goods", Selected(1, "\x02" + goods.SerializeAsString()));

    // The same bodies as whole HTTP replies, announced, chunked and cut short.
    const auto announced = [](const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/x-protobuf\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::string userBody = user.SerializeAsString();
    Write(seeds, "http_replies", "user", Selected(0, announced(userBody)));
    Write(seeds, "http_replies", "user_cut", Selected(1, announced(userBody).substr(0, 60 + userBody.size() / 2)));
    char size[16];
    std::snprintf(size, sizeof size, "%zx", userBody.size());
    Write(seeds, "http_replies", "user_chunked",
          Selected(2, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(size) + "\r\n" + userBody +
                          "\r\n0\r\n\r\n"));
    pt::PtStringResp token;
    token.set_value("server-token");
    Write(seeds, "http_replies", "token", Selected(4, announced(token.SerializeAsString())));
    pt::PtGoodsPackageResp reward;
    reward.set_gold(10);
    OrderedMap(reward.mutable_materials()).Set("mat_flower", 1);
    Write(seeds, "http_replies", "mail_reward", Selected(8, announced(reward.SerializeAsString())));
    pt::PtStageClearRewards clear;
    FillGoods(*clear.mutable_firstclearreward());
    FillGoods(*clear.mutable_reward());
    clear.set_exp(30);
    Write(seeds, "server_replies", "stage_clear", Selected(2, "\x01" + clear.SerializeAsString()));
    pt::PtStageQuickPassRewards quick;
    FillGoods(*quick.add_reward());
    FillGoods(*quick.add_reward());
    Write(seeds, "server_replies", "quick_pass", Selected(3, "\x03" + quick.SerializeAsString()));
    pt::PtAchievementResult achievement;
    FillGoods(*achievement.add_reward());
    Write(seeds, "server_replies", "achievement", Selected(4, "\x01" + achievement.SerializeAsString()));
}

void WriteDataSeeds(const fs::path& catalogue, const fs::path& seeds) {
    const std::string file = fuzz::ReadFile(catalogue / AllSheetData::kAddress);
    if (file.empty()) throw std::runtime_error("the packed data file is missing");
    Write(seeds, "data_file", "sample", file);
    const SDDataFormat::Outer outer = SDDataFormat::ReadOuter(file, StaticDataSettings::Limits());
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        const std::string text =
            EnDeCrypt::XORConverter(std::string_view(outer.entries[i]), std::string_view(StaticDataSettings::Key()));
        const std::string rows = Selected(static_cast<int>(i), DataEncoding::Base64Decode(text));
        const std::string name(AllSheetData::kFieldNames[i]);
        Write(seeds, "data_rows", name, rows);
        Write(seeds, "data_battle", name, rows);
    }
}

void WriteAssetSeeds(const fs::path& catalogue, const fs::path& seeds) {
    Write(seeds, "catalogue_manifest", "sample", fuzz::ReadFile(catalogue / "catalogue.json"));
    const nlohmann::json manifest = nlohmann::json::parse(fuzz::ReadFile(catalogue / "catalogue.json"));
    // The selector of each kind in the JSON assets target.
    const std::pair<const char*, int> kinds[] = {
        {"ConstValueSO", 0}, {"CharacterSpotSO", 1},       {"StageData", 2},
        {"SD_VideoList", 3}, {"BattleMode_PrioritySO", 4}, {"PlatformSettings", 6}};
    int stages = 0;
    for (const auto& entry : manifest.at("entries")) {
        const std::string kind = entry.value("kind", "");
        const std::string type = entry.value("type", "");
        const std::string content = fuzz::ReadFile(catalogue / entry.at("path").get<std::string>());
        if (kind == "language") {
            Write(seeds, "json_assets", "language", Selected(5, content));
            Write(seeds, "language_source", "sample", content);
            continue;
        }
        for (const auto& [name, selector] : kinds) {
            if (type != name || (type == std::string("StageData") && ++stages > 3)) continue;
            Write(seeds, "json_assets", type + "_" + std::to_string(stages), Selected(selector, content));
        }
    }
}

// Requests to every route the development server's areas register, as a client sends them, and
// the refusals around them; runs of requests where a later one completes what an earlier began.
void WriteDevServerSeeds(const fs::path& data, const fs::path& seeds) {
    using Input = fuzz::DevServerRequestInput;
    std::string error;
    auto run = devserver::DevServerHandlers::Create({data}, nullptr, &error);
    if (!run) throw std::runtime_error("the development server's data does not read: " + error);
    const auto& routes = run->Routes();
    auto index = [&](const std::string& method, const std::string& pattern) {
        for (std::size_t i = 0; i < routes.size(); ++i) {
            if (routes[i].method == method && routes[i].pattern == pattern) return static_cast<std::uint8_t>(i);
        }
        throw std::runtime_error("the development server has no route " + method + " " + pattern);
    };
    auto request = [](std::uint8_t route, std::uint8_t flags, std::string pieces = {}, std::string query = {},
                      std::string authorization = {}, std::string body = {}) {
        Input input;
        input.route = route;
        input.flags = flags;
        input.fields = {std::move(pieces), std::move(query), std::move(authorization), std::move(body)};
        return input.Encode();
    };
    // Every route once with the server token and no body, so routes added later have a seed.
    for (std::size_t i = 0; i < routes.size(); ++i) {
        Write(seeds, "dev_server_requests", "route_" + std::to_string(i),
              request(static_cast<std::uint8_t>(i), Input::kServerToken, "x"));
    }
    pt::PtUserReq all;
    all.set_contain(pt::All);
    pt::PtStage stage;
    stage.set_stagetype(pt::Adv);
    stage.set_id(1001);
    const std::uint8_t userInfo = index("POST", "/api/game/user/info");
    const std::uint8_t stageStart = index("POST", "/api/game/stage/start");
    const std::uint8_t stageComplete = index("POST", "/api/game/stage/complete");
    const std::uint8_t mazeStart = index("POST", "/api/game/maze/stage/start");
    const std::uint8_t mazeFinish = index("POST", "/api/game/maze/stage/finish");
    Write(seeds, "dev_server_requests", "authorization", request(index("GET", "/api/auth/"), Input::kPlatform));
    Write(seeds, "dev_server_requests", "user_info_all",
          request(userInfo, Input::kServerToken, {}, {}, {}, all.SerializeAsString()));
    Write(seeds, "dev_server_requests", "user_info_wrong_bearer",
          request(userInfo, Input::kAsGiven, {}, {}, "Bearer 0123", all.SerializeAsString()));
    Write(seeds, "dev_server_requests", "stage_played_twice",
          request(stageStart, Input::kServerToken, {}, {}, {}, stage.SerializeAsString()) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(userInfo, Input::kServerToken, {}, {}, {}, all.SerializeAsString()));
    Write(seeds, "dev_server_requests", "maze_floors",
          request(mazeFinish, Input::kServerToken) + request(mazeStart, Input::kServerToken) +
              request(mazeFinish, Input::kServerToken | Input::kLastToken) + request(mazeStart, Input::kServerToken) +
              request(mazeFinish, Input::kServerToken | Input::kLastToken));
    Write(seeds, "dev_server_requests", "files",
          request(index("GET", "/launching/v3.0/appkeys/{}/configurations"), Input::kNone, "AbCd1234",
                  "subKey=launching.client.ImageNotice") +
              request(index("GET", "/content/{...}"), Input::kNone, "release/Voice/hero_bramble/Spawn.json") +
              request(index("GET", "/content/{...}"), Input::kNone, "release") +
              request(index("GET", "/videos/{}"), Input::kNone, "opening.json"));
    // The lobby's requests: the timed and the paid recharge, a sweep after a clear, a background.
    pt::PtBool paid;
    paid.set_value(true);
    pt::PtStageQuickPass sweep;
    sweep.set_stagetype(pt::Adv);
    sweep.set_id(1001);
    sweep.set_repeat(2);
    pt::PtString background;
    background.set_value("bg_meadow");
    const std::uint8_t recharge = index("POST", "/api/game/sp/recharge");
    Write(seeds, "dev_server_requests", "stamina_recharges",
          request(recharge, Input::kServerToken) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()));
    Write(seeds, "dev_server_requests", "stage_then_sweep",
          request(stageStart, Input::kServerToken, {}, {}, {}, stage.SerializeAsString()) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(index("POST", "/api/game/stage/quick_pass"), Input::kServerToken, {}, {}, {},
                      sweep.SerializeAsString()) +
              request(index("PUT", "/api/game/user/background"), Input::kServerToken, {}, {}, {},
                      background.SerializeAsString()));
    // A story episode read, then the profile's texts.
    pt::PtStage episode;
    episode.set_stagetype(pt::MainEpisode);
    episode.set_id(1);
    episode.set_episode(2);
    pt::PtString nick;
    nick.set_value("Ann");
    pt::PtString picture;
    picture.set_value("pf_cinder");
    Write(seeds, "dev_server_requests", "story_and_profile",
          request(stageStart, Input::kServerToken, {}, {}, {}, episode.SerializeAsString()) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(index("PUT", "/api/game/user/nick"), Input::kServerToken, {}, {}, {}, nick.SerializeAsString()) +
              request(index("PUT", "/api/game/user/profile"), Input::kServerToken, {}, {}, {},
                      picture.SerializeAsString()));
    // One pass through the growth endpoints on the sample's first character.
    pt::PtString bramble;
    bramble.set_value("hero_bramble");
    pt::PtString cinder;
    cinder.set_value("hero_cinder");
    pt::PtEnhanceSkill skill;
    skill.set_character("hero_bramble");
    skill.set_targetlevel(2);
    pt::PtEnhanceArtifact make;
    make.set_character("hero_bramble");
    pt::PtEnhanceArtifact chance = make;
    chance.set_enhancetype(1);
    pt::PtCostumeReq costume;
    costume.set_character("hero_bramble");
    costume.set_costume("cos_bramble_summer");
    const std::uint8_t artifact = index("POST", "/api/game/character/artifact/enhance");
    Write(seeds, "dev_server_requests", "growth_pass",
          request(index("POST", "/api/game/character/skill/enhance"), Input::kServerToken, {}, {}, {},
                  skill.SerializeAsString()) +
              request(index("POST", "/api/game/character/affinity/enhance"), Input::kServerToken, {}, {}, {},
                      bramble.SerializeAsString()) +
              request(index("POST", "/api/game/character/piece/enhance"), Input::kServerToken, {}, {}, {},
                      bramble.SerializeAsString()) +
              request(artifact, Input::kServerToken, {}, {}, {}, make.SerializeAsString()) +
              request(artifact, Input::kServerToken, {}, {}, {}, chance.SerializeAsString()) +
              request(index("POST", "/api/game/character/costume/buy"), Input::kServerToken, {}, {}, {},
                      costume.SerializeAsString()) +
              request(index("POST", "/api/game/character/costume/change"), Input::kServerToken, {}, {}, {},
                      costume.SerializeAsString()) +
              request(index("PUT", "/api/game/user/represent_character"), Input::kServerToken, {}, {}, {},
                      cinder.SerializeAsString()));
    Write(seeds, "dev_server_requests", "growth_refused",
          request(artifact, Input::kServerToken, {}, {}, {}, chance.SerializeAsString()) +
              request(index("POST", "/api/game/character/costume/change"), Input::kServerToken, {}, {}, {},
                      costume.SerializeAsString()) +
              request(index("POST", "/api/game/character/skill/enhance"), Input::kServerToken, {}, {}, {}, "\x0a\x7f"));
    Input raw;
    raw.route = Input::kRaw;
    raw.flags = 1 << 4;  // POST
    raw.fields[0] = "/api/game/mail/open";
    Write(seeds, "dev_server_requests", "raw_unknown", raw.Encode());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <sample catalogue folder> <seeds folder>\n");
        return 2;
    }
    try {
        const fs::path catalogue = argv[1];
        const fs::path seeds = argv[2];
        WriteDataSeeds(catalogue, seeds);
        WriteAssetSeeds(catalogue, seeds);
        WriteReplies(seeds);
        WriteDevServerSeeds(fs::path(PLUMVALE_SOURCE_DIR) / "data", seeds);
        Write(seeds, "lineup_battle", "left", Selected(0, LineupFile::ToJson(SampleLineups::Left()).dump()));
        Write(seeds, "lineup_battle", "both_right", Selected(3, LineupFile::ToJson(SampleLineups::Right()).dump()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
