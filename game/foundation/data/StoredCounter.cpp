/*
 * Keeps a number in memory and in the settings store; add and raiseTo change it through set, which
 * writes both.
 */
#include "game/foundation/data/StoredCounter.h"

#include <algorithm>
#include <limits>

#include "engine/device/Device.h"

namespace qv {
namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

}  // namespace

void StoredCounter::set(int value) {
    value_ = value;
    Device::settings().set(key_, value);
}

// With value_ 5 below kLargest, an amount of 10 adds 5. value_ must not be negative, or the
// subtraction would itself overflow.
void StoredCounter::add(int amount) {
    set(value_ + std::min(amount, kLargest - value_));
}

void StoredCounter::raiseTo(int value) {
    if (value > value_) set(value);
}

StoredCounter& StoredCounter::load() {
    value_ = Device::settings().getInt(key_, 0, kLargest).value_or(0);
    return *this;
}

}  // namespace qv
