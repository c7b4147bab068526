// pointLight and directionalLight, which make lights, and hyperShade -assign, which gives
// objects a material.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/commandTargets.h"
#include "commands/hostCommands.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "mel/interpreter.h"

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;
using mel::Word;

// One row of the table in registerLightAndShadingCommands. shapeType serves twice: as the node
// type given to createNode and as the stem of the default name, so pointLight starts from
// "pointLight1".
struct LightKind {
    const char* command;
    const char* shapeType;
};

// Lets makeLight reject a wrong type before it has created anything. The flag name is there for
// the message, and an empty list passes.
bool numbers(const std::vector<Value>& values, const char* flag, CommandContext& context) {
    for (const Value& value : values)
        if (!value.isNumber()) {
            context.error(std::string("-") + flag + " takes numbers");
            return false;
        }
    return true;
}

// Sets an attribute of a new node through setAttr, so that it is written as a scene file
// writes it, whether the host models the node type or keeps it as an unknown node.
bool setAttribute(const std::string& plug, const std::vector<Value>& values,
                  CommandContext& context) {
    // Each value becomes a word of its own, so -rgb 1 0.5 0 runs as setAttr with the colour plug
    // followed by three number words.
    std::vector<Word> words{valueWord(plug)};
    for (const Value& value : values) words.push_back(valueWord(value));
    return context.interpreter().callCommand("setAttr", std::move(words), context);
}

// A light as the host makes one: a transform "<type>N" holding the light shape
// "<type>ShapeN"; gives the shape's name.
bool makeLight(const LightKind& kind, const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"n", "name", 1},         {"i", "intensity", 1},     {"rgb", "rgb", 3},
        {"d", "decayRate", 1},    {"pos", "position", 3},    {"rot", "rotation", 3},
        {"sc", "shadowColor", 3}, {"ss", "softShadow", 1},   {"rs", "useRayTraceShadows", 1},
        {"drs", "discRadius", 1}, {"sd", "shadowDither", 1}, {"sh", "shadowSamples", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (!flags.positionals().empty()) {
        context.error("takes flags only");
        return false;
    }
    // These checks come ahead of the first createNode, so a failure here has no node to take away.
    for (const char* flag : {"intensity", "rgb", "decayRate", "position", "rotation"})
        if (flags.has(flag) && !numbers(flags.values(flag), flag, context)) return false;
    std::string name =
        flags.has("name") ? flags.value("name")->asString() : std::string(kind.shapeType) + "1";
    if (!isValidNodeName(name)) {
        context.error("'" + name + "' is not a valid node name");
        return false;
    }
    std::string error;
    auto transform = scene().createNode("transform", name, nullptr, &error);
    if (!transform) {
        context.error(error);
        return false;
    }
    // Read back from the node, so that the shape's name follows the name the transform really has.
    std::string shapeName = transform->name;
    // Finds where the trailing number starts. "pointLight1" has its last non-digit at 9, so digits
    // is 10 and the result is "pointLightShape1"; a name without a number, such as "key", gives
    // "keyShape".
    const size_t digits = shapeName.find_last_not_of("0123456789") + 1;
    shapeName = shapeName.substr(0, digits) + "Shape" + shapeName.substr(digits);
    // Filled by createNode with the name of the shape it made, which then leads the attribute
    // plugs and becomes the command's result.
    Value shape;
    bool made = context.interpreter().callCommand(
        "createNode",
        {valueWord(kind.shapeType), flagWord("name"), valueWord(shapeName), flagWord("parent"),
         valueWord(transform->name), flagWord("skipSelect")},
        context, &shape);
    // Stays empty when the shape was not made; the loops below then skip every setAttribute call,
    // so it is not used.
    const std::string shapePlug = made ? shape.asString() + "." : "";
    const std::pair<const char*, const char*> settings[] = {
        {"intensity", "intensity"}, {"rgb", "color"}, {"decayRate", "decayRate"}};
    // made carries the outcome from step to step: after one failure the && skips the remaining
    // calls, and the single check further down does the clean-up for all of them.
    for (const auto& [flag, attribute] : settings)
        made = made && (!flags.has(flag) ||
                        setAttribute(shapePlug + attribute, flags.values(flag), context));
    // Placement belongs to the transform, so these two flags go there and not to the shape.
    for (const auto& [flag, attribute] :
         {std::pair<const char*, const char*>{"position", "translate"}, {"rotation", "rotate"}})
        made = made && (!flags.has(flag) || setAttribute(transform->name + "." + attribute,
                                                         flags.values(flag), context));
    // The host lists every light in its light set, where the scene has one.
    if (made && !scene().nodesNamed("defaultLightSet").empty())
        made = context.interpreter().callCommand(
            "sets",
            {flagWord("edit"), flagWord("add"), valueWord("defaultLightSet"),
             valueWord(transform->name)},
            context);
    if (!made) {
        // A light half made is taken away again.
        scene().deleteNode(transform);
        return false;
    }
    // The transform becomes the whole selection and the current node, while the result names the
    // shape.
    scene().activeSelection = {SelectionItem{{transform}, true}};
    commandState().currentNode = transform;
    context.setResult(shape);
    return true;
}

// The shading group a material drives, made ("<material>SG") when it has none.
bool shadingGroupOf(const std::shared_ptr<Node>& material, std::string& groupName,
                    CommandContext& context) {
    // Having an outColor attribute is the test for being a material here; the node's type is not
    // looked at.
    const PlugRef outColor = makePlugRef(material, material->findAttribute("outColor"));
    if (outColor.isNull()) {
        context.error(displayName(material) + " is not a material (it has no outColor)");
        return false;
    }
    // Takes the first shading engine fed through surfaceShader, so assigning the same material
    // again reuses its group. A shading engine reached through another attribute does not count.
    for (const PlugRef& destination : destinationsOf(outColor))
        if (destination.node->type->isA("shadingEngine") &&
            destination.attribute->name == "surfaceShader") {
            groupName = displayName(destination.node);
            return true;
        }
    Value made;
    if (!context.interpreter().callCommand(
            "sets",
            {flagWord("renderable"), valueWord(1), flagWord("noSurfaceShader"), valueWord(1),
             flagWord("empty"), flagWord("name"), valueWord(material->name + "SG")},
            context, &made))
        return false;
    // The name comes from the result of sets, since the group may not have got exactly the name
    // asked for.
    groupName = made.asString();
    auto group = lookUpNode(groupName);
    std::string error;
    // The group becomes the material's through this connection, which is also what the search
    // above finds next time.
    if (!group || !connectPlugs(outColor, makePlugRef(group, group->findAttribute("surfaceShader")),
                                false, &error)) {
        if (group) scene().deleteNode(group);
        // error is still empty when the group could not be looked up, as connectPlugs was never
        // called, so a general message stands in.
        context.error(error.empty() ? "cannot make a shading group for " + material->name : error);
        return false;
    }
    return true;
}

// Turns an assignment into a call of sets on the material's shading group, making that group first
// if need be.
bool hyperShade(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"a", "assign", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    const Value* materialName = flags.value("assign");
    if (!materialName) {
        context.error("only -assign is modelled");
        return false;
    }
    auto material = findNode(materialName->asString(), context);
    if (!material) return false;
    std::vector<Word> members;
    for (const Value& name : flags.positionals()) members.push_back(valueWord(name));
    // The selection is a fallback: objects named in the command replace it and are not added to
    // it.
    if (members.empty())
        for (const SelectionItem& item : scene().activeSelection)
            if (!item.path.empty()) members.push_back(valueWord(displayName(item.path)));
    // Checked before shadingGroupOf, so a request without objects does not leave a new shading
    // group behind.
    if (members.empty()) {
        context.error("select the objects to give " + material->name + " to");
        return false;
    }
    std::string groupName;
    if (!shadingGroupOf(material, groupName, context)) return false;
    // The words end up in the order -edit -forceElement group member..., with the group as the
    // flag's value and the members as positionals.
    std::vector<Word> words{flagWord("edit"), flagWord("forceElement"), valueWord(groupName)};
    words.insert(words.end(), members.begin(), members.end());
    return context.interpreter().callCommand("sets", std::move(words), context);
}

}  // namespace

void registerLightAndShadingCommands(mel::Interpreter& interpreter) {
    // Static because the handlers capture a reference to their row and run long after this
    // function has returned.
    static const LightKind kinds[] = {{"pointLight", "pointLight"},
                                      {"directionalLight", "directionalLight"}};
    for (const LightKind& kind : kinds)
        interpreter.registerCommand(kind.command,
                                    [&kind](const CommandArgs& args, CommandContext& context) {
                                        return makeLight(kind, args, context);
                                    });
    interpreter.registerCommand("hyperShade", hyperShade);
}

}  // namespace host::commands
