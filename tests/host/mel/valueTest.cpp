// Values: number words and conversions between types.
#include "mel/value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace host::mel {
namespace {

// For a refused text, the value is a filler that the loop never compares.
struct NumberCase {
    const char* text;
    bool isNumber;
    Value value;
};

// An integer that fits 32 bits parses as an int, and one beyond that as a double: 2147483647 stays
// an int, 2147483648 becomes 2147483648.0. A point or an exponent also gives a double, so "5." is
// 5.0.
TEST(ValueTest, ParsesNumberWords) {
    // The smallest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so negating it would give a wider type.
    const NumberCase cases[] = {
        {"0", true, Value(0)},
        {"-12", true, Value(-12)},
        {"+7", true, Value(7)},
        {"0x10", true, Value(16)},
        {"2147483647", true, Value(2147483647)},
        {"2147483648", true, Value(2147483648.0)},
        {"-2147483648", true, Value(-2147483647 - 1)},
        {"0.5", true, Value(0.5)},
        {"-.5", true, Value(-0.5)},
        {"5.", true, Value(5.0)},
        {"1e3", true, Value(1000.0)},
        {"-1.5e-2", true, Value(-0.015)},
        {"", false, Value()},
        {"-", false, Value()},
        {"1.2.3", false, Value()},
        {"12abc", false, Value()},
        {"inf", false, Value()},
        {"nan", false, Value()},
        {"0x", false, Value()},
    };
    for (const NumberCase& number : cases) {
        Value parsed;
        // The text is passed as a begin and end pointer, and the whole span must be a number:
        // "12abc" is refused, although converting "42 apples" to Int below gives 42.
        bool ok = parseNumber(number.text, number.text + std::strlen(number.text), parsed);
        EXPECT_EQ(ok, number.isNumber) << number.text;
        if (ok) {
            EXPECT_EQ(parsed, number.value) << number.text;
        }
    }
}

struct ConversionCase {
    Value from;
    ValueType to;
    bool ok;
    Value expected;
};

// Doubles going to Int are cut toward zero (-2.7 gives -2) and held to the int range (1e20 gives
// 2147483647). Text without a leading number counts as 0. A single number fills all three parts of
// a vector, but numbers and arrays do not convert into one another.
TEST(ValueTest, ConvertsAsAssignmentDoes) {
    const ConversionCase cases[] = {
        {Value(3), ValueType::String, true, Value("3")},
        {Value(2.5), ValueType::String, true, Value("2.5")},
        {Value(1.0 / 3.0), ValueType::String, true, Value("0.3333333333")},
        {Value(2.0), ValueType::String, true, Value("2")},
        {Value(Vector3{1, 2.5, -3}), ValueType::String, true, Value("1 2.5 -3")},
        {Value("42 apples"), ValueType::Int, true, Value(42)},
        {Value("apples"), ValueType::Float, true, Value(0.0)},
        {Value(-2.7), ValueType::Int, true, Value(-2)},
        {Value(1e20), ValueType::Int, true, Value(2147483647)},
        {Value(2), ValueType::Vector, true, Value(Vector3{2, 2, 2})},
        {Value("1 2 3"), ValueType::Vector, true, Value(Vector3{1, 2, 3})},
        {Value(Value::IntArray{1, 2}), ValueType::FloatArray, true,
         Value(Value::FloatArray{1.0, 2.0})},
        {Value(Value::FloatArray{1.5}), ValueType::StringArray, true,
         Value(Value::StringArray{"1.5"})},
        {Value(Value::StringArray{"1", "x"}), ValueType::IntArray, true,
         Value(Value::IntArray{1, 0})},
        {Value(1), ValueType::IntArray, false, Value()},
        {Value(Value::IntArray{1}), ValueType::Int, false, Value()},
    };
    for (const ConversionCase& conversion : cases) {
        Value out;
        bool ok = conversion.from.convertTo(conversion.to, out);
        // The trace names source type, value and target, since the table rows have no labels.
        SCOPED_TRACE(std::string(Value::typeName(conversion.from.type())) + " " +
                     conversion.from.asString() + " to " + Value::typeName(conversion.to));
        EXPECT_EQ(ok, conversion.ok);
        if (ok) {
            EXPECT_EQ(out, conversion.expected);
        }
    }
}

// Words are matched without regard to case, as "TRUE" shows, while numbers are true when they are
// not zero.
TEST(ValueTest, ReadsFlagValuesAsBooleans) {
    for (const char* word : {"true", "yes", "on", "1", "TRUE"})
        EXPECT_TRUE(Value(word).asBool()) << word;
    for (const char* word : {"false", "no", "off", "0", ""})
        EXPECT_FALSE(Value(word).asBool()) << word;
    EXPECT_TRUE(Value(2).asBool());
    EXPECT_FALSE(Value(0.0).asBool());
}

}  // namespace
}  // namespace host::mel
