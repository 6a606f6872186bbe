// Bindings between remote-configuration keys and members of scene components. A member's value in the scene
// is the remote default, and the activated remote value is written back into it.
//
// C++ has no reflection, so a component type opts in by deriving from RemoteConfigurableAttribute and listing
// its bindable members in an explicit table, once per type:
//
//   class Spring : public engine::Behaviour, public RemoteConfigurableAttribute {
//   public:
//       float power = 0.25f;
//       int Lives() const; void SetLives(int);
//       void ListRemoteConfigMembers(RemoteConfigMemberInfoPackage& members) const override {
//           members.AddField("power", &Spring::power);                                        // key "power"
//           members.AddProperty("Lives", &Spring::Lives, &Spring::SetLives,
//           RemoteConfigValueAttribute("lives"));
//       }
//   };
//
// A derived type inherits the opt-in and may list its base's members too by calling the base's table first.
// Main thread only: the manager hands every update to the main thread before a member is written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/TypeName.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"

namespace VirovIvevez {

// The name of a member's declared type as an error shows it: the C++ spelling of the supported ones, a
// framework type's own name, else the compiler's demangled name.
std::string DemangledTypeName(const std::type_info& type);
template <typename M>
std::string MemberTypeName() {
    if constexpr (std::is_same_v<M, bool>)
        return "bool";
    else if constexpr (std::is_same_v<M, float>)
        return "float";
    else if constexpr (std::is_same_v<M, double>)
        return "double";
    else if constexpr (std::is_same_v<M, int>)
        return "int";
    else if constexpr (std::is_same_v<M, std::int64_t>)
        return "int64_t";
    else if constexpr (std::is_same_v<M, std::string>)
        return "string";
    else if constexpr (NamedType<M>)
        return SimpleTypeName<M>();
    else
        return DemangledTypeName(typeid(M));
}

// A member's value as the table reads and writes it; Unsupported stands for any other declared type.
struct UnsupportedMemberValue {
    bool operator==(const UnsupportedMemberValue&) const = default;
};
using RemoteConfigMemberValue =
    std::variant<bool, float, double, int, std::int64_t, std::string, UnsupportedMemberValue>;

// Marks a member as bound; an empty Key means the member's own name is the key.
class RemoteConfigValueAttribute {
public:
    RemoteConfigValueAttribute() = default;
    explicit RemoteConfigValueAttribute(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

enum class RemoteConfigMemberKind { Field, Property };

// One bindable member of a component type: its name, its declared type, and how to read and write it on
// an instance of that type.
struct RemoteConfigMemberInfo {
    std::string name;
    std::string typeName;  // the declared type's name, for the error of an unsupported one
    RemoteConfigMemberKind kind = RemoteConfigMemberKind::Field;
    RemoteConfigValueAttribute attribute;
    std::function<RemoteConfigMemberValue(engine::Component&)> get;
    std::function<void(engine::Component&, const RemoteConfigMemberValue&)> set;

    // The remote key: the attribute's Key, else the member's name.
    const std::string& Key() const { return attribute.Key.empty() ? name : attribute.Key; }
};

// A component type's member table.
class RemoteConfigMemberInfoPackage {
public:
    std::vector<RemoteConfigMemberInfo> fieldInfo;
    std::vector<RemoteConfigMemberInfo> propertyInfo;

    template <typename C, typename M>
    void AddField(std::string name, M C::*member, RemoteConfigValueAttribute attribute = {}) {
        fieldInfo.push_back(Describe<C, M>(
            std::move(name), RemoteConfigMemberKind::Field, std::move(attribute),
            [member](C& component) { return component.*member; },
            [member](C& component, M value) { component.*member = std::move(value); }));
    }

    template <typename C, typename M, typename S>
    void AddProperty(std::string name, M (C::*getter)() const, void (C::*setter)(S),
                     RemoteConfigValueAttribute attribute = {}) {
        using Value = std::remove_cvref_t<M>;
        propertyInfo.push_back(Describe<C, Value>(
            std::move(name), RemoteConfigMemberKind::Property, std::move(attribute),
            [getter](C& component) { return Value((component.*getter)()); },
            [setter](C& component, Value value) { (component.*setter)(std::move(value)); }));
    }

private:
    template <typename M>
    static constexpr bool IsSupported =
        std::is_same_v<M, bool> || std::is_same_v<M, float> || std::is_same_v<M, double> ||
        std::is_same_v<M, int> || std::is_same_v<M, std::int64_t> || std::is_same_v<M, std::string>;

    template <typename C, typename M, typename Get, typename Set>
    static RemoteConfigMemberInfo Describe(std::string name, RemoteConfigMemberKind kind,
                                           RemoteConfigValueAttribute attribute, Get get, Set set) {
        RemoteConfigMemberInfo info;
        info.name = std::move(name);
        info.typeName = MemberTypeName<M>();
        info.kind = kind;
        info.attribute = std::move(attribute);
        info.get = [get](engine::Component& component) -> RemoteConfigMemberValue {
            if constexpr (IsSupported<M>) {
                return get(static_cast<C&>(component));
            } else {
                return UnsupportedMemberValue{};
            }
        };
        info.set = [set](engine::Component& component, const RemoteConfigMemberValue& value) {
            if constexpr (IsSupported<M>) {
                // A binding writes its own kind (a double into a float, a 64-bit integer into an int):
                // narrowed here, an int keeping the low 32 bits.
                std::visit(
                    [&](const auto& typed) {
                        using V = std::decay_t<decltype(typed)>;
                        if constexpr (std::is_same_v<V, M>) {
                            set(static_cast<C&>(component), typed);
                        } else if constexpr (std::is_arithmetic_v<M> && std::is_arithmetic_v<V>) {
                            set(static_cast<C&>(component), static_cast<M>(typed));
                        }
                    },
                    value);
            }
        };
        return info;
    }
};

// Marks a component type whose members may be bound; derived types inherit it.
class RemoteConfigurableAttribute {
public:
    virtual ~RemoteConfigurableAttribute() = default;
    // Lists the type's bindable members. Called once per concrete type and kept.
    virtual void ListRemoteConfigMembers(RemoteConfigMemberInfoPackage& members) const = 0;
};

// The defaults handed to the SDK, by key.
using RemoteConfigDefaults = std::map<std::string, platform::remoteconfig::Value>;

class RemoteConfigBinding {
public:
    explicit RemoteConfigBinding(std::string key) : Key(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;

    // Writes the key's current remote value into the member.
    virtual void UpdateValue() = 0;
    // The first time only: defaults[Key] = the default (replacing an entry of the same key).
    virtual void RegisterSelfWith(RemoteConfigDefaults& defaults) = 0;
    virtual std::string ToString() const = 0;

    const std::string Key;
};

// The generic binding (C++ cannot give a class and a template the same name).
template <typename T>
class RemoteConfigBindingOf : public RemoteConfigBinding {
public:
    using Getter = std::function<T(const std::string& key)>;
    using Setter = std::function<void(T)>;

    // Writes the default into the member once, as it stands converted.
    RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
        : RemoteConfigBinding(std::move(key)),
          DefaultValue(std::move(defaultValue)),
          getter(std::move(getter)),
          setter(std::move(setter)) {
        if (this->setter) this->setter(DefaultValue);
    }

    void UpdateValue() override {
        if (getter && setter) setter(getter(Key));
    }
    void RegisterSelfWith(RemoteConfigDefaults& defaults) override {
        if (hasRegistered) return;
        hasRegistered = true;
        defaults.insert_or_assign(Key, platform::remoteconfig::Value(DefaultValue));
    }
    std::string ToString() const override {
        if constexpr (std::is_same_v<T, bool>) {
            return fmt::format("RemoteConfigBinding(Name:{0}, DefaultValue:{1})", Key,
                               DefaultValue ? "True" : "False");
        } else {
            return fmt::format("RemoteConfigBinding(Name:{0}, DefaultValue:{1})", Key, DefaultValue);
        }
    }

    const T DefaultValue;

private:
    Getter getter;
    Setter setter;
    bool hasRegistered = false;
};

class RemoteConfigBindingBool : public RemoteConfigBindingOf<bool> {
public:
    using RemoteConfigBindingOf<bool>::RemoteConfigBindingOf;
};
class RemoteConfigBindingDouble : public RemoteConfigBindingOf<double> {
public:
    using RemoteConfigBindingOf<double>::RemoteConfigBindingOf;
};
class RemoteConfigBindingLong : public RemoteConfigBindingOf<std::int64_t> {
public:
    using RemoteConfigBindingOf<std::int64_t>::RemoteConfigBindingOf;
};
class RemoteConfigBindingString : public RemoteConfigBindingOf<std::string> {
public:
    using RemoteConfigBindingOf<std::string>::RemoteConfigBindingOf;
};

// A member whose declared type no binding supports.
class RemoteConfigNotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class RemoteConfigBindingFactory {
public:
    // The member's declared type chooses the binding. The binding holds a weak handle to the component:
    // once it is destroyed, updates write nothing. Throws RemoteConfigNotImplementedError
    // ("RemoteConfigBinding currently doesn't support " + the type's name) for any other type.
    static std::shared_ptr<RemoteConfigBinding> Create(const std::string& key, engine::Component& component,
                                                       const RemoteConfigMemberInfo& member);
};

}  // namespace VirovIvevez
