// The client's input script reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientScript.h"

namespace plumvale::client {
namespace {

// Feeds the script reader short scripts, as strings and as sample files, and checks what it makes
// of a line: a time in seconds, a verb, the words or free text after it, and the line number. A
// good script gives a list of actions in script order. A bad line gives no list, and a message
// that opens with "line N: " is left in the error string. The tests compare that message text, so
// rewording a refusal in the reader means changing the tables here too. The tests share no state.
TEST(ClientScriptTest, ReadsActionsCommentsAndBlankLines) {
    std::string error;
    auto actions = ReadScript(
        "# cold start\n\n1 press btn_guest\n1.5 answer yes  # the guest question\r\n"
        "  2.25\ttap\n2.25 answer confirm",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 4u);
    EXPECT_EQ((*actions)[0].verb, "press");
    EXPECT_EQ((*actions)[0].words, std::vector<std::string>{"btn_guest"});
    EXPECT_EQ((*actions)[0].line, 3);
    EXPECT_EQ((*actions)[1].verb, "answer");
    EXPECT_EQ((*actions)[1].words, std::vector<std::string>{"yes"});
    // The two blanks before the "#", the comment and the carriage return are gone from the text,
    // so a script saved with Windows line ends reads the same.
    EXPECT_EQ((*actions)[1].text, "yes");
    EXPECT_DOUBLE_EQ((*actions)[1].at, 1.5);
    EXPECT_EQ((*actions)[2].verb, "tap");
    EXPECT_TRUE((*actions)[2].words.empty());
    // Leading blanks and a tab between time and verb are accepted. The next action has the same
    // time, 2.25, which is allowed: a time may repeat, it only may not go back.
    EXPECT_DOUBLE_EQ((*actions)[2].at, 2.25);
    EXPECT_EQ((*actions)[3].words, std::vector<std::string>{"confirm"});
    EXPECT_EQ((*actions)[3].line, 6);
    // An empty script is a good one with no actions, not a refusal. The call also shows that the
    // error pointer may be left out.
    EXPECT_TRUE(ReadScript("")->empty());
}

// Runs bad scripts one by one and checks that each is refused for the expected reason. The reasons
// are mostly cut short, as only the start of the message is compared.
TEST(ClientScriptTest, RefusesWhatItCannotRun) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Several rows sit just past a limit. 18446744073709551616 is 2 to the 64th, one more than an
    // unsigned 64-bit number holds, and 2147483648 is one more than a signed 32-bit number holds.
    // "1e3" and "nan" are forms the C library's number parsing would take, so they show that the
    // reader is stricter about the time. "enter +5" shows the same for a sign.
    const Case cases[] = {
        {"tap", "line 1: expected the seconds"},
        {"-1 tap", "line 1: expected the seconds"},
        {"1e3 tap", "line 1: expected the seconds"},
        {"nan tap", "line 1: expected the seconds"},
        {"86401 tap", "line 1: expected the seconds"},
        {"2 tap\n1 tap", "line 2: the time goes back"},
        {"1 tap now", "line 1: tap takes no argument"},
        {"1 press", "line 1: press needs"},
        {"1 answer maybe", "line 1: answer takes"},
        {"1 answer yes no", "line 1: more than one argument"},
        {"1 swipe", "line 1: unknown action"},
        {"1 seed -1", "line 1: seed takes a whole number"},
        {"1 seed 18446744073709551616", "line 1: seed takes"},
        {"1 enter 0", "line 1: enter takes a stage id"},
        {"1 enter 2147483648", "line 1: enter takes"},
        {"1 enter +5", "line 1: enter takes"},
        {"1 buy 7", "line 1: buy takes an offer"},
        {"1 buy", "line 1: buy takes"},
        {"1 place 1", "line 1: place takes a hand slot"},
        {"1 place 7 1", "line 1: place takes"},
        {"1 place 1 13", "line 1: place takes"},
        {"1 place 1 2 3", "line 1: more than two arguments"},
        {"1 start now", "line 1: start takes no argument"},
        {"1 continue 2", "line 1: continue takes no"},
        {"1 victory characters", "line 1: victory takes"},
        {"1 defeat next", "line 1: defeat takes"},
        {"1 sell", "line 1: sell takes hand and a slot from 1 to 6, or tile and a tile from 1 to 12"},
        {"1 sell hand 7", "line 1: sell takes"},
        {"1 sell tile 13", "line 1: sell takes"},
        {"1 sell board 2", "line 1: sell takes"},
        {"1 sell tile 2 3", "line 1: more than two arguments"},
        {"1 reroll 2", "line 1: reroll takes no argument"},
        {"1 lock now", "line 1: lock takes no argument"},
        {"1 story left", "line 1: story takes main or side"},
        {"1 chapter", "line 1: chapter takes a number"},
        {"1 episode two", "line 1: episode takes a number"},
        {"1 choose 0", "line 1: choose takes a choice from 1"},
        {"1 type", "line 1: type takes the text to type"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ReadScript(c.text, &error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. A reason found later in the message gives another value than 0 and
        // fails.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " -> " << error;
    }
}

// Reads the battle verbs at their upper limits, such as offer 6, tile 12 and the largest unsigned
// 64-bit seed, which pair with the refusals one step higher in the test above. The actions share
// the time 3, so the check by index also shows that equal times keep the order of the script.
TEST(ClientScriptTest, ReadsTheBattleActions) {
    std::string error;
    auto actions = ReadScript(
        "3 seed 18446744073709551615\n3 enter 1001 # preset 0\n3 continue\n3 buy 6\n3 place 1\t 12\n3 sell hand 2\n"
        "3 sell tile 12\n3 reroll\n3 lock\n3 start\n3 victory next\n3 defeat characters",
        &error);
    ASSERT_TRUE(actions) << error;
    // The words leave out the verb itself, while the text column is the whole action written back
    // without its time.
    struct Expected {
        const char* verb;
        std::vector<std::string> words;
        const char* text;
    };
    const Expected expected[] = {{"seed", {"18446744073709551615"}, "seed 18446744073709551615"},
                                 {"enter", {"1001"}, "enter 1001"},
                                 {"continue", {}, "continue"},
                                 {"buy", {"6"}, "buy 6"},
                                 {"place", {"1", "12"}, "place 1 12"},
                                 {"sell", {"hand", "2"}, "sell hand 2"},
                                 {"sell", {"tile", "12"}, "sell tile 12"},
                                 {"reroll", {}, "reroll"},
                                 {"lock", {}, "lock"},
                                 {"start", {}, "start"},
                                 {"victory", {"next"}, "victory next"},
                                 {"defeat", {"characters"}, "defeat characters"}};
    // Must stop the test on a mismatch: the loop runs to the size of the actions and indexes the
    // expected array with it, so a longer list would read past the end of that array.
    ASSERT_EQ(actions->size(), std::size(expected));
    for (std::size_t i = 0; i < actions->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*actions)[i].verb, expected[i].verb);
        EXPECT_EQ((*actions)[i].words, expected[i].words);
        // The text is rebuilt from the verb and its words with single blanks, so "place 1\t 12"
        // comes back as "place 1 12".
        EXPECT_EQ(ActionText((*actions)[i]), expected[i].text);
    }
}

// Passes the reader a verb list of its own, which takes the place of the client's verbs: "tap" is
// unknown here. That lets the free text rule, the per-verb check and the wording of the unknown
// action message be tested on three small entries.
TEST(ClientScriptTest, AFreeTextVerbKeepsTheRestOfItsLineAndTheListNamesEveryVerb) {
    // An entry holds the name, the argument limit or the free text mark, and an optional check.
    // The check returns the reason for a refusal, and an empty string means the action is
    // accepted. With no check, "rename" may stand without text, while "type" may not.
    const std::vector<Verb> verbs = {
        {"rename", Verb::kFreeText, nullptr},
        {"type", Verb::kFreeText,
         [](const ScriptAction& a) { return a.text.empty() ? std::string("type needs text") : ""; }},
        {"close", 0, nullptr},
    };
    std::string error;
    auto actions = ReadScript("1 rename  Ash   and\tOak \n1 rename\n2 type x # the comment goes\n", verbs, &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 3u);
    // Only the ends are trimmed. Of "  Ash   and\tOak " the two leading blanks and the last one
    // go, while the three inner blanks and the tab stay as typed. The words stay empty, so code
    // that performs a free text verb has to read the text field.
    EXPECT_EQ((*actions)[0].text, "Ash   and\tOak");
    EXPECT_TRUE((*actions)[0].words.empty());
    EXPECT_EQ(ActionText((*actions)[0]), "rename Ash   and\tOak");
    // With no text the verb stands alone, without a blank after it.
    EXPECT_EQ(ActionText((*actions)[1]), "rename");
    // The comment is cut off before the text is taken, in free text verbs as well.
    EXPECT_EQ((*actions)[2].text, "x");

    EXPECT_FALSE(ReadScript("1 type", verbs, &error));
    EXPECT_EQ(error, "line 1: type needs text");
    EXPECT_FALSE(ReadScript("1 close it", verbs, &error));
    EXPECT_EQ(error, "line 1: close takes no argument");
    EXPECT_FALSE(ReadScript("1 tap", verbs, &error));
    // The names appear in list order, with commas between them and "or" before the last.
    EXPECT_EQ(error, "line 1: unknown action (rename, type or close)");

    // The client's own verbs, from every group.
    EXPECT_FALSE(ReadScript("1 swipe", &error));
    // The whole message is compared, so adding, removing, renaming or reordering a client verb or
    // a group of verbs changes this string and needs an edit here.
    EXPECT_EQ(
        error,
        "line 1: unknown action (tap, press, answer, party, enter, pick, sort, filter, auto, preset, fight, close, "
        "presets, tab, save, rename, character, grow, artifact, costume, reward, represent, next, previous, open, "
        "card, levelup, adventure, stage, detail, sweep, refill, back, home, background, shop, mail, inventory, "
        "coupon, gacha, draw, reveal, story, chapter, episode, choose, type, seed, buy, place, sell, reroll, lock, "
        "start, continue, victory, defeat, hole, achievements, adcenter or events)");
}

// Reads the sample scripts shipped under data/client, so a change to a verb's rules that breaks
// one of them shows up here. The actions are only parsed, not performed.
TEST(ClientScriptTest, TheSampleScriptsRead) {
    std::string error;
    auto coldStart = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/cold_start.txt", &error);
    ASSERT_TRUE(coldStart) << error;
    // The touch to start, then the close of the day's attendance sheet in the lobby.
    ASSERT_GE(coldStart->size(), 2u);
    EXPECT_EQ((*coldStart)[coldStart->size() - 2].verb, "tap");
    EXPECT_EQ(coldStart->back().verb, "reward");

    auto victory = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/stage_victory.txt", &error);
    ASSERT_TRUE(victory) << error;
    // Holds the list by reference and looks for a verb anywhere in it, so neither the order nor
    // the number of uses matters. It may only be called after the assertion above has shown that
    // there is a list.
    auto has = [&](const char* verb) {
        return std::any_of(victory->begin(), victory->end(), [&](const ScriptAction& a) { return a.verb == verb; });
    };
    EXPECT_TRUE(has("seed"));
    EXPECT_TRUE(has("enter"));
    EXPECT_TRUE(has("victory"));

    auto party = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/party_presets.txt", &error);
    ASSERT_TRUE(party) << error;
    // The verbs are checked for presence alone. Their order here says nothing about the order in
    // the script.
    for (const char* verb :
         {"presets", "tab", "sort", "filter", "auto", "rename", "close", "party", "preset", "pick", "fight"}) {
        EXPECT_TRUE(std::any_of(party->begin(), party->end(), [&](const ScriptAction& a) { return a.verb == verb; }))
            << verb;
    }

    auto story = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/story_episode.txt", &error);
    ASSERT_TRUE(story) << error;
    for (const char* verb : {"story", "chapter", "episode", "choose", "type", "continue", "answer"}) {
        EXPECT_TRUE(std::any_of(story->begin(), story->end(), [&](const ScriptAction& a) { return a.verb == verb; }))
            << verb;
    }
}

TEST(ClientScriptTest, TheShopAndMailScriptReads) {
    std::string error;
    auto script = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/shop_mail.txt", &error);
    ASSERT_TRUE(script) << error;
    for (const char* verb : {"shop", "mail", "inventory", "coupon", "reward", "answer"}) {
        EXPECT_TRUE(std::any_of(script->begin(), script->end(), [&](const ScriptAction& a) { return a.verb == verb; }))
            << verb;
    }
}

// Covers verbs whose first word picks the form of the rest: "shop" takes either one page name or
// "buy" with two more words, while "mail" and "inventory" may also stand alone.
TEST(ClientScriptTest, TheShopActionsCheckTheirArguments) {
    std::string error;
    auto actions = ReadScript(
        "3 shop MileageShop\n3 shop buy shop_growth_stone 2\n3 mail\n3 mail claim 7\n3 mail claim all\n"
        "3 inventory\n3 inventory sell EnhanceStone 4\n3 coupon\n3 coupon PLUMVALE2026\n3 reward\n",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 10u);
    // The verb is not among the words, so "buy" is at index 0, the product id at 1 and the
    // quantity at 2, still as text.
    EXPECT_EQ((*actions)[1].words, (std::vector<std::string>{"buy", "shop_growth_stone", "2"}));
    const char* shop =
        "shop takes a page (GrowthShop, WealthShop, MazeCoinShop, StarCandyShop or MileageShop) or "
        "buy, a product id and a quantity";
    // A wrong word, a missing word and a quantity out of range give the same sentence for "shop".
    // A quantity has to be at least 1 and fit a signed 32-bit number. Too many words for "coupon"
    // gets the general message instead of one of its own.
    const std::pair<const char*, std::string> refused[] = {
        {"3 shop", std::string("line 1: ") + shop},
        {"3 shop Bakery", std::string("line 1: ") + shop},
        {"3 shop buy shop_growth_stone 0", std::string("line 1: ") + shop},
        {"3 shop buy shop_growth_stone", std::string("line 1: ") + shop},
        {"3 shop buy shop_growth_stone 2147483648", std::string("line 1: ") + shop},
        {"3 mail open 1", "line 1: mail takes nothing, or claim with a mail id or all"},
        {"3 mail claim", "line 1: mail takes nothing, or claim with a mail id or all"},
        {"3 mail claim -1", "line 1: mail takes nothing, or claim with a mail id or all"},
        {"3 inventory sell mat_ore", "line 1: inventory takes nothing, or sell with an item id and a quantity"},
        {"3 inventory sell mat_ore x", "line 1: inventory takes nothing, or sell with an item id and a quantity"},
        {"3 coupon A B", "line 1: more than one argument"},
        {"3 reward now", "line 1: reward takes no argument"},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        // Compares the full message. The error string is reused between the rows, so a reader that
        // added to the old message instead of replacing it would fail from the second row on.
        EXPECT_EQ(error, why) << line;
    }
}

// The page after "character" or "starcandy" is optional and counts from 0, unlike the cards and
// choices of other verbs, which count from 1. So "starcandy 0" is read and "character -1" is
// refused.
TEST(ClientScriptTest, TheGachaActionsCheckTheirArguments) {
    std::string error;
    auto actions = ReadScript(
        "3 gacha\n3 gacha character\n3 gacha starcandy 0\n3 draw one\n3 draw ten\n3 draw more\n3 draw ad\n", &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 7u);
    EXPECT_EQ((*actions)[2].words, (std::vector<std::string>{"starcandy", "0"}));
    const std::string gacha = "line 1: gacha takes nothing, or character or starcandy with an optional page from 0";
    const std::string draw = "line 1: draw takes one, ten, more or ad";
    const std::pair<const char*, std::string> refused[] = {
        {"3 gacha shop", gacha}, {"3 gacha character -1", gacha}, {"3 gacha starcandy x", gacha},
        {"3 draw", draw},        {"3 draw twice", draw},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

TEST(ClientScriptTest, TheGachaScriptAndTheRevealActionsRead) {
    std::string error;
    auto script = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/gacha.txt", &error);
    ASSERT_TRUE(script) << error;
    for (const char* verb : {"gacha", "draw", "reveal", "answer"}) {
        EXPECT_TRUE(std::any_of(script->begin(), script->end(), [&](const ScriptAction& a) { return a.verb == verb; }))
            << verb;
    }
    // Only the success of the read matters here, so the list is not kept.
    ASSERT_TRUE(ReadScript("3 reveal tap\n3 reveal skip\n3 reveal close\n", &error)) << error;
    const std::string reveal = "line 1: reveal takes tap, skip or close";
    // "reveal tap tap" gets the general message about the number of arguments, though its first
    // word is a good one: the limit on words is reported ahead of the verb's own reason.
    const std::pair<const char*, std::string> refused[] = {
        {"3 reveal", reveal}, {"3 reveal open", reveal}, {"3 reveal tap tap", "line 1: more than one argument"}};
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

// Checks the growth sample for its verbs, then the forms of each growth action. The artifact and
// costume verbs need both of their words, so "artifact 1" and a costume id alone are refused with
// the same sentence as a wrong word.
TEST(ClientScriptTest, TheGrowthScriptAndActionsRead) {
    std::string error;
    auto growth = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/character_growth.txt", &error);
    ASSERT_TRUE(growth) << error;
    for (const char* verb : {"character", "grow", "artifact", "costume", "reward", "next", "represent"}) {
        EXPECT_TRUE(std::any_of(growth->begin(), growth->end(), [&](const ScriptAction& a) { return a.verb == verb; }))
            << verb;
    }
    auto actions = ReadScript(
        "3 character hero_cinder\n3 grow skill\n3 grow friendship\n3 grow stat\n3 artifact 2 make\n"
        "3 artifact 1 fixed\n3 artifact 1 chance\n3 costume cos_cinder_festival buy\n3 costume cos_cinder_basic wear\n"
        "3 reward\n3 represent\n3 next\n3 previous\n",
        &error);
    ASSERT_TRUE(actions) << error;
    EXPECT_EQ((*actions)[7].words, (std::vector<std::string>{"cos_cinder_festival", "buy"}));
    const std::pair<const char*, const char*> refused[] = {
        {"3 character", "line 1: character takes a character id"},
        {"3 grow closet", "line 1: grow takes skill, friendship or stat"},
        {"3 artifact 3 make", "line 1: artifact takes 1 or 2, then make, fixed or chance"},
        {"3 artifact 1 melt", "line 1: artifact takes 1 or 2, then make, fixed or chance"},
        {"3 artifact 1", "line 1: artifact takes 1 or 2, then make, fixed or chance"},
        {"3 costume cos_cinder_basic", "line 1: costume takes a costume id, then buy or wear"},
        {"3 costume cos_cinder_basic sell", "line 1: costume takes a costume id, then buy or wear"},
        {"3 represent hero_cinder", "line 1: represent takes no argument"},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

// Includes "type" from the client's own verb list, whose double blank has to survive as it does
// with the test list above.
TEST(ClientScriptTest, TheCollectionActionsCheckTheirArguments) {
    std::string error;
    auto actions = ReadScript(
        "3 open characters\n3 open account\n3 open profile\n3 open encyclopedia\n3 card 12\n3 levelup\n3 tab album\n"
        "3 type Moss  Warden\n",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 8u);
    EXPECT_EQ((*actions)[7].text, "Moss  Warden");
    EXPECT_EQ((*actions)[4].words, (std::vector<std::string>{"12"}));
    // "tab" serves more than one screen, so its refusal names both the preset numbers and the page
    // names.
    const std::pair<const char*, const char*> refused[] = {
        {"3 open shop", "line 1: open takes characters, account, profile or encyclopedia"},
        {"3 open", "line 1: open takes characters, account, profile or encyclopedia"},
        {"3 card 0", "line 1: card takes a card number from 1"},
        {"3 card first", "line 1: card takes a card number from 1"},
        {"3 levelup now", "line 1: levelup takes no argument"},
        {"3 tab story", "line 1: tab takes a preset from 1 to 5, or profile, friendship, album or motion"},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

TEST(ClientScriptTest, ThePartyActionsCheckTheirArguments) {
    std::string error;
    auto actions = ReadScript(
        "3 party 1001\n3 pick hero_quill\n3 sort MDEF\n3 filter Knight,Wizard Elf,Fairy\n3 filter all all\n3 auto\n"
        "3 preset 5\n3 fight\n3 close\n3 presets\n3 tab 1\n3 save\n3 rename Night  Watch\n3 rename\n",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 14u);
    // A filter is two words, jobs and then tribes, and each stays one string with its commas.
    // Blanks part the words, so a list cannot have a blank after a comma.
    EXPECT_EQ((*actions)[3].words, (std::vector<std::string>{"Knight,Wizard", "Elf,Fairy"}));
    EXPECT_EQ((*actions)[12].text, "Night  Watch");
    // The reader accepts a rename without a name and hands on an empty text.
    EXPECT_EQ((*actions)[13].text, "");
    // "Knight, all" has the right number of words. It is refused because the comma leaves an empty
    // name after "Knight". "None" is refused as a job name too.
    const std::pair<const char*, const char*> refused[] = {
        {"3 party x", "line 1: party takes a stage id"},
        {"3 sort Speed", "line 1: sort takes Grade, Overall, PATK, MATK, PDEF or MDEF"},
        {"3 filter Knight", "line 1: filter takes job names and tribe names, each a comma list or all"},
        {"3 filter Bard all", "line 1: filter takes job names and tribe names, each a comma list or all"},
        {"3 filter Knight, all", "line 1: filter takes job names and tribe names, each a comma list or all"},
        {"3 filter None all", "line 1: filter takes job names and tribe names, each a comma list or all"},
        {"3 preset 0", "line 1: preset takes a preset from 1 to 5"},
        {"3 tab 6", "line 1: tab takes a preset from 1 to 5, or profile, friendship, album or motion"},
        {"3 fight now", "line 1: fight takes no argument"},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

TEST(ClientScriptTest, ThePlayerServiceActionsCheckTheirArguments) {
    std::string error;
    auto actions = ReadScript(
        "3 achievements\n3 achievements Story\n3 achievements claim ach_own_cinder\n3 achievements claim all\n"
        "3 adcenter\n3 adcenter watch\n3 events\n3 reward\n",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 8u);
    EXPECT_EQ((*actions)[2].words, (std::vector<std::string>{"claim", "ach_own_cinder"}));
    // "achievements" allows two words because of "claim" with an id, so "Story General" passes the
    // word limit and is refused by the verb's own check. A bare "claim" gets a narrower message
    // that names what is lacking.
    const std::pair<const char*, const char*> refused[] = {
        {"3 achievements Weekly", "line 1: achievements takes a tab (General, Daily, Profile, Story) or claim"},
        {"3 achievements Story General", "line 1: achievements takes a tab (General, Daily, Profile, Story) or claim"},
        {"3 achievements claim", "line 1: achievements claim takes an id or all"},
        {"3 adcenter play", "line 1: adcenter takes nothing or watch"},
        {"3 events now", "line 1: events takes no argument"},
        {"3 reward all", "line 1: reward takes no argument"},
    };
    for (const auto& [line, why] : refused) {
        EXPECT_FALSE(ReadScript(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

}  // namespace
}  // namespace plumvale::client
