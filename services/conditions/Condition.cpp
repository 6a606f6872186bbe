#include "services/conditions/Condition.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace VirovIvevez::Conditions {

// The namespace-qualified class name written with dots, "VirovIvevez.Conditions.SatisfiedCondition", as a
// plain object describes itself in the framework's logs.
std::string Condition::ToString() const {
    const std::type_info& type = typeid(*this);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (auto scope = name.find("::"); scope != std::string::npos; scope = name.find("::", scope + 1))
        name.replace(scope, 2, ".");
    return name;
}

}  // namespace VirovIvevez::Conditions
