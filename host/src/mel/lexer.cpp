/*
 * Turns script text into tokens on demand, in two modes that share one position and line counter.
 * next() reads expression and statement tokens; nextWord() reads command arguments, where unquoted
 * text such as "ns:obj" stays in one piece, and falls back on next() for delimiters and
 * function-style calls. Both skip blanks and comments first, then stamp the token with its line
 * and offset, which lets rewind() return to it and read it again in the other mode. Malformed
 * input throws SyntaxError, after which skipStatement() finds a place to go on. The source is only
 * viewed, so its text must outlive the lexer.
 */
#include "mel/lexer.h"

#include "mel/value.h"

#include <cctype>

namespace host::mel {

namespace {

// These tests compare plain ASCII ranges, so they do not depend on the locale and bytes above 127
// count as neither blanks, digits nor name characters.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }
// Characters that end an unquoted command word.
bool endsWord(char c) { return isBlank(c) || c == ';' || c == '`' || c == '"'; }

}  // namespace

std::string describe(TokenKind kind) {
    switch (kind) {
        case TokenKind::End:
            return "end of input";
        case TokenKind::Identifier:
            return "name";
        case TokenKind::Int:
        case TokenKind::Float:
            return "number";
        case TokenKind::String:
            return "string";
        case TokenKind::Variable:
            return "variable";
        case TokenKind::Flag:
            return "flag";
        case TokenKind::Word:
            return "word";
        case TokenKind::Backquote:
            return "'`'";
        case TokenKind::Semicolon:
            return "';'";
        case TokenKind::LParen:
            return "'('";
        case TokenKind::RParen:
            return "')'";
        case TokenKind::LBrace:
            return "'{'";
        case TokenKind::RBrace:
            return "'}'";
        case TokenKind::LBracket:
            return "'['";
        case TokenKind::RBracket:
            return "']'";
        case TokenKind::Comma:
            return "','";
        case TokenKind::Colon:
            return "':'";
        case TokenKind::Question:
            return "'?'";
        case TokenKind::Dot:
            return "'.'";
        case TokenKind::VectorOpen:
            return "'<<'";
        case TokenKind::VectorClose:
            return "'>>'";
        case TokenKind::Plus:
            return "'+'";
        case TokenKind::Minus:
            return "'-'";
        case TokenKind::Star:
            return "'*'";
        case TokenKind::Slash:
            return "'/'";
        case TokenKind::Percent:
            return "'%'";
        case TokenKind::Caret:
            return "'^'";
        case TokenKind::Not:
            return "'!'";
        case TokenKind::Less:
            return "'<'";
        case TokenKind::LessEqual:
            return "'<='";
        case TokenKind::Greater:
            return "'>'";
        case TokenKind::GreaterEqual:
            return "'>='";
        case TokenKind::Equal:
            return "'=='";
        case TokenKind::NotEqual:
            return "'!='";
        case TokenKind::And:
            return "'&&'";
        case TokenKind::Or:
            return "'||'";
        case TokenKind::Assign:
            return "'='";
        case TokenKind::PlusAssign:
            return "'+='";
        case TokenKind::MinusAssign:
            return "'-='";
        case TokenKind::StarAssign:
            return "'*='";
        case TokenKind::SlashAssign:
            return "'/='";
        case TokenKind::Increment:
            return "'++'";
        case TokenKind::Decrement:
            return "'--'";
    }
    // Reached only for a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new kind is left out.
    return "token";
}

// Adds the token's own text where it has some, putting back the '$' or '-' that lexing removed.
// Numbers keep no spelling, so they fall to the general wording for their kind.
std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::Identifier:
        case TokenKind::Word:
            return "'" + token.text + "'";
        case TokenKind::Variable:
            return "'$" + token.text + "'";
        case TokenKind::Flag:
            return "'-" + token.text + "'";
        case TokenKind::String:
            return "string \"" + token.text + "\"";
        default:
            return describe(token.kind);
    }
}

// Position and line must go back together: a token may have spanned lines, and restoring only the
// position would count its newlines twice.
void Lexer::rewind(const Token& token) {
    pos_ = token.offset;
    line_ = token.line;
}

// Works on raw characters rather than tokens, since the text being skipped may not lex at all.
// Braces are not counted, so in "{ a; b; }" it stops right after "a;".
void Lexer::skipStatement() {
    const std::size_t size = source_.size();
    while (pos_ < size) {
        char c = source_[pos_++];
        if (c == '\n') {
            ++line_;
        } else if (c == ';') {
            return;
        } else if (c == '"') {
            while (pos_ < size && source_[pos_] != '"') {
                // Steps over the backslash so that an escaped quote does not end the string. The
                // character after it is still checked for a newline, keeping the line count right.
                if (source_[pos_] == '\\') ++pos_;
                if (pos_ < size && source_[pos_] == '\n') ++line_;
                ++pos_;
            }
            if (pos_ < size) ++pos_;
        } else if (c == '/' && pos_ < size && (source_[pos_] == '/' || source_[pos_] == '*')) {
            // Goes back to the slash, because skipBlanks recognises a comment only from its first
            // character.
            --pos_;
            try {
                skipBlanks();
            } catch (const SyntaxError&) {
                pos_ = size;  // an unterminated comment runs to the end
            }
        }
    }
}

// Newlines are blanks here, so a command may run over several lines. A "//" comment stops in front
// of its newline, leaving that to the next turn, which counts it.
void Lexer::skipBlanks() {
    const std::size_t size = source_.size();
    while (pos_ < size) {
        char c = source_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (isBlank(c)) {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < size && source_[pos_ + 1] == '/') {
            while (pos_ < size && source_[pos_] != '\n') ++pos_;
        } else if (c == '/' && pos_ + 1 < size && source_[pos_ + 1] == '*') {
            // Kept so that an unterminated comment is reported at the line where it opens, not at
            // the end of the text.
            int startLine = line_;
            pos_ += 2;
            while (pos_ + 1 < size && !(source_[pos_] == '*' && source_[pos_ + 1] == '/')) {
                if (source_[pos_] == '\n') ++line_;
                ++pos_;
            }
            if (pos_ + 1 >= size) throw SyntaxError{startLine, "unterminated comment"};
            pos_ += 2;
        } else {
            return;
        }
    }
}

// The blanks themselves are consumed, and line_ moves with them; only the character found stays
// unread. To learn whether something follows without a gap, use currentChar() instead.
char Lexer::peekChar() {
    skipBlanks();
    return currentChar();
}

// The caller has already checked the first character; this loop would also accept a leading digit.
void Lexer::lexName(std::string& out) {
    std::size_t start = pos_;
    while (pos_ < source_.size() && isNameChar(source_[pos_])) ++pos_;
    out.assign(source_.data() + start, pos_ - start);
}

void Lexer::lexString(Token& token) {
    token.kind = TokenKind::String;
    ++pos_;  // opening quote
    const std::size_t size = source_.size();
    // Start of the stretch not yet copied. Plain characters are appended as whole runs, broken
    // only at escapes: for "ab\tc" it appends "ab", then a tab, then "c".
    std::size_t runStart = pos_;
    for (;;) {
        if (pos_ >= size) throw SyntaxError{token.line, "unterminated string"};
        char c = source_[pos_];
        if (c == '"') break;
        // A string may contain bare newlines. They stay in the text, while token.line keeps the
        // line of the opening quote for error messages.
        if (c == '\n') ++line_;
        if (c != '\\') {
            ++pos_;
            continue;
        }
        token.text.append(source_.data() + runStart, pos_ - runStart);
        // A backslash as the very last character has nothing to escape, and reading on would pass
        // the end of the source.
        if (pos_ + 1 >= size) throw SyntaxError{token.line, "unterminated string"};
        char escaped = source_[pos_ + 1];
        switch (escaped) {
            case 'n':
                token.text += '\n';
                break;
            case 't':
                token.text += '\t';
                break;
            case 'r':
                token.text += '\r';
                break;
            // An escaped newline stays in the string as a newline. It is counted here because the
            // check above saw only the backslash.
            case '\n':
                ++line_;
                token.text += '\n';
                break;
            // Any other escape drops the backslash and keeps the character, which is how an
            // escaped quote or backslash gets into the text.
            default:
                token.text += escaped;
                break;
        }
        pos_ += 2;
        runStart = pos_;
    }
    token.text.append(source_.data() + runStart, pos_ - runStart);
    ++pos_;  // closing quote
}

// Finds how far the number reaches, then leaves the conversion to parseNumber, whose result type
// decides between Int and Float. No sign is accepted here: in an expression "-5" is Minus followed
// by 5.
void Lexer::lexNumber(Token& token) {
    const std::size_t size = source_.size();
    std::size_t start = pos_;
    if (source_[pos_] == '0' && pos_ + 1 < size &&
        (source_[pos_ + 1] == 'x' || source_[pos_ + 1] == 'X')) {
        pos_ += 2;
        while (pos_ < size && std::isxdigit(static_cast<unsigned char>(source_[pos_]))) ++pos_;
    } else {
        while (pos_ < size && isDigit(source_[pos_])) ++pos_;
        if (pos_ < size && source_[pos_] == '.') {
            ++pos_;
            while (pos_ < size && isDigit(source_[pos_])) ++pos_;
        }
        if (pos_ < size && (source_[pos_] == 'e' || source_[pos_] == 'E')) {
            // Remembers the 'e' in case no exponent follows. "1e-05" is taken whole, but for "2em"
            // the position returns to the 'e', giving the number 2 and then the name "em".
            std::size_t mark = pos_++;
            if (pos_ < size && (source_[pos_] == '+' || source_[pos_] == '-')) ++pos_;
            if (pos_ < size && isDigit(source_[pos_])) {
                while (pos_ < size && isDigit(source_[pos_])) ++pos_;
            } else {
                pos_ = mark;
            }
        }
    }
    Value number;
    if (!parseNumber(source_.data() + start, source_.data() + pos_, number))
        throw SyntaxError{token.line,
                          "bad number '" + std::string(source_.substr(start, pos_ - start)) + "'"};
    if (number.type() == ValueType::Int) {
        token.kind = TokenKind::Int;
        token.intValue = number.asInt();
    } else {
        token.kind = TokenKind::Float;
        token.floatValue = number.asFloat();
    }
}

// Keywords are not told apart from other names; both come out as Identifier. At the end of the
// source it gives an End token, and does so again on further calls.
Token Lexer::next() {
    skipBlanks();
    Token token;
    token.line = line_;
    token.offset = pos_;
    const std::size_t size = source_.size();
    if (pos_ >= size) return token;
    char c = source_[pos_];
    // A '\0' stands in at the end of the source, so the two-character tests below need no bounds
    // checks of their own.
    char c1 = pos_ + 1 < size ? source_[pos_ + 1] : '\0';
    auto take = [&](TokenKind kind, std::size_t length) {
        token.kind = kind;
        pos_ += length;
        return token;
    };
    if (isNameStart(c)) {
        token.kind = TokenKind::Identifier;
        lexName(token.text);
        return token;
    }
    // The digit after the dot decides: ".5" is a number, while the dot in "$v.x" becomes a Dot
    // token.
    if (isDigit(c) || (c == '.' && isDigit(c1))) {
        lexNumber(token);
        return token;
    }
    switch (c) {
        case '"':
            lexString(token);
            return token;
        case '$':
            ++pos_;
            // The name must touch the '$' and cannot begin with a digit, so both "$ a" and "$1"
            // are errors.
            if (pos_ >= size || !isNameStart(source_[pos_]))
                throw SyntaxError{token.line, "'$' must be followed by a variable name"};
            token.kind = TokenKind::Variable;
            lexName(token.text);
            return token;
        case '`':
            return take(TokenKind::Backquote, 1);
        case ';':
            return take(TokenKind::Semicolon, 1);
        case '(':
            return take(TokenKind::LParen, 1);
        case ')':
            return take(TokenKind::RParen, 1);
        case '{':
            return take(TokenKind::LBrace, 1);
        case '}':
            return take(TokenKind::RBrace, 1);
        case '[':
            return take(TokenKind::LBracket, 1);
        case ']':
            return take(TokenKind::RBracket, 1);
        case ',':
            return take(TokenKind::Comma, 1);
        case ':':
            return take(TokenKind::Colon, 1);
        case '?':
            return take(TokenKind::Question, 1);
        case '.':
            return take(TokenKind::Dot, 1);
        case '^':
            return take(TokenKind::Caret, 1);
        case '%':
            return take(TokenKind::Percent, 1);
        // From here on the two-character operators are tried before the single ones, so the
        // longest match wins: "---" reads as Decrement and then Minus.
        case '+':
            if (c1 == '+') return take(TokenKind::Increment, 2);
            if (c1 == '=') return take(TokenKind::PlusAssign, 2);
            return take(TokenKind::Plus, 1);
        case '-':
            if (c1 == '-') return take(TokenKind::Decrement, 2);
            if (c1 == '=') return take(TokenKind::MinusAssign, 2);
            return take(TokenKind::Minus, 1);
        case '*':
            if (c1 == '=') return take(TokenKind::StarAssign, 2);
            return take(TokenKind::Star, 1);
        case '/':
            if (c1 == '=') return take(TokenKind::SlashAssign, 2);
            return take(TokenKind::Slash, 1);
        case '!':
            if (c1 == '=') return take(TokenKind::NotEqual, 2);
            return take(TokenKind::Not, 1);
        case '=':
            if (c1 == '=') return take(TokenKind::Equal, 2);
            return take(TokenKind::Assign, 1);
        case '<':
            if (c1 == '<') return take(TokenKind::VectorOpen, 2);
            if (c1 == '=') return take(TokenKind::LessEqual, 2);
            return take(TokenKind::Less, 1);
        case '>':
            if (c1 == '>') return take(TokenKind::VectorClose, 2);
            if (c1 == '=') return take(TokenKind::GreaterEqual, 2);
            return take(TokenKind::Greater, 1);
        case '&':
            if (c1 == '&') return take(TokenKind::And, 2);
            // There is no single '&' or '|' operator, so either one alone drops to the error
            // below.
            break;
        case '|':
            if (c1 == '|') return take(TokenKind::Or, 2);
            break;
        default:
            break;
    }
    throw SyntaxError{token.line, std::string("unexpected character '") + c + "'"};
}

// Only the first characters of a word choose its kind. The cases that return next() leave the
// position at the delimiter, so the token is read and stamped there exactly as in an expression.
Token Lexer::nextWord() {
    skipBlanks();
    const std::size_t size = source_.size();
    if (pos_ >= size) {
        Token token;
        token.line = line_;
        token.offset = pos_;
        return token;
    }
    char c = source_[pos_];
    char c1 = pos_ + 1 < size ? source_[pos_ + 1] : '\0';
    switch (c) {
        case ';':
        case '`':
        case '"':
        case '$':
        case '(':
        case ')':
        case '{':
        case '}':
            return next();
        case '<':
            // A single '<' is no delimiter in a command and simply begins an ordinary word.
            if (c1 == '<') return next();
            break;
        case '-':
            // A letter or underscore after the dash makes a flag, so "-0.5" goes on to be read as
            // a number and a lone "-" as a word. The flag ends at the first character that cannot
            // be in a name.
            if (isNameStart(c1)) {
                Token token;
                token.line = line_;
                token.offset = pos_;
                token.kind = TokenKind::Flag;
                ++pos_;
                lexName(token.text);
                return token;
            }
            break;
        default:
            break;
    }
    if (isNameStart(c)) {
        // A name followed at once by '(' is a call in function syntax, as in "size($a)".
        std::size_t end = pos_;
        while (end < size && isNameChar(source_[end])) ++end;
        // Looks ahead with its own index and leaves pos_ alone, because next() reads the name
        // again. With a blank between, as in "size ($a)", the name is a plain Word and the
        // parenthesis a separate token.
        if (end < size && source_[end] == '(') return next();
    }
    // An unquoted word: a number when all of it reads as one ("-0.5", "1e-05"), else text.
    Token token;
    token.line = line_;
    token.offset = pos_;
    // At least one character is taken, since the blanks are gone and the cases above have dealt
    // with ';', '`' and '"'. The position therefore always moves forward.
    std::size_t start = pos_;
    while (pos_ < size && !endsWord(source_[pos_])) ++pos_;
    const char* begin = source_.data() + start;
    const char* end = source_.data() + pos_;
    // Only a word that starts like a number is offered to parseNumber. Failing there is no error,
    // unlike in lexNumber: ".vt[0:7]" passes this test because of its dot, does not convert, and
    // becomes a Word.
    bool numeric = isDigit(c) || c == '.' || ((c == '-' || c == '+') && (isDigit(c1) || c1 == '.'));
    Value number;
    if (numeric && parseNumber(begin, end, number)) {
        if (number.type() == ValueType::Int) {
            token.kind = TokenKind::Int;
            token.intValue = number.asInt();
        } else {
            token.kind = TokenKind::Float;
            token.floatValue = number.asFloat();
        }
        return token;
    }
    token.kind = TokenKind::Word;
    token.text.assign(begin, end);
    return token;
}

}  // namespace host::mel
