#ifndef INKLINE_HOST_MEL_PARSER_H
#define INKLINE_HOST_MEL_PARSER_H

#include "mel/lexer.h"
#include "mel/syntaxTree.h"

#include <optional>
#include <string_view>
#include <vector>

namespace host::mel {

// Reads script text one top-level statement at a time, so that a long scene file runs as it is
// read. The text must outlive the parser. Errors throw SyntaxError with the line.
class Parser {
public:
    // firstLine: the line the text starts at, for a piece of a larger file.
    explicit Parser(std::string_view source, int firstLine = 1) : lexer_(source, firstLine) {}

    // The next top-level statement, or null at the end of the text.
    StmtPtr next();
    // After a syntax error: skips to the end of the statement that holds it, so that next()
    // goes on with the one after.
    void recover();

    // Parses all of a text; throws on the first syntax error.
    static std::vector<StmtPtr> parseAll(std::string_view source, int firstLine = 1);

private:
    const Token& peek();
    Token take();
    bool accept(TokenKind kind);
    Token expect(TokenKind kind, const char* context);
    void endStatement(const char* context);
    [[noreturn]] void fail(const Token& at, const std::string& message);

    StmtPtr statement();
    StmtPtr block();
    StmtPtr declaration(bool isGlobal, const Token& typeWord);
    StmtPtr procedure(bool isGlobal, int line);
    StmtPtr ifStatement(int line);
    StmtPtr forStatement(int line);
    StmtPtr switchStatement(int line);
    StmtPtr commandOrCall(Token name);

    ExprPtr command(const Token& name, bool inBackquote);
    ExprPtr expression();
    ExprPtr ternary();
    ExprPtr binary(int level);
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr primary();
    ExprPtr variable(const Token& token);
    ExprPtr arrayLiteral(int line);
    ExprPtr vectorLiteral(int line);
    ExprPtr callArguments(Token name);

    Lexer lexer_;
    std::optional<Token> peeked_;
    int depth_ = 0;
};

}  // namespace host::mel

#endif
