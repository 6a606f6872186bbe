// The simple class name (without namespace) of a framework type, which C++ cannot tell on its own:
// settings assets are looked up and singleton objects named by it. Each such class declares
//   static constexpr std::string_view typeName = "UserDataManager";
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace VirovIvevez {

template <typename T>
concept NamedType = requires {
    { T::typeName } -> std::convertible_to<std::string_view>;
};

template <typename T>
std::string SimpleTypeName() {
    static_assert(NamedType<T>,
                  "declare `static constexpr std::string_view typeName = \"ClassName\";` in the class");
    return std::string(std::string_view(T::typeName));
}

}  // namespace VirovIvevez
