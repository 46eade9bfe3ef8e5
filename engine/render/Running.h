#pragma once

#include <vector>

namespace qv {

/// The components of one class that are running, in the order that they began.
template <class T>
class Running {
public:
    static const std::vector<T*>& all() { return list(); }
    /// The last to begin; null when there is none.
    static T* latest() { return list().empty() ? nullptr : list().back(); }

    static void add(T& component) { list().push_back(&component); }
    static void remove(T& component) { std::erase(list(), &component); }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> components;
        return components;
    }
};

/// A base that keeps T in `Running<T>`.
template <class T, class Base>
class Listed : public Base {
public:
    void onEnable() override { Running<T>::add(static_cast<T&>(*this)); }
    void onDisable() override { Running<T>::remove(static_cast<T&>(*this)); }
};

}  // namespace qv
