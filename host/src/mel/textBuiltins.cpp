// The language's string functions, and getenv (which only reads the environment).
#include "mel/builtins.h"
#include "mel/interpreter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host::mel {

namespace {

// The cast matters because isspace is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool strip(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    const std::string source = text(args, 0);
    // The kept part is the half-open range from begin to end. In a text of blanks only, begin runs
    // up to end and the result is empty.
    std::size_t begin = 0, end = source.size();
    while (begin < end && isBlank(source[begin])) ++begin;
    while (end > begin && isBlank(source[end - 1])) --end;
    context.setResult(source.substr(begin, end - begin));
    return true;
}

// format [-s value]... "text with ^1s ^2s": each ^Ns is the N-th value.
bool format(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"s", "stringArg", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 1) {
        context.error("give one format text");
        return false;
    }
    std::vector<std::string> values;
    // The order of these uses gives the numbers: the first value is ^1s, the second ^2s.
    for (const auto& use : flags.allUses("stringArg")) values.push_back(use.front().asString());
    const std::string pattern = flags.positionals().front().asString();
    std::string result;
    // Scans for a caret, one or more digits and an s. In "a^12s" the caret is at i = 1 and digits
    // stops at 4, on the s, so number is "12".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::size_t digits = i + 1;
        while (digits < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[digits])))
            ++digits;
        // Anything short of the full form is plain text. For "^s" or "^5x" only the caret is
        // copied here, and the characters after it are handled by the next passes.
        if (pattern[i] != '^' || digits == i + 1 || digits >= pattern.size() ||
            pattern[digits] != 's') {
            result += pattern[i];
            continue;
        }
        const std::string number = pattern.substr(i + 1, digits - i - 1);
        // More than six digits become position 0, which the next test refuses, so stoul never
        // meets a number too large for it.
        const std::size_t position = number.size() > 6 ? 0 : std::stoul(number);
        // Numbers count from 1, so both 0 and a number past the last value are errors. Values that
        // the text never mentions are not.
        if (position == 0 || position > values.size()) {
            context.error("^" + number + "s names no value (" + std::to_string(values.size()) +
                          " given)");
            return false;
        }
        // The value goes straight to the result and is not scanned, so a "^1s" inside a value
        // stays as it is.
        result += values[position - 1];
        // Leaves i on the s, and the loop's own increment then moves past it.
        i = digits;
    }
    context.setResult(result);
    return true;
}

bool stringArrayToString(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    Value items;
    if (!args[0].value.convertTo(ValueType::StringArray, items)) {
        context.error("needs a string array as its first argument");
        return false;
    }
    const std::string separator = text(args, 1);
    std::string joined;
    // The separator goes before every item but the first, so an empty array gives an empty text
    // and a single item has no separator.
    for (std::size_t i = 0; i < items.stringArray().size(); ++i)
        joined += (i > 0 ? separator : "") + items.stringArray()[i];
    context.setResult(joined);
    return true;
}

// stringToStringArray(text, separators): the parts between any of the separator characters,
// empty parts left out.
bool stringToStringArray(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    Value::StringArray parts = splitAt(text(args, 0), text(args, 1));
    context.setResult(Value(std::move(parts)));
    return true;
}

// Shared by startsWith and endsWith, with AtStart choosing the end to compare. The size test comes
// first because whole.size() - part.size() would wrap for a longer part. An empty part matches
// every text, and the result is 1 or 0.
template <bool AtStart>
bool affix(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    const std::string whole = text(args, 0);
    const std::string part = text(args, 1);
    bool found = part.size() <= whole.size() &&
                 whole.compare(AtStart ? 0 : whole.size() - part.size(), part.size(), part) == 0;
    context.setResult(found ? 1 : 0);
    return true;
}

// substring(text, first, last): characters first to last, counted from 1, both included and
// clamped to the text.
bool substring(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 3, 3)) return false;
    const std::string source = text(args, 0);
    // With "abcdef", 2 and 4, first is 2 and last is 4, so substr(1, 3) gives "bcd". A first
    // beyond the text ends up greater than the clamped last, which gives an empty result and keeps
    // substr from being asked for a position past the end.
    const long first = std::max(1L, static_cast<long>(args[1].value.asInt()));
    const long last =
        std::min(static_cast<long>(source.size()), static_cast<long>(args[2].value.asInt()));
    context.setResult(last < first ? std::string()
                                   : source.substr(static_cast<std::size_t>(first - 1),
                                                   static_cast<std::size_t>(last - first + 1)));
    return true;
}

// startString(text, count) and endString(text, count): the first or last characters.
template <bool AtStart>
bool endPart(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    const std::string source = text(args, 0);
    // A negative count becomes 0 before the cast; cast directly, it would turn into a huge number
    // and select the whole text. For endString with "shape12" and 2, count is 2 and substr(5)
    // gives "12".
    const std::size_t count =
        std::min(source.size(), static_cast<std::size_t>(std::max(0, args[1].value.asInt())));
    context.setResult(AtStart ? source.substr(0, count) : source.substr(source.size() - count));
    return true;
}

bool sortStrings(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    Value items;
    if (!args[0].value.convertTo(ValueType::StringArray, items)) {
        context.error("needs a string array");
        return false;
    }
    // Plain string comparison by character code: "item10" comes before "item2", and in ASCII
    // capitals come before small letters. Duplicates are kept.
    std::sort(items.stringArray().begin(), items.stringArray().end());
    context.setResult(std::move(items));
    return true;
}

bool getenvCommand(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    const char* value = std::getenv(text(args, 0).c_str());
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null. Scripts therefore see an unset variable and an empty one alike.
    context.setResult(std::string(value ? value : ""));
    return true;
}

}  // namespace

// Ties the script names to their handlers. affix and endPart are each registered twice, true for
// the start of the text and false for its end, so a change to either body affects two commands.
void registerTextBuiltins(Interpreter& interpreter) {
    interpreter.registerCommand("strip", strip);
    interpreter.registerCommand("format", format);
    interpreter.registerCommand("stringArrayToString", stringArrayToString);
    interpreter.registerCommand("stringToStringArray", stringToStringArray);
    interpreter.registerCommand("startsWith", affix<true>);
    interpreter.registerCommand("endsWith", affix<false>);
    interpreter.registerCommand("substring", substring);
    interpreter.registerCommand("startString", endPart<true>);
    interpreter.registerCommand("endString", endPart<false>);
    interpreter.registerCommand("sort", sortStrings);
    interpreter.registerCommand("getenv", getenvCommand);
}

}  // namespace host::mel
