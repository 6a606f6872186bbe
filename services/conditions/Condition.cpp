#include "services/conditions/Condition.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace VirovIvevez::Conditions {

// The namespace-qualified class name written with dots, "VirovIvevez.Conditions.SatisfiedCondition", as a
// plain object describes itself in the framework's logs.
std::string Condition::ToString() const {
    const std::type_info& type = typeid(*this);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string_view name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace VirovIvevez::Conditions
