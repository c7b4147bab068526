#ifndef INKLINE_HOST_SELECT_NAMEMATCH_H
#define INKLINE_HOST_SELECT_NAMEMATCH_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

// What a name given to the host names: nodes (with the DAG path that the name picked, for
// DAG nodes) or a plug.
struct NameMatch {
    std::shared_ptr<Node> node;
    std::vector<std::shared_ptr<Node>> path;  // DAG path, top node first; empty for DG nodes
    PlugRef plug;                             // set for "node.attribute" names
};

// Resolves a name as the host does: "node", "|a|b" (full path), "a|b" (partial path), names
// with * and ? wildcards, and plugs "node.attr", "node.attr[2].child". Nodes come in creation
// order. An empty result means nothing matched; `error` then says why.
// Without paths, a plain name gives the nodes alone: a path costs the node's depth to list.
enum class MatchPaths { Listed, Left };
std::vector<NameMatch> matchName(const std::string& text, std::string* error,
                                 MatchPaths paths = MatchPaths::Listed);

// Whether `name` matches a pattern of literal characters, * (any run) and ? (any one).
bool wildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace host

#endif
