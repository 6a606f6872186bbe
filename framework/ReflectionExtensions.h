// ReflectionExtensions: whether a member carries an attribute. C++ has no attributes to read at run time,
// so members that need them are described by a MemberInfo that lists them (a bound remote-configuration
// field, an inspector label).
#pragma once

#include <algorithm>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace VirovIvevez {

struct MemberInfo {
    std::string name;
    std::vector<std::type_index> attributes;           // declared on the member itself
    std::vector<std::type_index> inheritedAttributes;  // declared on the member it overrides
};

namespace ReflectionExtensions {

template <typename T>
bool HasCustomAttribute(const MemberInfo& member, bool inherit) {
    const std::type_index wanted(typeid(T));
    auto has = [&](const std::vector<std::type_index>& list) {
        return std::find(list.begin(), list.end(), wanted) != list.end();
    };
    return has(member.attributes) || (inherit && has(member.inheritedAttributes));
}

}  // namespace ReflectionExtensions
}  // namespace VirovIvevez
