#pragma once

#include <algorithm>
#include <compare>

namespace qv {

class Data;
class SceneObject;

/// An amount of health or damage, in whole tenths. A decimal is cut toward zero, but never to the tenth below for
/// the sake of a rounding error: 2.57 is 2.5, and 2.8 is 2.8.
class Tenths {
public:
    constexpr Tenths() = default;
    constexpr Tenths(double amount)
        : masked_(static_cast<int>(std::clamp(amount * 10 + (amount < 0 ? -kSlack : kSlack), -kLimit, kLimit)) ^
                  kMask) {}

    static constexpr Tenths fromCount(int count) {
        Tenths amount;
        amount.masked_ = count ^ kMask;
        return amount;
    }

    constexpr int count() const { return masked_ ^ kMask; }
    constexpr float value() const { return static_cast<float>(count()) / 10; }

    friend constexpr Tenths operator+(Tenths a, Tenths b) { return fromCount(a.count() + b.count()); }
    friend constexpr Tenths operator-(Tenths a, Tenths b) { return fromCount(a.count() - b.count()); }
    friend constexpr Tenths operator*(Tenths amount, double factor) { return amount.count() * factor / 10; }
    friend constexpr bool operator==(Tenths a, Tenths b) { return a.count() == b.count(); }
    friend constexpr auto operator<=>(Tenths a, Tenths b) { return a.count() <=> b.count(); }

private:
    static constexpr double kSlack = 1e-3;
    static constexpr double kLimit = 1e9;
    /// Keeps the figure on the display from being found by a search of memory.
    static constexpr int kMask = 0x35A6C9D3;

    int masked_ = kMask;
};

void readField(const Data& data, Tenths& amount, SceneObject& self);

}  // namespace qv
