// ObservableParameter<T>: an in-memory value that tells its subscribers about changes. Not saved.
#pragma once

#include <functional>
#include <utility>

#include "toolkit/MyEvent.h"

namespace TovariUtilities {

template <typename T>
class ObservableParameter {
public:
    ObservableParameter() = default;
    explicit ObservableParameter(T initial) : value(std::move(initial)) {}

    const T& GetValue() const { return value; }

    // Called at once with the current value, then after every change with the new one.
    ListenerToken Subscribe(std::function<void(T)> onNewValue) {
        if (!onNewValue) return {};
        onNewValue(value);
        return onUpdate.AddListener(std::move(onNewValue));
    }
    // Called at once with (value, value), then before every change with (old, new).
    ListenerToken Subscribe(std::function<void(T, T)> onChange) {
        if (!onChange) return {};
        onChange(value, value);
        return onValueChanged.AddListener(std::move(onChange));
    }
    void Unsubscribe(ListenerToken token) {
        onUpdate.RemoveListener(token);
        onValueChanged.RemoveListener(token);
    }

    void SetValue(T newValue, bool isForcibly = false) {
        if (!isForcibly && newValue == value) return;
        onValueChanged.Invoke(value, newValue);
        value = std::move(newValue);
        onUpdate.Invoke(value);
    }

private:
    T value{};
    MyEvent<T> onUpdate;
    MyEvent<T, T> onValueChanged;
};

}  // namespace TovariUtilities
