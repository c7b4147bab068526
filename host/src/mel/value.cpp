/*
 * Converts script values between strings, numbers, vectors, arrays and matrices, and turns them
 * into text. A Value holds one alternative at a time, and the conversions switch on type() to pick
 * how to read it. Arrays read as a scalar go through element(0), so they share the scalar rules
 * and the fallback for empty arrays. convertTo builds on these readers but is stricter about which
 * pairs of types it allows, while parseNumber accepts text only if all of it is a number.
 */
#include "mel/value.h"

#include <strings.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace host::mel {

namespace {

// The leading number of a string, as the language reads "12abc" (12) or "abc" (0).
double leadingNumber(const std::string& text) {
    // strtod skips leading spaces and stops at the first character that does not fit, so " 3.5kg"
    // gives 3.5. When nothing could be read it leaves end at begin.
    const char* begin = text.c_str();
    char* end = nullptr;
    double number = std::strtod(begin, &end);
    if (end == begin) return 0.0;
    return number;
}

int toInt(double number) {
    // Out-of-range and NaN conversions are undefined in C++; clamp them.
    if (std::isnan(number)) return 0;
    // Both int limits are exact as doubles, so these comparisons lose nothing. In between, the
    // cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
    if (number >= 2147483647.0) return std::numeric_limits<int>::max();
    if (number <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

// A vector read as a number counts as its length: (3, 4, 0) gives 5.
double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Converts one scalar to a scalar type.
Value scalarTo(const Value& value, ValueType type) {
    // The returned expression's type selects the alternative the new Value holds. Types not listed
    // pass through unchanged.
    switch (type) {
        case ValueType::String:
            return value.asString();
        case ValueType::Int:
            return value.asInt();
        case ValueType::Float:
            return value.asFloat();
        case ValueType::Vector:
            return value.asVector();
        default:
            return value;
    }
}

}  // namespace

// The literals matter: 0 makes an int and 0.0 a float, so they are not interchangeable here.
Value Value::defaultOf(ValueType type) {
    switch (type) {
        case ValueType::String:
            return std::string();
        case ValueType::Int:
            return 0;
        case ValueType::Float:
            return 0.0;
        case ValueType::Vector:
            return Vector3{};
        case ValueType::StringArray:
            return StringArray{};
        case ValueType::IntArray:
            return IntArray{};
        case ValueType::FloatArray:
            return FloatArray{};
        case ValueType::VectorArray:
            return VectorArray{};
        case ValueType::Matrix:
            return Matrix{};
    }
    return {};
}

std::string formatFloat(double number) {
    // NaN and infinity are handled first so that their spelling does not depend on the C library,
    // which may print a signed NaN.
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number > 0 ? "inf" : "-inf";
    char buffer[32];
    // Ten significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3, and %g drops
    // trailing zeros, so 3.0 prints as 3. From 1e10 upwards the exponent form appears. The longest
    // result fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.10g", number);
    return buffer;
}

// asVector can read this form back, since it expects numbers separated by spaces; digits beyond
// the tenth are lost on the way.
std::string formatVector(const Vector3& vector) {
    return formatFloat(vector.x) + " " + formatFloat(vector.y) + " " + formatFloat(vector.z);
}

// Rows are separated by semicolons and cells by commas: a 2 by 2 matrix of 1 to 4 gives "<<1, 2;
// 3, 4>>", and one without rows gives "<<>>".
std::string formatMatrix(const Matrix& matrix) {
    std::string text = "<<";
    for (std::size_t row = 0; row < matrix.rows; ++row) {
        if (row > 0) text += "; ";
        for (std::size_t column = 0; column < matrix.columns; ++column) {
            if (column > 0) text += ", ";
            text += formatFloat(matrix.at(row, column));
        }
    }
    return text + ">>";
}

std::string Value::asString() const {
    switch (type()) {
        case ValueType::String:
            return string();
        case ValueType::Int:
            return std::to_string(std::get<int>(data_));
        case ValueType::Float:
            return formatFloat(std::get<double>(data_));
        case ValueType::Vector:
            return formatVector(std::get<Vector3>(data_));
        case ValueType::Matrix:
            return formatMatrix(matrix());
        default:
            // Only arrays get here. The first element is a scalar, so the call recurses once; an
            // empty int array reads as "0" through element's fallback.
            return element(0).asString();
    }
}

int Value::asInt() const {
    switch (type()) {
        case ValueType::String:
            // The text is read as a double first and then cut to an int, so "2.9" gives 2 and
            // "1e99" is clamped to the largest int.
            return toInt(leadingNumber(string()));
        case ValueType::Int:
            return std::get<int>(data_);
        case ValueType::Float:
            return toInt(std::get<double>(data_));
        case ValueType::Vector:
            // The length is truncated like any float: (1, 1, 1) has length 1.73 and gives 1.
            return toInt(length(std::get<Vector3>(data_)));
        case ValueType::Matrix:
            // A matrix stands for its first cell, and front() on an empty one would be undefined,
            // hence the test.
            return matrix().cells.empty() ? 0 : toInt(matrix().cells.front());
        default:
            return element(0).asInt();
    }
}

double Value::asFloat() const {
    switch (type()) {
        case ValueType::String:
            return leadingNumber(string());
        case ValueType::Int:
            return std::get<int>(data_);
        case ValueType::Float:
            return std::get<double>(data_);
        case ValueType::Vector:
            return length(std::get<Vector3>(data_));
        case ValueType::Matrix:
            return matrix().cells.empty() ? 0.0 : matrix().cells.front();
        default:
            return element(0).asFloat();
    }
}

Vector3 Value::asVector() const {
    switch (type()) {
        case ValueType::String: {
            Vector3 result;
            const char* cursor = string().c_str();
            double* parts[] = {&result.x, &result.y, &result.z};
            // Each number starts where the last one ended. "1 2" gives (1, 2, 0), because a failed
            // strtod still stores 0 in its part before the loop stops. Commas are not skipped, so
            // "1,2" ends after the first number.
            for (double* part : parts) {
                char* end = nullptr;
                *part = std::strtod(cursor, &end);
                if (end == cursor) break;
                cursor = end;
            }
            return result;
        }
        case ValueType::Int:
        case ValueType::Float: {
            // A single number fills all three parts: 2 becomes (2, 2, 2).
            double number = asFloat();
            return {number, number, number};
        }
        case ValueType::Vector:
            return std::get<Vector3>(data_);
        case ValueType::Matrix: {
            const Matrix& m = matrix();
            Vector3 result;
            double* parts[] = {&result.x, &result.y, &result.z};
            // The cells are taken in storage order, whatever the matrix's shape; with fewer than
            // three, the remaining parts keep their initial values.
            for (std::size_t i = 0; i < 3 && i < m.cells.size(); ++i) *parts[i] = m.cells[i];
            return result;
        }
        default:
            return element(0).asVector();
    }
}

bool Value::asBool() const {
    switch (type()) {
        case ValueType::String: {
            // The whole string must equal one of the words, in upper or lower case; otherwise its
            // leading number decides. "Yes" and "0.5" are true, while "off" and "yes please" read
            // as 0 and are false.
            const std::string& text = string();
            for (const char* word : {"true", "yes", "on"})
                if (strcasecmp(text.c_str(), word) == 0) return true;
            return leadingNumber(text) != 0.0;
        }
        case ValueType::Vector:
            return length(std::get<Vector3>(data_)) != 0.0;
        default:
            // Testing the float and not the int keeps fractions true: 0.5 would be cut to 0 by
            // asInt.
            return asFloat() != 0.0;
    }
}

// Anything that is not an array, a matrix included, counts as one element, in line with element(),
// which returns such a value itself.
std::size_t Value::size() const {
    switch (type()) {
        case ValueType::StringArray:
            return stringArray().size();
        case ValueType::IntArray:
            return intArray().size();
        case ValueType::FloatArray:
            return floatArray().size();
        case ValueType::VectorArray:
            return vectorArray().size();
        default:
            return 1;
    }
}

// This is the size of one slot. For strings it leaves out the characters, which footprint adds
// separately.
std::size_t Value::elementFootprint(ValueType array) {
    switch (array) {
        case ValueType::StringArray:
            return sizeof(std::string);
        case ValueType::IntArray:
            return sizeof(int);
        case ValueType::FloatArray:
            return sizeof(double);
        case ValueType::VectorArray:
            return sizeof(Vector3);
        default:
            return 0;
    }
}

// An estimate in bytes of the contents: string lengths are counted, not reserved capacity, and
// plain numbers and vectors count as 0. The array {"ab", "c"} gives two string slots plus 3.
std::size_t Value::footprint() const {
    switch (type()) {
        case ValueType::String:
            return string().size();
        case ValueType::StringArray: {
            std::size_t bytes = stringArray().size() * sizeof(std::string);
            for (const std::string& item : stringArray()) bytes += item.size();
            return bytes;
        }
        case ValueType::IntArray:
        case ValueType::FloatArray:
        case ValueType::VectorArray:
            return size() * elementFootprint(type());
        case ValueType::Matrix:
            return matrix().cells.size() * sizeof(double);
        default:
            return 0;
    }
}

// Reading past the end gives a zero or default value of the element type and not an error; the
// scalar readers depend on this for empty arrays. On a non-array the index is ignored.
Value Value::element(std::size_t index) const {
    switch (type()) {
        case ValueType::StringArray:
            return index < stringArray().size() ? Value(stringArray()[index]) : Value();
        case ValueType::IntArray:
            return index < intArray().size() ? Value(intArray()[index]) : Value(0);
        case ValueType::FloatArray:
            return index < floatArray().size() ? Value(floatArray()[index]) : Value(0.0);
        case ValueType::VectorArray:
            return index < vectorArray().size() ? Value(vectorArray()[index]) : Value(Vector3{});
        default:
            return *this;
    }
}

// Returns false without touching out when the types do not fit. Arrays convert only to arrays, so
// a single value is not wrapped into an array and an array is not reduced to its first element,
// unlike in the as... readers.
bool Value::convertTo(ValueType target, Value& out) const {
    if (isArray() != isArrayType(target)) return false;
    if (type() == target) {
        out = *this;
        return true;
    }
    if (target == ValueType::Matrix) {
        // A vector is the one other type that becomes a matrix, as a single row of three cells.
        if (type() != ValueType::Vector) return false;
        Vector3 v = asVector();
        Matrix row(1, 3);
        row.cells = {v.x, v.y, v.z};
        out = std::move(row);
        return true;
    }
    // A matrix converts to nothing but a matrix here, although asFloat or asVector would read its
    // first cells.
    if (type() == ValueType::Matrix) return false;
    if (!isArrayType(target)) {
        out = scalarTo(*this, target);
        return true;
    }
    // Each element goes through the scalar readers, so {"3.7", "x"} becomes {3, 0} as an int
    // array. The result is completed in a local array before it is moved into out, so the source
    // is still whole while it is being read.
    std::size_t count = size();
    switch (target) {
        case ValueType::StringArray: {
            StringArray result;
            result.reserve(count);
            for (std::size_t i = 0; i < count; ++i) result.push_back(element(i).asString());
            out = std::move(result);
            return true;
        }
        case ValueType::IntArray: {
            IntArray result;
            result.reserve(count);
            for (std::size_t i = 0; i < count; ++i) result.push_back(element(i).asInt());
            out = std::move(result);
            return true;
        }
        case ValueType::FloatArray: {
            FloatArray result;
            result.reserve(count);
            for (std::size_t i = 0; i < count; ++i) result.push_back(element(i).asFloat());
            out = std::move(result);
            return true;
        }
        case ValueType::VectorArray: {
            VectorArray result;
            result.reserve(count);
            for (std::size_t i = 0; i < count; ++i) result.push_back(element(i).asVector());
            out = std::move(result);
            return true;
        }
        default:
            return false;
    }
}

// Types without an array form, and types that are already arrays, come back unchanged, so a caller
// can compare the result with its argument to notice them.
ValueType Value::arrayOf(ValueType scalar) {
    switch (scalar) {
        case ValueType::String:
            return ValueType::StringArray;
        case ValueType::Int:
            return ValueType::IntArray;
        case ValueType::Float:
            return ValueType::FloatArray;
        case ValueType::Vector:
            return ValueType::VectorArray;
        default:
            return scalar;
    }
}

// Undoes arrayOf for the four array types; other types come back as they are.
ValueType Value::elementOf(ValueType array) {
    switch (array) {
        case ValueType::StringArray:
            return ValueType::String;
        case ValueType::IntArray:
            return ValueType::Int;
        case ValueType::FloatArray:
            return ValueType::Float;
        case ValueType::VectorArray:
            return ValueType::Vector;
        default:
            return array;
    }
}

const char* Value::typeName(ValueType type) {
    switch (type) {
        case ValueType::String:
            return "string";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::Vector:
            return "vector";
        case ValueType::StringArray:
            return "string[]";
        case ValueType::IntArray:
            return "int[]";
        case ValueType::FloatArray:
            return "float[]";
        case ValueType::VectorArray:
            return "vector[]";
        case ValueType::Matrix:
            return "matrix";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

// The text between begin and end must be a number from first to last character, so "5px" is
// refused where leadingNumber would read 5. Whole numbers that fit become ints and other decimals
// floats; out is written only on success.
bool parseNumber(const char* begin, const char* end, Value& out) {
    if (begin == end) return false;
    const char* digits = begin;
    bool negative = false;
    // The sign is taken off here and applied at the end, which lets the hex, integer and float
    // branches share it: "-0x10" gives -16.
    if (*digits == '-' || *digits == '+') {
        negative = *digits == '-';
        ++digits;
    }
    // At least one character must follow the prefix. A hex number above the int range is refused
    // and does not turn into a float as a decimal one does.
    if (end - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        long long number = 0;
        auto [ptr, error] = std::from_chars(digits + 2, end, number, 16);
        if (error != std::errc() || ptr != end || number > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(negative ? -number : number);
        return true;
    }
    // A sign on its own leaves no digits; it is not integral and is turned away by the check ahead
    // of the float branch.
    bool integral = digits != end;
    for (const char* c = digits; c != end && integral; ++c)
        integral = std::isdigit(static_cast<unsigned char>(*c)) != 0;
    if (integral) {
        long long number = 0;
        auto [ptr, error] = std::from_chars(digits, end, number);
        if (error == std::errc() && ptr == end) {
            // Negating in long long before the range test lets -2147483648 stay an int, although
            // 2147483648 alone does not fit. That one falls through and becomes a float, as do
            // digits too long even for long long.
            if (negative) number = -number;
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(number);
                return true;
            }
        }
    }
    // from_chars rejects a leading '+', and the language reads "5." and ".5" as floats.
    if (digits == end || (!std::isdigit(static_cast<unsigned char>(*digits)) && *digits != '.'))
        return false;  // "inf" and "nan" are words, not numbers
    double number = 0.0;
    auto [ptr, error] = std::from_chars(digits, end, number);
    // An out-of-range result is let through because the text was still a well-formed number.
    // from_chars stores nothing in that case, so strtod supplies the value, from a copy because it
    // needs a terminated string.
    if (ptr != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    if (error == std::errc::result_out_of_range)
        number = std::strtod(std::string(digits, end).c_str(), nullptr);  // gives inf or 0
    out = negative ? -number : number;
    return true;
}

}  // namespace host::mel
