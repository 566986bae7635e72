// An RGBA colour with float channels in [0, 1] (not clamped by the type itself).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A plain value type for colours, usable in constant expressions apart from Approximately.
// Arithmetic works channel by channel, treats alpha like the others and never clamps, so results
// can leave [0, 1]. Only Lerp limits an input, its factor t.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Alpha is 0 here, unlike a default-constructed Color, which is opaque black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// From 8-bit channels (0..255 each), e.g. parsed from "#RRGGBBAA".
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        // Dividing by a float avoids integer division: 255 gives exactly 1 and 51 gives about 0.2.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: White() * 0.5f is half transparent, not just darker. WithAlpha can restore
    // the old alpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Compares floats exactly; use Approximately for computed colours, where rounding matters.
    constexpr bool operator==(const Color&) const = default;

    /// Channel-wise interpolation with t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        // With t = 0.25, a channel going from 0.2 to 0.6 becomes about 0.3.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static bool Approximately(Color x, Color y, float epsilon = 1e-4f) {
        return std::fabs(x.r - y.r) <= epsilon && std::fabs(x.g - y.g) <= epsilon && std::fabs(x.b - y.b) <= epsilon &&
               std::fabs(x.a - y.a) <= epsilon;
    }
};

}  // namespace engine
