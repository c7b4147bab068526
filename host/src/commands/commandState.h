#ifndef INKLINE_HOST_COMMANDS_COMMANDSTATE_H
#define INKLINE_HOST_COMMANDS_COMMANDSTATE_H

#include "dg/node.h"
#include "mel/commandContext.h"
#include "select/nameMatch.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace host::commands {

// The nodes a scene file made, by the name the file gave each: the host may have given one
// another (a clash with a node already there), yet the file goes on naming it as written.
// Indexed by name, as a file names its nodes once per command.
using WrittenNodes = std::unordered_multimap<std::string, std::weak_ptr<Node>>;

// What the scene commands share while a script or scene file runs.
struct CommandState {
    // The node that relative attribute names (".t") refer to: the last one made by createNode
    // or named by select -ne.
    std::weak_ptr<Node> currentNode;
    // Keys of the warnings given already, so each is given once.
    std::set<std::string> warned;
    // The nodes made by the scene file being read (null while none is read).
    WrittenNodes* writtenNodes = nullptr;
    // The names the file being read makes DAG nodes under, so that a node of an unmodelled
    // type that others sit under is made a DAG node (null while none is read).
    const std::set<std::string>* writtenParents = nullptr;
    // The namespace the nodes of the file being read go into ("chair:" for a file referenced
    // into the namespace "chair"; empty for the root namespace).
    std::string namespacePrefix;
};

CommandState& commandState();

// True the first time a key is seen (until resetCommandState).
bool firstTime(const std::string& key);
// Gives a warning the first time its key is seen (until resetCommandState).
void warnOnce(mel::CommandContext& context, const std::string& key, const std::string& message);
// Forgets the warnings given and the current node, as a new scene read starts.
void resetCommandState();

// Records a node a scene file made under the name it gave, while a file is read.
void recordWrittenNode(const std::string& writtenName, const std::shared_ptr<Node>& node);
// Whether the scene file being read makes DAG nodes under a node of that name.
bool isWrittenParent(const std::string& name);
// A name as the scene file being read means it: each part of a path that names a node the file
// made (under that part's parent, if any) becomes the node's name. Other names are unchanged.
std::string resolveWrittenName(const std::string& name);
// The nodes (with their paths) a name or pattern stands for, as resolveWrittenName reads it;
// a leading ':' (the root namespace) is allowed.
std::vector<NameMatch> matchNodeName(const std::string& name, std::string* error,
                                     MatchPaths paths = MatchPaths::Listed);

// The one node a name stands for ("name", "|a|b", ":defaultNode", "ns:name"); null, with the
// reason reported through the context, when none or several match.
std::shared_ptr<Node> findNode(const std::string& name, mel::CommandContext& context);
// The same without reporting; also null for a name that is not a valid node name.
std::shared_ptr<Node> lookUpNode(const std::string& name);

// The DAG path of a node: the path `name` picked when it is a path, else the node's first.
std::vector<std::shared_ptr<Node>> dagPathOf(const std::string& name,
                                             const std::shared_ptr<Node>& node);

// The name a command gives for a DAG path: the node's name when that names it alone, else the
// full path ("|group1|pCube1"), as for an instance. For a node: its name when unique.
std::string displayName(const std::vector<std::shared_ptr<Node>>& path);
std::string displayName(const std::shared_ptr<Node>& node);

// Parses a boolean flag value as the language allows it: yes/no, on/off, true/false, numbers.
bool parseBool(const mel::Value& value, bool& out);

}  // namespace host::commands

#endif
