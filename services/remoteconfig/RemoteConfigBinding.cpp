#include "services/remoteconfig/RemoteConfigBinding.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace VirovIvevez {

namespace rc = platform::remoteconfig;

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // The type's own name, as the messages show it: "Vector2", not "engine::Vector2".
    const auto templateStart = text.find('<');
    const auto lastScope = text.rfind("::", templateStart);
    if (lastScope != std::string::npos) text.erase(0, lastScope + 2);
    return text;
}

namespace {

// The SDK's value converted, or the binding's default with one line when the text does not convert.
template <typename T>
T Read(const std::string& key, std::optional<T> value, const T& fallback, std::string_view kind) {
    if (value) return *value;
    engine::Log::Warning("RemoteConfigBinding: the value of \"{}\" is not {}; the default is kept", key,
                         kind);
    return fallback;
}

template <typename Binding, typename T, typename Convert>
std::shared_ptr<RemoteConfigBinding> Make(const std::string& key, engine::Component& component,
                                          const RemoteConfigMemberInfo& member, T defaultValue,
                                          Convert convert) {
    engine::Ref<engine::Component> held = component;
    auto set = member.set;
    return std::make_shared<Binding>(
        key, defaultValue,
        [defaultValue, convert](const std::string& remoteKey) {
            const rc::ConfigValue value = rc::FirebaseRemoteConfig::GetValue(remoteKey);
            // No value anywhere, not even the default (whose write may still be on the SDK's worker when
            // an activation lands): there is nothing to convert, so the default stands, with no warning.
            if (value.Source == rc::ValueSource::StaticValue) return defaultValue;
            return convert(remoteKey, value, defaultValue);
        },
        [held, set](T value) {
            // A destroyed component receives nothing.
            if (auto* live = held.Get()) set(*live, value);
        });
}

}  // namespace

std::shared_ptr<RemoteConfigBinding> RemoteConfigBindingFactory::Create(
    const std::string& key, engine::Component& component, const RemoteConfigMemberInfo& member) {
    const RemoteConfigMemberValue current = member.get(component);
    const auto toBool = [](const std::string& k, const rc::ConfigValue& v, bool d) {
        return Read(k, v.BooleanValue(), d, "a boolean");
    };
    const auto toDouble = [](const std::string& k, const rc::ConfigValue& v, double d) {
        return Read(k, v.DoubleValue(), d, "a number");
    };
    const auto toLong = [](const std::string& k, const rc::ConfigValue& v, std::int64_t d) {
        return Read(k, v.LongValue(), d, "an integer");
    };
    const auto toString = [](const std::string&, const rc::ConfigValue& v, const std::string&) {
        return v.StringValue;
    };

    if (const bool* value = std::get_if<bool>(&current)) {
        return Make<RemoteConfigBindingBool, bool>(key, component, member, *value, toBool);
    }
    if (const float* value = std::get_if<float>(&current)) {
        auto binding =
            Make<RemoteConfigBindingDouble, double>(key, component, member, double(*value), toDouble);
        return binding;
    }
    if (const double* value = std::get_if<double>(&current)) {
        return Make<RemoteConfigBindingDouble, double>(key, component, member, *value, toDouble);
    }
    if (const int* value = std::get_if<int>(&current)) {
        return Make<RemoteConfigBindingLong, std::int64_t>(key, component, member, std::int64_t(*value),
                                                           toLong);
    }
    if (const std::int64_t* value = std::get_if<std::int64_t>(&current)) {
        return Make<RemoteConfigBindingLong, std::int64_t>(key, component, member, *value, toLong);
    }
    if (const std::string* value = std::get_if<std::string>(&current)) {
        return Make<RemoteConfigBindingString, std::string>(key, component, member, *value, toString);
    }
    throw RemoteConfigNotImplementedError("RemoteConfigBinding currently doesn't support " + member.typeName);
}

}  // namespace VirovIvevez
