// Build-time tool: writes the generated seeds of the fuzz targets from the build's sample data.
//
// Usage: fuzz_seed_writer <sample catalogue folder> <seeds folder> <source data folder>
// Writes <seeds>/<target>/<name> for every target: from the packed data file, the sample
// line-ups, the catalogue's assets (templates, scenes, scripts, sequences, graphs, media files,
// translations), replies built from the sample ids, and the source tree's data/ folder (client
// scripts, the development server's fixtures, the services settings, the published videos and
// remote files), plus a preferences store as the client leaves it.
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle_sim/LineupFile.h"
#include "app/battle_sim/SampleLineups.h"
#include "app/dev_server/DevServerHandlers.h"
#include "core/DataEncoding.h"
#include "core/EnDeCrypt.h"
#include "core/LocalSaveDataManager.h"
#include "engine/store/PlayerPrefs.h"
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

// Creates the target's folder on demand, so a new target needs no setup elsewhere. The name is the
// only thing that tells two seeds of one target apart, so each call must choose a name that no
// other call uses for that target. A failed write throws instead of being skipped, and main turns
// that into exit code 1.
void Write(const fs::path& seeds, const std::string& target, const std::string& name, std::string_view bytes) {
    fs::create_directories(seeds / target);
    if (!fuzz::WriteFile(seeds / target / name, bytes)) throw std::runtime_error("cannot write a seed of " + target);
}

// Puts one selector byte in front of a seed's content. Only the low eight bits survive the cast,
// so selectors must stay within 0 to 255. For example, Selected(16 | 3, notice) gives the byte
// 0x13 followed by the notice. The explicit count keeps selector 0 as a real zero byte, which a C
// string would lose.
std::string Selected(int selector, std::string_view rest) {
    return std::string(1, static_cast<char>(selector)) + std::string(rest);
}

// Expects a fresh message: the scalar fields are overwritten, but add_costumes appends, so filling
// the same package twice would list the costume twice. The replies below share this content, which
// keeps their goods identical.
void FillGoods(pt::PtGoodsPackage& goods) {
    goods.set_gold(120);
    goods.set_diamond(5);
    goods.set_staminapoint(3);
    OrderedMap(goods.mutable_materials()).Set("mat_flower", 2);
    OrderedMap(goods.mutable_characterpieces()).Set("hero_bramble", 4);
    goods.add_costumes("cos_bramble_summer");
}

// Builds each reply as a protobuf message and stores it in up to two shapes. A server_replies seed
// is a selector byte, one more byte, then the serialized body, while an http_replies seed is a
// selector byte followed by a complete HTTP response text. The selectors of the two targets are
// numbered separately.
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
        // The returned pointer refers to an element owned by user, so it must not be freed and is
        // used only while user is alive.
        pt::PtUserCharacter* c = user.mutable_characters()->add_list();
        c->set_id(id);
        c->set_affinity(2);
        // artifacts is a repeated field, so the order of the two calls is kept in the message:
        // first 3, then 1.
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
    // The second byte is a separate literal joined to a std::string. Written inside one longer
    // literal, a hex escape would also swallow any hex digits that follow it.
    Write(seeds, "server_replies", "user", Selected(0, "\x01" + user.SerializeAsString()));

    pt::PtGoodsPackage goods;
    FillGoods(goods);
    Write(seeds, "server_replies", "goods", Selected(1, "\x02" + goods.SerializeAsString()));

    // The same bodies as whole HTTP replies, announced, chunked and cut short.
    const auto announced = [](const std::string& body) {
        // Content-Length is taken from the body itself, so the announced length is right for
        // whatever is passed in. The cut reply below depends on this, because it shortens the text
        // only after the header has promised the full size.
        return "HTTP/1.1 200 OK\r\nContent-Type: application/x-protobuf\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::string userBody = user.SerializeAsString();
    Write(seeds, "http_replies", "user", Selected(0, announced(userBody)));
    // For a body of 300 bytes the headers take 78 bytes and the whole reply 378. The cut keeps 60
    // + 150 = 210 bytes, so all headers and 132 body bytes remain while 300 are still announced.
    // The result is shorter than the full reply for any body size, since the headers alone exceed
    // 60 bytes.
    Write(seeds, "http_replies", "user_cut", Selected(1, announced(userBody).substr(0, 60 + userBody.size() / 2)));
    char size[16];
    // HTTP chunk sizes are written in hexadecimal without a prefix, hence %zx: a body of 300 bytes
    // is announced as "12c".
    std::snprintf(size, sizeof size, "%zx", userBody.size());
    // The whole body travels as a single chunk, followed by the zero-size chunk and the blank line
    // that end a chunked message. No Content-Length is sent, because the chunk sizes delimit the
    // body.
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
    // Both reward packages get the same goods from FillGoods, so this seed holds two equal
    // packages in different fields.
    pt::PtStageClearRewards clear;
    FillGoods(*clear.mutable_firstclearreward());
    FillGoods(*clear.mutable_reward());
    clear.set_exp(30);
    Write(seeds, "server_replies", "stage_clear", Selected(2, "\x01" + clear.SerializeAsString()));
    pt::PtStageQuickPassRewards quick;
    FillGoods(*quick.add_reward());
    FillGoods(*quick.add_reward());
    Write(seeds, "server_replies", "quick_pass", Selected(3, "\x03" + quick.SerializeAsString()));
    // The message is reused after quick_pass was serialized, so sweep_runs carries the same two
    // rewards plus the experience. Setting the value before the earlier write would put it into
    // quick_pass as well.
    quick.set_exp(100);
    Write(seeds, "server_replies", "sweep_runs", Selected(5, "\x03" + quick.SerializeAsString()));
    pt::PtStaminaResult stamina;
    stamina.mutable_stamina()->set_amount(70);
    stamina.mutable_stamina()->set_chargedat(1772452800000);
    stamina.set_paidchargecount(1);
    // The second byte is zero here, so the string is built with an explicit length. The plain
    // literal "\x00" would count as an empty C string, and the first byte of the message would
    // slip into its place.
    Write(seeds, "server_replies", "stamina", Selected(6, std::string("\x00", 1) + stamina.SerializeAsString()));
    pt::PtAchievementResult achievement;
    FillGoods(*achievement.add_reward());
    Write(seeds, "server_replies", "achievement", Selected(4, "\x01" + achievement.SerializeAsString()));
    pt::PtGachaCharacterResult bought;
    bought.add_characters("hero_fennel");
    bought.add_characters("hero_bramble");
    bought.set_starcandy(15);
    Write(seeds, "server_replies", "buy_draw", Selected(7, "\x02" + bought.SerializeAsString()));
    pt::PtIntResp sold;
    sold.set_value(120);
    Write(seeds, "server_replies", "sell_value", Selected(8, "\x03" + sold.SerializeAsString()));
    pt::PtGoodsPackageResp coupon;
    coupon.set_gold(5000);
    coupon.set_diamond(100);
    coupon.add_characters("hero_willow");
    Write(seeds, "server_replies", "coupon_goods", Selected(1, "\x01" + coupon.SerializeAsString()));
    pt::PtAttendResult attendance;
    attendance.set_id(2);
    attendance.set_count(14);
    FillGoods(*attendance.mutable_goods());
    Write(seeds, "server_replies", "attendance", Selected(9, "\x01" + attendance.SerializeAsString()));
    pt::PtAdResult ad;
    ad.set_count(7);
    ad.set_timestamp(1772586000000);
    ad.mutable_goods()->set_gold(500);
    Write(seeds, "server_replies", "ad_reward", Selected(10, "\x06" + ad.SerializeAsString()));
    pt::PtGachaCharacterResult drawn;
    // hero_cinder appears twice on purpose of content: the list is a repeated field, so duplicates
    // and their order stay in the serialized reply.
    for (const char* id : {"hero_cinder", "hero_quill", "hero_cinder", "hero_nobody", "hero_willow"})
        drawn.add_characters(id);
    drawn.set_starcandy(27);
    Write(seeds, "server_replies", "character_draw", Selected(11, "\x0a" + drawn.SerializeAsString()));
    // Same selector and same body as character_draw. The two seeds differ only in their second
    // byte, 0x0a against 0xff.
    Write(seeds, "server_replies", "free_draw", Selected(11, "\xff" + drawn.SerializeAsString()));
    pt::PtGachaStarCandyResult goodsDrawn;
    goodsDrawn.add_goodslist()->add_costumes("cos_bramble_summer");
    goodsDrawn.add_goodslist()->add_costumes("cos_cinder_festival");
    goodsDrawn.add_goodslist()->add_costumes("cos_cinder_festival");
    // Unlike the three entries before it, this one combines gold with two costumes in a single
    // package, so the list mixes entries of one item with an entry of several.
    auto* mixed = goodsDrawn.add_goodslist();
    mixed->set_gold(300);
    mixed->add_costumes("cos_quill_winter");
    mixed->add_costumes("cos_nobody");
    Write(seeds, "server_replies", "star_candy_draw", Selected(12, "\x5a" + goodsDrawn.SerializeAsString()));
}

// Unpacks the data file one layer at a time and keeps a seed at two depths: the file as it stands
// for data_file, and the decoded rows of each table for data_rows and data_battle. Mutating the
// rows directly reaches the row readers without first having to get through the packing.
void WriteDataSeeds(const fs::path& catalogue, const fs::path& seeds) {
    const std::string file = fuzz::ReadFile(catalogue / AllSheetData::kAddress);
    if (file.empty()) throw std::runtime_error("the packed data file is missing");
    Write(seeds, "data_file", "sample", file);
    // outer owns the entry texts that the loop views through string_view, so it has to stay alive
    // until the loop ends.
    const SDDataFormat::Outer outer = SDDataFormat::ReadOuter(file, StaticDataSettings::Limits());
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        const std::string text =
            EnDeCrypt::XORConverter(std::string_view(outer.entries[i]), std::string_view(StaticDataSettings::Key()));
        // The layers come off in a fixed order: the XOR step with the data key first, then Base64.
        // The table's index becomes the selector, so entries, kFieldNames and the selector must
        // all follow the same table order. The fourth table, for instance, is written with the
        // byte 0x03 in front and under the name kFieldNames[3].
        const std::string rows = Selected(static_cast<int>(i), DataEncoding::Base64Decode(text));
        const std::string name(AllSheetData::kFieldNames[i]);
        Write(seeds, "data_rows", name, rows);
        // Both targets receive identical bytes, so a change to the layout of one seed has to suit
        // the readers of both.
        Write(seeds, "data_battle", name, rows);
    }
}

void WriteAssetSeeds(const fs::path& catalogue, const fs::path& seeds) {
    // The manifest is stored unparsed, so the seed keeps the exact bytes of the file. The parsed
    // copy on the next line only drives the loop.
    Write(seeds, "catalogue_manifest", "sample", fuzz::ReadFile(catalogue / "catalogue.json"));
    const nlohmann::json manifest = nlohmann::json::parse(fuzz::ReadFile(catalogue / "catalogue.json"));
    // The selector of each kind in the JSON assets target.
    const std::pair<const char*, int> kinds[] = {
        {"ConstValueSO", 0},          {"CharacterSpotSO", 1},  {"StageData", 2},       {"SD_VideoList", 3},
        {"BattleMode_PrioritySO", 4}, {"PlatformSettings", 6}, {"TutorialSettings", 8}};
    // Serves as a limit and as part of the seed names. It rises only for StageData entries, giving
    // StageData_1 to StageData_3; an entry of another type gets whatever the count is when the
    // loop reaches it, such as ConstValueSO_0 ahead of the first stage.
    int stages = 0;
    for (const auto& entry : manifest.at("entries")) {
        const std::string kind = entry.value("kind", "");
        const std::string type = entry.value("type", "");
        const std::string content = fuzz::ReadFile(catalogue / entry.at("path").get<std::string>());
        // Language files are recognized by kind rather than type and are handled before the table
        // of types. They go to two targets: with selector 5 for json_assets, and without a
        // selector for language_source.
        if (kind == "language") {
            Write(seeds, "json_assets", "language", Selected(5, content));
            Write(seeds, "language_source", "sample", content);
            continue;
        }
        for (const auto& [name, selector] : kinds) {
            // The order of the tests matters. ++stages is evaluated only once the name has matched
            // and the type is StageData, so each stage counts once although the loop visits every
            // row of kinds. The fourth stage makes the count 4 and is passed over, as are those
            // after it.
            if (type != name || (type == std::string("StageData") && ++stages > 3)) continue;
            Write(seeds, "json_assets", type + "_" + std::to_string(stages), Selected(selector, content));
        }
    }
}

/// A seed's file name from an address or path: letters, digits, "-" and "." kept, the rest "_".
std::string SeedName(std::string_view text) {
    std::string name;
    for (char c : text) {
        // The ranges are spelled out so that the result does not depend on the locale, and each
        // byte of a multi-byte character becomes its own "_". The length never changes: "{0} %"
        // turns into "_0___". Texts that differ only in replaced characters end up with the same
        // name.
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        name += kept ? c : '_';
    }
    return name;
}

// The strict form of fuzz::ReadFile, for inputs the seeds cannot do without. An empty file counts
// as a failure too, so callers may rely on at least one byte; the damaged download seeds index
// into the middle of the content on that basis.
std::string Read(const fs::path& path) {
    std::string bytes = fuzz::ReadFile(path);
    if (bytes.empty()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

/// Every text of a JSON document, depth first.
void CollectTexts(const nlohmann::json& value, std::vector<std::string>& texts) {
    // Only string values are collected. Object keys, numbers, booleans and nulls are passed over.
    // nlohmann::json keeps object members sorted by key, so the order is the same on each run, and
    // with it the numbers in seed names such as term_0 or link_0.
    if (value.is_string()) {
        texts.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& item : value) CollectTexts(item, texts);
    }
}

/// Eight bytes of a number, most significant first, as the formats target reads them.
std::string NumberBytes(std::uint64_t bits) {
    // Shifting fixes the byte order whatever the host uses. The double 1.5 has the bits
    // 0x3FF8000000000000 and becomes 3F F8 followed by six zero bytes.
    std::string bytes;
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(bits >> shift);
    return bytes;
}

/// The catalogue's files read by kind: templates and scenes, story scripts, effect sequences,
/// directing graphs, media files, and the texts of the translations.
void WriteCatalogueFileSeeds(const fs::path& catalogue, const fs::path& seeds) {
    const nlohmann::json manifest = nlohmann::json::parse(Read(catalogue / "catalogue.json"));
    // The selectors of the media files target, and how many of each kind are enough.
    const std::map<std::string, int> media = {{"audio", 0},  {"font", 1},  {"skeleton", 2}, {"atlas", 3},
                                              {"sprite", 4}, {"video", 5}, {"curve", 6},    {"AnimatorStates", 7}};
    // Counts by selector, not by kind name. A selector not seen yet starts at zero through
    // operator[].
    std::map<int, int> mediaWritten;
    for (const auto& entry : manifest.at("entries")) {
        // Remote entries have no file to read under the catalogue folder here, and Read would
        // throw on a missing one. WriteSourceDataSeeds takes the first of them from the data
        // folder's remote directory instead.
        if (entry.value("remote", false)) continue;
        // address, kind and path are required, so a manifest entry without one of them stops the
        // tool with an exception. type is optional and falls back to an empty text.
        const std::string address = entry.at("address");
        const std::string kind = entry.at("kind");
        const std::string type = entry.value("type", "");
        const std::string name = SeedName(address);
        const std::string content = Read(catalogue / entry.at("path").get<std::string>());
        // The first branch that fits wins: kind is tested before the address, so a template or
        // scene never reaches the address rules, whatever its address looks like.
        if (kind == "template" || kind == "scene") {
            Write(seeds, "template_files", name, Selected(kind == "scene" ? 1 : 0, content));
        } else if (address.starts_with("StoryScripts/")) {
            Write(seeds, "story_script", name, content);
            Write(seeds, "story_play", name, content);
        } else if (address.ends_with(".sequence")) {
            // The root kinds: basic attack, skill, synergy, the knight's synergy.
            const int selector = address.find("/BasicAttack.") != std::string::npos    ? 0
                                 : address.find("/Skill.") != std::string::npos        ? 1
                                 : address.find("/KnightAction.") != std::string::npos ? 3
                                                                                       : 2;
            // The slash and the dot are part of each match, so only the exact file stem counts:
            // "x/Skill.sequence" gives 1, while "x/SkillExtra.sequence" matches none of the three
            // and gets 2 like every other sequence.
            Write(seeds, "effect_sequence", name, Selected(selector, content));
        } else if (address.ends_with(".graph")) {
            Write(seeds, "directing_graph", name, content);
        } else if (kind == "language") {
            std::vector<std::string> texts;
            // The parsed document is a temporary that lives until the end of this statement. That
            // is long enough, because CollectTexts copies the strings into texts.
            CollectTexts(nlohmann::json::parse(content).at("terms"), texts);
            int patterns = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // The scrambler's own key over each translation, the data file's as it is used.
                const std::string key(StaticDataSettings::Key());
                // The seed is the selector, the key, then the text, with no length or separator
                // between them. The first 24 texts are taken, so the number of seeds stays bounded
                // however large the translation is.
                if (i < 24) Write(seeds, "text_codec", "term_" + std::to_string(i), Selected(15, key + texts[i]));
                // patterns++ runs only for texts that contain a brace, so the limit counts
                // patterns and not texts. The value is compared before it is raised, so the
                // accepted ones are named pattern_1 to pattern_12, and the thirteenth finds 12 and
                // is refused.
                if (texts[i].find('{') != std::string::npos && patterns++ < 12) {
                    // The same layout that WriteFormatSeeds uses for patterns: selector 5, eight
                    // number bytes, then the pattern to the end of the seed. Here 1234.5
                    // contributes the bytes 40 93 4A and five zeros.
                    Write(seeds, "formats", "pattern_" + std::to_string(patterns),
                          Selected(5, NumberBytes(std::bit_cast<std::uint64_t>(1234.5)) + texts[i]));
                }
            }
        }
        // This lookup stands outside the chain above, so an entry already written for another
        // target can still become a media seed. Generic JSON entries are told apart by their type,
        // which is how curve or AnimatorStates can match; all others go by kind.
        const auto found = media.find(kind == "json" ? type : kind);
        // The end test has to come first, since found may not be dereferenced otherwise and
        // unknown kinds must not be counted. The comparison uses the count before the increment,
        // so counts 0, 1 and 2 pass and each selector gets three seeds at most.
        if (found != media.end() && mediaWritten[found->second]++ < 3) {
            Write(seeds, "media_files", name, Selected(found->second, content));
        }
    }
}

/// The files of the source tree's data/ folder: the client's scripts, the development server's
/// fixtures, the services settings, the launching configuration, the published videos.
void WriteSourceDataSeeds(const fs::path& catalogue, const fs::path& data, const fs::path& seeds) {
    for (const char* script :
         {"cold_start.txt", "stage_victory.txt", "lobby_stages.txt", "daily.txt", "account_collection.txt",
          "shop_mail.txt", "gacha.txt", "maze_run.txt", "first_run.txt"}) {
        // Scripts are listed by name rather than found by scanning the folder. A new script
        // therefore needs an entry in the list, and a renamed one makes Read throw.
        Write(seeds, "client_script", script, Read(data / "client" / script));
    }
    Write(seeds, "player_fixture", "player.json", Read(data / "dev_server" / "player.json"));
    pt::PtString finish;
    finish.set_value("maze-stage-token");
    // The seed holds two parts divided by a zero byte: the maze fixture and a serialized message.
    // Valid JSON text contains no raw zero byte, so the first one marks the end of the fixture. It
    // is made with a count because the literal "\0" would append nothing.
    Write(seeds, "dev_server_maze", "sample_run",
          Read(data / "dev_server" / "maze.json") + std::string(1, '\0') + finish.SerializeAsString());

    const std::string services = Read(data / "services" / "local_services.json");
    // Selector 8 follows the 0 to 7 that WriteCatalogueFileSeeds uses for the same target, so the
    // two functions share one numbering and must be changed together.
    Write(seeds, "media_files", "local_services", Selected(8, services));
    // platform is a copy and not a reference, because the document it is taken from is a temporary
    // that ends with this statement.
    const nlohmann::json platform = nlohmann::json::parse(services).at("platform");
    // The account is assembled from the ids in the services settings instead of being written out
    // here, so the seed follows any change to those settings. A missing userId or accessToken
    // throws.
    Write(seeds, "platform_account", "local_services",
          nlohmann::json{{"userId", platform.at("userId")},
                         {"accessToken", platform.at("accessToken")},
                         {"mappedProviders", {"guest"}},
                         {"lastProvider", "guest"}}
              .dump());

    const std::string notice = Read(data / "services" / "launching_image_notice.json");
    Write(seeds, "launching_configuration", "image_notice", notice);
    // The jump links: the reply's own, each link alone, and the three forms a screen hands over.
    Write(seeds, "jump_links", "image_notice", Selected(16 | 3, notice));
    std::vector<std::string> links;
    CollectTexts(nlohmann::json::parse(notice), links);
    // The search accepts the scheme anywhere in a text, not just at its start, so a text with
    // words around a link is kept whole.
    std::erase_if(links, [](const std::string& text) { return text.find("UIJump://") == std::string::npos; });
    // Appended after the links from the notice, so these come last in the numbering: with two
    // links in the notice they become link_2, link_3 and link_4.
    links.insert(links.end(), {"UIJump://Theme", "UIJump://Gacha/Character", "UIJump://Gacha/StarCandy/7"});
    for (std::size_t i = 0; i < links.size(); ++i) {
        // The remainder runs through selectors 0 to 7 and starts again, so link_9 is written with
        // 1. Bit 4, which the whole notice above carries, therefore stays clear for single links.
        Write(seeds, "jump_links", "link_" + std::to_string(i), Selected(static_cast<int>(i % 8), links[i]));
    }

    // The iteration order of a directory is unspecified. It does not matter here, because each
    // seed is named after its own file and not after a running number. Files with other
    // extensions, such as the video itself, are left out.
    for (const auto& item : fs::directory_iterator(data / "videos")) {
        if (item.path().extension() == ".json") {
            Write(seeds, "video_info", item.path().filename().string(), Read(item.path()));
        }
    }
    // Downloads: each published file whole, cut short, damaged, chunked, until close and reset;
    // selector bit 3 chooses the video, bit 4 an older copy in place.
    const std::string video = Read(data / "videos" / "Opening.mp4");
    // The file of the catalogue's first remote entry, the one the target downloads.
    std::string remote;
    const nlohmann::json manifest = nlohmann::json::parse(Read(catalogue / "catalogue.json"));
    for (const auto& entry : manifest.at("entries")) {
        if (!entry.value("remote", false)) continue;
        std::string path = entry.at("path");
        // The placeholder is seven characters long, which is the length passed to replace. A path
        // like "^BADGE^/Voice/a.json" becomes "release/Voice/a.json", and a path without the
        // placeholder is used unchanged.
        if (path.starts_with("^BADGE^")) path.replace(0, 7, "release");
        remote = Read(data / "remote" / path);
        break;
    }
    // Read never returns an empty text, so remote can be empty only when the loop found no remote
    // entry.
    if (remote.empty()) throw std::runtime_error("the catalogue has no remote entry");
    // Runs the same six cases for both files. The number in each pair is OR-ed into every
    // selector, so 8 marks the video and 0 the remote file without disturbing the other bits.
    for (const auto& [bytes, videoBit] : {std::pair{remote, 0}, std::pair{video, 8}}) {
        std::string damaged = bytes;
        // Flips a single bit and leaves the length alone, so a check of the size cannot notice the
        // change and only a look at the content can. The index is valid because both files came
        // through Read and hold at least one byte.
        damaged[damaged.size() / 2] ^= 0x20;
        const std::string prefix = videoBit != 0 ? "video_" : "remote_";
        Write(seeds, "content_install", prefix + "whole", Selected(videoBit | 0, bytes));
        Write(seeds, "content_install", prefix + "whole_over_older", Selected(videoBit | 16, bytes));
        // Here the content is halved as well as the selector changed, while the chunked and
        // until-close seeds keep all bytes and differ from the whole one only in the selector.
        Write(seeds, "content_install", prefix + "cut", Selected(videoBit | 1, bytes.substr(0, bytes.size() / 2)));
        Write(seeds, "content_install", prefix + "damaged", Selected(videoBit | 16, damaged));
        Write(seeds, "content_install", prefix + "chunked", Selected(videoBit | 2, bytes));
        // The flags add up without overlapping: for the remote file 3 | 4 gives 7, and with the
        // video bit it is 15.
        Write(seeds, "content_install", prefix + "until_close_reset", Selected(videoBit | 3 | 4, bytes));
    }
}

/// The number formats and patterns the screens use, over amounts of the sample data.
void WriteFormatSeeds(const fs::path& seeds) {
    const std::pair<const char*, int> formats[] = {{"N0", 2}, {"##0.##", 0}, {"N0", 4}, {"##.##", 1}};
    // Paired with formats by position, so both arrays need the same number of elements; the loop
    // takes its length from formats alone.
    const double values[] = {15700.0, 99.5, 1.0, 0.0};
    for (std::size_t i = 0; i < std::size(formats); ++i) {
        // The second member of the pair decides how the value becomes bits: 0 stores a double, 1 a
        // float, and any other number an integer. For 15700 with selector 2 the result is 0x3D54.
        // A float is narrowed first because bit_cast needs equal sizes, and its 32 bits end up in
        // the last four of the eight bytes.
        const std::uint64_t bits = formats[i].second == 0 ? std::bit_cast<std::uint64_t>(values[i])
                                   : formats[i].second == 1
                                       ? std::bit_cast<std::uint32_t>(static_cast<float>(values[i]))
                                       : static_cast<std::uint64_t>(values[i]);
        Write(seeds, "formats", "format_" + std::to_string(i),
              Selected(formats[i].second, NumberBytes(bits) + formats[i].first));
    }
    // The three patterns give distinct names through SeedName, "_0___" and "_0___1_" for the first
    // two. A pattern added here must not collapse into one of the existing names.
    for (const char* pattern : {"{0} %", "{0} {1}", "{0:##.##} {1}"}) {
        Write(seeds, "formats", SeedName(pattern),
              Selected(5, NumberBytes(std::bit_cast<std::uint64_t>(1.5)) + pattern));
    }
}

/// The settings as the client writes them: as stored values, and as the store file it leaves.
void WriteSettingsSeeds(const fs::path& seeds) {
    using plumvale::LocalSaveDataManager;
    // One stored text: a zero byte for the kind, the key's length, the key, the value's length,
    // the value. Each length is a single byte, so keys and values must stay within 255 bytes.
    // ("Tutorial_Lobby", "True") becomes 00, 0E, the key, 04, the value.
    const auto text = [](std::string_view key, std::string_view value) {
        return std::string(1, '\0') + static_cast<char>(key.size()) + std::string(key) +
               static_cast<char>(value.size()) + std::string(value);
    };
    // The counterpart for four-byte values, with kind 1 for integers and 2 for floats passed in as
    // their bits. memcpy keeps the host's byte order, so 1001 is E9 03 00 00 on a little-endian
    // machine. The explicit size keeps the zero bytes in the string.
    const auto number = [](int kind, std::string_view key, std::uint32_t bits) {
        char value[4];
        std::memcpy(value, &bits, sizeof value);
        return std::string(1, static_cast<char>(kind)) + static_cast<char>(key.size()) + std::string(key) + '\4' +
               std::string(value, sizeof value);
    };
    // Records follow each other without separators; the length bytes alone show where one ends. "
    // TRUE " has spaces and capitals that the other flags lack, so the seed covers more than one
    // spelling of a stored flag.
    std::string records =
        text(LocalSaveDataManager::Key_Localize, "English") + text(LocalSaveDataManager::Key_BGMState, "False") +
        number(2, LocalSaveDataManager::Key_BGMVolume, std::bit_cast<std::uint32_t>(0.35f)) +
        text(LocalSaveDataManager::Key_IngameSpeedMode, "2") + number(1, LocalSaveDataManager::Key_LastStageId, 1001) +
        text(LocalSaveDataManager::Key_PushInit, " TRUE ") +
        text(LocalSaveDataManager::Key_ImageNoticeHide, "2024-05-01 12:30:00") + text("Tutorial_Lobby", "True");
    // Selector 0 marks a list of records, 1 the bytes of a store file as written below.
    Write(seeds, "local_settings", "values", Selected(0, records));

    // The store: written through the settings, then read back as bytes.
    const fs::path file = fs::temp_directory_path() / ("plumvale-seed-prefs-" + std::to_string(::getpid()));
    // Clears a leftover from an earlier process with the same id, so the store starts with nothing
    // but the values set below. fs::remove does not treat a missing file as an error.
    fs::remove(file);
    // Comes before the settings object is first used, so the setters write to the temporary file.
    // The path is shared state of the process, not something passed to the settings.
    engine::PlayerPrefs::SetSharedPath(file.string());
    LocalSaveDataManager& settings = LocalSaveDataManager::Instance();
    settings.Set_Localize(engine::SystemLanguage::English);
    settings.Set_BGMVolume(0.35f);
    settings.Set_SpeedModeState(2);
    settings.Set_LastStageId(1001);
    settings.Set_PushInit(true);
    settings.Set_TutorialState("Tutorial_Lobby", true);
    // The shared store is closed before its file is read and deleted, so nothing still holds it
    // open at that point. Read then throws if no bytes were left behind.
    engine::PlayerPrefs::CloseShared();
    const std::string store = Read(file);
    fs::remove(file);
    Write(seeds, "local_settings", "store", Selected(1, store));
    // Half of the store keeps its beginning intact, so the damage shows only once a reader goes
    // past the middle.
    Write(seeds, "local_settings", "store_cut", Selected(1, store.substr(0, store.size() / 2)));

    // The preferences model: the same values through its operations on its own keys.
    const auto op = [](int kind, int key, std::string_view value) {
        return std::string(1, static_cast<char>(kind)) + static_cast<char>(key) + static_cast<char>(value.size()) +
               std::string(value);
    };
    char volume[4];
    const std::uint32_t volumeBits = std::bit_cast<std::uint32_t>(0.35f);
    // The four raw bytes are not a terminated text and may contain zeros, so they are passed on as
    // a string_view with an explicit length of 4.
    std::memcpy(volume, &volumeBits, sizeof volume);
    char stage[4];
    const std::uint32_t stageId = 1001;
    std::memcpy(stage, &stageId, sizeof stage);
    // Kinds 0, 1 and 2 carry a text, an integer and a float, as in the records above. The two
    // operations written as plain strings consist of a kind and a key only, with no length byte.
    // Order matters: key 1 is set to "True", then named by the operation of kind 3, then set to
    // "False".
    Write(seeds, "prefs_model", "settings",
          op(2, 2, std::string_view(volume, 4)) + op(0, 4, "English") + op(1, 0, std::string_view(stage, 4)) +
              op(0, 1, "True") + std::string("\5\2") + std::string("\3\1") + op(0, 1, "False"));
}

// Requests to every route the development server's areas register, as a client sends them, and
// the refusals around them; runs of requests where a later one completes what an earlier began.
void WriteDevServerSeeds(const fs::path& data, const fs::path& seeds) {
    using Input = fuzz::DevServerRequestInput;
    // Reads the routes from a real handler set built over the data folder, so the seeds refer to
    // what the server registers. A seed is one encoded request or several joined end to end, which
    // are meant to be played in that order against the same server state.
    std::string error;
    auto run = devserver::DevServerHandlers::Create({data}, nullptr, &error);
    if (!run) throw std::runtime_error("the development server's data does not read: " + error);
    // A reference into run, so run must outlive every use of routes and of the index lambda below.
    const auto& routes = run->Routes();
    // Looks a route up by exact method and pattern and gives its position, which is what a seed
    // stores. Naming the routes here keeps the seeds right when routes are reordered, and a
    // renamed or removed route throws instead of producing a request for some other endpoint. The
    // position must fit in one byte.
    auto index = [&](const std::string& method, const std::string& pattern) {
        for (std::size_t i = 0; i < routes.size(); ++i) {
            if (routes[i].method == method && routes[i].pattern == pattern) return static_cast<std::uint8_t>(i);
        }
        throw std::runtime_error("the development server has no route " + method + " " + pattern);
    };
    // The order of the fields is fixed: path pieces, query, authorization, body. The defaults let
    // a call name only what it needs, and empty braces skip the fields in between.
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
        // The "x" is passed as the path piece for every route, so patterns with a placeholder have
        // something to fill it with.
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
    // With kAsGiven the authorization text comes from the request itself, so this seed differs
    // from user_info_all only in how it identifies the caller.
    Write(seeds, "dev_server_requests", "user_info_wrong_bearer",
          request(userInfo, Input::kAsGiven, {}, {}, "Bearer 0123", all.SerializeAsString()));
    // The completing requests carry kLastToken and no body, since a token handed out during the
    // run cannot be written into a seed beforehand. The second completion repeats the first one
    // exactly, and the last request asks for the user's data after both.
    Write(seeds, "dev_server_requests", "stage_played_twice",
          request(stageStart, Input::kServerToken, {}, {}, {}, stage.SerializeAsString()) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(stageComplete, Input::kServerToken | Input::kLastToken) +
              request(userInfo, Input::kServerToken, {}, {}, {}, all.SerializeAsString()));
    auto text = [](const std::string& value) {
        pt::PtString message;
        message.set_value(value);
        return message.SerializeAsString();
    };
    // Shorthand for the common case: a POST with the server token and just a body. The pattern is
    // looked up on each call, so an unknown one throws here.
    auto post = [&](const std::string& pattern, std::string body = {}) {
        return request(index("POST", pattern), Input::kServerToken, {}, {}, {}, std::move(body));
    };
    auto order = [](const std::string& id, std::int32_t quantity) {
        pt::PtShopReq message;
        message.set_itemid(id);
        message.set_quantity(quantity);
        return message.SerializeAsString();
    };
    // Begins with a finish before anything was started, then enters the maze, sends a line-up, and
    // plays two rounds of start and finish before giving up. Each later finish uses kLastToken and
    // so has to stay directly behind its own start.
    Write(seeds, "dev_server_requests", "maze_floors",
          request(mazeFinish, Input::kServerToken) + post("/api/game/maze/start") +
              post("/api/game/maze/lineup", text("{\"mapId\":\"MazeMap7\"}")) +
              request(mazeStart, Input::kServerToken) + request(mazeFinish, Input::kServerToken | Input::kLastToken) +
              request(mazeStart, Input::kServerToken) + request(mazeFinish, Input::kServerToken | Input::kLastToken) +
              post("/api/game/maze/give_up"));
    // Start is called three times, once after giving up and once after a chance was added, so the
    // seed exercises how entries are counted across requests.
    Write(seeds, "dev_server_requests", "maze_entries",
          post("/api/game/maze/start") + post("/api/game/maze/give_up") + post("/api/game/maze/start") +
              post("/api/game/maze/chance/add") + post("/api/game/maze/start") + post("/api/game/maze/chance/add"));
    // The star candy endpoint is also sent gacha_normal_1, an id used above with the character
    // endpoint, and the advertisement draw is requested twice in a row.
    Write(seeds, "dev_server_requests", "gacha_draws",
          post("/api/game/character/gacha", text("gacha_normal_1")) +
              post("/api/game/character/gacha", text("gacha_normal_10")) +
              post("/api/game/star_candy/gacha", text("gacha_candy_1")) +
              post("/api/game/star_candy/gacha", text("gacha_normal_1")) + post("/api/game/ad/gacha") +
              post("/api/game/ad/gacha") + post("/api/game/user/tutorial/complete"));
    Write(seeds, "dev_server_requests", "shop",
          post("/api/game/shop/buy", order("shop_growth_stone", 2)) +
              post("/api/game/shop/buy", order("shop_wealth_draw", 1)) + post("/api/game/shop/gacha/reset") +
              post("/api/game/shop/sell", order("mat_ore", 3)) + post("/api/game/shop/sell", order("EnhanceStone", 2)) +
              post("/api/game/shop/buy", order("shop_wealth_stamina", 4)) +
              post("/api/game/shop/sell", order("ArtifactSeal", 1)));
    pt::PtInt mail;
    mail.set_value(1);
    pt::PtInt expired;
    expired.set_value(2);
    // The same mail and the same coupon are each sent twice, so the second request meets the state
    // left by the first. The last coupon is an empty text, which protobuf serializes to an empty
    // body.
    Write(seeds, "dev_server_requests", "gifts",
          post("/api/game/mail/open", mail.SerializeAsString()) +
              post("/api/game/mail/open", mail.SerializeAsString()) +
              post("/api/game/mail/open", expired.SerializeAsString()) +
              post("/api/game/coupon", text("PLUMVALE2026")) + post("/api/game/coupon", text("PLUMVALE2026")) +
              post("/api/game/coupon", text("LAUNCHWEEK")) + post("/api/game/coupon", text("")));
    pt::PtStringList achievements;
    achievements.add_values("ach_own_cinder");
    achievements.add_values("ach_level_5");
    pt::PtStringList owned;
    owned.add_values("ach_own_cinder");
    // The second achievement request repeats an id that the first one already contained, and
    // attendance and the advertisement reward are each asked for twice.
    Write(seeds, "dev_server_requests", "daily",
          post("/api/game/attend") + post("/api/game/attend") +
              post("/api/game/achievement/complete", achievements.SerializeAsString()) +
              post("/api/game/achievement/complete", owned.SerializeAsString()) + post("/api/game/ad/reward") +
              post("/api/game/ad/reward"));
    // The pieces fill the placeholders of the pattern: "AbCd1234" stands for {}, while {...} takes
    // a path with slashes in it. The third request names just a folder under the content root.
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
    // The first request has no body, which reads as a PtBool of false; the three after it are
    // identical and paid, so they add up within one run.
    Write(seeds, "dev_server_requests", "stamina_recharges",
          request(recharge, Input::kServerToken) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()) +
              request(recharge, Input::kServerToken, {}, {}, {}, paid.SerializeAsString()));
    // The sweep names the same stage that the first two requests start and complete, and it has to
    // come after them to find the stage cleared.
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
    // The episode is started through the same endpoint as a battle stage and differs only in the
    // message, which carries a type, an id and an episode number.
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
    // A copy, so setting the type below changes chance alone and make keeps the default.
    pt::PtEnhanceArtifact chance = make;
    chance.set_enhancetype(1);
    pt::PtCostumeReq costume;
    costume.set_character("hero_bramble");
    costume.set_costume("cos_bramble_summer");
    const std::uint8_t artifact = index("POST", "/api/game/character/artifact/enhance");
    // The order carries meaning: the artifact is requested with make before chance, and the
    // costume is bought before it is changed to. growth_refused sends the later steps without
    // those earlier ones.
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
    // The last body is malformed: 0x0A announces a length-delimited field 1 and 0x7F a length of
    // 127, but no bytes follow, so protobuf cannot parse it.
    Write(seeds, "dev_server_requests", "growth_refused",
          request(artifact, Input::kServerToken, {}, {}, {}, chance.SerializeAsString()) +
              request(index("POST", "/api/game/character/costume/change"), Input::kServerToken, {}, {}, {},
                      costume.SerializeAsString()) +
              request(index("POST", "/api/game/character/skill/enhance"), Input::kServerToken, {}, {}, {}, "\x0a\x7f"));
    auto preset = [](int seq, const std::string& label, const std::vector<std::string>& lineup) {
        pt::PtSetPreset body;
        body.set_seq(seq);
        body.mutable_preset()->set_label(label);
        for (const std::string& id : lineup) body.mutable_preset()->add_lineup(id);
        return body.SerializeAsString();
    };
    const std::uint8_t setPreset = index("PUT", "/api/game/character/preset");
    const std::vector<std::string> nine = {"hero_bramble", "hero_cinder", "hero_marigold", "hero_ember", "hero_sorrel",
                                           "hero_nettle",  "hero_clover", "hero_willow",   "hero_hazel"};
    // Walks through accepted and doubtful presets in one run: slots 0 to 6 in mixed order, an
    // empty line-up, nine members, one id listed twice. The closing user request shows which of
    // them were kept.
    Write(seeds, "dev_server_requests", "presets_saved_and_refused",
          request(setPreset, Input::kServerToken, {}, {}, {}, preset(2, "Vanguard", {"hero_cinder", "hero_hazel"})) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(0, "", {"hero_bramble"})) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(5, "", {})) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(1, "Nine", nine)) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(1, "Twice", {"hero_ember", "hero_ember"})) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(6, "Sixth", {"hero_ember"})) +
              request(setPreset, Input::kServerToken, {}, {}, {}, preset(3, "Stranger", {"hero_juniper"})) +
              request(userInfo, Input::kServerToken, {}, {}, {}, all.SerializeAsString()));
    // Bypasses the route table: kRaw takes the place of an index, the method sits in the flags,
    // and the first field is the complete path instead of the pieces of a pattern.
    Input raw;
    raw.route = Input::kRaw;
    raw.flags = 1 << 4;  // POST
    raw.fields[0] = "/api/game/no/such/endpoint";
    Write(seeds, "dev_server_requests", "raw_unknown", raw.Encode());
}

// Stored maze line-ups as the entrance saves them: the user id's length, the id, then the JSON
// scrambled with it (and one scrambled with another id).
void WriteMazeLineUpSeeds(const fs::path& seeds) {
    const std::string key = "u-20931";
    const std::string normal =
        R"({"mapId":"MazeMap7","monsters":{"characters":[{"rank":1,"position":11,"id":"hero_nettle"},)"
        R"({"rank":2,"position":0,"id":"hero_thistle"},{"rank":1,"position":1,"id":"hero_fennel"},)"
        R"({"rank":2,"position":10,"id":"mon_golem"},{"rank":2,"position":5,"id":"hero_quill"}]}})";
    const std::string special =
        R"({"mapId":"MazeMap26","monsters":{"characters":[{"rank":1,"position":3,"id":"hero_nettle"},)"
        R"({"rank":1,"position":0,"id":"hero_fennel"}]}})";
    // The first byte is the length of the user id, 7 for "u-20931", and tells where the scrambled
    // JSON begins. The id in front is always key, while with chooses the scrambling. other_user
    // passes a different id, so unscrambling with the id in front does not give back the JSON.
    auto stored = [&](const std::string& json, const std::string& with) {
        return Selected(static_cast<int>(key.size()),
                        key + EnDeCrypt::XORConverter(std::string_view(json), std::string_view(with)));
    };
    Write(seeds, "maze_lineup", "normal", stored(normal, key));
    Write(seeds, "maze_lineup", "special", stored(special, key));
    Write(seeds, "maze_lineup", "other_user", stored(normal, "u-77"));
}

}  // namespace

// Exit code 2 means wrong arguments, 1 a failed step, 0 success. The first exception ends the run,
// and seeds written before it stay on disk.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <sample catalogue folder> <seeds folder> <source data folder>\n");
        return 2;
    }
    try {
        const fs::path catalogue = argv[1];
        const fs::path seeds = argv[2];
        const fs::path data = argv[3];
        WriteDataSeeds(catalogue, seeds);
        WriteAssetSeeds(catalogue, seeds);
        WriteCatalogueFileSeeds(catalogue, seeds);
        WriteSourceDataSeeds(catalogue, data, seeds);
        WriteFormatSeeds(seeds);
        WriteSettingsSeeds(seeds);
        WriteReplies(seeds);
        WriteDevServerSeeds(data, seeds);
        WriteMazeLineUpSeeds(seeds);
        // The built-in line-ups are written through LineupFile::ToJson, so these seeds follow the
        // file format whenever that function changes. Selector 0 goes with the left line-up and 3
        // with the right one.
        Write(seeds, "lineup_battle", "left", Selected(0, LineupFile::ToJson(SampleLineups::Left()).dump()));
        Write(seeds, "lineup_battle", "both_right", Selected(3, LineupFile::ToJson(SampleLineups::Right()).dump()));
    } catch (const std::exception& e) {
        // Errors from the JSON parser, the filesystem library and the throws above all derive from
        // std::exception, so their message is printed here.
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
