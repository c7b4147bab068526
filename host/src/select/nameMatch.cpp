/*
 * Turns text such as a node name, a path or a plug name into matches. matchName cuts the text at
 * the first dot: the left part goes to nodesMatching or, when it has a bar, to pathsEndingWith,
 * and parsePlug then reads the right part against each node found. A name without wildcards must
 * lead to one match, or the result is empty.
 */
#include "select/nameMatch.h"

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/scene.h"

#include <cctype>

namespace host {

namespace {

// Empty parts are kept, and the result has at least one part even for empty text, so back() on it
// is valid. "a||b" gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// The nodes a name or pattern matches, in creation order: a plain name through the scene's
// name index, so that naming a node costs the same in a scene of any size.
std::vector<std::shared_ptr<Node>> nodesMatching(const std::string& pattern) {
    if (!hasWildcard(pattern)) return scene().nodesNamed(pattern);
    std::vector<std::shared_ptr<Node>> result;
    for (const auto& node : scene().nodes())
        if (wildcardMatch(pattern, node->name)) result.push_back(node);
    return result;
}

// Every DAG path whose tail matches the components (patterns allowed in each).
std::vector<std::vector<std::shared_ptr<Node>>> pathsEndingWith(
    const std::vector<std::string>& components, bool absolute) {
    std::vector<std::vector<std::shared_ptr<Node>>> result;
    // The search starts from the last component, so ancestors are compared only for nodes that
    // could end the path.
    for (const auto& node : nodesMatching(components.back())) {
        if (!node->isDag()) continue;
        for (auto& path : allPathsTo(node)) {
            if (path.size() < components.size()) continue;
            if (absolute && path.size() != components.size()) continue;
            bool matches = true;
            // The components line up with the end of the path. For "b|c" and a path a, b, c the
            // offset is 1, so b meets path[1] and c meets path[2]; "|b|c" was turned down above,
            // since 3 is not 2.
            const size_t offset = path.size() - components.size();
            for (size_t i = 0; i < components.size() && matches; ++i)
                matches = wildcardMatch(components[i], path[offset + i]->name);
            if (matches) result.push_back(std::move(path));
        }
    }
    return result;
}

// Parses "attr[2].child[0]" into a plug of the node; null on an unknown attribute.
PlugRef parsePlug(const std::shared_ptr<Node>& node, const std::string& text, std::string* error) {
    // The text is first cut into names and indices, with -1 where no index is written: "a[2].b"
    // gives (a, 2) and (b, -1).
    std::vector<std::pair<std::string, int>> steps;
    for (const std::string& part : split(text, '.')) {
        std::string name = part;
        int index = -1;
        const auto open = part.find('[');
        if (open != std::string::npos) {
            const auto close = part.find(']', open);
            // Without a closing bracket the length is huge and substr takes the rest of the text;
            // the npos test below then rejects it.
            const std::string digits = part.substr(open + 1, close - open - 1);
            // Nine digits at most, so the index fits in an int.
            if (close == std::string::npos || digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                if (error) *error = "Invalid array index in " + text;
                return PlugRef();
            }
            index = std::stoi(digits);
            name = part.substr(0, open);
        }
        steps.emplace_back(name, index);
    }
    std::shared_ptr<Attribute> attribute;
    std::vector<int> indices;
    for (const auto& [name, index] : steps) {
        std::shared_ptr<Attribute> next;
        // The first name is looked up on the whole node, later ones only among the children of the
        // attribute before.
        if (!attribute) {
            next = node->findAttribute(name);
            // A child named on its own ("tx") stands for its full chain.
            if (next && next->parentAttribute()) {
                // Each ancestor adds a -1, so indices keeps one entry per level: a child with one
                // parent ends with {-1, -1}.
                for (auto up = next->parentAttribute(); up; up = up->parentAttribute())
                    indices.insert(indices.begin(), -1);
            }
        } else {
            for (const auto& child : attribute->children)
                if (child->name == name || child->shortName == name) next = child;
        }
        if (!next) {
            if (error) *error = "No attribute '" + name + "' on " + node->name;
            return PlugRef();
        }
        // An index on a plain attribute is an error, but an array named without one is accepted
        // and keeps -1.
        if (index >= 0 && !next->array) {
            if (error) *error = "The attribute '" + name + "' of " + node->name + " is not an array";
            return PlugRef();
        }
        attribute = next;
        indices.push_back(index);
    }
    PlugRef plug;
    plug.node = node;
    plug.attribute = attribute;
    plug.indices = indices;
    return plug;
}

}  // namespace

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // star is the last * seen and resume is where the name continues after the run it covers. For
    // "a*b" and "abcb" the * first covers nothing and b matches too early; the run then grows to
    // "bc" and the final b matches.
    size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last * takes one more character and matching restarts behind it.
            // Earlier stars need no second try, so no recursion is needed.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<NameMatch> matchName(const std::string& text, std::string* error, MatchPaths paths) {
    std::vector<NameMatch> matches;
    if (text.empty()) {
        if (error) *error = "Empty name";
        return matches;
    }
    const auto dot = text.find('.');
    const std::string nodePart = text.substr(0, dot);
    const bool absolute = !nodePart.empty() && nodePart.front() == '|';
    // The leading bar is dropped before the split, since it would otherwise give an empty first
    // component.
    std::vector<std::string> components = split(absolute ? nodePart.substr(1) : nodePart, '|');

    if (components.size() > 1 || absolute) {
        for (auto& path : pathsEndingWith(components, absolute)) {
            NameMatch match;
            match.node = path.back();
            match.path = std::move(path);
            matches.push_back(std::move(match));
        }
    } else {
        for (const auto& node : nodesMatching(nodePart)) {
            NameMatch match;
            match.node = node;
            if (node->isDag() && paths == MatchPaths::Listed) {
                // An instanced node stays one match and takes the first of its paths, so its plain
                // name is not ambiguous.
                auto all = allPathsTo(node);
                if (!all.empty()) match.path = std::move(all.front());
            }
            matches.push_back(std::move(match));
        }
    }
    if (matches.empty()) {
        if (error) *error = "No object matches name: " + nodePart;
        return matches;
    }
    // Matches are counted by path in the branch with bars, so a partial path that fits two
    // instances of one node is ambiguous too.
    if (matches.size() > 1 && !hasWildcard(nodePart)) {
        if (error) *error = "More than one object matches name: " + nodePart;
        return {};
    }
    if (dot == std::string::npos) return matches;

    std::vector<NameMatch> plugs;
    for (auto& match : matches) {
        // Nodes without the attribute drop out, so a pattern can still succeed on the others.
        // error may then hold the text of a dropped node, which is why callers should judge by the
        // result.
        match.plug = parsePlug(match.node, text.substr(dot + 1), error);
        if (!match.plug.isNull()) plugs.push_back(std::move(match));
    }
    return plugs;
}

}  // namespace host
