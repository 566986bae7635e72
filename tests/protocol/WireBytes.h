// Hand assembly of protobuf wire bytes for tests, independent of the generated code.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plumvale::test {

/// Appends records field by field; negative numbers are written as ten-byte varints.
class WireBytes {
public:
    // The cast keeps the two's complement bits, so -1 becomes 64 set bits. A zero is written too,
    // where a proto3 field with implicit presence would be left out.
    WireBytes& Varint(int field, std::int64_t value) {
        Tag(field, 0);
        RawVarint(static_cast<std::uint64_t>(value));
        return *this;
    }
    WireBytes& Text(int field, std::string_view text) {
        Tag(field, 2);
        RawVarint(text.size());
        bytes_.append(text);
        return *this;
    }
    WireBytes& Message(int field, const WireBytes& nested) { return Text(field, nested.bytes_); }
    // The length precedes the values, so they are gathered in a separate body first: Packed(5, {1,
    // 300}) gives 2A 03 01 AC 02.
    WireBytes& Packed(int field, std::initializer_list<std::int64_t> values) {
        WireBytes body;
        for (std::int64_t value : values) {
            body.RawVarint(static_cast<std::uint64_t>(value));
        }
        return Text(field, body.bytes_);
    }
    /// One map entry record: key in field 1, value in field 2.
    WireBytes& Entry(int field, const WireBytes& keyAndValue) { return Message(field, keyAndValue); }

    const std::string& Bytes() const { return bytes_; }
    operator std::string() const { return bytes_; }
    // The view points into bytes_, so it is valid only while this object lives and is not appended
    // to.
    operator std::string_view() const { return bytes_; }

private:
    // The field number sits above three bits of wire type: field 31 with type 2 is 31 * 8 + 2 =
    // 250, written as FA 01.
    void Tag(int field, int wireType) { RawVarint((static_cast<std::uint64_t>(field) << 3) | wireType); }
    // Writes seven bits at a time, lowest first, with the top bit set on every byte but the last.
    void RawVarint(std::uint64_t value) {
        while (value >= 0x80) {
            bytes_.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes_.push_back(static_cast<char>(value));
    }

    std::string bytes_;
};

/// "08 FF 03" -> the three bytes.
inline std::string Hex(std::string_view text) {
    std::string out;
    // -1 means that no first digit is waiting. Other characters are skipped, even inside a pair,
    // and a lone last digit is dropped.
    int high = -1;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return out;
}

/// The bytes as "08 FF 03", for readable failures.
inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 80 up stay positive and the shift gives a valid index into
    // kDigits.
    for (unsigned char c : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 0xF]);
    }
    return out;
}

}  // namespace plumvale::test
