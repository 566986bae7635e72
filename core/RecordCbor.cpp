// Reading the scalar fields of stored records from CBOR.
#include "core/RecordCbor.h"

#include <limits>
#include <utility>

namespace plumvale::cbor {

namespace {

using Kind = CborReader::Kind;

// The place is left empty here; the field and list readers that catch the error pass their name or
// index to Rethrow.
[[noreturn]] void OutOfRange(const std::string& number) {
    throw DataFormatError(406, {}, "number out of range: " + number);
}

/// The value -1 - n of a negative integer as decimal text.
std::string NegativeText(std::uint64_t n) {
    // For the largest n, n + 1 would wrap to 0 and print "-0", so that one value is spelled out.
    return n == std::numeric_limits<std::uint64_t>::max() ? "-18446744073709551616" : "-" + std::to_string(n + 1);
}

template <typename Int>
Int ReadWhole(CborReader& in) {
    switch (in.Peek()) {
        case Kind::Unsigned: {
            const std::uint64_t value = in.ReadUnsigned();
            if (!std::in_range<Int>(value)) OutOfRange(std::to_string(value));
            return static_cast<Int>(value);
        }
        case Kind::Negative: {
            const std::uint64_t n = in.ReadNegative();
            // Checked before the cast: n = 2^63 - 1 still gives the lowest int64, while a larger n
            // has no int64 form.
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) OutOfRange(NegativeText(n));
            const std::int64_t value = -1 - static_cast<std::int64_t>(n);
            // Matters for the narrower type: n = 2147483648 gives -2147483649, one below the int32
            // range.
            if (!std::in_range<Int>(value)) OutOfRange(std::to_string(value));
            return static_cast<Int>(value);
        }
        default:
            Fail(in, "a whole number");
    }
}

}  // namespace

// Call it before consuming the item, since the message describes what Peek would see next.
void Fail(const CborReader& in, std::string_view expected) {
    throw DataFormatError(302, {}, "expected " + std::string(expected) + ", got " + in.PeekTypeName());
}

void Read(CborReader& in, std::string& out) {
    switch (in.Peek()) {
        case Kind::Null:
            in.ReadNull();
            out.clear();
            return;
        case Kind::Text:
            in.ReadString(out);
            return;
        default:
            Fail(in, "a text");
    }
}

void Read(CborReader& in, bool& out) {
    // Null is refused too, unless ReadField has already consumed it for a nullIsInitial field.
    if (in.Peek() != Kind::Boolean) Fail(in, "a boolean");
    out = in.ReadBoolean();
}

void Read(CborReader& in, std::int32_t& out) { out = ReadWhole<std::int32_t>(in); }
void Read(CborReader& in, std::int64_t& out) { out = ReadWhole<std::int64_t>(in); }

void Read(CborReader& in, float& out) {
    switch (in.Peek()) {
        case Kind::Unsigned:
            // Whole numbers above 2^24 may round: 16777217 becomes 16777216.
            out = static_cast<float>(in.ReadUnsigned());
            return;
        case Kind::Negative:
            // Subtracting in double cannot overflow, so every n is accepted; n = 4 gives -5.
            out = static_cast<float>(-1.0 - static_cast<double>(in.ReadNegative()));
            return;
        case Kind::Float:
            out = static_cast<float>(in.ReadFloat());
            return;
        default:
            Fail(in, "a number");
    }
}

}  // namespace plumvale::cbor
