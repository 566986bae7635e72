// A two-component float vector for positions, sizes and directions in the plane.
#pragma once

#include <cmath>

namespace engine {

// Plain value type for plane arithmetic: operators return new vectors, and the compound forms
// change this one and return it for chaining. Length-based helpers build on Magnitude, and both
// components start at zero. Nearly everything is constexpr except what goes through the square
// root or fabs.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Exact component equality; use Approximately for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared length, such as 25 for a limit of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        // Lengths up to 1e-5 also give zero, which keeps the division away from tiny divisors. (3,
        // 4) has length 5 and becomes (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    /// Linear interpolation with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // A t of 1.5 becomes 1, so the result does not run past b. A NaN fails both comparisons
        // and passes through.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static bool Approximately(Vector2 a, Vector2 b, float epsilon = 1e-5f) {
        // The tolerance is absolute and applies to each axis separately, so for large coordinates
        // the default may be finer than float spacing.
        return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
