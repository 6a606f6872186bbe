/*
 * Checks Calculator's operator names and marks, its comparisons of numbers, time spans and
 * booleans, and its answers to operators outside the enumeration. Most cases sit in tables, and a
 * failing comparison prints its operands and operator.
 */
#include "framework/Calculator.h"

#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/Ternary.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using VirovIvevez::Calculator;
using Op = Calculator::CompareOperation;
using BoolOp = Calculator::BooleanOperation;

TEST(Calculator, NamesAndMarksFollowTheEnumeration) {
    // Both lists are indexed by the enumeration's numeric value, so their order must follow it.
    const char* shortNames[] = {"EQ", "NOT", "GT", "LT", "GTE", "LTE"};
    const std::vector<std::string> marks = {"==", "!=", ">", "<", ">=", "<="};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Calculator::ToShortString(static_cast<Op>(i)), shortNames[i]);
        EXPECT_EQ(Calculator::ToMarkString(static_cast<Op>(i)), marks[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Calculator::MarkStringListOfCompareOp(), marks);
    EXPECT_EQ(static_cast<int>(VirovIvevez::Ternary::False), -1);

    LogCapture capture;
    // 6 is one past the last operator and -1 one before the first. The names come back empty and
    // an error is logged.
    EXPECT_EQ(Calculator::ToShortString(static_cast<Op>(6)), "");
    EXPECT_EQ(Calculator::ToMarkString(static_cast<Op>(-1)), "");
    EXPECT_TRUE(Calculator::Calculate(1, static_cast<Op>(6), 2)) << "an unknown operator gives true";
    EXPECT_TRUE(Calculator::Calculate(false, static_cast<BoolOp>(3), false));
    // Once from ToShortString and once from Calculate; the other two values are each used in a
    // single call.
    EXPECT_EQ(capture.Count(LogLevel::Error, "unexpected operation type 6"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "unexpected operation type -1"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "unexpected operation type 3"), 1);
}

TEST(Calculator, ComparesIntsTimeSpansAndBooleans) {
    // Equal operands are included because they separate the strict operators from those that also
    // accept equality.
    struct Case {
        int a;
        Op op;
        int b;
        bool result;
    } cases[] = {
        {3, Op::GreaterThanOrEqualTo, 3, true},
        {3, Op::NotEqual, 3, false},
        {3, Op::Equal, 3, true},
        {2, Op::Greater, 3, false},
        {2, Op::Less, 3, true},
        {3, Op::LessThanOrEqualTo, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculator::Calculate(c.a, c.op, c.b), c.result)
            << c.a << Calculator::ToMarkString(c.op) << c.b;
    }
    using std::chrono::seconds;
    EXPECT_TRUE(Calculator::Calculate(seconds(90), Op::Greater, seconds(60)));
    EXPECT_TRUE(Calculator::Calculate(true, BoolOp::Xor, false));
    EXPECT_FALSE(Calculator::Calculate(true, BoolOp::Xor, true));
    EXPECT_FALSE(Calculator::Calculate(true, BoolOp::And, false));
    EXPECT_TRUE(Calculator::Calculate(false, BoolOp::Or, true));
}

TEST(Calculator, NotANumberEqualsItselfAndSortsBelowNumbers) {
    // With the built-in operators, NaN == NaN and NaN < 1 are both false. Calculator gives true
    // for both, since it ranks NaN equal to itself and below every number, even negative infinity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a;
        Op op;
        float b;
        bool result;
    } cases[] = {
        {nan, Op::Equal, nan, true},     {nan, Op::NotEqual, nan, false},
        {nan, Op::Greater, 1.0f, false}, {nan, Op::Less, 1.0f, true},
        {1.0f, Op::Greater, nan, true},  {nan, Op::GreaterThanOrEqualTo, nan, true},
        {nan, Op::Equal, 1.0f, false},   {-std::numeric_limits<float>::infinity(), Op::Greater, nan, true},
        {0.0f, Op::Equal, -0.0f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculator::Calculate(c.a, c.op, c.b), c.result)
            << c.a << Calculator::ToMarkString(c.op) << c.b;
    }
    // The same ordering holds for double.
    EXPECT_TRUE(Calculator::Calculate(std::numeric_limits<double>::quiet_NaN(), Op::LessThanOrEqualTo, 0.0));
}

}  // namespace
