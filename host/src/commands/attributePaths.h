#ifndef INKLINE_HOST_COMMANDS_ATTRIBUTEPATHS_H
#define INKLINE_HOST_COMMANDS_ATTRIBUTEPATHS_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::commands {

// One step of an attribute path such as "uvst[0].uvsp[0:13]": a name and, when it is indexed,
// the index or the inclusive index range.
struct AttributeStep {
    std::string name;
    bool indexed = false;
    int first = -1;
    int last = -1;
};

// Parses "attr", "attr[2]", "attr[0:7]" and "a[0].b.c[3]". False, with a one-line reason in
// error, for an empty step, a bad name or a bad index.
bool parseAttributePath(std::string_view text, std::vector<AttributeStep>& steps,
                        std::string& error);

// Whether text is usable as a node or attribute name: letters, digits and underscores, not
// starting with a digit. Node names may also hold ':' between namespace and name.
bool isValidAttributeName(std::string_view text);
bool isValidNodeName(std::string_view text);

// The plug the steps name on the node, taking each range at its first index. Null, with a
// reason in error, when an attribute is missing or an index is given to a non-array.
PlugRef findPlug(const std::shared_ptr<Node>& node, const std::vector<AttributeStep>& steps,
                 std::string& error);

// The plug with the index of its last array step replaced.
PlugRef withLastIndex(const PlugRef& plug, int index);

// The index range of the last step (first == last for a single index, -1 when not indexed).
struct IndexRange {
    int first = -1;
    int last = -1;
};
IndexRange lastRange(const std::vector<AttributeStep>& steps);

}  // namespace host::commands

#endif
