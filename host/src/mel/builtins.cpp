/*
 * Implements the basic commands of the script language and the helpers that its other built-in
 * commands share. A handler first checks its word count with counted, reads words through text or
 * as raw values, and then either sets a result and gives true or reports an error and gives false,
 * which stops the script. Handlers keep no state of their own: variables, procedures and output
 * are reached through the context. registerBuiltins binds each handler to its script name and then
 * adds the maths and text commands.
 */
#include "mel/builtins.h"

#include "mel/interpreter.h"
#include "mel/runtime.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace host::mel {

// Both bounds are inclusive. With least 2 and most 3, a single word reports "takes 2 to 3
// arguments, not 1"; equal bounds give just the one number.
bool counted(const CommandArgs& args, CommandContext& context, std::size_t least,
             std::size_t most) {
    if (args.size() >= least && args.size() <= most) return true;
    std::string expected = least == most ? std::to_string(least)
                                         : std::to_string(least) + " to " + std::to_string(most);
    context.error("takes " + expected + (most == 1 ? " argument" : " arguments") + ", not " +
                  std::to_string(args.size()));
    return false;
}

// The index is not checked, so callers run counted first. Flag words are stored without their
// dash, which is put back here so that text such as "-x" reads as it was written.
std::string text(const CommandArgs& args, std::size_t index) {
    const Word& word = args[index];
    return word.isFlag ? "-" + word.value.string() : word.value.asString();
}

// Separators is taken by value so that an empty one can be replaced by a blank. For "a,,b" split
// at ",", the first part ends at 1, the next start skips both commas to 3, and "b" runs to the end
// of the text.
Value::StringArray splitAt(const std::string& source, std::string separators) {
    if (separators.empty()) separators = " ";
    Value::StringArray parts;
    std::size_t start = source.find_first_not_of(separators);
    while (start != std::string::npos) {
        std::size_t end = source.find_first_of(separators, start);
        parts.push_back(source.substr(start, end - start));
        start = end == std::string::npos ? end : source.find_first_not_of(separators, end);
    }
    return parts;
}

namespace {

// Patterns use the POSIX extended syntax. std::regex throws on a malformed pattern, and catching
// that here turns it into an ordinary script error.
bool makeRegex(const std::string& pattern, std::regex& out, CommandContext& context) {
    try {
        out = std::regex(pattern, std::regex::extended);
        return true;
    } catch (const std::regex_error&) {
        context.error("bad regular expression \"" + pattern + "\"");
        return false;
    }
}

// An array prints one element per line, each with a newline; a single value is written as it is,
// with no newline added.
bool print(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    const Value& value = args[0].value;
    std::string output;
    if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i) output += value.element(i).asString() + "\n";
    } else {
        output = text(args, 0);
    }
    context.runtime().out().output(output);
    return true;
}

// The length of a string is its number of bytes, so a character encoded in several bytes counts
// more than once.
bool size(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    const Value& value = args[0].value;
    if (value.isArray()) {
        context.setResult(static_cast<int>(value.size()));
    } else if (value.isString()) {
        context.setResult(static_cast<int>(value.string().size()));
    } else {
        context.error(std::string("needs an array or a string, not a ") +
                      Value::typeName(value.type()));
        return false;
    }
    return true;
}

bool clear(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    if (!args[0].value.isArray()) {
        context.error("needs an array variable");
        return false;
    }
    // Assigning the default of the argument's own type keeps an int array an int array.
    // assignArgument reports the error when the argument was not written as a variable.
    return context.assignArgument(0, Value::defaultOf(args[0].value.type()));
}

bool stringArrayContains(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    std::string wanted = text(args, 0);
    Value items;
    if (!args[1].value.convertTo(ValueType::StringArray, items)) {
        context.error("needs a string array as its second argument");
        return false;
    }
    int found = 0;
    // Gives 1 however often the item occurs, since the flag is or-ed and not added up.
    for (const std::string& item : items.stringArray()) found |= item == wanted ? 1 : 0;
    context.setResult(found);
    return true;
}

// tokenize(text, [separators,] $parts): splits at any of the separator characters (blanks when
// not given), drops empty parts, stores them in the array variable and gives their number.
bool tokenize(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 3)) return false;
    std::string source = text(args, 0);
    std::string separators = args.size() == 3 ? text(args, 1) : " ";
    Value::StringArray parts = splitAt(source, separators);
    // The count is taken before the parts are moved into the value below, which would leave
    // nothing to count.
    int count = static_cast<int>(parts.size());
    // The variable is the last word, at index 1 or 2 depending on whether separators were given.
    if (!context.assignArgument(args.size() - 1, Value(std::move(parts)))) return false;
    context.setResult(count);
    return true;
}

// Replaces the first match only and inserts the replacement literally, without group references.
// Pattern "b+" on "abbcb" with "x" joins "a", "x" and "cb" into "axcb". Without a match the source
// comes back unchanged.
bool substitute(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 3, 3)) return false;
    std::regex pattern;
    if (!makeRegex(text(args, 0), pattern, context)) return false;
    // The match results hold iterators into this string, so it has to be a named variable that
    // outlives them.
    std::string source = text(args, 1);
    std::smatch found;
    if (!std::regex_search(source, found, pattern)) {
        context.setResult(source);
        return true;
    }
    context.setResult(found.prefix().str() + text(args, 2) + found.suffix().str());
    return true;
}

// Gives the text of the whole match, not of its groups. No match gives the empty string and still
// counts as success, so a pattern that matches emptily looks the same.
bool match(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    std::regex pattern;
    if (!makeRegex(text(args, 0), pattern, context)) return false;
    std::string source = text(args, 1);
    std::smatch found;
    context.setResult(std::regex_search(source, found, pattern) ? found.str(0) : std::string());
    return true;
}

bool strcmpCommand(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 2, 2)) return false;
    int order = text(args, 0).compare(text(args, 1));
    // compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
    context.setResult(order < 0 ? -1 : order > 0 ? 1 : 0);
    return true;
}

// The conversion function is a template argument, so each use becomes a plain function that fits
// the handler type.
template <int (*Convert)(int)>
bool changeCase(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    std::string result = text(args, 0);
    // The cast to unsigned char matters: the C case functions are undefined for negative values
    // other than EOF, which bytes above 127 would give where char is signed.
    for (char& c : result) c = static_cast<char>(Convert(static_cast<unsigned char>(c)));
    context.setResult(result);
    return true;
}

// The result keeps the kind of the argument: an int stays an int, a vector is taken component by
// component, and other single values go through float.
bool absCommand(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    const Value& value = args[0].value;
    switch (value.type()) {
        case ValueType::Int: {
            long long number = value.asInt();
            context.setResult(static_cast<int>(number < 0 ? -number : number));
            return true;
        }
        case ValueType::Vector: {
            Vector3 v = value.asVector();
            context.setResult(Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
            return true;
        }
        default:
            // Leaves the switch for the error below, which the other cases never reach.
            if (value.isArray()) break;
            context.setResult(std::fabs(value.asFloat()));
            return true;
    }
    context.error("needs a number or a vector");
    return false;
}

bool floorCommand(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    if (args[0].value.isArray()) {
        context.error("needs a number");
        return false;
    }
    // Rounds towards minus infinity, so -1.5 gives -2, and the result stays a floating-point
    // value.
    context.setResult(std::floor(args[0].value.asFloat()));
    return true;
}

bool exists(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    std::string name = text(args, 0);
    Runtime& rt = context.runtime();
    // The calling file is part of the procedure lookup, so the answer holds for the place the
    // question is asked from.
    bool found = rt.commands.count(name) > 0 || rt.findProc(name, context.file()) != nullptr;
    context.setResult(found ? 1 : 0);
    return true;
}

bool whatIs(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    std::string name = text(args, 0);
    Runtime& rt = context.runtime();
    // Commands are looked up before procedures, so a name that is both is described as a command.
    if (rt.commands.count(name)) {
        context.setResult("Command");
    } else if (const ProcEntry* proc = rt.findProc(name, context.file())) {
        context.setResult("Mel procedure found in: " + *proc->file);
    } else {
        context.setResult("Unknown");
    }
    return true;
}

// eval runs text through the same interpreter, so only its commands are reachable.
bool eval(const CommandArgs& args, CommandContext& context) {
    // With no words counted is certain to fail, and is called here only for its message.
    if (args.empty()) return counted(args, context, 1, 1);
    std::string code = text(args, 0);
    // Several words are joined with blanks into one piece of code.
    for (std::size_t i = 1; i < args.size(); ++i) code += " " + text(args, i);
    // The label made of file, line and "eval" serves as the file name of the nested run, so its
    // messages lead back to this call.
    RunResult result = context.interpreter().execute(
        code, context.file() + ":" + std::to_string(context.line()) + ": eval");
    if (!result.ok) {
        // The nested run has given the reason already; marking it avoids a second message for the
        // same failure.
        context.markReported();
        return false;
    }
    context.setResult(std::move(result.value));
    return true;
}

// Giving false after a well-formed call is intended: it is what stops the script, whereas warning
// gives true and lets it go on.
bool error(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    context.error(text(args, 0));
    return false;
}

bool warning(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    context.warning(text(args, 0));
    return true;
}

bool source(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 1)) return false;
    std::string name = text(args, 0);
    Interpreter& interpreter = context.interpreter();
    // Looked up before running, so that a missing script and one that failed while running get
    // different messages.
    if (interpreter.findScript(name).empty()) {
        context.error("cannot find the script \"" + name + "\" on the script path");
        return false;
    }
    if (!interpreter.sourceFile(name)) {
        context.error("the script \"" + name + "\" stopped after an error");
        return false;
    }
    return true;
}

}  // namespace

// Walks text and pattern together and remembers only the latest '*'. On a mismatch that star takes
// one more character and matching resumes behind it. With "abcb" and "a*b", the star first takes
// nothing and 'b' matches, but text is left over; it then takes "b" and "bc", after which the last
// 'b' matches. No recursion is needed, as earlier stars never have to be reopened.
bool globMatch(const std::string& text, const std::string& pattern) {
    std::size_t t = 0, p = 0;
    std::size_t starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        bool matched = false;
        std::size_t next = p;
        if (p < pattern.size()) {
            char c = pattern[p];
            if (c == '*') {
                // The star starts out matching nothing: the pattern moves on while the text
                // position stays.
                starP = p++;
                starT = t;
                continue;
            }
            if (c == '?') {
                matched = true;
                next = p + 1;
            } else if (c == '[') {
                // A set ends at the first ']' after the '['. There is no negation, so '!' and '^'
                // are ordinary members, and an unclosed '[' stands for itself.
                std::size_t close = pattern.find(']', p + 1);
                if (close != std::string::npos) {
                    for (std::size_t k = p + 1; k < close; ++k) {
                        // A range needs a character on both sides of the dash inside the set, so
                        // the dash in "[a-]" is a plain member.
                        if (k + 2 < close && pattern[k + 1] == '-') {
                            matched |= text[t] >= pattern[k] && text[t] <= pattern[k + 2];
                            k += 2;
                        } else {
                            matched |= text[t] == pattern[k];
                        }
                    }
                    next = close + 1;
                } else {
                    matched = text[t] == c;
                    next = p + 1;
                }
            } else {
                // The escaped character is compared literally, even if it is '*' or '?'. A
                // backslash at the very end of the pattern stands for itself.
                if (c == '\\' && p + 1 < pattern.size()) c = pattern[++p];
                matched = text[t] == c;
                next = p + 1;
            }
        }
        if (matched) {
            p = next;
            ++t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up here, so it matches only if nothing but stars remained of the pattern.
    return p == pattern.size();
}

void registerBuiltins(Interpreter& interpreter) {
    interpreter.registerCommand("print", print);
    interpreter.registerCommand("size", size);
    interpreter.registerCommand("clear", clear);
    interpreter.registerCommand("stringArrayContains", stringArrayContains);
    interpreter.registerCommand("tokenize", tokenize);
    interpreter.registerCommand("substitute", substitute);
    interpreter.registerCommand("match", match);
    // Wrapped in a lambda because globMatch is no command handler. The text comes first and the
    // pattern second, the reverse of match and substitute.
    interpreter.registerCommand("gmatch", [](const CommandArgs& args, CommandContext& context) {
        if (!counted(args, context, 2, 2)) return false;
        context.setResult(globMatch(text(args, 0), text(args, 1)) ? 1 : 0);
        return true;
    });
    interpreter.registerCommand("strcmp", strcmpCommand);
    interpreter.registerCommand("toupper", changeCase<std::toupper>);
    interpreter.registerCommand("tolower", changeCase<std::tolower>);
    interpreter.registerCommand("abs", absCommand);
    interpreter.registerCommand("floor", floorCommand);
    interpreter.registerCommand("exists", exists);
    interpreter.registerCommand("whatIs", whatIs);
    interpreter.registerCommand("eval", eval);
    interpreter.registerCommand("error", error);
    interpreter.registerCommand("warning", warning);
    interpreter.registerCommand("source", source);
    registerMathBuiltins(interpreter);
    registerTextBuiltins(interpreter);
}

}  // namespace host::mel
