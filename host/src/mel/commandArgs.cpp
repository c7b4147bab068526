/*
 * Looks up flags in a command's words and sorts those words into a Flags object by the command's
 * flag table. parse settles query mode, spreads arrays into their elements, and then walks the
 * words once, storing each flag use with its values and the rest as positionals. The Flags lookups
 * afterwards go by long name, whichever form the script used.
 */
#include "mel/commandArgs.h"

#include "mel/commandContext.h"

#include <algorithm>
#include <string>

namespace host::mel {

namespace {

// Lets values() return a reference even when the flag is absent; being static, the empty list
// outlives the call.
const std::vector<Value>& noValues() {
    static const std::vector<Value> empty;
    return empty;
}

}  // namespace

bool Flags::has(std::string_view longName) const {
    for (const Use& use : uses_)
        if (use.longName == longName) return true;
    return false;
}

const std::vector<Value>& Flags::values(std::string_view longName) const {
    for (const Use& use : uses_)
        if (use.longName == longName) return use.values;
    return noValues();
}

// Null means either that the flag was not given or that its first use has too few values. The
// pointer refers into this object, so it must not outlive it.
const Value* Flags::value(std::string_view longName, std::size_t index) const {
    const std::vector<Value>& given = values(longName);
    return index < given.size() ? &given[index] : nullptr;
}

// A flag without values still adds an empty list per use, so the size of the result is the number
// of uses.
std::vector<std::vector<Value>> Flags::allUses(std::string_view longName) const {
    std::vector<std::vector<Value>> result;
    for (const Use& use : uses_)
        if (use.longName == longName) result.push_back(use.values);
    return result;
}

int CommandArgs::findFlag(std::string_view shortName, std::string_view longName) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Word& word = words_[i];
        if (!word.isFlag) continue;
        const std::string& name = word.value.string();
        // An omitted long name is empty and must not match, hence the check.
        if (name == shortName || (!longName.empty() && name == longName))
            return static_cast<int>(i);
    }
    return -1;
}

bool CommandArgs::parse(const std::vector<FlagSpec>& specs, Flags& out,
                        CommandContext& context) const {
    // Searched over all words beforehand, because the query flag may come after the flags it
    // affects. In "-t 5 -q" the 5 becomes a positional.
    bool query = findFlag("q", "query") >= 0;
    // An array given to a command stands for its elements: "select $objects",
    // "xform -m $matrix". The words are copied only then, as scene files give commands
    // thousands of plain values.
    const bool anyArray = std::any_of(words_.begin(), words_.end(), [](const Word& word) {
        return !word.isFlag && word.value.isArray();
    });
    std::vector<Word> expanded;
    if (anyArray) {
        expanded.reserve(words_.size());
        for (const Word& word : words_) {
            if (word.isFlag || !word.value.isArray()) {
                expanded.push_back(word);
                continue;
            }
            // Elements are marked as values, so a string such as "-x" in an array is not read as a
            // flag. An empty array adds no word.
            for (std::size_t k = 0; k < word.value.size(); ++k)
                expanded.push_back(Word{word.value.element(k), false});
        }
    }
    const std::vector<Word>& words = anyArray ? expanded : words_;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        if (!word.isFlag) {
            out.positionals_.push_back(word.value);
            continue;
        }
        const std::string& name = word.value.string();
        const FlagSpec* described = nullptr;
        for (const FlagSpec& candidate : specs)
            if (name == candidate.shortName || name == candidate.longName) described = &candidate;
        if (!described) {
            context.error("unknown flag -" + name);
            return false;
        }
        // longName is a view of the flag table's text, which must live as long as the Flags
        // object.
        Flags::Use use{described->longName, {}};
        int count = query ? 0 : described->valueCount;
        for (int k = 0; k < count; ++k) {
            // The next flag ends the values, so "-m 1 -x" fails if -m takes two. Uses sorted
            // before the failure stay in the output.
            if (i + 1 >= words.size() || words[i + 1].isFlag) {
                context.error("flag -" + name + " needs " + std::to_string(count) +
                              (count == 1 ? " value" : " values"));
                return false;
            }
            use.values.push_back(words[++i].value);
        }
        out.uses_.push_back(std::move(use));
    }
    return true;
}

}  // namespace host::mel
