#ifndef INKLINE_HOST_MEL_SYNTAXTREE_H
#define INKLINE_HOST_MEL_SYNTAXTREE_H

#include "mel/lexer.h"
#include "mel/value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace host::mel {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;

enum class ExprKind {
    Literal,        // value
    Variable,       // name; operands[0] is the index when present, operands[1] a matrix column
    Component,      // operands[0].name (x, y or z of a vector)
    ArrayLiteral,   // operands are the elements
    VectorLiteral,  // operands are x, y, z
    MatrixLiteral,  // operands are the cells row by row, `columns` per row
    Unary,          // op, operands[0]
    Binary,         // op, operands[0], operands[1]
    Ternary,        // operands: condition, then, else
    Assign,         // op (=, +=, ...), operands[0] target variable, operands[1] value
    PreStep,        // op (++ or --), operands[0] target variable
    PostStep,
    Call,     // function syntax: name, operands are the arguments
    Command,  // command syntax (a statement or a back-quoted command): name, words
};

// One word of a command-syntax call: a literal or an expression; flags are literals holding
// the flag name without its dash.
struct CommandWord {
    Value literal;
    ExprPtr expr;
    bool isFlag = false;
};

struct Expr {
    ExprKind kind = ExprKind::Literal;
    int line = 0;
    TokenKind op = TokenKind::End;
    std::string name;
    Value value;
    std::vector<ExprPtr> operands;
    std::vector<CommandWord> words;
    std::size_t columns = 0;
};

struct Declarator {
    std::string name;
    bool isArray = false;
    ExprPtr size;     // the declared size of a fixed-size array (a matrix's rows), or null
    ExprPtr columns;  // a matrix's declared columns, or null
    ExprPtr init;
    int line = 0;
};

struct SwitchCase {
    ExprPtr value;  // null for default
    std::vector<StmtPtr> body;
};

struct ProcParam {
    ValueType type = ValueType::String;
    std::string name;
};

struct ProcDef {
    std::string name;
    bool isGlobal = false;
    bool returnsValue = false;
    ValueType returnType = ValueType::String;
    std::vector<ProcParam> params;
    std::vector<StmtPtr> body;
    int line = 0;
};

enum class StmtKind {
    Empty,
    Expression,   // expr
    Declaration,  // isGlobal, type, declarators
    Block,        // body
    If,           // expr, body[0] then, body[1] else (may be absent)
    While,        // expr, body[0]
    DoWhile,      // body[0], expr
    For,          // init, expr (may be null), step, body[0]
    ForIn,        // name, expr (the array), body[0]
    Break,
    Continue,
    Return,  // expr (may be null)
    Switch,  // expr, cases
    Proc,    // proc
};

struct Stmt {
    StmtKind kind = StmtKind::Empty;
    int line = 0;
    ExprPtr expr;
    std::vector<ExprPtr> init;
    std::vector<ExprPtr> step;
    std::vector<StmtPtr> body;
    bool isGlobal = false;
    ValueType type = ValueType::String;
    std::vector<Declarator> declarators;
    std::string name;
    std::vector<SwitchCase> cases;
    std::shared_ptr<const ProcDef> proc;
};

}  // namespace host::mel

#endif
