// Readers of the media data files: sprites, atlases, audio and video clips, fonts, curves and
// skeletons (their forms are described in their headers).
#include <cmath>
#include <set>

#include "engine/assets/AudioClip.h"
#include "engine/assets/CurveFile.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteFile.h"
#include "engine/assets/VideoClip.h"
#include "engine/assets/registry/detail/JsonFields.h"

namespace engine {

using detail::CheckKnownMembers;
using detail::FailField;
using detail::ReadMember;
using nlohmann::json;
using strict_json::ReadField;

namespace {

std::string ReadName(const json& owner, const char* member) {
    std::string name;
    ReadField(owner, member, name);
    if (name.empty()) FailField(member, "must not be empty");
    return name;
}

// The negated comparison also refuses NaN, for which every ordering test is false; isfinite is
// still needed to refuse infinity.
float ReadPositive(const json& owner, const char* member) {
    float value = 0.0f;
    ReadField(owner, member, value);
    if (!(value > 0.0f) || !std::isfinite(value)) FailField(member, "must be a number above 0");
    return value;
}

// Reads a list member item by item, naming the item's index in any error.
template <class F>
void ForEachItem(const json& owner, const char* member, F&& read) {
    // A missing list is an error but an empty one is not: `read` is then never called. Callers
    // that need at least one item check for it after the loop.
    auto found = owner.find(member);
    if (found == owner.end()) throw DataFormatError(403, member, "missing field");
    if (!found->is_array()) strict_json::FailField(member, *found, "a list");
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            read((*found)[i], i);
        } catch (const json::exception& e) {
            // The place handed on is the list's name with the item's index, such as "keys[2]".
            // Lists can nest, as events do inside animations, and each level adds its own place.
            strict_json::Rethrow(std::string(member) + "[" + std::to_string(i) + "]", e);
        }
    }
}

// Shared by sprite files and atlas records. It does not check for unknown members itself, because
// the two forms allow different ones; each caller does that first.
std::shared_ptr<Sprite> ReadSpriteRecord(const json& record) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = ReadName(record, "id");
    sprite->size = ReadMember(record, "size", detail::ReadVector2);
    if (!(sprite->size.x > 0.0f) || !(sprite->size.y > 0.0f)) FailField("size", "width and height must be above 0");
    // An optional member that is left out keeps the value a new Sprite starts with.
    if (record.contains("pixelsPerUnit")) sprite->pixelsPerUnit = ReadPositive(record, "pixelsPerUnit");
    if (record.contains("pivot")) sprite->pivot = ReadMember(record, "pivot", detail::ReadVector2);
    // An explicit null counts as no mask, just like a missing member.
    if (auto mask = record.find("alphaMask"); mask != record.end() && !mask->is_null()) {
        try {
            CheckKnownMembers(*mask, {"width", "height", "alpha"});
            auto alpha = std::make_shared<AlphaMask>();
            ReadField(*mask, "width", alpha->width);
            ReadField(*mask, "height", alpha->height);
            if (alpha->width <= 0 || alpha->height <= 0)
                FailField("width", "the mask needs a width and height above 0");
            ReadField(*mask, "alpha", alpha->alpha);
            // A 4 x 2 mask needs exactly 8 values. The casts make the product a std::size_t, since
            // 65536 x 65536 would overflow a 32-bit int; they rely on the check above, as a
            // negative side would turn into a huge number.
            if (alpha->alpha.size() !=
                static_cast<std::size_t>(alpha->width) * static_cast<std::size_t>(alpha->height)) {
                FailField("alpha", "must hold width x height values");
            }
            for (float value : alpha->alpha) {
                // Both ends are allowed, and the negated form refuses NaN too.
                if (!(value >= 0.0f && value <= 1.0f)) FailField("alpha", "values lie in [0, 1]");
            }
            sprite->alphaMask = std::move(alpha);
        } catch (const json::exception& e) {
            strict_json::Rethrow("alphaMask", e);
        }
    }
    return sprite;
}

}  // namespace

SpriteFile ReadSpriteFile(const json& document) {
    CheckKnownMembers(document, {"id", "size", "pivot", "pixelsPerUnit", "alphaMask", "atlas"});
    SpriteFile file;
    file.sprite = ReadSpriteRecord(document);
    if (document.contains("atlas")) ReadField(document, "atlas", file.atlasTag);
    return file;
}

// Takes the same members as a sprite file except "atlas", since the sprite already sits in one.
std::shared_ptr<Sprite> ReadAtlasSprite(const json& record) {
    CheckKnownMembers(record, {"id", "size", "pivot", "pixelsPerUnit", "alphaMask"});
    return ReadSpriteRecord(record);
}

SpriteAtlas SpriteAtlas::FromJson(const json& document) {
    CheckKnownMembers(document, {"tag", "sprites"});
    SpriteAtlas atlas;
    atlas.tag = ReadName(document, "tag");
    std::set<std::string, std::less<>> names;
    ForEachItem(document, "sprites", [&](const json& record, std::size_t) {
        std::shared_ptr<Sprite> sprite = ReadAtlasSprite(record);
        // insert reports false for a name already in the set. GetSprite stops at the first match,
        // so a repeated sprite could never be reached by name.
        if (!names.insert(sprite->name).second) FailField("id", "\"" + sprite->name + "\" is repeated");
        atlas.sprites_.push_back(std::move(sprite));
    });
    return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name == name) return sprite;
    }
    return nullptr;
}

AudioClip AudioClip::FromJson(const json& document) {
    CheckKnownMembers(document, {"length", "channels"});
    AudioClip clip;
    clip.length = ReadPositive(document, "length");
    ReadField(document, "channels", clip.channels);
    if (clip.channels < 1 || clip.channels > 8) FailField("channels", "must be 1 to 8");
    return clip;
}

std::int64_t VideoClip::FrameCount() const {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(length) * frameRate));
}

VideoClip VideoClip::FromJson(const json& document) {
    CheckKnownMembers(document, {"length", "frameRate"});
    VideoClip clip;
    clip.length = ReadPositive(document, "length");
    clip.frameRate = ReadPositive(document, "frameRate");
    return clip;
}

FontAsset FontAsset::FromJson(const json& document) {
    CheckKnownMembers(document, {"name", "pointSize", "lineHeight"});
    FontAsset font;
    font.name = ReadName(document, "name");
    ReadField(document, "pointSize", font.pointSize);
    if (font.pointSize <= 0) FailField("pointSize", "must be above 0");
    font.lineHeight = ReadPositive(document, "lineHeight");
    return font;
}

Curve ReadCurveFile(const json& document) {
    CheckKnownMembers(document, {"keys"});
    std::vector<CurveKey> keys;
    ForEachItem(document, "keys", [&](const json& record, std::size_t) {
        CheckKnownMembers(record, {"time", "value", "inTangent", "outTangent"});
        CurveKey key;
        ReadField(record, "time", key.time);
        ReadField(record, "value", key.value);
        ReadField(record, "inTangent", key.inTangent);
        ReadField(record, "outTangent", key.outTangent);
        // The first key has nothing to be compared with. Equal times are refused as well, so 0,
        // 0.5, 0.5 fails at the third key and every span between neighbours is longer than 0.
        if (!keys.empty() && !(key.time > keys.back().time)) FailField("time", "times must increase from key to key");
        keys.push_back(key);
    });
    // Tested here because ForEachItem accepts an empty list.
    if (keys.empty()) FailField("keys", "a curve needs at least one key");
    return Curve(std::move(keys));
}

// Fills `data` list by list and uses its own Find methods on the half-built result, so a lookup
// sees only the records read before the current one. An exception drops everything read so far.
SkeletonData SkeletonData::FromJson(const json& document) {
    CheckKnownMembers(document, {"skins", "bones", "animations"});
    SkeletonData data;
    std::set<std::string, std::less<>> seen;
    ForEachItem(document, "skins", [&](const json& item, std::size_t) {
        std::string name;
        // The item is the name itself, not an object with members, so the errors below give no
        // member name.
        strict_json::Read(item, name);
        if (name.empty()) FailField("", "a skin needs a name");
        if (!seen.insert(name).second) FailField("", "skin \"" + name + "\" is repeated");
        data.skins_.push_back(std::move(name));
    });
    if (data.skins_.empty()) FailField("skins", "a skeleton needs at least one skin");

    ForEachItem(document, "bones", [&](const json& record, std::size_t index) {
        CheckKnownMembers(record, {"name", "parent", "position"});
        Bone bone;
        bone.name = ReadName(record, "name");
        if (data.FindBone(bone.name) != nullptr) FailField("name", "bone \"" + bone.name + "\" is repeated");
        std::string parent;
        ReadField(record, "parent", parent);
        if (index == 0 && !parent.empty()) FailField("parent", "the first bone is the root and has no parent");
        if (index > 0) {
            if (parent.empty()) FailField("parent", "only the first bone may be without a parent");
            // The current bone is not in the list yet, so it can name neither itself nor a later
            // bone as parent. That rules out cycles and lets bones be processed in order with each
            // parent already done.
            const Bone* found = data.FindBone(parent);
            if (found == nullptr) FailField("parent", "\"" + parent + "\" is not an earlier bone");
            // Stored as an index because push_back may move the bones and leave a pointer
            // dangling. With bones root, arm and hand, a hand under arm gets parent 1.
            bone.parent = static_cast<int>(found - data.bones_.data());
        }
        bone.position = ReadMember(record, "position", detail::ReadVector2);
        data.bones_.push_back(std::move(bone));
    });
    if (data.bones_.empty()) FailField("bones", "a skeleton needs a root bone");

    ForEachItem(document, "animations", [&](const json& record, std::size_t) {
        CheckKnownMembers(record, {"name", "duration", "events"});
        Animation animation;
        animation.name = ReadName(record, "name");
        if (data.FindAnimation(animation.name) != nullptr) {
            FailField("name", "animation \"" + animation.name + "\" is repeated");
        }
        ReadField(record, "duration", animation.duration);
        // Zero is allowed here, which is why ReadPositive is not used.
        if (!(animation.duration >= 0.0f) || !std::isfinite(animation.duration)) {
            FailField("duration", "must be 0 or more seconds");
        }
        // Events come after the duration because each event time is checked against it.
        ForEachItem(record, "events", [&](const json& eventRecord, std::size_t) {
            CheckKnownMembers(eventRecord, {"name", "time"});
            Event event;
            event.name = ReadName(eventRecord, "name");
            ReadField(eventRecord, "time", event.time);
            // Both ends count as inside: an animation of 1 s may have events at 0 and at 1, and
            // one of 0 s only at 0.
            if (!(event.time >= 0.0f) || event.time > animation.duration) {
                FailField("time", "must lie within the animation's duration");
            }
            // Events may share a time and then keep their file order: 0.2, 0.5, 0.5 passes, while
            // 0.5, 0.2 fails.
            if (!animation.events.empty() && event.time < animation.events.back().time) {
                FailField("time", "events must be in time order");
            }
            animation.events.push_back(std::move(event));
        });
        data.animations_.push_back(std::move(animation));
    });
    return data;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    for (const auto& skin : skins_) {
        if (skin == name) return true;
    }
    return false;
}

// The result points into this object's own list, so it is valid only while that list is unchanged;
// nullptr when no name matches exactly.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : animations_) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

// FromJson also calls this while the list is still growing, so a pointer it gets must be used
// before the next bone is added.
const SkeletonData::Bone* SkeletonData::FindBone(std::string_view name) const {
    for (const auto& bone : bones_) {
        if (bone.name == name) return &bone;
    }
    return nullptr;
}

}  // namespace engine
