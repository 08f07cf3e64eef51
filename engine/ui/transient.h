#pragma once
// A value that a component copy (templates) does not inherit: run-time state such as
// "has the keyboard" or "is being dragged" starts fresh in the copy.
namespace engine::ui {

template <class T> class Transient {
public:
    Transient() = default;
    Transient(T v) : value_(v) {}
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    Transient& operator=(T v) {
        value_ = v;
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_{};
};

} // namespace engine::ui
