// The modelling commands that put a node into a mesh's history: polySmooth, polySoftEdge.
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "shapes/shapeGeometry.h"
#include "shapes/typedDataParsers.h"

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

// A mesh and the components of it a command was given ("pCube1", "pCube1.f[0:3]").
struct MeshTarget {
    std::shared_ptr<Node> shape;
    std::string components;  // empty for the whole mesh
};

// A mesh is returned as it is, intermediate or not. A transform gives its first mesh child whose
// intermediateObject evaluates to 0. Anything else, or a transform without such a child, gives
// null, which targetsOf reports as not being a mesh.
std::shared_ptr<Node> meshShapeOf(const std::shared_ptr<Node>& node) {
    if (node->type->isA("mesh")) return node;
    if (!node->isTransform()) return nullptr;
    // The intermediate test matters after a first history command: insertIntoHistory leaves an
    // original under the same parent, and without the test a later command could work on that one
    // instead of the visible shape.
    for (const auto& child : node->children)
        if (child->type->isA("mesh") &&
            evaluatePlug(makePlugRef(child, child->findAttribute("intermediateObject")))->number ==
                0)
            return child;
    return nullptr;
}

// Names on the command line win; the selection is used only when there are none. Targets are
// appended in the order given, and the first name that fails ends the command.
bool targetsOf(const Flags& flags, CommandContext& context, std::vector<MeshTarget>& targets) {
    std::vector<std::string> names;
    for (const Value& value : flags.positionals()) names.push_back(value.asString());
    if (names.empty())
        for (const SelectionItem& item : scene().activeSelection)
            if (!item.path.empty()) names.push_back(item.path.back()->name);
    if (names.empty()) {
        context.error("give a mesh, or select one");
        return false;
    }
    for (const std::string& text : names) {
        // The text is split at the first dot: "pCube1.f[0:3]" gives the node "pCube1" and the
        // components "f[0:3]". Without a dot, find gives npos, so substr takes the whole text as
        // the node name and the components stay empty.
        const size_t dot = text.find('.');
        auto node = findNode(text.substr(0, dot), context);
        if (!node) return false;
        auto shape = meshShapeOf(node);
        if (!shape) {
            context.error(text + " is not a mesh");
            return false;
        }
        targets.push_back({shape, dot == std::string::npos ? "" : text.substr(dot + 1)});
    }
    return true;
}

PlugRef plugOf(const std::shared_ptr<Node>& node, const char* attributeName) {
    return makePlugRef(node, node->findAttribute(attributeName));
}

// Puts a new node of the type between the shape and what brought it its mesh. A shape without
// history gets an intermediate shape holding its mesh as it is now, its tweaks included, as the
// host keeps a mesh's original. Nothing is changed when any step fails.
std::shared_ptr<Node> insertIntoHistory(const MeshTarget& target, const std::string& type,
                                        CommandContext& context) {
    std::string error;
    std::shared_ptr<Object> components;
    // Components are parsed before any node is created, so a bad component string needs no
    // clean-up.
    if (!target.components.empty()) {
        size_t consumed = 0;
        components = parseTypedData("componentList", {"1", target.components}, consumed, &error);
        if (!components) {
            context.error(target.components + " names no components: " + error);
            return nullptr;
        }
    }
    const std::shared_ptr<Node>& shape = target.shape;
    // What feeds inMesh now will feed the new node instead. A null source means the shape has no
    // history, and an original has to be made to serve as the source.
    PlugRef source = sourceOf(plugOf(shape, "inMesh"));
    std::shared_ptr<Node> original;
    if (source.isNull()) {
        // The mesh has to be taken before the new node is connected, because from then on the
        // shape gets its mesh from that node.
        auto current = meshDataOf(shape);
        if (!current || !current->mesh) {
            context.error(shape->name + " has no mesh");
            return nullptr;
        }
        // The original goes beside the shape, under the shape's first parent. Parents are held
        // weakly, hence the lock.
        const auto parent = shape->parents.empty() ? nullptr : shape->parents.front().lock();
        original = scene().createNode("mesh", shape->name + "Orig", parent, &error);
        if (!original) {
            context.error(error);
            return nullptr;
        }
        setMeshGeometry(*original, *current->mesh);
        // This flag is what makes meshShapeOf pass over the original.
        setPlugNumber(plugOf(original, "intermediateObject"), 1);
        source = plugOf(original, "outMesh");
    }
    auto node = scene().createNode(type, "", nullptr, &error);
    // The steps short-circuit, so each runs only if those before it worked. The connection into
    // inMesh comes last, since it is the step that changes what the existing shape reads; a
    // failure before it leaves that input alone.
    if (!node || (components && !setPlugData(plugOf(node, "inputComponents"), components)) ||
        !connectPlugs(source, plugOf(node, "inputPolymesh"), false, &error) ||
        !connectPlugs(plugOf(node, "output"), plugOf(shape, "inMesh"), true, &error)) {
        if (node) scene().deleteNode(node);
        if (original) scene().deleteNode(original);
        // The error text can still be empty here, because setPlugData is not handed it; the
        // general message covers that case.
        context.error(error.empty() ? "cannot put a " + type + " into the history of " + shape->name
                                    : error);
        return nullptr;
    }
    // This is done only when an original was made. A vertex moved by 1 through pnts is already
    // moved by 1 in the original, and keeping the tweak would move it by 1 again. A shape that
    // already had history keeps its tweaks, as they were not copied anywhere.
    if (original) {
        // The tweaks are in the original now.
        PlugRef tweaks = plugOf(shape, "pnts");
        for (const auto& [own, other] : connectionsBelow(tweaks, true, false))
            disconnectPlugs(other, own);
        if (PlugData* storage = shape->plugData(tweaks, true)) {
            storage->elements.clear();
            storage->data.reset();
        }
        // The storage was edited directly, so whatever depends on pnts has to be told here that it
        // is out of date.
        propagateDirty(tweaks);
    }
    return node;
}

// The attribute name doubles as the flag name in the error, so the message is right only while
// each flag's long name equals its attribute, as in the tables below.
bool setNumber(const std::shared_ptr<Node>& node, const char* attributeName, const Value& value,
               CommandContext& context) {
    if (!value.isNumber()) {
        context.error(std::string("-") + attributeName + " takes a number");
        return false;
    }
    setPlugNumber(plugOf(node, attributeName), value.asFloat());
    return true;
}

// Runs a history command: a node of the type for each mesh, its settings from the flags.
bool runHistoryCommand(const CommandArgs& args, CommandContext& context, const std::string& type,
                       const std::vector<std::pair<FlagSpec, const char*>>& settings) {
    std::vector<FlagSpec> specs{{"ch", "constructionHistory", 1}};
    for (const auto& [flag, attribute] : settings) specs.push_back(flag);
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<MeshTarget> targets;
    // All targets are resolved before the first node is made, so a misspelt name stops the command
    // with the scene untouched.
    if (!targetsOf(flags, context, targets)) return false;
    Value::StringArray made;
    for (const MeshTarget& target : targets) {
        auto node = insertIntoHistory(target, type, context);
        if (!node) return false;
        // A flag that was not given writes nothing, and the new node keeps its own default for
        // that attribute.
        for (const auto& [flag, attribute] : settings)
            if (const Value* value = flags.value(flag.longName))
                if (!setNumber(node, attribute, *value, context)) return false;
        made.push_back(node->name);
    }
    // The result lists the new nodes' names, one for each target and in target order.
    context.setResult(Value(made));
    return true;
}

// Each row pairs a flag with the attribute it sets, and runHistoryCommand both parses and applies
// from this table, so a further numeric setting needs only a row.
bool polySmooth(const CommandArgs& args, CommandContext& context) {
    return runHistoryCommand(args, context, "polySmoothFace",
                             {{{"dv", "divisions", 1}, "divisions"},
                              {{"mth", "method", 1}, "method"},
                              {{"c", "continuity", 1}, "continuity"},
                              {{"kb", "keepBorder", 1}, "keepBorder"},
                              {{"khe", "keepHardEdge", 1}, "keepHardEdge"}});
}

bool polySoftEdge(const CommandArgs& args, CommandContext& context) {
    return runHistoryCommand(args, context, "polySoftEdge", {{{"a", "angle", 1}, "angle"}});
}

}  // namespace

void registerHistoryCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("polySmooth", polySmooth);
    interpreter.registerCommand("polySoftEdge", polySoftEdge);
}

}  // namespace host::commands
