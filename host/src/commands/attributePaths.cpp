/*
 * Turns the text of an attribute path into steps, and the steps into a plug on a node.
 * parseAttributePath works on the text alone, while findPlug walks the steps down the node's
 * attributes and so is where a missing attribute shows up. A range survives only in the steps:
 * findPlug takes its first index, and a caller can cover the others by pairing lastRange with
 * withLastIndex.
 */
#include "commands/attributePaths.h"

#include "dg/attribute.h"

#include <cctype>

namespace host::commands {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool parseIndex(std::string_view text, int& value) {
    // Nine digits at most keep the largest value, 999999999, within a 32-bit int, so the sum below
    // can't overflow.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool isValidAttributeName(std::string_view text) {
    if (text.empty() || !isNameStart(text.front())) return false;
    for (char c : text)
        if (!isNameChar(c)) return false;
    return true;
}

bool isValidNodeName(std::string_view text) {
    // Namespaces: "ns:name" and "a:b:name"; a leading ':' names the root namespace.
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        std::string_view part =
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos
                                                               : colon - start);
        // An empty part fails here, which refuses "", ":", "a:" and "a::b".
        if (!isValidAttributeName(part)) return false;
        if (colon == std::string_view::npos) return true;
        start = colon + 1;
    }
}

bool parseAttributePath(std::string_view text, std::vector<AttributeStep>& steps,
                        std::string& error) {
    steps.clear();
    const std::string whole(text);
    if (!text.empty() && text.front() == '.') text.remove_prefix(1);
    size_t start = 0;
    // The test is <= so that a trailing dot is caught: after "a." start equals the size, and one
    // more pass refuses the empty step.
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : dot - start);
        AttributeStep step;
        size_t open = part.find('[');
        std::string_view name = part.substr(0, open);
        if (!isValidAttributeName(name)) {
            error = "invalid attribute name '" + std::string(name) + "' in '" + whole + "'";
            return false;
        }
        step.name = std::string(name);
        if (open != std::string_view::npos) {
            // This must come before the length below: with a ']' at the end, at least two
            // characters follow from open on, so the subtraction can't wrap. For "a[0:7]" it gives
            // 6 - 1 - 2 = 3, the text "0:7".
            if (part.back() != ']') {
                error = "invalid index in '" + whole + "'";
                return false;
            }
            std::string_view inside = part.substr(open + 1, part.size() - open - 2);
            size_t colon = inside.find(':');
            bool ok = colon == std::string_view::npos
                          ? parseIndex(inside, step.first)
                          : parseIndex(inside.substr(0, colon), step.first) &&
                                parseIndex(inside.substr(colon + 1), step.last);
            if (colon == std::string_view::npos) step.last = step.first;
            // A reversed range such as [7:3] is refused too, so an accepted step has first <=
            // last.
            if (!ok || step.last < step.first) {
                error = "invalid index '[" + std::string(inside) + "]' in '" + whole + "'";
                return false;
            }
            step.indexed = true;
        }
        steps.push_back(std::move(step));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return true;
}

PlugRef findPlug(const std::shared_ptr<Node>& node, const std::vector<AttributeStep>& steps,
                 std::string& error) {
    std::shared_ptr<Attribute> attribute;
    // One entry for each level from the topmost attribute down, -1 where no index was written.
    // "tx" under a parent "t" gives {-1, -1}, the same as "t.tx"; "uvst[0].uvsp[0:13]" gives {0,
    // 0}.
    std::vector<int> indices;
    for (const AttributeStep& step : steps) {
        std::shared_ptr<Attribute> next;
        if (!attribute) {
            next = node->findAttribute(step.name);
            // A child named on its own ("tx") stands for its whole chain.
            if (next)
                for (auto up = next->parentAttribute(); up; up = up->parentAttribute())
                    indices.insert(indices.begin(), -1);
        } else {
            for (const auto& child : attribute->children)
                if (child->name == step.name || child->shortName == step.name) next = child;
        }
        if (!next) {
            error = "no attribute '" + step.name + "' on " + node->name;
            return PlugRef();
        }
        if (step.indexed && !next->array) {
            error = "the attribute '" + step.name + "' of " + node->name + " is not an array";
            return PlugRef();
        }
        attribute = next;
        indices.push_back(step.indexed ? step.first : -1);
    }
    PlugRef plug = makePlugRef(node, attribute);
    plug.indices = std::move(indices);
    return plug;
}

PlugRef withLastIndex(const PlugRef& plug, int index) {
    // Works on a copy, so one plug can serve as the base for each index of a range.
    PlugRef result = plug;
    if (!result.indices.empty()) result.indices.back() = index;
    return result;
}

IndexRange lastRange(const std::vector<AttributeStep>& steps) {
    // Ranges on earlier steps are ignored: "a[0:3].b" gives -1 for both ends.
    if (steps.empty() || !steps.back().indexed) return {};
    return {steps.back().first, steps.back().last};
}

}  // namespace host::commands
