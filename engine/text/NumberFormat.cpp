// Number texts: an exact decimal form of each number, rounded half away from zero.
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// value = digits x 10^(point - digits.size()); digits has no leading or trailing zeros and is
// empty for zero. `point` counts the digits before the decimal point (may be <= 0).
struct Decimal {
    // May be set while digits is empty, as for -0.0; Sign() then writes no minus.
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    // Dropping a leading zero moves the point, dropping a trailing one does not: digits "00120"
    // with point 3 become "12" with point 1, still 1.2. Zero gets point 0, so that it has a single
    // form.
    void Normalize() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `keep` leading digits, rounding half away from zero (the value is exact, so the
    // first dropped digit alone decides).
    void KeepDigits(int keep) {
        // There is nothing to drop; missing digits are filled with zeros only when the text is
        // written.
        if (keep >= static_cast<int>(digits.size())) return;
        // The first digit lies beyond the one that decides the rounding, so the value becomes
        // zero: 0.004 to one decimal has point -2 and keep -1.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        // The carry runs left over the nines. For 9.96 to one decimal, "99" turns to "00", a 1
        // goes in front and point rises to 2, giving 10. With keep 0 the loop is skipped and the 1
        // is inserted at once, so 0.05 to one decimal becomes 0.1.
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
        // Removes zeros the cut or the carry left at the end, and resets point when no digit
        // remains.
        Normalize();
    }

    // The digits kept are those before the point plus the decimals: 123.456 to one decimal keeps 3
    // + 1 = 4. For values below 0.1 point is negative and the sum may be too.
    void RoundToFraction(int decimals) { KeepDigits(point + decimals); }
    void RoundToSignificant(int count) { KeepDigits(count); }

    // Pads with the zeros that digits leaves out: "12" with point 4 gives "1200". Below 1 the
    // result is empty, and the caller decides whether to write a 0.
    std::string IntegerDigits() const {
        if (point <= 0) return std::string();
        std::string text = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(point)));
        text.append(static_cast<std::size_t>(point) - text.size(), '0');
        return text;
    }

    // Cuts without rounding, so callers round first. Positions outside digits read as 0: 0.05 is
    // "5" with point -1, and three decimals give "050".
    std::string FractionDigits(int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) {
            int at = point + i;
            text += (at >= 0 && at < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(at)] : '0';
        }
        return text;
    }
};

// The type the number came from; Render picks the exponent threshold and the digit cut of custom
// formats by it.
enum class Source { Integer, Double, Float };

// The largest 64-bit value has 20 digits, so the buffer always suffices.
Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    Decimal d;
    d.negative = negative;
    d.digits.assign(buffer, end);
    d.point = static_cast<int>(d.digits.size());
    d.Normalize();
    return d;
}

// Every digit of a finite double, exactly.
Decimal FromDoubleExact(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0.0) return d;
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // frexp gives a fraction in [0.5, 1) times 2^exponent. A double has 53 significant bits, so
    // its lowest bit is worth at least 2^(exponent - 53), and that takes at most 53 - exponent
    // decimals to write out. For 2.675 the exponent is 2, so 51 decimals are exact.
    int fractionDigits = std::max(0, 53 - exponent);
    // The extra 400 leaves room for the point and up to 309 integer digits of the largest double.
    std::vector<char> buffer(static_cast<std::size_t>(fractionDigits) + 400);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed,
                                fractionDigits);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    d.digits.assign(whole);
    // With no decimals asked for, to_chars writes no point.
    if (dot != std::string_view::npos) d.digits.append(text.substr(dot + 1));
    // For 0.25 the whole part is "0", so point starts at 1; Normalize drops that zero and lowers
    // point to 0.
    d.point = static_cast<int>(whole.size());
    d.Normalize();
    return d;
}

// The shortest digits that read back as the same value.
template <typename T>
Decimal FromShortest(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    // Stays in T: a float widened to double would need more digits to read back, and 0.1f would no
    // longer give just "1".
    T magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), end, exponent);
    for (char c : mantissa) {
        if (c != '.') d.digits += c;
    }
    // Scientific form has one digit before its point: 1.5e+03 gives digits "15" and point 4, which
    // is 1500.
    d.point = exponent + 1;
    d.Normalize();
    return d;
}

// A comma follows a digit when a nonzero multiple of three digits remains: in "1234567" after the
// 1 (6 left) and the 4 (3 left).
std::string Group(const std::string& integerDigits) {
    std::string out;
    std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Call it on the rounded value, so that -0.4 in "N0" comes out as "0".
std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

// Rounds its own copy before grouping, since a carry can add a digit: 999.5 with no decimals
// becomes "1000" and then "1,000".
std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.RoundToFraction(decimals);
    std::string whole = d.IntegerDigits();
    if (whole.empty()) whole = "0";
    std::string out = Sign(d) + (grouped ? Group(whole) : whole);
    if (decimals > 0) out += "." + d.FractionDigits(decimals);
    return out;
}

// Writes all the digits of d without rounding. The exponent is that of the first digit: with
// threshold 15, 1.5e20 has exponent 20 and gives "1.5E+20", while 0.0001 has -4 and stays
// "0.0001".
std::string General(const Decimal& d, int threshold) {
    if (d.IsZero()) return "0";
    int exponent = d.point - 1;
    std::string out = Sign(d);
    if (exponent >= threshold || exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        // The exponent has at least two digits, as in "1E-05".
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(power.begin(), '0');
        out += (exponent < 0 ? "E-" : "E+") + power;
        return out;
    }
    std::string whole = d.IntegerDigits();
    out += whole.empty() ? "0" : whole;
    // Negative or zero for whole numbers, which then get no point: 1200 is "12" with point 4, so
    // -2.
    int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) out += "." + d.FractionDigits(fraction);
    return out;
}

// One element of a custom format; text is filled only for Literal.
struct Token {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    std::string text;
};

// Splits a custom format into placeholders and literals, without judging what a comma means;
// Custom does that from its position.
std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Percent, {}});
                break;
            case '\\':
                // The increment consumes the escaped character too, so `\#` is a plain "#". A
                // backslash at the very end gives no token.
                if (i + 1 < format.size()) tokens.push_back({Token::Literal, std::string(1, format[++i])});
                break;
            case '"':
            case '\'': {
                std::size_t close = format.find(c, i + 1);
                // An unclosed quote runs to the end of the format.
                if (close == std::string_view::npos) close = format.size();
                tokens.push_back({Token::Literal, std::string(format.substr(i + 1, close - i - 1))});
                i = close;
                break;
            }
            default:
                // Works byte by byte; the bytes of a UTF-8 character come out in the same order
                // and so stay intact.
                tokens.push_back({Token::Literal, std::string(1, c)});
                break;
        }
    }
    return tokens;
}

// Goes over the tokens twice: first to count placeholders and find the meaning of the commas, then
// to write the text. In between the number is cut, scaled and rounded, as the digits to write
// depend on the whole format. 1234567.891 in "#,##0.00" gives "1,234,567.89".
std::string Custom(Decimal d, std::string_view format, int significant) {
    std::vector<Token> tokens = Tokenize(format);
    bool seenPoint = false;
    int intPlaceholders = 0;
    int firstIntZero = -1;
    int fracPlaceholders = 0;
    int lastFracZero = -1;
    int percents = 0;
    bool grouping = false;
    int scaleCommas = 0;
    int pendingCommas = 0;  // commas right after the last integer placeholder so far
    for (const Token& t : tokens) {
        bool digit = t.kind == Token::Zero || t.kind == Token::Hash;
        // Counted on both sides of the point; each one multiplies by 100.
        if (t.kind == Token::Percent) ++percents;
        if (seenPoint) {
            if (digit) {
                if (t.kind == Token::Zero) lastFracZero = fracPlaceholders;
                ++fracPlaceholders;
            }
            continue;
        }
        if (t.kind == Token::Point) {
            seenPoint = true;
            scaleCommas = pendingCommas;
            pendingCommas = 0;
        } else if (digit) {
            // Only now, with another digit placeholder after it, is a comma known to mean
            // grouping. Commas before the first placeholder are not counted.
            if (pendingCommas > 0 && intPlaceholders > 0) grouping = true;
            pendingCommas = 0;
            if (t.kind == Token::Zero && firstIntZero < 0) firstIntZero = intPlaceholders;
            ++intPlaceholders;
        } else if (t.kind == Token::Comma) {
            if (intPlaceholders > 0) ++pendingCommas;
        }
    }
    // Without a point, commas after the last placeholder scale: 12345678 in "0,," has its point
    // moved from 8 to 2 and gives "12".
    if (!seenPoint) scaleCommas = pendingCommas;

    // Must come before the rounding to decimals. The double 2.675 is stored as
    // 2.67499999999999982..., which 15 digits turn into 2.675, so "0.00" gives "2.68" where "F2"
    // gives "2.67".
    if (significant > 0) d.RoundToSignificant(significant);
    // Zero must keep point 0: with point 2 and no digits IntegerDigits would return "00".
    if (!d.IsZero()) d.point += 2 * percents - 3 * scaleCommas;
    d.RoundToFraction(fracPlaceholders);

    std::string fraction = d.FractionDigits(fracPlaceholders);
    // Trailing zeros go, but not those up to the last '0' placeholder: 1.5 in "0.0##" has "500",
    // cut to "5".
    std::size_t minFraction = static_cast<std::size_t>(lastFracZero + 1);
    while (fraction.size() > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string whole = d.IntegerDigits();
    // Every placeholder from the first '0' on demands a digit: "#0##" needs three, so 7 becomes
    // "007". With '#' alone, a value below 1 writes no integer digit.
    int minWhole = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<std::size_t>(minWhole) - whole.size(), '0');
    const int wholeLength = static_cast<int>(whole.size());

    std::string out;
    // Takes the digit's position from the right, so commas fall correctly even when literals stand
    // between the placeholders.
    auto emitDigit = [&](int fromRight) {
        out += whole[static_cast<std::size_t>(wholeLength - 1 - fromRight)];
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    int intSeen = 0;
    int fracSeen = 0;
    bool inFraction = false;
    for (const Token& t : tokens) {
        bool digit = t.kind == Token::Zero || t.kind == Token::Hash;
        if (inFraction) {
            if (digit) {
                // Placeholders past the stripped fraction write nothing.
                if (fracSeen < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(fracSeen)];
                ++fracSeen;
            } else if (t.kind == Token::Literal) {
                out += t.text;
            } else if (t.kind == Token::Percent) {
                out += '%';
            }
            continue;
        }
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash: {
                // The place this placeholder stands for, 0 being the units.
                int fromRight = intPlaceholders - intSeen - 1;
                // The first placeholder also takes all the digits that have no placeholder of
                // their own: 12345 in "0-00" gives "123-45".
                if (intSeen == 0) {
                    for (int p = wholeLength - 1; p >= fromRight; --p) emitDigit(p);
                } else if (fromRight < wholeLength) {
                    emitDigit(fromRight);
                }
                ++intSeen;
                break;
            }
            case Token::Point:
                // No placeholder has written the integer part yet, so it goes out here: 12.5 in
                // ".00" gives "12.50".
                if (intPlaceholders == 0) {
                    for (int p = wholeLength - 1; p >= 0; --p) emitDigit(p);
                }
                // The point is left out when no decimals remain: 2 in "0.##" is "2".
                if (!fraction.empty()) out += '.';
                inFraction = true;
                break;
            case Token::Percent:
                out += '%';
                break;
            case Token::Literal:
                out += t.text;
                break;
            case Token::Comma:
                break;
        }
    }
    // The sign goes before everything, literals included: -5 in "x0" is "-x5".
    return Sign(d) + out;
}

struct Standard {
    char letter = 0;
    int digits = -1;  // -1: not given
};

// A standard format is one letter and at most two digits; anything else is custom.
bool ParseStandard(std::string_view format, Standard& standard) {
    if (format.empty() || format.size() > 3) return false;
    // Clearing this bit turns a lower-case ASCII letter into upper case, so "n2" and "N2" are the
    // same.
    char letter = static_cast<char>(format[0] & ~0x20);
    if (letter != 'N' && letter != 'F' && letter != 'P' && letter != 'D' && letter != 'G' && letter != 'R') {
        return false;
    }
    int digits = -1;
    if (format.size() > 1) {
        digits = 0;
        for (char c : format.substr(1)) {
            // A non-digit makes the whole text a custom format; `standard` is written only on
            // success.
            if (c < '0' || c > '9') return false;
            digits = digits * 10 + (c - '0');
        }
    }
    standard = {letter, digits};
    return true;
}

// `exact` is the number's exact value; `shortest` its shortest round-trip digits (equal to
// `exact` for integers).
std::string Render(const Decimal& exact, const Decimal& shortest, Source source, std::string_view format) {
    // No 64-bit integer has an exponent above 19, so the integer threshold is never reached.
    const int threshold = source == Source::Float ? 7 : source == Source::Double ? 15 : 1 << 20;
    if (format.empty()) return General(shortest, threshold);
    Standard s;
    if (!ParseStandard(format, s)) {
        // 0 means no cut, so integers keep all their digits.
        int significant = source == Source::Double ? 15 : source == Source::Float ? 7 : 0;
        return Custom(exact, format, significant);
    }
    switch (s.letter) {
        case 'N':
            return Fixed(exact, s.digits < 0 ? 2 : s.digits, true);
        case 'F':
            return Fixed(exact, s.digits < 0 ? 2 : s.digits, false);
        case 'P': {
            Decimal scaled = exact;
            // Moves the point two places for the factor 100; zero is left out for the same reason
            // as in Custom.
            if (!scaled.IsZero()) scaled.point += 2;
            return Fixed(scaled, s.digits < 0 ? 2 : s.digits, true) + " %";
        }
        case 'D': {
            Decimal rounded = exact;
            rounded.RoundToFraction(0);
            std::string whole = rounded.IntegerDigits();
            if (whole.empty()) whole = "0";
            // The minus is not part of the width: -7 in "D3" is "-007".
            if (static_cast<int>(whole.size()) < s.digits) {
                whole.insert(0, static_cast<std::size_t>(s.digits) - whole.size(), '0');
            }
            return Sign(rounded) + whole;
        }
        default: {  // G, R
            // "G0" is the same as "G", and R ignores its digit count.
            if (s.digits <= 0 || s.letter == 'R') return General(shortest, threshold);
            Decimal cut = exact;
            cut.RoundToSignificant(s.digits);
            // The digit count is the threshold as well: 1234.5 in "G2" is cut to 1200, whose
            // exponent 3 is at least 2, giving "1.2E+03".
            return General(cut, s.digits);
        }
    }
}

template <typename T>
std::string NonFinite(T value) {
    // NaN is tested first, because it is not less than 0 and would otherwise read as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string NumberFormat::FormatDouble(double value, std::string_view format) {
    // Infinity and NaN have no digits to convert, so they return here and the format is ignored.
    if (!std::isfinite(value)) return NonFinite(value);
    return Render(FromDoubleExact(value), FromShortest(value), Source::Double, format);
}

std::string NumberFormat::FormatFloat(float value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Widening to double is exact, so the exact digits are the float's own: 0.1f is "0.1" by
    // default but "0.1000000015" in "F10".
    return Render(FromDoubleExact(static_cast<double>(value)), FromShortest(value), Source::Float, format);
}

std::string NumberFormat::FormatSigned(std::int64_t value, std::string_view format) {
    // Negates in unsigned arithmetic, as the smallest int64 has no positive counterpart; its
    // magnitude comes out as 9223372036854775808.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    Decimal d = FromUnsigned(magnitude, value < 0);
    return Render(d, d, Source::Integer, format);
}

std::string NumberFormat::FormatUnsigned(std::uint64_t value, std::string_view format) {
    Decimal d = FromUnsigned(value, false);
    return Render(d, d, Source::Integer, format);
}

std::string NumberFormat::N(double value, int decimals) {
    // The clamp keeps the text to a letter and at most two digits; "N100" or "N-1" would be taken
    // as a custom format.
    return FormatDouble(value, "N" + std::to_string(std::clamp(decimals, 0, 99)));
}

std::string NumberFormat::F(double value, int decimals) {
    return FormatDouble(value, "F" + std::to_string(std::clamp(decimals, 0, 99)));
}

}  // namespace engine
