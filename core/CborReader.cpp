// The bounded CBOR reader: one iterative walk checks a document, the item readers follow it.
#include "core/CborReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/StrictJson.h"

namespace plumvale {

namespace {

// Checks a whole CBOR document in the constructor, then hands out its items one at a time from the
// cursor at_. The first walk, done by SkipItem, enforces well-formed items, text keys and the
// limits, and notes where the values of a top-level map start and end. Callers then use Peek to
// choose a reader and Next before each entry of a list or map, while Skip jumps over values nobody
// wants. All of them decode through ReadHead, and failures are thrown as DataFormatError, with one
// code for bad or unexpected bytes and another for exceeded limits.
constexpr std::uint8_t kBreak = 0xFF;
constexpr std::uint8_t kText = 3;
constexpr std::uint8_t kSimple = 7;

// Relies on ReadHead having refused tags and other simple values: of major type 7 only info 20,
// 21, 22 and 25 to 27 arrive, so what is neither 22 nor at least 25 is a boolean.
CborReader::Kind KindOf(std::uint8_t major, std::uint8_t info) {
    switch (major) {
        case 0:
            return CborReader::Kind::Unsigned;
        case 1:
            return CborReader::Kind::Negative;
        case 2:
            return CborReader::Kind::Bytes;
        case kText:
            return CborReader::Kind::Text;
        case 4:
            return CborReader::Kind::List;
        case 5:
            return CborReader::Kind::Map;
        default:
            return info == 22 ? CborReader::Kind::Null
                              : (info >= 25 ? CborReader::Kind::Float : CborReader::Kind::Boolean);
    }
}

[[noreturn]] void OverLimit(const std::string& what) { throw DataFormatError(408, {}, what); }

// Half precision as RFC 8949 appendix D decodes it.
double HalfToDouble(std::uint64_t half) {
    const int exponent = static_cast<int>((half >> 10u) & 0x1Fu);
    const unsigned mantissa = static_cast<unsigned>(half & 0x3FFu);
    double value = 0;
    if (exponent == 0) {
        // Subnormal: no hidden leading bit, so mantissa 1 gives 2^-24 and mantissa 0 gives zero.
        value = std::ldexp(mantissa, -24);
    } else if (exponent == 31) {
        value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
        // Adding 1024 restores the hidden leading bit. For 0x3C00 the exponent is 15 and the
        // mantissa 0, giving 1024 * 2^-10 = 1.
        value = std::ldexp(mantissa + 1024, exponent - 25);
    }
    return (half & 0x8000u) != 0 ? -value : value;
}

}  // namespace

// ReadStringView returns views into these bytes, so they must outlive the reader and such views.
// Empty input already fails at the first head.
CborReader::CborReader(std::string_view bytes, const CborLimits& limits) : bytes_(bytes), limits_(limits) {
    std::size_t at = 0;
    SkipItem(at, true, &topValues_);
    if (at != bytes_.size()) Fail(at, "bytes after the end of the document");
}

inline std::uint8_t CborReader::Byte(std::size_t at) const {
    if (at >= bytes_.size()) FailEnd();
    return static_cast<std::uint8_t>(bytes_[at]);
}

void CborReader::Fail(std::size_t at, const std::string& what) const {
    throw DataFormatError(110, {}, "CBOR at byte " + std::to_string(at) + ": " + what);
}

void CborReader::FailEnd() const { Fail(bytes_.size(), "unexpected end of input"); }

void CborReader::FailHead(std::size_t at) const {
    const auto initial = static_cast<std::uint8_t>(bytes_[at]);
    // Tested first because 0xFF also has major type 7 and would otherwise be reported as a simple
    // value.
    if (initial == kBreak) Fail(at, "a break outside a list, map or string of indefinite length");
    if (initial >> 5 == 6) Fail(at, "a tag; tags are not accepted");
    if (initial >> 5 == kSimple) {
        Fail(at, "the simple value byte " + std::to_string(initial) + "; only false, true and null are accepted");
    }
    Fail(at, "the invalid byte " + std::to_string(initial));
}

// Splits the initial byte into a major type (top three bits) and info (low five), then moves past
// the head. Info below 24 is the argument itself; 24 to 27 announce 1, 2, 4 or 8 big-endian bytes.
// So 0x19 0x01 0xF4 has info 25, reads two bytes, gives 500 and advances by 3. For floats the
// argument holds the raw bits.
inline CborReader::Head CborReader::ReadHead(std::size_t& at) const {
    const std::uint8_t initial = Byte(at);
    Head head;
    head.major = static_cast<std::uint8_t>(initial >> 5);
    head.info = static_cast<std::uint8_t>(initial & 0x1F);
    if (head.major == 6) FailHead(at);
    if (head.major == kSimple && head.info != 20 && head.info != 21 && head.info != 22 &&
        (head.info < 25 || head.info > 27)) {
        FailHead(at);
    }
    if (head.info < 24) {
        head.argument = head.info;
        ++at;
    } else if (head.info <= 27) {
        const std::size_t length = std::size_t{1} << (head.info - 24);
        // Cannot wrap: Byte has shown that at is below the size.
        if (bytes_.size() - at - 1 < length) FailEnd();
        for (std::size_t k = 1; k <= length; ++k) {
            head.argument = (head.argument << 8) | static_cast<std::uint8_t>(bytes_[at + k]);
        }
        at += length + 1;
    } else if (head.info == 31 && head.major >= 2 && head.major <= 5) {
        head.indefinite = true;
        ++at;
    } else {
        FailHead(at);
    }
    return head;
}

void CborReader::SkipString(std::size_t& at, const Head& head) const {
    auto skipChunk = [&](std::uint64_t length) {
        // Compared by subtraction, since adding a 64-bit length from the input to at could wrap
        // around.
        if (length > bytes_.size() - at) Fail(bytes_.size(), "unexpected end of input");
        at += static_cast<std::size_t>(length);
    };
    if (!head.indefinite) {
        skipChunk(head.argument);
        return;
    }
    while (Byte(at) != kBreak) {
        const std::size_t start = at;
        const Head chunk = ReadHead(at);
        // Chunks must have a definite length and the outer string's major type, so chunked strings
        // do not nest.
        if (chunk.major != head.major || chunk.indefinite) Fail(start, "a chunk that is not a string of its kind");
        skipChunk(chunk.argument);
    }
    ++at;
}

// Keeps open containers on its own stack, so deep nesting does not use up the call stack. With
// count false the limits are left out, which suits items the constructor has already checked.
void CborReader::SkipItem(std::size_t& at, bool count,
                          std::vector<std::pair<std::size_t, std::size_t>>* topValues) const {
    struct Open {
        Entries entries;
        bool map = false;
        bool valueNext = false;  ///< a map's key was read, its value comes next
    };
    std::vector<Open> open;
    std::size_t values = 0;
    // Map keys and containers count as well: {"a":1} is three values. A chunked string counts
    // once.
    auto countValue = [&] {
        if (count && ++values > limits_.maxValues)
            OverLimit("more than " + std::to_string(limits_.maxValues) + " values");
    };
    auto readOne = [&](bool isKey) {
        const std::size_t start = at;
        const Head head = ReadHead(at);
        if (isKey && head.major != kText) Fail(start, "a map key that is not a text");
        if (head.major == 2 || head.major == kText) {
            SkipString(at, head);
            countValue();
        } else if (head.major == 4 || head.major == 5) {
            countValue();
            // The stack holds the containers around this one, so with maxDepth 2 [[1]] passes and
            // [[[1]]] fails, empty containers included.
            if (count && open.size() + 1 > limits_.maxDepth) {
                OverLimit("nested deeper than " + std::to_string(limits_.maxDepth));
            }
            // A declared length can only be honoured by that many further values.
            if (count && !head.indefinite && head.argument > limits_.maxValues) {
                OverLimit("declared length " + std::to_string(head.argument) + " is too large");
            }
            open.push_back(Open{Entries{head.argument, head.indefinite}, head.major == 5, false});
        } else {
            countValue();
        }
    };
    readOne(false);
    const bool noteTop = topValues != nullptr && !open.empty() && open.back().map;
    std::size_t topValueStart = 0;
    while (!open.empty()) {
        Open& top = open.back();
        if (top.valueNext) {
            top.valueNext = false;
            const bool atTop = noteTop && open.size() == 1;
            if (atTop) topValueStart = at;
            readOne(false);
            // A value that opened no container ends here; a container has grown the stack and is
            // noted when it is popped. In A1 61 61 81 01 the list starts at byte 3 and is noted as
            // 3 to 5 once its element is read.
            if (atTop && open.size() == 1) topValues->emplace_back(topValueStart, at);
            continue;
        }
        bool more = false;
        // A break is looked for between entries; one standing where a map value is due reaches
        // ReadHead and fails.
        if (top.entries.indefinite) {
            more = Byte(at) != kBreak;
            if (!more) ++at;
        } else if (top.entries.remaining > 0) {
            --top.entries.remaining;
            more = true;
        }
        if (!more) {
            open.pop_back();
            // Back in the top map, a container that was one of its values ends here.
            if (noteTop && open.size() == 1) topValues->emplace_back(topValueStart, at);
            continue;
        }
        // Set before readOne, which may push onto the stack and leave top dangling.
        top.valueNext = top.map;
        readOne(top.map);
    }
}

// Decodes on a copy of the cursor, so the item is still there to be read.
CborReader::Kind CborReader::Peek() const {
    std::size_t at = at_;
    const Head head = ReadHead(at);
    return KindOf(head.major, head.info);
}

const char* CborReader::PeekTypeName() const {
    switch (Peek()) {
        case Kind::Unsigned:
        case Kind::Negative:
        case Kind::Float:
            return "number";
        case Kind::Bytes:
            return "binary";
        case Kind::Text:
            return "string";
        case Kind::List:
            return "array";
        case Kind::Map:
            return "object";
        case Kind::Boolean:
            return "boolean";
        case Kind::Null:
            break;
    }
    return "null";
}

// On a type mismatch this and the other typed readers throw with the cursor already past the head,
// so Peek first when the type is open.
std::uint64_t CborReader::ReadUnsigned() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != 0) Fail(start, "expected an unsigned integer");
    return head.argument;
}

// Returns the raw argument n of the value -1 - n, which may not fit a signed 64-bit integer: 0x20
// returns 0 for -1, and 0x38 0x63 returns 99 for -100.
std::uint64_t CborReader::ReadNegative() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != 1) Fail(start, "expected a negative integer");
    return head.argument;
}

double CborReader::ReadFloat() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != kSimple || head.info < 25) Fail(start, "expected a float");
    if (head.info == 25) return HalfToDouble(head.argument);
    if (head.info == 26) {
        const auto bits = static_cast<std::uint32_t>(head.argument);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double value = 0;
    std::memcpy(&value, &head.argument, sizeof value);
    return value;
}

bool CborReader::ReadBoolean() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != kSimple || (head.info != 20 && head.info != 21)) Fail(start, "expected a boolean");
    return head.info == 21;
}

void CborReader::ReadNull() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != kSimple || head.info != 22) Fail(start, "expected null");
}

// A string of definite length comes back as a view into the document, a chunked one as a view of
// scratch, which holds until scratch changes. Both text and byte strings are accepted.
std::string_view CborReader::ReadStringView(std::string& scratch) {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != 2 && head.major != kText) Fail(start, "expected a string");
    if (!head.indefinite) {
        const std::size_t first = at_;
        SkipString(at_, head);
        return bytes_.substr(first, at_ - first);
    }
    scratch.clear();
    while (Byte(at_) != kBreak) {
        // The chunk's type needs no check here, as the constructor's walk has refused mismatched
        // and nested ones.
        const Head chunk = ReadHead(at_);
        const std::size_t first = at_;
        SkipString(at_, chunk);
        scratch.append(bytes_.substr(first, at_ - first));
    }
    ++at_;
    return scratch;
}

void CborReader::ReadString(std::string& out) {
    std::string_view view = ReadStringView(out);
    // A chunked string was assembled in out itself, so copying is needed just when the view points
    // into the document.
    if (view.data() != out.data()) out.assign(view);
}

CborReader::Entries CborReader::ReadListStart() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != 4) Fail(start, "expected a list");
    return Entries{head.argument, head.indefinite};
}

CborReader::Entries CborReader::ReadMapStart() {
    const std::size_t start = at_;
    const Head head = ReadHead(at_);
    if (head.major != 5) Fail(start, "expected a map");
    return Entries{head.argument, head.indefinite};
}

// Call it before each entry, with the previous one fully read or skipped; for a map an entry is a
// key and its value. Go on until it returns false, because that last call steps over the break of
// an indefinite container.
bool CborReader::Next(Entries& entries) {
    if (entries.indefinite) {
        if (Byte(at_) != kBreak) return true;
        ++at_;
        return false;
    }
    if (entries.remaining == 0) return false;
    --entries.remaining;
    return true;
}

void CborReader::Skip() {
    // Values of the top map are skipped by their noted range without decoding them again; anything
    // else is walked.
    for (const auto& [start, end] : topValues_) {
        if (start == at_) {
            at_ = end;
            return;
        }
    }
    SkipItem(at_, false, nullptr);
}

}  // namespace plumvale
