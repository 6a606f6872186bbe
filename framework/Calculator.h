// Calculator: the comparison and boolean operators that conditions and achievement keys are written with,
// and their short names ("EQ", "GTE", ...) and marks ("==", ">=", ...).
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

namespace VirovIvevez {

class Calculator {
public:
    enum class CompareOperation : int {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        Less = 3,
        GreaterThanOrEqualTo = 4,
        LessThanOrEqualTo = 5,
    };
    enum class BooleanOperation : int { And = 0, Or = 1, Xor = 2 };

    // A value outside the enumeration: the error line "unexpected operation type N" and "".
    static std::string ToShortString(CompareOperation op);
    static std::string ToMarkString(CompareOperation op);
    // The six marks in enumeration order.
    static const std::vector<std::string>& MarkStringListOfCompareOp();

    // Floating-point values follow the platform's Equals and CompareTo: NaN equals NaN and sorts below every
    // number, so Equal(NaN, NaN) is true and Greater(NaN, x) false. An unknown operator logs and gives true.
    template <typename T>
    static bool Calculate(const T& value1, CompareOperation op, const T& value2) {
        switch (op) {
            case CompareOperation::Equal: return Equals(value1, value2);
            case CompareOperation::NotEqual: return !Equals(value1, value2);
            case CompareOperation::Greater: return CompareTo(value1, value2) > 0;
            case CompareOperation::Less: return CompareTo(value1, value2) < 0;
            case CompareOperation::GreaterThanOrEqualTo: return CompareTo(value1, value2) >= 0;
            case CompareOperation::LessThanOrEqualTo: return CompareTo(value1, value2) <= 0;
        }
        ReportUnexpected(static_cast<int>(op));
        return true;
    }
    static bool Calculate(bool value1, BooleanOperation op, bool value2);

private:
    static void ReportUnexpected(int op);

    template <typename T>
    static bool Equals(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else if constexpr (requires {
                               { a.Equals(b) } -> std::convertible_to<bool>;
                           })
            return a.Equals(b);
        else
            return a == b;
    }
    template <typename T>
    static int CompareTo(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (a < b) return -1;
            if (a > b) return 1;
            if (a == b) return 0;
            if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
            return 1;
        } else if constexpr (requires {
                                 { a.CompareTo(b) } -> std::convertible_to<int>;
                             }) {
            return a.CompareTo(b);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }
};

}  // namespace VirovIvevez
