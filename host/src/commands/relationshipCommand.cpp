// relationship: the light links a scene file records on its light linker.
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/node.h"
#include "dg/nodeType.h"
#include "mel/interpreter.h"

#include <string>
#include <vector>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;

struct LinkList {
    const char* relation;
    const char* list;
    const char* light;
    const char* object;
};

constexpr LinkList kLinkLists[] = {
    {"link", "link", "light", "object"},
    {"ignore", "ignore", "lightIgnored", "objectIgnored"},
    {"shadowLink", "shadowLink", "shadowLight", "shadowObject"},
    {"shadowIgnore", "shadowIgnore", "shadowLightIgnored", "shadowObjectIgnored"},
};

// The node a "node.plug" word names.
std::string nodePart(const std::string& word) { return word.substr(0, word.find('.')); }

// relationship RELATION LINKER OBJECT LIGHT: the pair as the first element of the linker's list
// with neither end connected (files size the lists before they fill them). Other forms (flags,
// queries) are accepted and change nothing.
bool relationship(const CommandArgs& args, CommandContext& context) {
    std::vector<std::string> words;
    for (const auto& word : args.words()) {
        if (word.isFlag) return true;
        words.push_back(word.value.asString());
    }
    if (words.size() != 4) return true;
    const LinkList* list = nullptr;
    for (const LinkList& candidate : kLinkLists)
        if (words[0] == candidate.relation) list = &candidate;
    if (!list) return true;

    auto linker = findNode(words[1], context);
    if (!linker) return false;
    if (!linker->type->isA("lightLinker")) {
        warnOnce(context, "relationship:" + words[1],
                 words[1] + " is not a light linker; its links are left out");
        return true;
    }
    // A link to a node the scene does not have (one of an unloaded reference) is left out.
    auto find = [&](const std::string& word) {
        const std::string name = nodePart(word);
        return name.size() > 1 && name.front() == ':' ? findNode(name, context)
                                                       : lookUpNode(name);
    };
    auto object = find(words[2]);
    auto light = find(words[3]);
    if (!object || !light) {
        warnOnce(context, "relationship:missing",
                 "light links to nodes the scene does not have are left out");
        return true;
    }
    auto pairs = linker->findAttribute(list->list);
    auto lightEnd = linker->findAttribute(list->light);
    auto objectEnd = linker->findAttribute(list->object);
    auto lightMessage = light->findAttribute("message");
    auto objectMessage = object->findAttribute("message");
    if (!pairs || !lightEnd || !objectEnd || !lightMessage || !objectMessage) return true;
    for (int index = 0;; ++index) {
        const PlugRef lightPlug{linker, lightEnd, {index, -1}};
        const PlugRef objectPlug{linker, objectEnd, {index, -1}};
        if (!sourceOf(lightPlug).isNull() || !sourceOf(objectPlug).isNull()) continue;
        std::string error;
        if (!connectPlugs(makePlugRef(light, lightMessage), lightPlug, false, &error) ||
            !connectPlugs(makePlugRef(object, objectMessage), objectPlug, false, &error)) {
            context.error(error);
            return false;
        }
        return true;
    }
}

}  // namespace

void registerRelationshipCommand(mel::Interpreter& interpreter) {
    interpreter.registerCommand("relationship", relationship);
}

}  // namespace host::commands
