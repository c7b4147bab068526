#ifndef INKLINE_HOST_MEL_OPERATORS_H
#define INKLINE_HOST_MEL_OPERATORS_H

#include "mel/lexer.h"
#include "mel/value.h"

#include <string>

namespace host::mel {

// The language's operators on values. Each gives false and a message (such as "division by
// zero" or "cannot apply '-' to a string") for operands it cannot combine.

// Arithmetic and comparison: '+' joins text when either side is a string; ints stay ints
// (wrapping on overflow), mixed with floats they become floats; vectors add, subtract, scale,
// '*' of two vectors is their dot product and '^' their cross product; comparisons of two strings
// compare text, else numbers or vectors. Matrices add and subtract cell by cell, multiply as
// matrices and scale by numbers, and compare with == and != only. Comparisons give the int 1
// or 0.
bool applyBinary(TokenKind op, const Value& left, const Value& right, Value& out,
                 std::string& error);
// Unary minus and '!'.
bool applyUnary(TokenKind op, const Value& operand, Value& out, std::string& error);
// Whether a value counts as true in a condition: a non-zero number or vector, a non-empty string.
bool truthOf(const Value& value, bool& out, std::string& error);

}  // namespace host::mel

#endif
