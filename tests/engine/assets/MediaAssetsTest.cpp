// The media data files: what each reader takes, and what it refuses with the member named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/assets/CurveFile.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteFile.h"
#include "engine/assets/VideoClip.h"
#include "engine/core/StrictJson.h"

namespace {

using nlohmann::json;

// Feeds small JSON documents to the media readers and checks both sides of their contract. Good
// documents must give the stated values, with defaults for members left out. Bad ones must throw a
// DataFormatError whose text points at the member at fault. The curve test also evaluates what was
// read, at the keys, between them and beyond them. The refusal test runs a table of rows through
// one dispatch function, so a new case usually needs only a new row.
TEST(MediaAssetsTest, TheReadersTakeTheDocumentedForms) {
    auto file = engine::ReadSpriteFile(json::parse(R"({"id": "Gold_1", "size": [64, 48]})"));
    EXPECT_EQ(file.sprite->name, "Gold_1");
    EXPECT_EQ(file.sprite->size, (engine::Vector2{64.0f, 48.0f}));
    // The document gives neither pixelsPerUnit nor pivot, so these are the defaults: 100, and the
    // middle of the sprite.
    EXPECT_EQ(file.sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(file.sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(file.sprite->alphaMask, nullptr);
    // The tag is returned beside the sprite, not inside it, and is empty when the file names no
    // atlas.
    EXPECT_TRUE(file.atlasTag.empty());
    auto masked = engine::ReadSpriteFile(json::parse(
        R"({"id": "Ring", "size": [2, 1], "pivot": [0.5, 0], "pixelsPerUnit": 50, "alphaMask": {"width": 2, "height": 1, "alpha": [0, 1]}, "atlas": "Icons"})"));
    EXPECT_EQ(masked.sprite->pixelsPerUnit, 50.0f);
    EXPECT_EQ(masked.sprite->pivot, (engine::Vector2{0.5f, 0.0f}));
    ASSERT_NE(masked.sprite->alphaMask, nullptr);
    // The mask is 2 wide, so x 0.1 falls at 0.2 in the first column, which holds 0, and x 0.9
    // falls at 1.8 in the second, which holds 1.
    EXPECT_EQ(masked.sprite->alphaMask->Sample(0.1f, 0.5f), 0.0f);
    EXPECT_EQ(masked.sprite->alphaMask->Sample(0.9f, 0.5f), 1.0f);
    EXPECT_EQ(masked.atlasTag, "Icons");

    auto atlas = engine::SpriteAtlas::FromJson(
        json::parse(R"({"tag": "Icons", "sprites": [{"id": "A", "size": [1, 2]}, {"id": "B", "size": [3, 4]}]})"));
    ASSERT_NE(atlas.GetSprite("B"), nullptr);
    EXPECT_EQ(atlas.GetSprite("B")->size.y, 4.0f);
    EXPECT_EQ(atlas.Sprites().size(), 2u);

    auto audio = engine::AudioClip::FromJson(json::parse(R"({"length": 2.5, "channels": 2})"));
    EXPECT_EQ(audio.length, 2.5f);
    EXPECT_EQ(audio.channels, 2);

    auto video = engine::VideoClip::FromJson(json::parse(R"({"length": 3.5, "frameRate": 30})"));
    // The frame count is derived from the other two values: 3.5 seconds at 30 frames per second is
    // 105.
    EXPECT_EQ(video.FrameCount(), 105);

    auto font = engine::FontAsset::FromJson(json::parse(R"({"name": "Sans", "pointSize": 36, "lineHeight": 44.5})"));
    EXPECT_EQ(font.pointSize, 36);

    auto skeleton = engine::SkeletonData::FromJson(json::parse(R"({
        "skins": ["Star1", "Star2", "Star3"],
        "bones": [{"name": "root", "parent": null, "position": [0, 0]},
                  {"name": "body", "parent": "root", "position": [0, 1]},
                  {"name": "Top", "parent": "body", "position": [0, 1.1]}],
        "animations": [{"name": "Idle", "duration": 1.0, "events": []},
                       {"name": "Spawn", "duration": 0.8, "events": [{"name": "Spawn", "time": 0.1}, {"name": "Spawn_1", "time": 0.4}]}]})"));
    EXPECT_TRUE(skeleton.HasSkin("Star2"));
    EXPECT_FALSE(skeleton.HasSkin("Star4"));
    ASSERT_NE(skeleton.FindAnimation("Spawn"), nullptr);
    EXPECT_EQ(skeleton.FindAnimation("Spawn")->duration, 0.8f);
    // Events keep the order of the file, so index 1 is the later of the two.
    EXPECT_EQ(skeleton.FindAnimation("Spawn")->events[1].name, "Spawn_1");
    EXPECT_EQ(skeleton.FindAnimation("Spawn")->events[1].time, 0.4f);
    EXPECT_EQ(skeleton.FindAnimation("Victory"), nullptr);
    // Parent names become indices into the bone list. The order is root 0, body 1, Top 2, so the
    // parent of Top is 1, and a bone without a parent gets -1.
    EXPECT_EQ(skeleton.FindBone("Top")->parent, 1);
    EXPECT_EQ(skeleton.FindBone("root")->parent, -1);
}

TEST(MediaAssetsTest, ACurveHoldsItsEndsAndFollowsItsTangentsBetweenKeys) {
    // Both keys have slope 1 and lie on the line where value equals time, so each point between
    // them must return its own time.
    auto linear = engine::ReadCurveFile(json::parse(
        R"({"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 2, "value": 2, "inTangent": 1, "outTangent": 1}]})"));
    // Before the first key the curve holds that key's value, and after the last it holds the last
    // one: 0 at -1 and 2 at 5, with no extrapolation along the tangents.
    EXPECT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 1.5f);
    EXPECT_EQ(linear.Evaluate(5.0f), 2.0f);
    // Flat tangents at both ends give an S-shape that is symmetric about the middle, hence 0.5 at
    // 0.5. A cubic Hermite curve with these keys would give about 0.156 at 0.25, well under the
    // straight line's 0.25.
    auto eased = engine::ReadCurveFile(json::parse(
        R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})"));
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.25f), 0.25f);  // slow at the start
    auto single =
        engine::ReadCurveFile(json::parse(R"({"keys": [{"time": 1, "value": 7, "inTangent": 0, "outTangent": 0}]})"));
    // With a single key there is no segment to interpolate, so its value applies at every time,
    // including before the key.
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
}

// One row of the refusal table. The kind picks the reader, and the fragment must occur somewhere
// in the error text. A null document means that the text is assembled from the shared pieces in
// the test.
struct Refused {
    const char* kind;
    const char* document;
    const char* fragment;
};

// The results are dropped because only a thrown error matters here. A kind that matches no branch
// runs no reader and returns normally, which the caller reports as a failure, so a misspelt kind
// does not pass unnoticed.
void Read(const std::string& kind, const json& document) {
    if (kind == "sprite") engine::ReadSpriteFile(document);
    if (kind == "atlas") engine::SpriteAtlas::FromJson(document);
    if (kind == "audio") engine::AudioClip::FromJson(document);
    if (kind == "video") engine::VideoClip::FromJson(document);
    if (kind == "font") engine::FontAsset::FromJson(document);
    if (kind == "curve") engine::ReadCurveFile(document);
    if (kind == "skeleton") engine::SkeletonData::FromJson(document);
}

TEST(MediaAssetsTest, MalformedFilesAreRefusedWithTheMemberNamed) {
    // A valid bone list shared by the assembled skeleton documents, so that the only mistake left
    // in them is in their animations.
    const char* bones = R"("bones": [{"name": "root", "parent": null, "position": [0, 0]}])";
    const Refused cases[] = {
        {"sprite", R"({"id": "A", "size": [0, 4]})", "size: width and height must be above 0"},
        {"sprite", R"({"id": "A", "size": [4]})", "size: expected a list of 2 entries"},
        {"sprite", R"({"id": "", "size": [4, 4]})", "id: must not be empty"},
        {"sprite", R"({"size": [4, 4]})", "id: missing field"},
        {"sprite", R"({"id": "A", "size": [4, 4], "pixelsPerUnit": 0})", "pixelsPerUnit: must be a number above 0"},
        {"sprite", R"({"id": "A", "size": [4, 4], "alphaMask": {"width": 2, "height": 2, "alpha": [1, 1, 1]}})",
         "alphaMask.alpha: must hold width x height values"},
        {"sprite", R"({"id": "A", "size": [4, 4], "alphaMask": {"width": 1, "height": 1, "alpha": [2]}})",
         "alphaMask.alpha: values lie in [0, 1]"},
        {"sprite", R"({"id": "A", "size": [4, 4], "border": 1})", "border: unknown field"},
        {"atlas", R"({"tag": "T", "sprites": [{"id": "A", "size": [1, 1], "atlas": "T"}]})",
         "sprites[0].atlas: unknown field"},
        {"atlas", R"({"tag": "T", "sprites": [{"id": "A", "size": [1, 1]}, {"id": "A", "size": [1, 1]}]})",
         "\"A\" is repeated"},
        {"audio", R"({"length": 0, "channels": 1})", "length: must be a number above 0"},
        {"audio", R"({"length": 1, "channels": 9})", "channels: must be 1 to 8"},
        {"audio", R"({"length": 1, "channels": 1.5})", "channels: expected a whole number"},
        {"video", R"({"length": 1, "frameRate": -30})", "frameRate: must be a number above 0"},
        {"font", R"({"name": "Sans", "pointSize": 0, "lineHeight": 1})", "pointSize: must be above 0"},
        {"curve", R"({"keys": []})", "at least one key"},
        {"curve",
         R"({"keys": [{"time": 1, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})",
         "keys[1].time: times must increase"},
        {"skeleton", R"({"skins": [], "bones": [], "animations": []})", "at least one skin"},
        {"skeleton", R"({"skins": ["A", "A"], "bones": [], "animations": []})", "skin \"A\" is repeated"},
        {"skeleton",
         R"({"skins": ["A"], "bones": [{"name": "b", "parent": "root", "position": [0, 0]}], "animations": []})",
         "bones[0].parent: the first bone is the root"},
        {"skeleton",
         R"({"skins": ["A"], "bones": [{"name": "root", "parent": null, "position": [0, 0]}, {"name": "b", "parent": "nowhere", "position": [0, 0]}], "animations": []})",
         "bones[1].parent: \"nowhere\" is not an earlier bone"},
        {"skeleton", nullptr, "animations[0].events[0].time: must lie within the animation's duration"},
        {"skeleton", nullptr, "animations[0].events[1].time: events must be in time order"},
        {"skeleton", nullptr, "animations[1].name: animation \"Idle\" is repeated"},
    };
    // These pair up by order with the rows that have a null document, so the two lists must be
    // extended together. The faults are an event at 0.6 in an animation of 0.5, an event at 0.2
    // after one at 0.3, and the name Idle used twice.
    const std::string tail[] = {
        R"("animations": [{"name": "Hit", "duration": 0.5, "events": [{"name": "Late", "time": 0.6}]}])",
        R"("animations": [{"name": "Hit", "duration": 0.5, "events": [{"name": "A", "time": 0.3}, {"name": "B", "time": 0.2}]}])",
        R"("animations": [{"name": "Idle", "duration": 1, "events": []}, {"name": "Idle", "duration": 1, "events": []}])",
    };
    std::size_t tailIndex = 0;
    for (const auto& c : cases) {
        // The index moves on only for rows without a document. Such a row becomes one object made
        // of the skin list, the shared bones and the next animations piece.
        std::string text = c.document != nullptr
                               ? std::string(c.document)
                               : std::string(R"({"skins": ["A"], )") + bones + ", " + tail[tailIndex++] + "}";
        // Parsing happens inside the try as well, but a syntax slip in a row throws the JSON
        // library's own error. This catch does not take it, so such a slip cannot pass for a
        // proper refusal.
        try {
            Read(c.kind, json::parse(text));
            // Reached only when the reader accepted the document, which is a failure for each row
            // of this table.
            ADD_FAILURE() << c.kind << " took " << text;
        } catch (const engine::DataFormatError& e) {
            // Looks for a part of the message rather than the whole, so the readers may add
            // context around it while the member's path and the reason stay fixed.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what() << " / " << c.fragment;
        }
    }
}

}  // namespace
