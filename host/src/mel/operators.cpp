/*
 * Works out the result of an operator from the types of its operands. applyBinary sorts the cases
 * in a fixed order: arrays are refused, matrices go to their own function, then comparisons and
 * text joining are settled, and the rest is vector, int or float arithmetic. Each later step
 * relies on the earlier ones having removed the types it does not expect. Nothing is kept between
 * calls, and out is written only on success.
 */
#include "mel/operators.h"

#include <cmath>
#include <cstdint>

namespace host::mel {

namespace {

// Keeps the low 32 bits and reads them as a signed int. 2147483647 + 1 arrives as 2147483648 and
// leaves as -2147483648. Callers compute in 64 bits first, where the sum or product of two ints
// always fits.
int wrap(std::int64_t number) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(number)));
}

bool isComparison(TokenKind op) {
    return op == TokenKind::Equal || op == TokenKind::NotEqual || op == TokenKind::Less ||
           op == TokenKind::LessEqual || op == TokenKind::Greater || op == TokenKind::GreaterEqual;
}

// The default case stands for '>=', so op must have passed isComparison before.
template <class T>
Value compare(TokenKind op, const T& a, const T& b) {
    switch (op) {
        case TokenKind::Equal:
            return a == b ? 1 : 0;
        case TokenKind::NotEqual:
            return a == b ? 0 : 1;
        case TokenKind::Less:
            return a < b ? 1 : 0;
        case TokenKind::LessEqual:
            return a <= b ? 1 : 0;
        case TokenKind::Greater:
            return a > b ? 1 : 0;
        default:
            return a >= b ? 1 : 0;
    }
}

bool intArithmetic(TokenKind op, int a, int b, Value& out, std::string& error) {
    switch (op) {
        case TokenKind::Plus:
            out = wrap(std::int64_t{a} + b);
            return true;
        case TokenKind::Minus:
            out = wrap(std::int64_t{a} - b);
            return true;
        case TokenKind::Star:
            out = wrap(std::int64_t{a} * b);
            return true;
        case TokenKind::Slash:
        case TokenKind::Percent:
            // Integer division by zero is undefined in C++, so it is stopped here for both '/' and
            // '%'.
            if (b == 0) {
                error = "division by zero";
                return false;
            }
            // The 64-bit division also covers the lowest int divided by -1, which would overflow
            // as an int; here it wraps back to the lowest int. Division cuts towards zero: -7 / 2
            // is -3 and -7 % 2 is -1.
            out = wrap(op == TokenKind::Slash ? std::int64_t{a} / b : std::int64_t{a} % b);
            return true;
        default:
            error = "'^' needs two vectors";
            return false;
    }
}

bool floatArithmetic(TokenKind op, double a, double b, Value& out, std::string& error) {
    switch (op) {
        case TokenKind::Plus:
            out = a + b;
            return true;
        case TokenKind::Minus:
            out = a - b;
            return true;
        case TokenKind::Star:
            out = a * b;
            return true;
        case TokenKind::Slash:
            // Unlike the int version, a zero divisor is no error here: floating-point rules give
            // an infinity or NaN.
            out = a / b;
            return true;
        case TokenKind::Percent:
            out = std::fmod(a, b);
            return true;
        default:
            error = "'^' needs two vectors";
            return false;
    }
}

bool vectorArithmetic(TokenKind op, const Value& left, const Value& right, Value& out,
                      std::string& error) {
    // Remembered before both sides are read as vectors, because afterwards a number can no longer
    // be told from a vector, and '*', '/' and '^' depend on the difference.
    bool bothVectors = left.type() == ValueType::Vector && right.type() == ValueType::Vector;
    Vector3 a = left.asVector();
    Vector3 b = right.asVector();
    switch (op) {
        case TokenKind::Plus:
            out = Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
            return true;
        case TokenKind::Minus:
            out = Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
            return true;
        case TokenKind::Star:
            // Two vectors give a float: <<1, 2, 3>> * <<4, 5, 6>> is 4 + 10 + 18 = 32. With a
            // number on one side the result stays a vector.
            if (bothVectors)
                out = a.x * b.x + a.y * b.y + a.z * b.z;
            else
                out = Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
            return true;
        case TokenKind::Slash:
            // Leaving the switch leads to the shared error below.
            if (bothVectors) break;
            out = Vector3{a.x / b.x, a.y / b.y, a.z / b.z};
            return true;
        case TokenKind::Caret:
            if (!bothVectors) break;
            // The order of the operands sets the sign: <<1, 0, 0>> ^ <<0, 1, 0>> is <<0, 0, 1>>,
            // and swapping them gives <<0, 0, -1>>.
            out = Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
            return true;
        default:
            break;
    }
    error = "cannot apply " + describe(op) + " to these vector operands";
    return false;
}

// Both sizes must match, not just the number of cells: a 2x3 and a 3x2 matrix each have six.
bool sameShape(const Matrix& a, const Matrix& b) {
    return a.rows == b.rows && a.columns == b.columns;
}

// Matrices add and subtract cell by cell, multiply as matrices, and scale by numbers; == and !=
// compare them whole.
bool matrixArithmetic(TokenKind op, const Value& left, const Value& right, Value& out,
                      std::string& error) {
    const bool leftMatrix = left.type() == ValueType::Matrix;
    const bool rightMatrix = right.type() == ValueType::Matrix;
    if (op == TokenKind::Equal || op == TokenKind::NotEqual) {
        // A matrix compared with something else is simply unequal, not an error.
        bool equal = leftMatrix && rightMatrix && left.matrix() == right.matrix();
        // True when the wish for equality agrees with the finding: '!=' on different matrices is
        // false == false, which gives 1.
        out = (op == TokenKind::Equal) == equal ? 1 : 0;
        return true;
    }
    if (leftMatrix && rightMatrix) {
        const Matrix& a = left.matrix();
        const Matrix& b = right.matrix();
        if (op == TokenKind::Plus || op == TokenKind::Minus) {
            if (!sameShape(a, b)) {
                error = "cannot apply " + describe(op) + " to matrices of different sizes";
                return false;
            }
            Matrix sum = a;
            const double sign = op == TokenKind::Plus ? 1.0 : -1.0;
            for (std::size_t i = 0; i < sum.cells.size(); ++i) sum.cells[i] += sign * b.cells[i];
            out = std::move(sum);
            return true;
        }
        if (op == TokenKind::Star) {
            // A 2x3 matrix times a 3x4 one gives 2x4; the inner sizes must agree because each cell
            // sums a row of a against a column of b.
            if (a.columns != b.rows) {
                error = "cannot multiply a " + std::to_string(a.rows) + "x" +
                        std::to_string(a.columns) + " matrix by a " + std::to_string(b.rows) + "x" +
                        std::to_string(b.columns) + " one";
                return false;
            }
            Matrix product(a.rows, b.columns);
            for (std::size_t row = 0; row < a.rows; ++row)
                for (std::size_t column = 0; column < b.columns; ++column) {
                    double cell = 0.0;
                    for (std::size_t k = 0; k < a.columns; ++k)
                        cell += a.at(row, k) * b.at(k, column);
                    product.at(row, column) = cell;
                }
            out = std::move(product);
            return true;
        }
    } else if (op == TokenKind::Star || (op == TokenKind::Slash && leftMatrix)) {
        // Multiplying works with the number on either side, but dividing needs the matrix on the
        // left, so a number divided by a matrix falls through to the error. So does a vector or
        // string in the scalar's place.
        const Value& scalar = leftMatrix ? right : left;
        if (scalar.isNumber()) {
            Matrix scaled = (leftMatrix ? left : right).matrix();
            const double factor = scalar.asFloat();
            for (double& cell : scaled.cells)
                cell = op == TokenKind::Star ? cell * factor : cell / factor;
            out = std::move(scaled);
            return true;
        }
    }
    error = "cannot apply " + describe(op) + " to these matrix operands";
    return false;
}

}  // namespace

bool applyBinary(TokenKind op, const Value& left, const Value& right, Value& out,
                 std::string& error) {
    for (const Value* side : {&left, &right}) {
        if (side->isArray()) {
            error = "cannot apply " + describe(op) + " to an array (" +
                    Value::typeName(side->type()) + ")";
            return false;
        }
    }
    // Comes before the string test, so a matrix added to a string is refused instead of joined as
    // text.
    if (left.type() == ValueType::Matrix || right.type() == ValueType::Matrix)
        return matrixArithmetic(op, left, right, out, error);
    bool anyString = left.isString() || right.isString();
    bool anyVector = left.type() == ValueType::Vector || right.type() == ValueType::Vector;
    if (isComparison(op)) {
        // Text order applies only between two strings: "10" < "9" is 1, while "10" < 9 compares
        // the numbers and is 0.
        if (left.isString() && right.isString()) {
            out = compare(op, left.string(), right.string());
        } else if (anyVector) {
            if (op != TokenKind::Equal && op != TokenKind::NotEqual) {
                error = "cannot order vectors with " + describe(op);
                return false;
            }
            bool equal = left.asVector() == right.asVector();
            out = (op == TokenKind::Equal) == equal ? 1 : 0;
        } else if (left.type() == ValueType::Int && right.type() == ValueType::Int) {
            out = compare(op, left.asInt(), right.asInt());
        } else {
            out = compare(op, left.asFloat(), right.asFloat());
        }
        return true;
    }
    // Joining is tested before the refusal of strings below, and before vectors, so a string plus
    // a vector gives text.
    if (op == TokenKind::Plus && anyString) {
        out = left.asString() + right.asString();
        return true;
    }
    if (anyString) {
        error = "cannot apply " + describe(op) + " to a string";
        return false;
    }
    if (anyVector) return vectorArithmetic(op, left, right, out, error);
    // Two ints stay ints, so 7 / 2 is 3, while 7 / 2.0 takes the float path and is 3.5.
    if (left.type() == ValueType::Int && right.type() == ValueType::Int)
        return intArithmetic(op, left.asInt(), right.asInt(), out, error);
    return floatArithmetic(op, left.asFloat(), right.asFloat(), out, error);
}

// Any op other than '!' is treated as minus, so callers must pass one of those two.
bool applyUnary(TokenKind op, const Value& operand, Value& out, std::string& error) {
    if (op == TokenKind::Not) {
        bool truth = false;
        if (!truthOf(operand, truth, error)) return false;
        out = truth ? 0 : 1;
        return true;
    }
    switch (operand.type()) {
        case ValueType::Int:
            // Negating the lowest int overflows as an int; in 64 bits it is fine and wraps back to
            // the same value.
            out = wrap(-std::int64_t{operand.asInt()});
            return true;
        case ValueType::Float:
            out = -operand.asFloat();
            return true;
        case ValueType::Vector: {
            Vector3 v = operand.asVector();
            out = Vector3{-v.x, -v.y, -v.z};
            return true;
        }
        case ValueType::Matrix: {
            Matrix negated = operand.matrix();
            for (double& cell : negated.cells) cell = -cell;
            out = std::move(negated);
            return true;
        }
        default:
            error = std::string("cannot negate a ") + Value::typeName(operand.type());
            return false;
    }
}

bool truthOf(const Value& value, bool& out, std::string& error) {
    switch (value.type()) {
        case ValueType::String:
            // Only the length counts, so the string "0" is true.
            out = !value.string().empty();
            return true;
        case ValueType::Int:
            out = value.asInt() != 0;
            return true;
        case ValueType::Float:
            out = value.asFloat() != 0.0;
            return true;
        case ValueType::Vector:
            // One non-zero component is enough: <<0, 0, 1>> is true.
            out = !(value.asVector() == Vector3{});
            return true;
        default:
            error = std::string("an array (") + Value::typeName(value.type()) +
                    ") cannot be a condition";
            return false;
    }
}

}  // namespace host::mel
