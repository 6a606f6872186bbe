/*
 * Names parameter types as text and builds the part of a key that does not depend on its arity.
 */
#include "services/analytics/EventKey.h"

#include "services/analytics/EventKeyValidator.h"

namespace VirovIvevez {

const char* ToString(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Int: return "int";
        case ParameterType::Long: return "long";
        case ParameterType::Float: return "float";
        case ParameterType::Double: return "double";
        case ParameterType::String: return "string";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

EventKeyBase::EventKeyBase(std::string_view eventName, std::vector<std::string> parameterNames,
                           std::vector<ParameterType> parameterTypes)
    : eventName(eventName),
      parameterNames(std::move(parameterNames)),
      parameterTypes(std::move(parameterTypes)) {
    // this-> is needed: the constructor's arguments hide the members, and the vector arguments
    // have already been moved from.
    this->eventName = EventKeyValidator::Validate(this->eventName).validName;
    for (auto& name : this->parameterNames) name = EventKeyValidator::Validate(name).validName;
}

}  // namespace VirovIvevez
