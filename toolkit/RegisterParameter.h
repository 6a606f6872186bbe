// RegisterParameter<T>: a saved player value under a plain preference key. The store is read once, at
// construction; every real change raises OnValueChanged and is then written through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/MyEvent.h"

namespace TovariUtilities {

template <typename T>
class RegisterParameter {
public:
    virtual ~RegisterParameter() = default;
    RegisterParameter(const RegisterParameter&) = delete;
    RegisterParameter& operator=(const RegisterParameter&) = delete;

    const T& GetValue() const { return value; }
    virtual void SetValue(T newValue) = 0;
    const std::string& Key() const { return key; }

    // Raised with the new value, before it is written to the store.
    MyEvent<T> OnValueChanged;

protected:
    explicit RegisterParameter(std::string key) : key(std::move(key)) {}
    virtual T LoadValue(T defaultValue) = 0;

    // Shared by the kinds: listeners see the new value through GetValue, the store still holds the old.
    template <typename Save>
    void ChangeTo(T newValue, Save save) {
        value = std::move(newValue);
        OnValueChanged.Invoke(value);
        save(value);
    }

    std::string key;
    T value{};
};

class RegisterIntParameter final : public RegisterParameter<int> {
public:
    RegisterIntParameter(std::string key, int defaultValue);
    void SetValue(int newValue) override;

protected:
    int LoadValue(int defaultValue) override;
};

// Kept as decimal text: the store has no 64-bit integers. Text that is not a number reads 0.
class RegisterLongParameter final : public RegisterParameter<std::int64_t> {
public:
    RegisterLongParameter(std::string key, std::int32_t defaultValue);
    void SetValue(std::int64_t newValue) override;

protected:
    std::int64_t LoadValue(std::int64_t defaultValue) override;
};

// A NaN never equals itself, so setting NaN always counts as a change.
class RegisterFloatParameter final : public RegisterParameter<float> {
public:
    RegisterFloatParameter(std::string key, float defaultValue);
    void SetValue(float newValue) override;

protected:
    float LoadValue(float defaultValue) override;
};

class RegisterStringParameter final : public RegisterParameter<std::string> {
public:
    RegisterStringParameter(std::string key, std::string defaultValue);
    void SetValue(std::string newValue) override;

protected:
    std::string LoadValue(std::string defaultValue) override;
};

class RegisterBoolParameter final : public RegisterParameter<bool> {
public:
    RegisterBoolParameter(std::string key, bool defaultValue);
    void SetValue(bool newValue) override;

protected:
    bool LoadValue(bool defaultValue) override;
};

}  // namespace TovariUtilities
