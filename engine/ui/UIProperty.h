// A member that reads like a plain field and runs its owner's setter when assigned, for the few UI
// values whose change must take effect at once (`slider->value = 0.5f`, `image->fillAmount = 2`).
#pragma once

template <typename Owner, typename T, T (Owner::*Get)() const, void (Owner::*Set)(T)> class UIProperty {
public:
    explicit UIProperty(Owner* owner) : owner_(owner) {}
    UIProperty(const UIProperty&) = delete;
    UIProperty& operator=(const UIProperty& other) { return *this = static_cast<T>(other); }

    operator T() const { return (owner_->*Get)(); }
    T get() const { return (owner_->*Get)(); }
    UIProperty& operator=(T v) {
        (owner_->*Set)(v);
        return *this;
    }
    UIProperty& operator+=(T v) { return *this = get() + v; }
    UIProperty& operator-=(T v) { return *this = get() - v; }

private:
    Owner* owner_;
};
