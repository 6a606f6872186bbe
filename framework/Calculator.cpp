/*
 * Looks up operator names and marks in one constant table and evaluates two booleans under an
 * operator. The text methods go through the same range-checked lookup, and a value it does not
 * cover is logged before a fallback is returned.
 */
#include "framework/Calculator.h"

#include <array>

#include "engine/core/Log.h"

namespace VirovIvevez {
namespace {

struct Names {
    const char* shortName;
    const char* mark;
};
// Indexed by the numeric value of CompareOperation, so the row order must match the enumeration:
// value 4 gives "GTE" and ">=".
constexpr std::array<Names, 6> names = {{
    {"EQ", "=="},
    {"NOT", "!="},
    {"GT", ">"},
    {"LT", "<"},
    {"GTE", ">="},
    {"LTE", "<="},
}};

// Null for a value outside the table, such as -1 or 6, which a cast from int can produce.
const Names* Find(Calculator::CompareOperation op) {
    auto index = static_cast<int>(op);
    return index >= 0 && index < static_cast<int>(names.size()) ? &names[static_cast<size_t>(index)]
                                                                : nullptr;
}

}  // namespace

void Calculator::ReportUnexpected(int op) { engine::Log::Error("unexpected operation type {}", op); }

std::string Calculator::ToShortString(CompareOperation op) {
    if (const Names* found = Find(op)) return found->shortName;
    ReportUnexpected(static_cast<int>(op));
    return "";
}

std::string Calculator::ToMarkString(CompareOperation op) {
    if (const Names* found = Find(op)) return found->mark;
    ReportUnexpected(static_cast<int>(op));
    return "";
}

// Built on the first call and shared by later ones; the reference stays valid until program exit.
const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> list;
        for (const auto& entry : names) list.emplace_back(entry.mark);
        return list;
    }();
    return marks;
}

bool Calculator::Calculate(bool value1, BooleanOperation op, bool value2) {
    switch (op) {
        case BooleanOperation::And: return value1 && value2;
        case BooleanOperation::Or: return value1 || value2;
        case BooleanOperation::Xor: return value1 != value2;
    }
    ReportUnexpected(static_cast<int>(op));
    return true;
}

}  // namespace VirovIvevez
