// A bounded reader of CBOR documents from outside input: the whole document is checked first,
// without building anything, then read item by item straight into the caller's types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plumvale {

/// Bounds of one document.
struct CborLimits {
    std::size_t maxDepth = 32;                   ///< nesting of lists and maps
    std::size_t maxValues = 4u * 1024u * 1024u;  ///< values, map keys and containers counted
};

/// A reader of one CBOR document. It accepts integers, floats (half, single and double
/// precision), byte and text strings (also in chunks), lists and maps (also of indefinite
/// length; map keys must be texts), false, true and null; it refuses tags, every other simple
/// value, a second document or trailing bytes, nesting deeper than `maxDepth`, more than
/// `maxValues` values and a declared length above `maxValues`. Texts are not checked for UTF-8.
/// Every refusal throws DataFormatError (a nlohmann::json::exception) naming the byte offset.
///
/// The reader views the bytes, which must outlive it; copies read on independently.
class CborReader {
public:
    /// The kind of an item.
    enum class Kind : std::uint8_t { Unsigned, Negative, Bytes, Text, List, Map, Boolean, Null, Float };

    /// The entries of a list or map being read: a count, or indefinite until a break.
    struct Entries {
        std::uint64_t remaining = 0;
        bool indefinite = false;
    };

    /// Checks `bytes` as one whole document within `limits` (throws otherwise) and stands
    /// before its first item.
    CborReader(std::string_view bytes, const CborLimits& limits);

    /// The kind of the next item.
    Kind Peek() const;
    /// The JSON type name of the next item as nlohmann spells it ("number", "string", "binary",
    /// "array", "object", "boolean", "null"), for messages that match the JSON readers'.
    const char* PeekTypeName() const;

    // Each of these reads one item of its kind; the caller checks the kind first with Peek.
    std::uint64_t ReadUnsigned();
    /// The argument n of a negative integer, whose value is -1 - n.
    std::uint64_t ReadNegative();
    double ReadFloat();
    bool ReadBoolean();
    void ReadNull();
    /// A text or byte string, its chunks joined.
    void ReadString(std::string& out);
    /// A text or byte string in place when it is one chunk; else joined into `scratch`.
    std::string_view ReadStringView(std::string& scratch);
    Entries ReadListStart();
    /// A map's entries; each is a key (read with ReadStringView) then its value.
    Entries ReadMapStart();
    /// True when `entries` has one more entry (and counts it); false at the end, past which
    /// the container is consumed.
    bool Next(Entries& entries);

    /// Skips one item with everything inside it (at once for a value of the document's own map,
    /// whose ends the check noted).
    void Skip();

    /// The offset of the next item; `Seek` returns to an offset `Position` gave.
    std::size_t Position() const { return at_; }
    void Seek(std::size_t position) { at_ = position; }

private:
    struct Head {
        std::uint8_t major = 0;
        std::uint8_t info = 0;
        std::uint64_t argument = 0;  ///< value, length or count (for floats the raw bits)
        bool indefinite = false;
    };

    /// Reads the head of the item at `at` (checking it), moving `at` past it.
    Head ReadHead(std::size_t& at) const;
    /// Moves `at` past the string whose head is `head` (chunks included).
    void SkipString(std::size_t& at, const Head& head) const;
    /// Moves `at` past one item; when `count` is set it applies the limits as it goes. With
    /// `topValues` it notes where each value of a map at the top starts and ends.
    void SkipItem(std::size_t& at, bool count, std::vector<std::pair<std::size_t, std::size_t>>* topValues) const;
    std::uint8_t Byte(std::size_t at) const;
    [[noreturn]] void Fail(std::size_t at, const std::string& what) const;
    // The refusals of a head, kept out of the way of the reading itself.
    [[noreturn, gnu::cold, gnu::noinline]] void FailEnd() const;
    [[noreturn, gnu::cold, gnu::noinline]] void FailHead(std::size_t at) const;

    std::string_view bytes_;
    std::size_t at_ = 0;
    CborLimits limits_;
    std::vector<std::pair<std::size_t, std::size_t>> topValues_;
};

}  // namespace plumvale
