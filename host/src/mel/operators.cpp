#include "mel/operators.h"

#include <cmath>
#include <cstdint>

namespace host::mel {

namespace {

int wrap(std::int64_t number) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(number)));
}

bool isComparison(TokenKind op) {
    return op == TokenKind::Equal || op == TokenKind::NotEqual || op == TokenKind::Less ||
           op == TokenKind::LessEqual || op == TokenKind::Greater || op == TokenKind::GreaterEqual;
}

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
            if (b == 0) {
                error = "division by zero";
                return false;
            }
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
            if (bothVectors)
                out = a.x * b.x + a.y * b.y + a.z * b.z;
            else
                out = Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
            return true;
        case TokenKind::Slash:
            if (bothVectors) break;
            out = Vector3{a.x / b.x, a.y / b.y, a.z / b.z};
            return true;
        case TokenKind::Caret:
            if (!bothVectors) break;
            out = Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
            return true;
        default:
            break;
    }
    error = "cannot apply " + describe(op) + " to these vector operands";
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
    bool anyString = left.isString() || right.isString();
    bool anyVector = left.type() == ValueType::Vector || right.type() == ValueType::Vector;
    if (isComparison(op)) {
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
    if (op == TokenKind::Plus && anyString) {
        out = left.asString() + right.asString();
        return true;
    }
    if (anyString) {
        error = "cannot apply " + describe(op) + " to a string";
        return false;
    }
    if (anyVector) return vectorArithmetic(op, left, right, out, error);
    if (left.type() == ValueType::Int && right.type() == ValueType::Int)
        return intArithmetic(op, left.asInt(), right.asInt(), out, error);
    return floatArithmetic(op, left.asFloat(), right.asFloat(), out, error);
}

bool applyUnary(TokenKind op, const Value& operand, Value& out, std::string& error) {
    if (op == TokenKind::Not) {
        bool truth = false;
        if (!truthOf(operand, truth, error)) return false;
        out = truth ? 0 : 1;
        return true;
    }
    switch (operand.type()) {
        case ValueType::Int:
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
        default:
            error = std::string("cannot negate a ") + Value::typeName(operand.type());
            return false;
    }
}

bool truthOf(const Value& value, bool& out, std::string& error) {
    switch (value.type()) {
        case ValueType::String:
            out = !value.string().empty();
            return true;
        case ValueType::Int:
            out = value.asInt() != 0;
            return true;
        case ValueType::Float:
            out = value.asFloat() != 0.0;
            return true;
        case ValueType::Vector:
            out = !(value.asVector() == Vector3{});
            return true;
        default:
            error = std::string("an array (") + Value::typeName(value.type()) +
                    ") cannot be a condition";
            return false;
    }
}

}  // namespace host::mel
