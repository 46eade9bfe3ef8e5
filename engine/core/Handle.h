#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <utility>

namespace qv {

/// A shared note of whether something still exists. Main thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : state_(other.state_) {
        if (state_) ++state_->holders;
    }
    Lifeline(Lifeline&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Lifeline() {
        if (state_ && --state_->holders == 0) release();
    }

    bool alive() const { return state_ && state_->alive; }
    bool operator==(const Lifeline&) const = default;

private:
    friend class Tracked;

    struct State {
        int holders = 1;
        bool alive = true;
    };

    void release();

    State* state_ = nullptr;
};

/// The base of whatever handles can observe and timers, tweens and listeners can belong to.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    const Lifeline& lifeline() const { return lifeline_; }
    bool alive() const { return lifeline_.alive(); }

    /// How the log names it.
    virtual std::string label() const;

protected:
    /// Turns every handle false, possibly some time before the memory goes.
    void expire() { lifeline_.state_->alive = false; }

private:
    Lifeline lifeline_;
};

[[noreturn]] void throwEmptyHandle();

/// A weak reference that tests false once its target is destroyed. Following an empty one throws, which ends the
/// present callback and nothing more. T may be incomplete where the handle is only declared.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), lifeline_(target ? target->lifeline() : Lifeline{}) {}
    Handle(T& target) : Handle(&target) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(const Handle<Derived>& other)
        : Handle(other.get()) {}

    T* get() const { return lifeline_.alive() ? target_ : nullptr; }
    explicit operator bool() const { return lifeline_.alive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!lifeline_.alive()) throwEmptyHandle();
        return target_;
    }

    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    Lifeline lifeline_;
};

/// Whom a timer, tween or listener belongs to; it is never called once its owner is gone. Usually `this`.
class Owner {
public:
    Owner(const Tracked* tracked) : target_(tracked) {}
    Owner(const Tracked& tracked) : target_(tracked) {}
    template <class T>
    Owner(const Handle<T>& handle) : target_(handle.get()) {}

    /// Ends with the next replacing scene load.
    static Owner scene();
    /// Lasts as long as the engine runs.
    static Owner forever();

    bool alive() const { return static_cast<bool>(target_); }
    bool operator==(const Owner&) const = default;

    /// Calls the action if the owner lives. An exception is logged with the owner's label and goes no further.
    template <class Action>
    void run(Action&& action) const {
        if (!alive()) return;
        try {
            action();
        } catch (const std::exception& failure) {
            report(failure);
        }
    }

private:
    void report(const std::exception& failure) const;

    Handle<const Tracked> target_;
};

}  // namespace qv
