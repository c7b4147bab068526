#ifndef INKLINE_HOST_MEL_EXECUTOR_H
#define INKLINE_HOST_MEL_EXECUTOR_H

#include "mel/commandArgs.h"
#include "mel/runtime.h"
#include "mel/syntaxTree.h"
#include "mel/value.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace host::mel {

// Runs syntax trees on the interpreter's state. Errors are reported with the file and line of the
// running code and then thrown as ScriptError, which the entry points catch.
class Executor {
public:
    enum class Flow { Normal, Break, Continue, Return };

    explicit Executor(Runtime& runtime) : rt_(runtime) {}

    // Runs one statement in the innermost frame (there must be one).
    Flow exec(const Stmt& stmt);
    Value eval(const Expr& expr);

    // Calls a command or procedure by name, as a command statement does. `variables` holds, for
    // each word, the variable it was written as, or null.
    Value call(const std::string& name, CommandArgs args, std::vector<VariablePtr> variables,
               int line);

    // Reports an error at a line of the running file and throws ScriptError.
    [[noreturn]] void fail(int line, const std::string& message);

private:
    Frame& frame() { return rt_.frames.back(); }
    const std::string& file() { return *frame().file; }
    VariablePtr find(const std::string& name);

    Flow execAll(const std::vector<StmtPtr>& statements);
    Flow execLoopBody(const Stmt& body, bool& stop);
    void declare(const Stmt& stmt);
    Value initialValue(const Stmt& stmt, const Declarator& declarator, ValueType type);
    Value initialMatrix(const Declarator& declarator);
    // Fail (with the memory budget's message) unless the budget can take `bytes` more.
    void ensureFits(std::size_t bytes, int line);
    [[noreturn]] void failOverBudget(int line);
    VariablePtr newVariable(ValueType type, Value value, int line);
    void storeValue(Variable& variable, Value&& value, int line);
    void storeElement(Variable& variable, std::size_t position, const Value& element, int line);
    // Reports and throws ScriptInterrupted when the host asks the script to stop.
    void checkInterrupt(int line);
    Flow forIn(const Stmt& stmt);
    Flow switchCases(const Stmt& stmt);

    Value variable(const Expr& expr);
    // The row and column a two-index target names in a matrix variable; fails outside it.
    std::pair<std::size_t, std::size_t> matrixCell(const Variable& variable, const Expr& target,
                                                   int line);
    Value assign(const Expr& target, Value value, TokenKind op, int line);
    Value step(const Expr& expr);
    Value binary(TokenKind op, const Value& left, const Value& right, int line);
    bool truth(const Value& value, int line);
    int index(const Expr& indexExpr, int line);
    Value arrayLiteral(const Expr& expr);
    Value callExpr(const Expr& expr);
    Value commandExpr(const Expr& expr);
    Value catchCall(const Expr& expr, bool quiet);
    Value runHandler(const CommandHandler& handler, const std::string& name,
                     const CommandArgs& args, std::vector<VariablePtr> variables, int line);
    Value callProc(ProcEntry proc, const CommandArgs& args,
                   const std::vector<VariablePtr>& variables, int line);

    Runtime& rt_;
};

}  // namespace host::mel

#endif
