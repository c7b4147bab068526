#ifndef INKLINE_HOST_MEL_LEXER_H
#define INKLINE_HOST_MEL_LEXER_H

#include <cstddef>
#include <string>
#include <string_view>

namespace host::mel {

enum class TokenKind {
    End,
    Identifier,
    Int,
    Float,
    String,    // a quoted string, unescaped
    Variable,  // $name; text holds the name without '$'
    Flag,      // command words only: -name; text holds the name without '-'
    Word,      // command words only: an unquoted word that is not a number
    Backquote,
    Semicolon,
    LParen,
    RParen,
    LBrace,
    RBrace,
    LBracket,
    RBracket,
    Comma,
    Colon,
    Question,
    Dot,
    VectorOpen,   // <<
    VectorClose,  // >>
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    Not,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Assign,
    PlusAssign,
    MinusAssign,
    StarAssign,
    SlashAssign,
    Increment,
    Decrement,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    int intValue = 0;
    double floatValue = 0.0;
    int line = 1;
    std::size_t offset = 0;  // where the token starts in the source
};

// A syntax error at a line of the source.
struct SyntaxError {
    int line;
    std::string message;
};

// The spelling of a token kind for messages: "';'", "identifier", "end of input".
std::string describe(TokenKind kind);
std::string describe(const Token& token);

// Splits script text into tokens. Expressions and command words are lexed differently (a command
// word such as "|group1|pCube1" or ".vt[0:7]" is one word), so the parser asks for the kind it
// expects. Errors throw SyntaxError.
class Lexer {
public:
    // firstLine: the line the text starts at, for a piece of a larger file.
    explicit Lexer(std::string_view source, int firstLine = 1)
        : source_(source), line_(firstLine) {}

    // The next token of an expression or statement.
    Token next();
    // The next word of a command: Semicolon, Backquote or End close the command; Flag, Word, Int,
    // Float, String and Variable are words; LParen, LBrace and VectorOpen start an expression
    // that the parser reads with next(), and an Identifier is a name followed at once by '(',
    // a call in function syntax.
    Token nextWord();
    // The next character after blanks and comments, not consumed; '\0' at the end.
    char peekChar();
    // The character right at the current position, '\0' at the end.
    char currentChar() const { return pos_ < source_.size() ? source_[pos_] : '\0'; }
    // Goes back to the start of a token read earlier.
    void rewind(const Token& token);
    // Skips raw text up to and past the next ';' outside strings and comments, or to the end:
    // where parsing goes on after a syntax error.
    void skipStatement();

    int line() const { return line_; }

private:
    void skipBlanks();
    void lexString(Token& token);
    void lexNumber(Token& token);
    void lexName(std::string& out);

    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace host::mel

#endif
