/*
 * Walks a syntax tree and carries it out on the state in rt_: statements go through exec, which
 * returns a Flow telling the enclosing loop, switch or procedure whether to go on, and expressions
 * go through eval, which returns a Value. Names are looked up in the scopes of the innermost
 * frame, so a frame must exist before anything here runs. Commands and procedures meet in call,
 * and a procedure's body comes back to exec under a frame of its own. Errors leave as exceptions,
 * and the guard objects undo scopes, frames and the quiet count on the way out. Variables are
 * created and grown through helpers that first ask the memory budget.
 */
#include "mel/executor.h"

#include "mel/operators.h"

#include <exception>
#include <utility>

namespace host::mel {

namespace {

// Limits that keep a runaway script from exhausting the stack or the memory.
constexpr std::size_t maxCallDepth = 256;
// The largest index accepted, 67108864, so an array can reach one element more than that. The same
// number caps the cells of a matrix declared by its size.
constexpr int maxArrayIndex = 1 << 26;

// Opens a scope for a block or switch and drops it on every way out, exceptions included. The
// reference to the frame stays good while calls push further frames, because a deque does not move
// its elements when it grows or shrinks at the end.
struct ScopeGuard {
    explicit ScopeGuard(Frame& frame) : frame_(frame) { frame_.scopes.emplace_back(); }
    ~ScopeGuard() { frame_.scopes.pop_back(); }
    Frame& frame_;
};

// Pushes a procedure's frame and pops it even when the body throws, so an error caught further out
// finds the caller's frame innermost again. Guards must end in the reverse order of their making,
// as the destructor pops whichever frame is last.
struct FrameGuard {
    FrameGuard(std::deque<Frame>& frames, Frame frame) : frames_(frames) {
        frames_.push_back(std::move(frame));
    }
    ~FrameGuard() { frames_.pop_back(); }
    std::deque<Frame>& frames_;
};

// Raises a counter rather than setting a flag, so that an inner guard ending does not cancel an
// outer one. The destructor tests the same active_ as the constructor, which keeps the count
// balanced.
struct QuietGuard {
    QuietGuard(int& quiet, bool active) : quiet_(quiet), active_(active) {
        if (active_) ++quiet_;
    }
    ~QuietGuard() {
        if (active_) --quiet_;
    }
    int& quiet_;
    bool active_;
};

// Returns a std::string, so the messages below can join it to literals with +.
std::string typeName(ValueType type) { return Value::typeName(type); }

// Maps a compound assignment to the operator it applies. Whatever is not +=, -= or *= becomes a
// division, so callers must rule out the plain Assign first.
TokenKind arithmeticOf(TokenKind assignment) {
    switch (assignment) {
        case TokenKind::PlusAssign:
            return TokenKind::Plus;
        case TokenKind::MinusAssign:
            return TokenKind::Minus;
        case TokenKind::StarAssign:
            return TokenKind::Star;
        default:
            return TokenKind::Slash;
    }
}

// Writes one element and lengthens the array when the index is past its end: index 4 in an array
// of 2 makes it 5 long, with elements 2 and 3 zero or empty. It neither checks nor charges the
// budget; that is up to the caller.
void setElement(Value& array, std::size_t index, const Value& element) {
    // The item is taken by value, so it is already a separate object when resize moves the
    // elements.
    auto put = [&](auto& items, auto item) {
        if (index >= items.size()) items.resize(index + 1);
        items[index] = std::move(item);
    };
    switch (array.type()) {
        case ValueType::StringArray:
            put(array.stringArray(), element.asString());
            break;
        case ValueType::IntArray:
            put(array.intArray(), element.asInt());
            break;
        case ValueType::FloatArray:
            put(array.floatArray(), element.asFloat());
            break;
        case ValueType::VectorArray:
            put(array.vectorArray(), element.asVector());
            break;
        // A value that is not one of these arrays is left untouched.
        default:
            break;
    }
}

}  // namespace

// The report comes before the throw, while the frame of the failing code is still innermost;
// unwinding would make file() name the caller's file instead.
void Executor::fail(int line, const std::string& message) {
    rt_.report(Severity::Error, file(), line, message);
    throw ScriptError{};
}

// Searches from the innermost scope outwards, so an inner declaration hides an outer one. It looks
// neither at the caller's frame nor at rt_.globals: a global is visible where declare has bound it
// into a scope. Returns null when the name is unknown.
VariablePtr Executor::find(const std::string& name) {
    auto& scopes = frame().scopes;
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        auto found = scope->find(name);
        if (found != scope->end()) return found->second;
    }
    return nullptr;
}

// Stops at the first statement that breaks, continues or returns and hands that flow up unchanged,
// for the nearest loop, switch or procedure to deal with.
Executor::Flow Executor::execAll(const std::vector<StmtPtr>& statements) {
    for (const StmtPtr& stmt : statements) {
        Flow flow = exec(*stmt);
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

// Translates the body's flow for the loop around it. Break sets stop but comes back as Normal,
// since it ends this loop and no outer one; Return sets stop and stays Return; Continue becomes
// Normal with stop unset, so the loop goes on to its next round.
Executor::Flow Executor::execLoopBody(const Stmt& body, bool& stop) {
    Flow flow = exec(body);
    stop = flow == Flow::Break || flow == Flow::Return;
    return flow == Flow::Return ? Flow::Return : Flow::Normal;
}

// Throws ScriptInterrupted where fail would throw ScriptError, so that callers can tell a stopped
// script from a failed one.
void Executor::checkInterrupt(int line) {
    if (!rt_.interruptRequested()) return;
    rt_.report(Severity::Error, file(), line, "interrupted");
    throw ScriptInterrupted{};
}

Executor::Flow Executor::exec(const Stmt& stmt) {
    // Every statement, a loop's body too (even an empty one), so that any loop can be stopped.
    checkInterrupt(stmt.line);
    switch (stmt.kind) {
        case StmtKind::Empty:
            return Flow::Normal;
        case StmtKind::Expression:
            rt_.lastValue = eval(*stmt.expr);
            return Flow::Normal;
        case StmtKind::Declaration:
            declare(stmt);
            return Flow::Normal;
        case StmtKind::Block: {
            // The scope lasts until execAll has returned or thrown, so names declared in the block
            // vanish with it.
            ScopeGuard scope(frame());
            return execAll(stmt.body);
        }
        case StmtKind::If:
            if (truth(eval(*stmt.expr), stmt.line)) return exec(*stmt.body[0]);
            if (stmt.body.size() > 1) return exec(*stmt.body[1]);
            return Flow::Normal;
        case StmtKind::While:
            // The loop itself opens no scope. A body that is a single statement without a block
            // declares its names in the surrounding scope.
            while (truth(eval(*stmt.expr), stmt.line)) {
                bool stop = false;
                Flow flow = execLoopBody(*stmt.body[0], stop);
                if (stop) return flow;
            }
            return Flow::Normal;
        case StmtKind::DoWhile:
            do {
                bool stop = false;
                Flow flow = execLoopBody(*stmt.body[0], stop);
                if (stop) return flow;
            } while (truth(eval(*stmt.expr), stmt.line));
            return Flow::Normal;
        case StmtKind::For:
            for (const ExprPtr& init : stmt.init) eval(*init);
            // A missing condition counts as true, so such a loop ends by break, return or an
            // exception.
            while (!stmt.expr || truth(eval(*stmt.expr), stmt.line)) {
                bool stop = false;
                Flow flow = execLoopBody(*stmt.body[0], stop);
                if (stop) return flow;
                // Reached after a continue as well, because execLoopBody leaves stop unset for it;
                // otherwise a counting loop would repeat the same round for ever.
                for (const ExprPtr& step : stmt.step) eval(*step);
            }
            return Flow::Normal;
        case StmtKind::ForIn:
            return forIn(stmt);
        case StmtKind::Break:
            return Flow::Break;
        case StmtKind::Continue:
            return Flow::Continue;
        case StmtKind::Return:
            // The value waits in the frame while Flow::Return travels up to callProc. A bare
            // return leaves the default that callProc put there.
            if (stmt.expr) frame().returnValue = eval(*stmt.expr);
            return Flow::Return;
        case StmtKind::Switch:
            return switchCases(stmt);
        case StmtKind::Proc: {
            // The entry remembers the file that defines the procedure, which becomes the file of
            // its frames: errors in the body are reported there and local procedures are looked up
            // there.
            ProcEntry entry{stmt.proc, frame().file};
            // Global procedures are keyed by name alone, local ones by file and name, so two files
            // can each have a local procedure of the same name. Defining one again replaces the
            // entry.
            if (stmt.proc->isGlobal)
                rt_.globalProcs[stmt.proc->name] = std::move(entry);
            else
                rt_.localProcs[{file(), stmt.proc->name}] = std::move(entry);
            return Flow::Normal;
        }
    }
    return Flow::Normal;
}

// Makes a variable for each declarator and binds it in the innermost scope. Declarators are
// handled in order, so in "int $a = 2, $b = $a" the second can read the first.
void Executor::declare(const Stmt& stmt) {
    for (const Declarator& declarator : stmt.declarators) {
        ValueType type = declarator.isArray ? Value::arrayOf(stmt.type) : stmt.type;
        const std::string& name = declarator.name;
        if (stmt.isGlobal) {
            // Looking the name up creates a null entry when there is none, so null means not yet
            // declared. The reference is held while the initial value runs, which requires a
            // container that keeps references valid as entries are added.
            VariablePtr& global = rt_.globals[name];
            if (global && global->type != type)
                fail(declarator.line, "global variable '$" + name + "' is a " +
                                          typeName(global->type) + ", not a " + typeName(type));
            // A global that already exists keeps its value: its initial value is not even
            // evaluated, so running the same declaration twice does not reset it.
            if (!global) {
                VariablePtr made =
                    newVariable(type, initialValue(stmt, declarator, type), declarator.line);
                // Unless the code of the initial value declared it meanwhile.
                if (!global) global = std::move(made);
            }
            // Binds the shared variable itself under this scope's name, so assignments here change
            // the global for all who have bound it.
            frame().scopes.back()[name] = global;
            continue;
        }
        auto& scope = frame().scopes.back();
        auto existing = scope.find(name);
        if (existing != scope.end() && existing->second->type != type)
            fail(declarator.line,
                 "'$" + name + "' is already declared as a " + typeName(existing->second->type));
        // The initial value is worked out before the name is bound, so in an inner block "int $a =
        // $a + 1" reads the outer $a. Declaring a name again with the same type replaces its
        // variable with a new one.
        scope[name] = newVariable(type, initialValue(stmt, declarator, type), declarator.line);
    }
}

// Starts from the type's default, converts the given value over it, then lengthens an array to its
// declared size. The type passed in is the array type, while stmt.type stays the type of one
// element.
Value Executor::initialValue(const Stmt& stmt, const Declarator& declarator, ValueType type) {
    if (type == ValueType::Matrix) return initialMatrix(declarator);
    const std::string& name = declarator.name;
    Value initial = Value::defaultOf(type);
    if (declarator.init) {
        Value given = eval(*declarator.init);
        if (!given.convertTo(type, initial))
            fail(declarator.line, "cannot initialise '$" + name + "' (" + typeName(type) +
                                      ") with a " + typeName(given.type()));
    }
    if (declarator.size) {
        auto size = static_cast<std::size_t>(index(*declarator.size, declarator.line));
        // The declared size is a minimum: size 5 with two given values grows by three elements,
        // while size 1 with three given values keeps all three. A size of 0 never gets past this
        // test, so size - 1 cannot wrap round.
        if (initial.size() < size) {
            // Asked before the array is lengthened, so a huge size is refused without first taking
            // the memory.
            ensureFits((size - initial.size()) * Value::elementFootprint(type), declarator.line);
            // Writing the last element is enough, as setElement fills the gap before it.
            setElement(initial, size - 1, Value::defaultOf(stmt.type));
        }
    }
    return initial;
}

// The size may come from the brackets, from the initial value, or from both if they agree. When
// either bracket is missing, the initial value alone decides.
Value Executor::initialMatrix(const Declarator& declarator) {
    const std::string& name = declarator.name;
    Value initial = Value::defaultOf(ValueType::Matrix);
    if (declarator.init) {
        Value given = eval(*declarator.init);
        if (!given.convertTo(ValueType::Matrix, initial))
            fail(declarator.line,
                 "cannot initialise '$" + name + "' (matrix) with a " + typeName(given.type()));
    }
    if (!declarator.size || !declarator.columns) {
        if (!declarator.init)
            fail(declarator.line, "the matrix '$" + name + "' needs its size: [rows][columns]");
        return initial;
    }
    auto rows = static_cast<std::size_t>(index(*declarator.size, declarator.line));
    auto columns = static_cast<std::size_t>(index(*declarator.columns, declarator.line));
    if (declarator.init) {
        const Matrix& given = initial.matrix();
        if (given.rows != rows || given.columns != columns)
            fail(declarator.line, "the matrix '$" + name + "' is " + std::to_string(rows) + "x" +
                                      std::to_string(columns) + ", its initial value " +
                                      std::to_string(given.rows) + "x" +
                                      std::to_string(given.columns));
        return initial;
    }
    // Dividing the limit avoids a product that could overflow. With 1000 columns the quotient is
    // 67108, so 67109 rows are refused. Zero columns are let through first, as they would divide
    // by zero.
    if (columns != 0 && rows > static_cast<std::size_t>(maxArrayIndex) / columns)
        fail(declarator.line, "the matrix '$" + name + "' is too large");
    ensureFits(rows * columns * sizeof(double), declarator.line);
    return Matrix(rows, columns);
}

// Only asks, and charges nothing; the charge comes when the variable is made.
void Executor::ensureFits(std::size_t bytes, int line) {
    const MemoryBudget& budget = rt_.budget;
    // Subtracts from the limit because adding bytes to the used amount could wrap round. The first
    // test keeps the subtraction from going below zero. With a limit of 100 and 90 used, 20 more
    // fails, since 90 is above 80.
    if (bytes <= budget.limit() && budget.used() <= budget.limit() - bytes) return;
    failOverBudget(line);
}

void Executor::failOverBudget(int line) {
    const std::size_t limit = rt_.budget.limit();
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    // A whole number of mebibytes is shown as such: 67108864 gives "64 MiB", while 1000000 gives
    // "1000000 bytes".
    const std::string amount = limit % mebibyte == 0 ? std::to_string(limit / mebibyte) + " MiB"
                                                     : std::to_string(limit) + " bytes";
    fail(line, "out of script memory: the variables would hold more than " + amount);
}

VariablePtr Executor::newVariable(ValueType type, Value value, int line) {
    VariablePtr variable = rt_.makeVariable(type, std::move(value));
    // A null variable is how the runtime says that the budget refused it. Turning that into an
    // error here lets callers use the result without a test.
    if (!variable) failOverBudget(line);
    return variable;
}

void Executor::storeValue(Variable& variable, Value&& value, int line) {
    if (!rt_.store(variable, std::move(value))) failOverBudget(line);
}

// Works out what the variable will hold after the write and has that charged before touching the
// array, so a refused write leaves the array as it was.
void Executor::storeElement(Variable& variable, std::size_t position, const Value& element,
                            int line) {
    Value& array = variable.value;
    const std::size_t count = array.size();
    // The running total starts from the variable's present charge, because charge takes the new
    // total and not the difference.
    std::size_t bytes = variable.charged;
    // Writing position 4 of an array of 2 adds three elements, the gap included.
    if (position >= count) bytes += (position + 1 - count) * Value::elementFootprint(array.type());
    if (array.type() == ValueType::StringArray) {
        bytes += element.asString().size();
        // The text being replaced no longer counts. A string of 10 characters over one of 4 raises
        // the total by 6. The new length is added first, so the unsigned total cannot dip below
        // zero on the way.
        if (position < count) bytes -= array.stringArray()[position].size();
    }
    if (!rt_.charge(variable, bytes)) failOverBudget(line);
    setElement(array, position, element);
}

Executor::Flow Executor::forIn(const Stmt& stmt) {
    // Evaluated once, before the loop variable is looked up or made.
    Value array = eval(*stmt.expr);
    if (!array.isArray())
        fail(stmt.line, "'for ... in' needs an array, not a " + typeName(array.type()));
    // A variable that is already visible is reused and keeps its type, so the elements are
    // converted to it. Otherwise one of the element type is made in the current scope, where it
    // remains after the loop.
    VariablePtr variable = find(stmt.name);
    if (!variable) {
        ValueType type = Value::elementOf(array.type());
        variable = newVariable(type, Value::defaultOf(type), stmt.line);
        frame().scopes.back()[stmt.name] = variable;
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        Value item;
        if (!array.element(i).convertTo(variable->type, item))
            fail(stmt.line, "cannot assign the elements of a " + typeName(array.type()) + " to '$" +
                                stmt.name + "' (" + typeName(variable->type) + ")");
        storeValue(*variable, std::move(item), stmt.line);
        bool stop = false;
        Flow flow = execLoopBody(*stmt.body[0], stop);
        if (stop) return flow;
    }
    return Flow::Normal;
}

// Finds the starting case first, then runs the bodies from there on, falling through until a
// break. With cases 1, default, 3 and a subject of 3, fallback becomes 1 and start 2, so the
// default's body is skipped even though it stands earlier.
Executor::Flow Executor::switchCases(const Stmt& stmt) {
    Value subject = eval(*stmt.expr);
    std::size_t start = stmt.cases.size();
    std::size_t fallback = stmt.cases.size();
    // start equal to the number of cases means no match yet. Case values are evaluated in order
    // and no further than the first match, so side effects in later ones do not happen.
    for (std::size_t i = 0; i < stmt.cases.size() && start == stmt.cases.size(); ++i) {
        const SwitchCase& entry = stmt.cases[i];
        if (!entry.value) {
            fallback = i;
            continue;
        }
        if (binary(TokenKind::Equal, subject, eval(*entry.value), stmt.line).asInt()) start = i;
    }
    // Without a default, fallback is also the number of cases and the second loop runs nothing.
    if (start == stmt.cases.size()) start = fallback;
    // All the case bodies share this one scope, so a name declared in one case is still there when
    // control falls into the next.
    ScopeGuard scope(frame());
    for (std::size_t i = start; i < stmt.cases.size(); ++i) {
        Flow flow = execAll(stmt.cases[i].body);
        // A break ends the switch and goes no further. Continue and Return are passed up, as they
        // concern the loop or procedure around it.
        if (flow == Flow::Break) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Value Executor::binary(TokenKind op, const Value& left, const Value& right, int line) {
    // Joined text that no variable could hold is refused before it is made.
    if (op == TokenKind::Plus && left.isString() && right.isString() &&
        left.string().size() + right.string().size() > rt_.budget.limit())
        failOverBudget(line);
    Value result;
    std::string error;
    if (!applyBinary(op, left, right, result, error)) fail(line, error);
    return result;
}

// Conditions, && and || all decide truth here, so a value that has no truth fails with the line of
// the construct that used it.
bool Executor::truth(const Value& value, int line) {
    bool result = false;
    std::string error;
    if (!truthOf(value, result, error)) fail(line, error);
    return result;
}

// Evaluates an index or a declared size and returns it within 0 to maxArrayIndex, which makes the
// callers' casts to std::size_t lossless. Strings are not refused here; they go through asInt like
// numbers.
int Executor::index(const Expr& indexExpr, int line) {
    Value value = eval(indexExpr);
    if (value.isArray() || value.type() == ValueType::Vector)
        fail(line, "an index must be a number, not a " + typeName(value.type()));
    int number = value.asInt();
    if (number < 0) fail(line, "negative index " + std::to_string(number));
    if (number > maxArrayIndex) fail(line, "index " + std::to_string(number) + " is too large");
    return number;
}

Value Executor::variable(const Expr& expr) {
    VariablePtr variable = find(expr.name);
    if (!variable) fail(expr.line, "undeclared variable '$" + expr.name + "'");
    if (expr.operands.empty()) return variable->value;
    // Two indices on something that is not a matrix also go this way, so that matrixCell gives the
    // error for it.
    if (variable->type == ValueType::Matrix || expr.operands.size() == 2) {
        auto [row, column] = matrixCell(*variable, expr, expr.line);
        return variable->value.matrix().at(row, column);
    }
    if (!variable->value.isArray())
        fail(expr.line, "'$" + expr.name + "' is a " + typeName(variable->type) + ", not an array");
    return variable->value.element(static_cast<std::size_t>(index(*expr.operands[0], expr.line)));
}

std::pair<std::size_t, std::size_t> Executor::matrixCell(const Variable& variable,
                                                         const Expr& target, int line) {
    if (variable.type != ValueType::Matrix)
        fail(line, "'$" + target.name + "' is a " + typeName(variable.type) + ", not a matrix");
    if (target.operands.size() != 2)
        fail(line, "a cell of the matrix '$" + target.name + "' needs two indices: [row][column]");
    // Both index expressions run before the matrix is looked at, since they can run script code
    // that changes the variable.
    auto row = static_cast<std::size_t>(index(*target.operands[0], line));
    auto column = static_cast<std::size_t>(index(*target.operands[1], line));
    const Matrix& matrix = variable.value.matrix();
    // A matrix keeps its size, unlike an array.
    if (row >= matrix.rows || column >= matrix.columns)
        fail(line, "[" + std::to_string(row) + "][" + std::to_string(column) +
                       "] is outside the matrix '$" + target.name + "' (" +
                       std::to_string(matrix.rows) + "x" + std::to_string(matrix.columns) + ")");
    return {row, column};
}

// Stores into a whole variable, a matrix cell or an array element, and returns the value as
// stored, after conversion to the target's type. The right side has already been evaluated, so it
// may itself have declared the target.
Value Executor::assign(const Expr& target, Value value, TokenKind op, int line) {
    const std::string& name = target.name;
    VariablePtr variable = find(name);
    bool indexed = !target.operands.empty();
    if (!variable) {
        // A compound assignment needs an old value and an index needs an existing array or matrix,
        // so neither can declare the variable.
        if (indexed || op != TokenKind::Assign) fail(line, "undeclared variable '$" + name + "'");
        // Assigning an undeclared variable declares it with the type of the value.
        ValueType type = value.type();
        variable = newVariable(type, Value::defaultOf(type), line);
        frame().scopes.back()[name] = variable;
    }
    if (!indexed) {
        if (op != TokenKind::Assign) value = binary(arithmeticOf(op), variable->value, value, line);
        Value converted;
        // A variable keeps its type for life; the value is converted to fit it or refused.
        if (!value.convertTo(variable->type, converted))
            fail(line, "cannot assign a " + typeName(value.type()) + " to '$" + name + "' (" +
                           typeName(variable->type) + ")");
        if (variable->type == ValueType::Matrix) {
            const Matrix& held = variable->value.matrix();
            const Matrix& given = converted.matrix();
            // A matrix cannot change its size by assignment: a 2x3 value does not go into a 3x2
            // variable, although both have six cells.
            if (given.rows != held.rows || given.columns != held.columns)
                fail(line, "cannot assign a " + std::to_string(given.rows) + "x" +
                               std::to_string(given.columns) + " matrix to '$" + name + "' (" +
                               std::to_string(held.rows) + "x" + std::to_string(held.columns) +
                               ")");
        }
        // The converted value is moved away here, so the result is read back from the variable.
        storeValue(*variable, std::move(converted), line);
        return variable->value;
    }
    if (variable->type == ValueType::Matrix || target.operands.size() == 2) {
        auto [row, column] = matrixCell(*variable, target, line);
        // The cell is overwritten in place. The matrix does not grow, so the budget is not asked.
        double& cell = variable->value.matrix().at(row, column);
        if (op != TokenKind::Assign) value = binary(arithmeticOf(op), cell, value, line);
        if (!value.isNumber())
            fail(line, "a cell of the matrix '$" + name + "' takes a number, not a " +
                           typeName(value.type()));
        cell = value.asFloat();
        return cell;
    }
    if (!variable->value.isArray())
        fail(line, "'$" + name + "' is a " + typeName(variable->type) + ", not an array");
    auto position = static_cast<std::size_t>(index(*target.operands[0], line));
    ValueType elementType = Value::elementOf(variable->type);
    if (op != TokenKind::Assign)
        value = binary(arithmeticOf(op), variable->value.element(position), value, line);
    // Converted before storeElement, which measures the text of a string element and so needs the
    // final form.
    Value converted;
    if (!value.convertTo(elementType, converted))
        fail(line, "cannot assign a " + typeName(value.type()) + " to an element of '$" + name +
                       "' (" + typeName(variable->type) + ")");
    storeElement(*variable, position, converted, line);
    return converted;
}

// Runs ++ and -- as a plain assignment of the old value plus or minus 1, so the usual conversions
// apply. With $i at 5, both ++$i and $i++ store 6, but the first gives 6 and the second 5.
Value Executor::step(const Expr& expr) {
    const Expr& target = *expr.operands[0];
    Value before = variable(target);
    TokenKind op = expr.op == TokenKind::Increment ? TokenKind::Plus : TokenKind::Minus;
    Value after = assign(target, binary(op, before, 1, expr.line), TokenKind::Assign, expr.line);
    return expr.kind == ExprKind::PreStep ? after : before;
}

// Evaluates all the items before choosing the array type, since a later item can widen it. A
// string beats a vector, a vector a float and a float an int: {1, 2.5} becomes a float array and
// {1, "a"} a string array. An empty literal is a string array.
Value Executor::arrayLiteral(const Expr& expr) {
    std::vector<Value> items;
    items.reserve(expr.operands.size());
    bool anyString = false, anyVector = false, anyFloat = false;
    for (const ExprPtr& operand : expr.operands) {
        items.push_back(eval(*operand));
        const Value& item = items.back();
        if (item.isArray()) fail(expr.line, "an array cannot hold arrays");
        anyString |= item.isString();
        anyVector |= item.type() == ValueType::Vector;
        anyFloat |= item.type() == ValueType::Float;
    }
    ValueType type = anyString       ? ValueType::StringArray
                     : anyVector     ? ValueType::VectorArray
                     : anyFloat      ? ValueType::FloatArray
                     : items.empty() ? ValueType::StringArray
                                     : ValueType::IntArray;
    Value array = Value::defaultOf(type);
    for (std::size_t i = 0; i < items.size(); ++i) setElement(array, i, items[i]);
    return array;
}

Value Executor::eval(const Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Literal:
            return expr.value;
        case ExprKind::Variable:
            return variable(expr);
        case ExprKind::Component: {
            Value vector = eval(*expr.operands[0]);
            if (vector.type() != ValueType::Vector)
                fail(expr.line,
                     "'." + expr.name + "' needs a vector, not a " + typeName(vector.type()));
            Vector3 v = vector.asVector();
            // Whatever name is not x or y reads z.
            return expr.name == "x" ? v.x : expr.name == "y" ? v.y : v.z;
        }
        case ExprKind::ArrayLiteral:
            return arrayLiteral(expr);
        case ExprKind::VectorLiteral: {
            double parts[3];
            for (int i = 0; i < 3; ++i) {
                Value part = eval(*expr.operands[static_cast<std::size_t>(i)]);
                if (part.isArray() || part.type() == ValueType::Vector)
                    fail(expr.line, "a vector component must be a number");
                parts[i] = part.asFloat();
            }
            return Vector3{parts[0], parts[1], parts[2]};
        }
        case ExprKind::MatrixLiteral: {
            // The operands come as one flat list, so six of them with 3 columns make a 2x3 matrix.
            // The column count must not be zero.
            Matrix matrix(expr.operands.size() / expr.columns, expr.columns);
            for (std::size_t i = 0; i < expr.operands.size(); ++i) {
                Value cell = eval(*expr.operands[i]);
                if (!cell.isNumber()) fail(expr.line, "a matrix cell must be a number");
                matrix.cells[i] = cell.asFloat();
            }
            return matrix;
        }
        case ExprKind::Unary: {
            Value result;
            std::string error;
            if (!applyUnary(expr.op, eval(*expr.operands[0]), result, error))
                fail(expr.line, error);
            return result;
        }
        case ExprKind::Binary: {
            // These two are handled apart from binary because the right side must not be evaluated
            // once the left decides.
            if (expr.op == TokenKind::And || expr.op == TokenKind::Or) {
                bool left = truth(eval(*expr.operands[0]), expr.line);
                // The left side decides when it is true for || or false for &&, and is then the
                // result as 1 or 0. For "0 || 7" it does not, so the right side gives 1.
                if (left == (expr.op == TokenKind::Or)) return left ? 1 : 0;
                return truth(eval(*expr.operands[1]), expr.line) ? 1 : 0;
            }
            // Kept in a variable of its own to run the left side first; C++ leaves the order of
            // two function arguments open.
            Value left = eval(*expr.operands[0]);
            return binary(expr.op, left, eval(*expr.operands[1]), expr.line);
        }
        case ExprKind::Ternary:
            return truth(eval(*expr.operands[0]), expr.line) ? eval(*expr.operands[1])
                                                             : eval(*expr.operands[2]);
        case ExprKind::Assign:
            return assign(*expr.operands[0], eval(*expr.operands[1]), expr.op, expr.line);
        case ExprKind::PreStep:
        case ExprKind::PostStep:
            return step(expr);
        case ExprKind::Call:
            return callExpr(expr);
        case ExprKind::Command:
            return commandExpr(expr);
    }
    return {};
}

Value Executor::callExpr(const Expr& expr) {
    // Must come before the arguments are evaluated, as their errors are what catchCall has to
    // intercept.
    if (expr.name == "catch" || expr.name == "catchQuiet")
        return catchCall(expr, expr.name == "catchQuiet");
    std::vector<Word> words;
    std::vector<VariablePtr> variables;
    words.reserve(expr.operands.size());
    variables.reserve(expr.operands.size());
    for (const ExprPtr& operand : expr.operands) {
        words.push_back(Word{eval(*operand), false});
        // A bare variable is passed along with its value so that the callee can work on the
        // variable itself. An indexed one such as $a[0] gives null, as its value is only a part of
        // the variable.
        bool plain = operand->kind == ExprKind::Variable && operand->operands.empty();
        variables.push_back(plain ? find(operand->name) : nullptr);
    }
    return call(expr.name, CommandArgs(std::move(words)), std::move(variables), expr.line);
}

Value Executor::commandExpr(const Expr& expr) {
    std::vector<Word> words;
    std::vector<VariablePtr> variables;
    words.reserve(expr.words.size());
    for (const CommandWord& word : expr.words) {
        if (!word.expr) {
            words.push_back(Word{word.literal, word.isFlag});
            continue;
        }
        words.push_back(Word{eval(*word.expr), false});
        if (word.expr->kind == ExprKind::Variable && word.expr->operands.empty()) {
            // Brings the list level with the words and fills the skipped places with null, so
            // equal positions stay matched. For the words "-r $sel" it becomes null followed by
            // the variable.
            variables.resize(words.size());
            variables.back() = find(word.expr->name);
        }
    }
    // Literals after the last variable have added no entry yet, so the list is padded to one per
    // word.
    variables.resize(words.size());
    return call(expr.name, CommandArgs(std::move(words)), std::move(variables), expr.line);
}

// Gives 1 when the argument raises a script error and 0 otherwise; the argument's own value is
// dropped.
Value Executor::catchCall(const Expr& expr, bool quiet) {
    if (expr.operands.size() != 1)
        fail(expr.line, "'" + expr.name + "' takes one argument, the command to try");
    // Made outside the try, so the count is still raised when fail reports the error, and drops
    // once this function is left.
    QuietGuard guard(rt_.quiet, quiet);
    try {
        eval(*expr.operands[0]);
    } catch (const ScriptError&) {
        return 1;
    }
    return 0;
}

// Tries registered commands, then procedures, then the catch-all handler. A registered command
// therefore hides a procedure of the same name.
Value Executor::call(const std::string& name, CommandArgs args, std::vector<VariablePtr> variables,
                     int line) {
    auto command = rt_.commands.find(name);
    if (command != rt_.commands.end()) {
        // A copy, so that a handler may replace or remove its own registration.
        CommandHandler handler = command->second;
        return runHandler(handler, name, args, std::move(variables), line);
    }
    if (const ProcEntry* proc = rt_.findProc(name, file()))
        return callProc(*proc, args, variables, line);
    if (rt_.unknownCommand) {
        // Copied for the same reason as above: the handler may replace the catch-all while it is
        // running.
        CommandHandler handler = rt_.unknownCommand;
        return runHandler(handler, name, args, std::move(variables), line);
    }
    fail(line, "unknown command or procedure '" + name + "'");
}

// Brings the ways a handler can fail down to script exceptions, so a C++ exception from a handler
// does not escape through the interpreter.
Value Executor::runHandler(const CommandHandler& handler, const std::string& name,
                           const CommandArgs& args, std::vector<VariablePtr> variables, int line) {
    CommandContext context(rt_, name, file(), line, std::move(variables));
    bool ok = false;
    try {
        ok = handler(args, context);
    } catch (const ScriptError&) {
        throw;
    } catch (const ScriptInterrupted&) {
        throw;
    } catch (const std::exception& exception) {
        context.error(std::string("internal error: ") + exception.what());
    } catch (...) {
        context.error("internal error");
    }
    // Also reached after a caught exception, as ok is then still false. A handler that returned
    // false without a word gets a plain "failed", so that no failure goes unreported.
    if (!ok) {
        if (!context.errorReported()) context.error("failed");
        throw ScriptError{};
    }
    return std::move(context.result());
}

// Binds the arguments in a new frame, runs the body there and converts the result. The entry is
// taken by value, so a body that defines its own procedure again does not change the one in use.
Value Executor::callProc(ProcEntry proc, const CommandArgs& args,
                         const std::vector<VariablePtr>& variables, int line) {
    const ProcDef& def = *proc.def;
    // Counts all the frames, not just those of procedures: with 256 open the next call fails.
    if (rt_.frames.size() >= maxCallDepth)
        fail(line, "procedure calls nested too deeply (more than " + std::to_string(maxCallDepth) +
                       ") calling '" + def.name + "'");
    if (args.size() != def.params.size())
        fail(line, "'" + def.name + "' takes " + std::to_string(def.params.size()) +
                       (def.params.size() == 1 ? " argument" : " arguments") + ", not " +
                       std::to_string(args.size()));
    // Stays off the stack until all the arguments are bound, so that a bad argument is reported in
    // the caller's file, to which the line belongs.
    Frame callFrame;
    callFrame.file = proc.file;
    callFrame.scopes.emplace_back();
    // What a procedure gives back when it ends without returning a value.
    callFrame.returnValue = Value::defaultOf(def.returnType);
    for (std::size_t i = 0; i < def.params.size(); ++i) {
        const ProcParam& param = def.params[i];
        // The list of variables may be shorter than the arguments; a missing entry counts as null
        // and the argument is passed by value.
        const VariablePtr& given = i < variables.size() ? variables[i] : nullptr;
        // Arrays passed as variables are passed by reference, as the language does.
        if (given && given->type == param.type && Value::isArrayType(param.type)) {
            callFrame.scopes.back()[param.name] = given;
            continue;
        }
        const Word& word = args[i];
        // A flag's word is held without its dash, which is put back here, so a procedure receives
        // the text "-r" for the flag r.
        Value value = word.isFlag ? Value("-" + word.value.string()) : word.value;
        Value converted;
        if (!value.convertTo(param.type, converted))
            fail(line, "argument " + std::to_string(i + 1) + " of '" + def.name + "' must be a " +
                           typeName(param.type) + ", not a " + typeName(value.type()));
        callFrame.scopes.back()[param.name] = newVariable(param.type, std::move(converted), line);
    }
    Flow flow = Flow::Normal;
    Value returned;
    {
        FrameGuard guard(rt_.frames, std::move(callFrame));
        flow = execAll(def.body);
        // Taken out before the guard pops the frame, which would destroy it. The block ends here
        // so that the errors below are reported in the caller's file.
        returned = std::move(frame().returnValue);
    }
    // A break or continue that no loop or switch took up ends here and cannot affect a loop in the
    // caller.
    if (flow == Flow::Break || flow == Flow::Continue)
        fail(line, std::string(flow == Flow::Break ? "'break'" : "'continue'") +
                       " outside a loop in '" + def.name + "'");
    // A value returned by a procedure declared without one is dropped, not treated as an error.
    if (!def.returnsValue) return Value();
    Value result;
    if (!returned.convertTo(def.returnType, result))
        fail(line, "'" + def.name + "' must return a " + typeName(def.returnType) + ", not a " +
                       typeName(returned.type()));
    return result;
}

}  // namespace host::mel
