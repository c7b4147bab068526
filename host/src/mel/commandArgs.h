#ifndef INKLINE_HOST_MEL_COMMANDARGS_H
#define INKLINE_HOST_MEL_COMMANDARGS_H

#include "mel/value.h"

#include <string_view>
#include <utility>
#include <vector>

namespace host::mel {

class CommandContext;

// One argument word of a command: a flag (its value is the flag name without the dash) or a
// value (unquoted words and strings are strings, numbers are ints or floats).
struct Word {
    Value value;
    bool isFlag = false;
};

// A flag a command knows: its short and long names and how many values follow it.
struct FlagSpec {
    std::string_view shortName;
    std::string_view longName;
    int valueCount = 0;
};

// A command's words sorted by its flag table.
class Flags {
public:
    // Whether the flag (by its long name) was given.
    bool has(std::string_view longName) const;
    // The values of the first use of the flag; empty when it was not given.
    const std::vector<Value>& values(std::string_view longName) const;
    // Value `index` of the first use of the flag, or null.
    const Value* value(std::string_view longName, std::size_t index = 0) const;
    // The values of every use of the flag, in order, for flags that may be repeated.
    std::vector<std::vector<Value>> allUses(std::string_view longName) const;
    // The words that belong to no flag, in order.
    const std::vector<Value>& positionals() const { return positionals_; }
    // Hands the positional words over (leaving none), for a command that keeps them: a scene
    // file's setAttr gives thousands.
    std::vector<Value> takePositionals() { return std::move(positionals_); }

private:
    friend class CommandArgs;
    struct Use {
        std::string_view longName;
        std::vector<Value> values;
    };
    std::vector<Use> uses_;
    std::vector<Value> positionals_;
};

// The words of one command call, in the order written. The parser cannot know how many values a
// flag takes, so the handler reads them: directly, or through parse() with its flag table.
class CommandArgs {
public:
    CommandArgs() = default;
    explicit CommandArgs(std::vector<Word> words) : words_(std::move(words)) {}

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const Word& operator[](std::size_t index) const { return words_[index]; }
    const std::vector<Word>& words() const { return words_; }
    std::vector<Word>& words() { return words_; }

    // Index of the first flag with either name, or -1.
    int findFlag(std::string_view shortName, std::string_view longName = {}) const;

    // Sorts the words by a flag table: each flag takes its valueCount values, except in query
    // mode (a -q or -query flag among the words) where flags take none; other words are
    // positional; an array stands for its elements, as values of a flag too. Reports an unknown
    // flag or a missing value through the context and gives false.
    bool parse(const std::vector<FlagSpec>& specs, Flags& out, CommandContext& context) const;

private:
    std::vector<Word> words_;
};

}  // namespace host::mel

#endif
