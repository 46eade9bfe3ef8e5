#pragma once

namespace qv {

/// A statistic that is written to the settings store, under its key, each time it is set.
class StoredCounter {
public:
    explicit StoredCounter(const char* key) : key_(key) {}

    int get() const { return value_; }
    void set(int value);
    /// Stops at the largest integer.
    void add(int amount);
    void raiseTo(int value);
    /// Takes the stored value, or 0 when there is none.
    StoredCounter& load();

private:
    const char* key_;
    int value_ = 0;
};

}  // namespace qv
