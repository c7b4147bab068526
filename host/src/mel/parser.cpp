/*
 * Turns script text into a tree of statements and expressions by recursive descent; nothing is run
 * here. next() reads one statement: statement() picks the construct by its first token, and a word
 * that is neither a keyword nor a type goes to commandOrCall(). Expressions go from expression()
 * through ternary(), binary(), unary() and postfix() down to primary(), which starts again at the
 * top for parentheses. The methods share the lexer and one token of lookahead, peeked_. That token
 * is lexed by expression rules, while command() takes its words straight from the lexer, so
 * peeked_ must be empty whenever command words are read. Errors are thrown as SyntaxError, after
 * which recover() moves past the bad statement.
 */
#include "mel/parser.h"

#include <utility>

namespace host::mel {

namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int maxDepth = 200;

// Writes type only when it gives true; for another word type keeps what it held, which may be
// nothing, so read it only after true.
bool typeKeyword(const std::string& word, ValueType& type) {
    if (word == "string")
        type = ValueType::String;
    else if (word == "int")
        type = ValueType::Int;
    else if (word == "float")
        type = ValueType::Float;
    else if (word == "vector")
        type = ValueType::Vector;
    else if (word == "matrix")
        type = ValueType::Matrix;
    else
        return false;
    return true;
}

// The operators expression() accepts after a target. '++' and '--' are not among them, since
// unary() and postfix() take those.
bool isAssignment(TokenKind kind) {
    return kind == TokenKind::Assign || kind == TokenKind::PlusAssign ||
           kind == TokenKind::MinusAssign || kind == TokenKind::StarAssign ||
           kind == TokenKind::SlashAssign;
}

// Binary operators by precedence level, loosest first.
bool atLevel(TokenKind kind, int level) {
    switch (level) {
        case 0:
            return kind == TokenKind::Or;
        case 1:
            return kind == TokenKind::And;
        case 2:
            return kind == TokenKind::Equal || kind == TokenKind::NotEqual;
        case 3:
            return kind == TokenKind::Less || kind == TokenKind::LessEqual ||
                   kind == TokenKind::Greater || kind == TokenKind::GreaterEqual;
        case 4:
            return kind == TokenKind::Plus || kind == TokenKind::Minus;
        default:
            return kind == TokenKind::Star || kind == TokenKind::Slash ||
                   kind == TokenKind::Percent || kind == TokenKind::Caret;
    }
}
// The number of the last level in atLevel, past which binary() goes on to unary(). A new level has
// to be added in atLevel and here, and vectorLiteral names level 4 directly, so that number has to
// follow too.
constexpr int tightestLevel = 5;

ExprPtr makeExpr(ExprKind kind, int line) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->line = line;
    return expr;
}

StmtPtr makeStmt(StmtKind kind, int line) {
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = kind;
    stmt->line = line;
    return stmt;
}

ExprPtr literal(Value value, int line) {
    auto expr = makeExpr(ExprKind::Literal, line);
    expr->value = std::move(value);
    return expr;
}

// Counts one level of nesting for as long as it lives, so the count also falls back when an
// exception unwinds. statement(), expression() and unary() each hold one: "1" as an expression
// takes two levels and "(1)" takes four, so every pair of parentheses costs two of the 200.
struct DepthGuard {
    DepthGuard(int& depth, int line) : depth_(depth) {
        if (++depth_ > maxDepth) {
            // The destructor does not run for an object whose constructor throws, so the step up
            // is undone by hand.
            --depth_;
            throw SyntaxError{line, "statements or expressions nested too deeply"};
        }
    }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

}  // namespace

// The reference points into peeked_ and is dead after the next take() or reset, so copy what is
// needed before consuming. Lexing ahead also moves the lexer past the token, which matters to code
// that asks the lexer for its current character.
const Token& Parser::peek() {
    if (!peeked_) peeked_ = lexer_.next();
    return *peeked_;
}

// Leaves peeked_ empty either way, so the lexer then stands right behind the token returned.
// commandOrCall(), command() and variable() build on that.
Token Parser::take() {
    if (!peeked_) return lexer_.next();
    Token token = std::move(*peeked_);
    peeked_.reset();
    return token;
}

// Consumes the token only when it matches; otherwise it stays in peeked_ for the next question.
bool Parser::accept(TokenKind kind) {
    if (peek().kind != kind) return false;
    take();
    return true;
}

void Parser::endStatement(const char* context) {
    // The last statement of a text may leave out its ';', as commands run from the host do.
    if (peek().kind != TokenKind::End) expect(TokenKind::Semicolon, context);
}

// The context completes the message: kind Semicolon with "after the declaration" reads "expected
// ';' after the declaration, found ...".
Token Parser::expect(TokenKind kind, const char* context) {
    if (peek().kind != kind)
        fail(peek(), "expected " + describe(kind) + " " + context + ", found " + describe(peek()));
    return take();
}

// Never returns. Callers go on as if the bad case were gone, and some have no return statement
// after it.
void Parser::fail(const Token& at, const std::string& message) {
    throw SyntaxError{at.line, message};
}

// The first error leaves through here as an exception and the statements gathered so far are
// dropped, so a caller gets the whole text or nothing.
std::vector<StmtPtr> Parser::parseAll(std::string_view source, int firstLine) {
    Parser parser(source, firstLine);
    std::vector<StmtPtr> statements;
    while (StmtPtr stmt = parser.next()) statements.push_back(std::move(stmt));
    return statements;
}

// Null means the end of the text only; a lone ';' gives an Empty statement, so it does not stop a
// loop over next().
StmtPtr Parser::next() {
    if (peek().kind == TokenKind::End) return nullptr;
    return statement();
}

void Parser::recover() {
    if (peeked_) {
        // A ';' that was looked at but not taken already ends the bad statement. Dropping it is
        // enough, as skipping on from there would swallow the statement after it.
        bool atSemicolon = peeked_->kind == TokenKind::Semicolon;
        peeked_.reset();
        if (atSemicolon) return;
    }
    depth_ = 0;
    lexer_.skipStatement();
}

StmtPtr Parser::statement() {
    DepthGuard guard(depth_, peek().line);
    const Token& first = peek();
    // Copied now because take() below ends the life of the token that first refers to.
    int line = first.line;
    switch (first.kind) {
        case TokenKind::Semicolon:
            take();
            return makeStmt(StmtKind::Empty, line);
        case TokenKind::LBrace:
            return block();
        case TokenKind::Identifier:
            break;
        // Anything that does not start with a name is an expression, such as "$a = 1;" or a
        // command in back quotes. A stray '}' also lands here and is refused by primary().
        default: {
            auto stmt = makeStmt(StmtKind::Expression, line);
            stmt->expr = expression();
            endStatement("after the expression");
            return stmt;
        }
    }
    Token word = take();
    const std::string& text = word.text;
    ValueType type;
    if (typeKeyword(text, type)) return declaration(false, word);
    if (text == "global") {
        // The word after 'global' decides between a procedure and a variable, so it is taken here
        // and passed on as the type word when it is one.
        Token next = expect(TokenKind::Identifier, "after 'global'");
        if (next.text == "proc") return procedure(true, line);
        if (typeKeyword(next.text, type)) return declaration(true, next);
        fail(next, "expected 'proc' or a type after 'global', found " + describe(next));
    }
    if (text == "proc") return procedure(false, line);
    if (text == "if") return ifStatement(line);
    if (text == "for") return forStatement(line);
    if (text == "switch") return switchStatement(line);
    if (text == "while") {
        auto stmt = makeStmt(StmtKind::While, line);
        expect(TokenKind::LParen, "after 'while'");
        stmt->expr = expression();
        expect(TokenKind::RParen, "after the condition");
        stmt->body.push_back(statement());
        return stmt;
    }
    if (text == "do") {
        auto stmt = makeStmt(StmtKind::DoWhile, line);
        // The body comes before the condition in the text, but it is stored as for 'while': the
        // body in body, the condition in expr.
        stmt->body.push_back(statement());
        Token keyword = expect(TokenKind::Identifier, "after the body of 'do'");
        if (keyword.text != "while") fail(keyword, "expected 'while' after the body of 'do'");
        expect(TokenKind::LParen, "after 'while'");
        stmt->expr = expression();
        expect(TokenKind::RParen, "after the condition");
        endStatement("after 'do ... while (...)'");
        return stmt;
    }
    if (text == "break" || text == "continue") {
        endStatement(("after '" + text + "'").c_str());
        return makeStmt(text == "break" ? StmtKind::Break : StmtKind::Continue, line);
    }
    if (text == "return") {
        auto stmt = makeStmt(StmtKind::Return, line);
        // A bare "return;" or a 'return' at the end of the text leaves expr null, which tells it
        // from a return with a value.
        if (!accept(TokenKind::Semicolon) && peek().kind != TokenKind::End) {
            stmt->expr = expression();
            endStatement("after the returned value");
        }
        return stmt;
    }
    // These words have meaning only inside a construct that looks for them itself. Reaching them
    // here means they are misplaced, and without this check they would be read as command names.
    if (text == "else" || text == "case" || text == "default" || text == "in")
        fail(word, "unexpected '" + text + "'");
    return commandOrCall(std::move(word));
}

// The caller must have seen the '{', since it is taken here without a check.
StmtPtr Parser::block() {
    auto stmt = makeStmt(StmtKind::Block, take().line);
    while (!accept(TokenKind::RBrace)) {
        // Without this the end of the text would reach primary() as an unexpected token, and the
        // message would not name the line of the opening brace.
        if (peek().kind == TokenKind::End)
            fail(peek(), "missing '}' for the block opened at line " + std::to_string(stmt->line));
        stmt->body.push_back(statement());
    }
    return stmt;
}

StmtPtr Parser::declaration(bool isGlobal, const Token& typeWord) {
    auto stmt = makeStmt(StmtKind::Declaration, typeWord.line);
    stmt->isGlobal = isGlobal;
    // Both callers have already checked that the word is a type, so the result needs no test.
    typeKeyword(typeWord.text, stmt->type);
    do {
        Token name = expect(TokenKind::Variable, ("after '" + typeWord.text + "'").c_str());
        Declarator declarator;
        declarator.name = name.text;
        declarator.line = name.line;
        if (stmt->type == ValueType::Matrix) {
            // A matrix has a fixed size: "[rows][columns]", which the initial value may give.
            expect(TokenKind::LBracket, "after the matrix name");
            // Empty brackets leave size null, so "matrix $m[2][3]" sets both expressions and
            // "matrix $m[][]" sets neither.
            if (peek().kind != TokenKind::RBracket) declarator.size = expression();
            expect(TokenKind::RBracket, "after the matrix rows");
            expect(TokenKind::LBracket, "for the matrix columns");
            if (peek().kind != TokenKind::RBracket) declarator.columns = expression();
            expect(TokenKind::RBracket, "after the matrix columns");
        } else if (accept(TokenKind::LBracket)) {
            declarator.isArray = true;
            if (peek().kind != TokenKind::RBracket) declarator.size = expression();
            expect(TokenKind::RBracket, "after the array size");
        }
        // Reads a ternary, not a full expression, so an initial value cannot itself be an
        // assignment: "int $a = $b = 3" stops at the second '=' with an "expected ';'" error.
        if (accept(TokenKind::Assign)) declarator.init = ternary();
        stmt->declarators.push_back(std::move(declarator));
    } while (accept(TokenKind::Comma));
    endStatement("after the declaration");
    return stmt;
}

StmtPtr Parser::procedure(bool isGlobal, int line) {
    auto proc = std::make_shared<ProcDef>();
    proc->isGlobal = isGlobal;
    proc->line = line;
    Token word = expect(TokenKind::Identifier, "after 'proc'");
    ValueType type;
    // A type word is the return type only when no '(' follows. "proc int size()" returns an int,
    // while in "proc vector()" the word is the procedure's own name.
    if (typeKeyword(word.text, type) && peek().kind != TokenKind::LParen) {
        proc->returnsValue = true;
        proc->returnType = type;
        if (accept(TokenKind::LBracket)) {
            expect(TokenKind::RBracket, "in the return type");
            // The brackets follow the type here, as in "proc string[] names()", but follow the
            // name in parameters, as in "string $names[]".
            proc->returnType = Value::arrayOf(type);
        }
        word = expect(TokenKind::Identifier, "as the procedure name");
    }
    proc->name = word.text;
    expect(TokenKind::LParen, "after the procedure name");
    if (!accept(TokenKind::RParen)) {
        do {
            Token typeWord = expect(TokenKind::Identifier, "as a parameter type");
            ProcParam param;
            if (!typeKeyword(typeWord.text, param.type))
                fail(typeWord, "unknown parameter type " + describe(typeWord));
            param.name = expect(TokenKind::Variable, "as the parameter name").text;
            if (accept(TokenKind::LBracket)) {
                expect(TokenKind::RBracket, "in the parameter type");
                param.type = Value::arrayOf(param.type);
            }
            proc->params.push_back(std::move(param));
        } while (accept(TokenKind::Comma));
        expect(TokenKind::RParen, "after the parameters");
    }
    // block() takes its first token unchecked, so the '{' has to be confirmed before the call.
    if (peek().kind != TokenKind::LBrace)
        fail(peek(), "expected '{' to open the body of '" + proc->name + "'");
    StmtPtr body = block();
    // Only the statements are kept, so the procedure holds its body directly rather than a Block
    // statement around it.
    proc->body = std::move(body->body);
    auto stmt = makeStmt(StmtKind::Proc, line);
    stmt->proc = std::move(proc);
    return stmt;
}

StmtPtr Parser::ifStatement(int line) {
    auto stmt = makeStmt(StmtKind::If, line);
    expect(TokenKind::LParen, "after 'if'");
    stmt->expr = expression();
    expect(TokenKind::RParen, "after the condition");
    stmt->body.push_back(statement());
    // An 'else' goes to the nearest 'if', because the inner call looks for it first. body holds
    // one statement, or two when there is an 'else'.
    if (peek().kind == TokenKind::Identifier && peek().text == "else") {
        take();
        stmt->body.push_back(statement());
    }
    return stmt;
}

StmtPtr Parser::forStatement(int line) {
    expect(TokenKind::LParen, "after 'for'");
    // "for ($x in $list)" and "for ($i = 0; ...)" both start with a variable, and only the token
    // after it tells them apart. With one token of lookahead the variable has to be taken to see
    // that.
    if (peek().kind == TokenKind::Variable) {
        Token variableToken = take();
        if (peek().kind == TokenKind::Identifier && peek().text == "in") {
            take();
            auto stmt = makeStmt(StmtKind::ForIn, line);
            stmt->name = variableToken.text;
            stmt->expr = expression();
            expect(TokenKind::RParen, "after the array of 'for ... in'");
            stmt->body.push_back(statement());
            return stmt;
        }
        // Not 'in': the lexer is now two tokens on. The looked-at token is dropped and the lexer
        // goes back to the variable, so that the whole first expression is read from its start.
        peeked_.reset();
        lexer_.rewind(variableToken);
    }
    auto stmt = makeStmt(StmtKind::For, line);
    // Reads expressions separated by commas up to the end token, which it leaves in place; an
    // empty list is allowed. In "for (;;)" init and step stay empty and expr stays null.
    auto list = [this](std::vector<ExprPtr>& into, TokenKind end) {
        if (peek().kind == end) return;
        do into.push_back(expression());
        while (accept(TokenKind::Comma));
    };
    list(stmt->init, TokenKind::Semicolon);
    expect(TokenKind::Semicolon, "after the start of 'for'");
    if (peek().kind != TokenKind::Semicolon) stmt->expr = expression();
    expect(TokenKind::Semicolon, "after the condition of 'for'");
    list(stmt->step, TokenKind::RParen);
    expect(TokenKind::RParen, "after the step of 'for'");
    stmt->body.push_back(statement());
    return stmt;
}

StmtPtr Parser::switchStatement(int line) {
    auto stmt = makeStmt(StmtKind::Switch, line);
    expect(TokenKind::LParen, "after 'switch'");
    stmt->expr = expression();
    expect(TokenKind::RParen, "after the switch value");
    expect(TokenKind::LBrace, "to open the cases");
    while (!accept(TokenKind::RBrace)) {
        const Token& token = peek();
        if (token.kind == TokenKind::Identifier &&
            (token.text == "case" || token.text == "default")) {
            // token refers to the lookahead that take() empties, so the word is read from the
            // taken token instead. The default entry is the one whose value stays null.
            bool isDefault = take().text == "default";
            SwitchCase entry;
            if (!isDefault) entry.value = ternary();
            expect(TokenKind::Colon, "after the case");
            // Labels in a row make entries of their own: "case 1: case 2: print 5;" gives an entry
            // for 1 with an empty body and one for 2 holding the command.
            stmt->cases.push_back(std::move(entry));
        } else if (token.kind == TokenKind::End) {
            fail(token, "missing '}' for the switch at line " + std::to_string(line));
        } else if (stmt->cases.empty()) {
            fail(token, "expected 'case' or 'default' in the switch");
        } else {
            // Statements join the latest label until the next label or the closing brace; a
            // 'break' is stored among them like any other statement.
            stmt->cases.back().body.push_back(statement());
        }
    }
    return stmt;
}

StmtPtr Parser::commandOrCall(Token name) {
    auto stmt = makeStmt(StmtKind::Expression, name.line);
    // Tells "foo(1)" from "foo (1)". This needs peeked_ empty and the lexer right behind the name,
    // which the take() in statement() provides.
    const bool callAtOnce = lexer_.currentChar() == '(';
    if (callAtOnce || lexer_.peekChar() == '(') {
        // Function syntax, possibly part of a larger expression: parse it as one. With a blank
        // before the '(' it may instead be a command whose first word is a value in parentheses,
        // as in "setAttr ($node + \".tx\") 5": that is what it is unless the statement is that
        // one call alone.
        lexer_.rewind(name);
        if (callAtOnce) {
            stmt->expr = expression();
            endStatement("after the expression");
            return stmt;
        }
        try {
            ExprPtr call = expression();
            // "print ($a);" passes this test and stays a call. "setAttr ($node) 5" yields a call
            // followed by 5, and "print ($a) + 1" yields a binary expression, so both are read
            // again as commands.
            if (call->kind == ExprKind::Call && call->name == name.text &&
                (peek().kind == TokenKind::Semicolon || peek().kind == TokenKind::End)) {
                endStatement("after the expression");
                stmt->expr = std::move(call);
                return stmt;
            }
        } catch (const SyntaxError&) {
            // Not a call: read it as a command below, which reports its own errors.
        }
        // The trial may have left a token behind and the lexer anywhere. Both are reset, and
        // taking the name once more puts the lexer where the first command word starts.
        peeked_.reset();
        lexer_.rewind(name);
        take();
    }
    // command() consumes the closing ';' itself, so no endStatement() follows.
    stmt->expr = command(name, false);
    return stmt;
}

// Reads words until the command closes: at ';' or the end of the text for a plain command, at the
// second back quote for a quoted one. The name has been taken already.
ExprPtr Parser::command(const Token& name, bool inBackquote) {
    auto expr = makeExpr(ExprKind::Command, name.line);
    expr->name = name.text;
    for (;;) {
        // Goes round peeked_, so every case below must finish on a token it has consumed, such as
        // ')' or ']'. A token left in peeked_ would be missing from the words, as the lexer is
        // already past it.
        Token word = lexer_.nextWord();
        CommandWord item;
        switch (word.kind) {
            case TokenKind::Semicolon:
                if (inBackquote)
                    fail(word, "expected '`' to close the command '" + name.text + "'");
                return expr;
            case TokenKind::Backquote:
                // Inside back quotes the next one closes. A command can still be nested through
                // parentheses, as in "`size (`ls`)`", because there primary() reads the inner back
                // quote as an opening one.
                if (inBackquote) return expr;
                item.expr = command(expect(TokenKind::Identifier, "after '`'"), true);
                break;
            case TokenKind::End:
                if (inBackquote) fail(word, "missing '`' for the command '" + name.text + "'");
                return expr;
            case TokenKind::Flag:
                // Flag text comes without its '-', so this mark is all that tells -name from the
                // plain word name.
                item.isFlag = true;
                item.literal = std::move(word.text);
                break;
            case TokenKind::Word:
            // Bare and quoted text give the same word: pCube1 and "pCube1" cannot be told apart
            // later. A quoted "-name" stays a word and does not become a flag.
            case TokenKind::String:
                item.literal = std::move(word.text);
                break;
            case TokenKind::Int:
                item.literal = word.intValue;
                break;
            case TokenKind::Float:
                item.literal = word.floatValue;
                break;
            case TokenKind::Variable:
                item.expr = variable(word);
                break;
            case TokenKind::Identifier:
                item.expr = callArguments(std::move(word));
                break;
            case TokenKind::LParen:
                item.expr = expression();
                expect(TokenKind::RParen, "after the value in parentheses");
                break;
            case TokenKind::LBrace:
                item.expr = arrayLiteral(word.line);
                break;
            case TokenKind::VectorOpen:
                item.expr = vectorLiteral(word.line);
                break;
            default:
                fail(word,
                     "expected ';' after the command '" + name.text + "', found " + describe(word));
        }
        expr->words.push_back(std::move(item));
    }
}

ExprPtr Parser::expression() {
    DepthGuard guard(depth_, peek().line);
    ExprPtr target = ternary();
    if (!isAssignment(peek().kind)) return target;
    Token op = take();
    // "$a[0]" is still of kind Variable, with the index as operand, and can be assigned. "$v.x" is
    // a Component and is refused here.
    if (target->kind != ExprKind::Variable)
        fail(op, "only a variable can be assigned with " + describe(op.kind));
    auto expr = makeExpr(ExprKind::Assign, op.line);
    expr->op = op.kind;
    expr->operands.push_back(std::move(target));
    // Calling itself for the right side groups from the right: "$a = $b = 3" assigns 3 to $b
    // first, then that result to $a.
    expr->operands.push_back(expression());
    return expr;
}

ExprPtr Parser::ternary() {
    ExprPtr condition = binary(0);
    if (peek().kind != TokenKind::Question) return condition;
    auto expr = makeExpr(ExprKind::Ternary, take().line);
    expr->operands.push_back(std::move(condition));
    expr->operands.push_back(expression());
    expect(TokenKind::Colon, "in '?:'");
    // Also groups from the right: "a ? b : c ? d : e" means "a ? b : (c ? d : e)". An assignment
    // is allowed between '?' and ':' but needs parentheses after the ':'.
    expr->operands.push_back(ternary());
    return expr;
}

// Reads operators of one level whose operands are made of tighter levels, so "1 + 2 * 3" becomes 1
// + (2 * 3).
ExprPtr Parser::binary(int level) {
    if (level > tightestLevel) return unary();
    ExprPtr left = binary(level + 1);
    while (atLevel(peek().kind, level)) {
        Token op = take();
        auto expr = makeExpr(ExprKind::Binary, op.line);
        expr->op = op.kind;
        expr->operands.push_back(std::move(left));
        expr->operands.push_back(binary(level + 1));
        // The result so far becomes the left side of the next operator, which groups from the
        // left: "8 - 3 - 2" is (8 - 3) - 2, giving 3 and not 7.
        left = std::move(expr);
    }
    return left;
}

ExprPtr Parser::unary() {
    DepthGuard guard(depth_, peek().line);
    TokenKind kind = peek().kind;
    if (kind == TokenKind::Minus || kind == TokenKind::Not || kind == TokenKind::Plus) {
        Token op = take();
        ExprPtr operand = unary();
        // Unary plus leaves no node behind, so nothing checks later whether its operand is a
        // number.
        if (kind == TokenKind::Plus) return operand;
        if (kind == TokenKind::Minus && operand->kind == ExprKind::Literal &&
            operand->value.isNumber()) {
            // Fold "-1" so literal lists hold plain numbers. Literals are never negative, so
            // negating an int cannot overflow.
            if (operand->value.type() == ValueType::Int)
                operand->value = -operand->value.asInt();
            else
                operand->value = -operand->value.asFloat();
            return operand;
        }
        auto expr = makeExpr(ExprKind::Unary, op.line);
        expr->op = kind;
        expr->operands.push_back(std::move(operand));
        return expr;
    }
    if (kind == TokenKind::Increment || kind == TokenKind::Decrement) {
        Token op = take();
        ExprPtr target = unary();
        // unary() has already read any suffix, so in "++$a++" the target is a PostStep and in
        // "++$v.x" a Component; both are refused.
        if (target->kind != ExprKind::Variable)
            fail(op, "only a variable can be changed with " + describe(kind));
        auto expr = makeExpr(ExprKind::PreStep, op.line);
        expr->op = kind;
        expr->operands.push_back(std::move(target));
        return expr;
    }
    return postfix();
}

ExprPtr Parser::postfix() {
    ExprPtr expr = primary();
    // Each suffix needs a Variable and turns it into another kind, so at most one is read. In
    // "$v.x.y" the second '.' is left to the caller, which finds no use for it.
    for (;;) {
        TokenKind kind = peek().kind;
        if ((kind == TokenKind::Increment || kind == TokenKind::Decrement) &&
            expr->kind == ExprKind::Variable) {
            auto step = makeExpr(ExprKind::PostStep, take().line);
            step->op = kind;
            step->operands.push_back(std::move(expr));
            expr = std::move(step);
        } else if (kind == TokenKind::Dot && expr->kind == ExprKind::Variable) {
            Token dot = take();
            Token component = expect(TokenKind::Identifier, "after '.'");
            if (component.text != "x" && component.text != "y" && component.text != "z")
                fail(component, "a vector component is x, y or z, not " + describe(component));
            auto access = makeExpr(ExprKind::Component, dot.line);
            access->name = component.text;
            access->operands.push_back(std::move(expr));
            expr = std::move(access);
        } else {
            return expr;
        }
    }
}

// Must be called straight after the variable's token was read, with peeked_ empty: the test for
// '[' looks at the character where the lexer stands. In a command, "$a[0]" is therefore one word,
// while after "$a " a bracket does not join the variable.
ExprPtr Parser::variable(const Token& token) {
    auto expr = makeExpr(ExprKind::Variable, token.line);
    expr->name = token.text;
    // An index belongs to the variable only when it follows at once, as in "$a[0]".
    if (lexer_.currentChar() == '[') {
        take();
        expr->operands.push_back(expression());
        expect(TokenKind::RBracket, "after the index");
        // A second index at once picks a matrix cell: "$m[1][2]".
        if (lexer_.currentChar() == '[') {
            take();
            expr->operands.push_back(expression());
            expect(TokenKind::RBracket, "after the column index");
        }
    }
    return expr;
}

ExprPtr Parser::arrayLiteral(int line) {
    auto expr = makeExpr(ExprKind::ArrayLiteral, line);
    if (accept(TokenKind::RBrace)) return expr;
    // Elements are ternaries, so an assignment needs parentheses. A comma must be followed by an
    // element: "{1, 2,}" fails at the '}'.
    do expr->operands.push_back(ternary());
    while (accept(TokenKind::Comma));
    expect(TokenKind::RBrace, "to close the array");
    return expr;
}

// Collects all values in one flat list and keeps only the row length in columns. "<<1, 2; 3, 4>>"
// gives four operands with columns 2, so the number of rows is the operand count divided by
// columns.
ExprPtr Parser::vectorLiteral(int line) {
    auto expr = makeExpr(ExprKind::VectorLiteral, line);
    // Three components make a vector; rows separated by ';' (or another count) make a matrix.
    // Components stop short of comparisons, so that '>>' closes the literal.
    std::size_t rowLength = 0;
    bool severalRows = false;
    for (;;) {
        // Level 4 is '+' and '-', so comparisons, '&&' and '||' need parentheses, as in "<<($a >
        // 1), 0, 0>>".
        expr->operands.push_back(binary(4));
        ++rowLength;
        if (accept(TokenKind::Comma)) continue;
        if (peek().kind == TokenKind::Semicolon || peek().kind == TokenKind::VectorClose) {
            // Zero means that no row has ended yet. The first row sets the length, at least 1 by
            // now, and later rows are held to it.
            if (expr->columns == 0) expr->columns = rowLength;
            if (rowLength != expr->columns)
                fail(peek(),
                     "every row of a matrix needs " + std::to_string(expr->columns) + " values");
            rowLength = 0;
            if (accept(TokenKind::VectorClose)) break;
            take();
            severalRows = true;
            continue;
        }
        fail(peek(),
             "expected ',', ';' or '>>' in the vector or matrix, found " + describe(peek()));
    }
    // "<<1, 2, 3>>" stays a vector. "<<1, 2>>" becomes a matrix of one row, and "<<1, 2, 3; 4, 5,
    // 6>>" a matrix although its rows have three values.
    if (severalRows || expr->columns != 3) expr->kind = ExprKind::MatrixLiteral;
    return expr;
}

ExprPtr Parser::callArguments(Token name) {
    auto expr = makeExpr(ExprKind::Call, name.line);
    expr->name = std::move(name.text);
    // Works whether the '(' is already in peeked_, as when primary() calls, or still unread, as
    // when command() does.
    expect(TokenKind::LParen, "after the procedure name");
    if (accept(TokenKind::RParen)) return expr;
    do expr->operands.push_back(expression());
    while (accept(TokenKind::Comma));
    expect(TokenKind::RParen, ("to close the call of '" + expr->name + "'").c_str());
    return expr;
}

ExprPtr Parser::primary() {
    Token token = take();
    switch (token.kind) {
        case TokenKind::Int:
            return literal(token.intValue, token.line);
        case TokenKind::Float:
            return literal(token.floatValue, token.line);
        case TokenKind::String:
            return literal(std::move(token.text), token.line);
        case TokenKind::Variable:
            return variable(token);
        case TokenKind::LParen: {
            ExprPtr inner = expression();
            expect(TokenKind::RParen, "to close '('");
            // Parentheses leave no node of their own, so "($a)" is still a Variable to the checks
            // in expression(), unary() and postfix().
            return inner;
        }
        case TokenKind::LBrace:
            return arrayLiteral(token.line);
        case TokenKind::VectorOpen:
            return vectorLiteral(token.line);
        case TokenKind::Backquote:
            return command(expect(TokenKind::Identifier, "as the command after '`'"), true);
        case TokenKind::Identifier: {
            const std::string& word = token.text;
            // These words are plain int literals 1 and 0 in expressions only. As a bare command
            // word, "on" is not changed here and stays text.
            if (word == "true" || word == "yes" || word == "on") return literal(1, token.line);
            if (word == "false" || word == "no" || word == "off") return literal(0, token.line);
            // Here a blank before the '(' makes no difference, unlike at the start of a statement,
            // since a command cannot stand in an expression without back quotes.
            if (peek().kind == TokenKind::LParen) return callArguments(std::move(token));
            fail(token, "unexpected " + describe(token) +
                            " (a command inside an expression needs back quotes)");
        }
        default:
            break;
    }
    fail(token, "unexpected " + describe(token));
}

}  // namespace host::mel
