#pragma once

#include <algorithm>

namespace qv::rooms {

/// How much of something a peer may still use: refills at a steady rate, up to a burst.
class Allowance {
public:
    Allowance(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), left_(burst) {}

    /// False when that was more than there is. `now` is in seconds and never goes back.
    bool spend(double amount, double now) {
        left_ = std::min(burst_, left_ + (now - refilledAt_) * perSecond_) - amount;
        refilledAt_ = now;
        return left_ >= 0;
    }

private:
    double perSecond_;
    double burst_;
    double left_;
    double refilledAt_ = 0;
};

}  // namespace qv::rooms
