#include "mel/fileBatches.h"

#include "mel/regularFile.h"

#include <algorithm>
#include <array>

namespace host::mel {

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Finds the ends of top-level statements in text that grows at its end and is taken from its
// front, looking at every character once.
class StatementCutter {
public:
    // Looks at the text not looked at yet; stops early where it needs more to decide.
    void scan(std::string_view text);
    // Just past the last statement end found, 0 when none.
    std::size_t cut() const { return cut_; }
    // The first `count` characters were taken away.
    void taken(std::size_t count) {
        pos_ -= count;
        cut_ = 0;
        if (candidate_ != none) candidate_ = candidate_ >= count ? candidate_ - count : none;
    }

private:
    enum class State { Code, String, LineComment, BlockComment };
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // The next word of code starts at i: a candidate end before it holds unless the word goes
    // on with the statement. False when the word is not all there yet.
    bool settleCandidate(std::string_view text, std::size_t i);

    State state_ = State::Code;
    std::size_t pos_ = 0;
    std::size_t cut_ = 0;
    long depth_ = 0;
    bool inBackquote_ = false;
    std::size_t candidate_ = none;  // just past a top-level ';' not confirmed yet
    bool candidateLineEnded_ = false;
};

bool StatementCutter::settleCandidate(std::string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end == text.size()) return false;
    const std::string_view word = text.substr(i, end - i);
    if (word != "else" && word != "while") cut_ = candidate_;
    candidate_ = none;
    return true;
}

void StatementCutter::scan(std::string_view text) {
    static const std::array<bool, 256> special = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : std::string_view("\"/;(){}[]`\n")) table[c] = true;
        return table;
    }();
    const std::size_t size = text.size();
    std::size_t i = pos_;
    while (i < size) {
        const char c = text[i];
        if (state_ == State::String) {
            if (c == '\\') {
                if (i + 1 >= size) break;
                i += 2;
                continue;
            }
            if (c == '"') state_ = State::Code;
            ++i;
            continue;
        }
        if (state_ == State::LineComment) {
            if (c == '\n') {
                state_ = State::Code;
                continue;  // the line end counts as code below
            }
            ++i;
            continue;
        }
        if (state_ == State::BlockComment) {
            if (c == '*') {
                if (i + 1 >= size) break;
                if (text[i + 1] == '/') {
                    state_ = State::Code;
                    i += 2;
                    continue;
                }
            }
            ++i;
            continue;
        }
        if (candidate_ != none) {
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '\n') {
                candidateLineEnded_ = true;
                ++i;
                continue;
            }
            if (c == '/') {
                if (i + 1 >= size) break;
                if (text[i + 1] == '/' || text[i + 1] == '*') {
                    state_ = text[i + 1] == '/' ? State::LineComment : State::BlockComment;
                    i += 2;
                    continue;
                }
            }
            if (!candidateLineEnded_)
                candidate_ = none;  // more of the line follows: not an end
            else if (!settleCandidate(text, i))
                break;
        }
        if (!special[static_cast<unsigned char>(c)]) {
            ++i;
            continue;
        }
        switch (c) {
            case '"':
                state_ = State::String;
                break;
            case '/':
                if (i + 1 >= size) {
                    pos_ = i;
                    return;
                }
                if (text[i + 1] == '/' || text[i + 1] == '*') {
                    state_ = text[i + 1] == '/' ? State::LineComment : State::BlockComment;
                    ++i;
                }
                break;
            case '`':
                inBackquote_ = !inBackquote_;
                break;
            case '(':
            case '{':
            case '[':
                ++depth_;
                break;
            case ')':
            case '}':
            case ']':
                --depth_;
                break;
            case ';':
                if (depth_ == 0 && !inBackquote_) {
                    candidate_ = i + 1;
                    candidateLineEnded_ = false;
                }
                break;
            default:
                break;
        }
        ++i;
    }
    pos_ = i;
}

}  // namespace

bool forEachBatch(const std::string& path, std::size_t blockBytes, const BatchHandler& handler,
                  std::string& error) {
    blockBytes = std::max<std::size_t>(blockBytes, 1);
    TextFileReader file;
    if (!file.open(path, error)) return false;
    std::string text;
    StatementCutter cutter;
    int line = 1;
    bool first = true;
    for (;;) {
        if (!file.read(text, blockBytes, error)) return false;
        if (first && text.size() < 3 && !file.atEnd()) continue;
        if (first) {
            if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
            first = false;
        }
        if (file.atEnd()) {
            if (!text.empty()) handler(text, line);
            return true;
        }
        cutter.scan(text);
        // A batch is run once a block's worth of text is there, so that batches stay large.
        if (text.size() < blockBytes || cutter.cut() == 0) continue;
        const std::size_t cut = cutter.cut();
        const std::string_view batch(text.data(), cut);
        if (!handler(batch, line)) return true;
        line += static_cast<int>(std::count(batch.begin(), batch.end(), '\n'));
        text.erase(0, cut);
        cutter.taken(cut);
    }
}

}  // namespace host::mel
