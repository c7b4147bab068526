// setKeyframe: keys attributes on animation curves that drive them.
#include "commands/commandState.h"
#include "commands/commandTargets.h"
#include "commands/hostCommands.h"
#include "commands/keyframeCurves.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"

#include <algorithm>
#include <iterator>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;

// The channels a transform is keyed on when no attribute is named.
const char* const kTransformChannels[] = {"translateX", "translateY", "translateZ", "rotateX",
                                          "rotateY",    "rotateZ",    "scaleX",     "scaleY",
                                          "scaleZ",     "visibility"};

// Builds the plug of one array element, or of a child within it. The indices hold one entry for
// each level, with -1 for a level that is not indexed: keyTimeValue[3].keyTime has the indices {3,
// -1}, and keyTanInType[3] has {3}. A missing array attribute gives a null plug, which setKey
// tests for.
PlugRef elementPlug(const std::shared_ptr<Node>& node, const char* attributeName,
                    unsigned int index, const char* childName = nullptr) {
    PlugRef plug = makePlugRef(node, node->findAttribute(attributeName));
    if (plug.isNull()) return plug;
    plug.indices = {static_cast<int>(index)};
    if (childName) {
        plug.attribute = node->findAttribute(childName);
        plug.indices.push_back(-1);
    }
    return plug;
}

// A curve yields one number, so only a writable numeric or enum leaf qualifies. A compound such as
// translate is refused because it has children, while its child translateX can pass.
bool isKeyable(const PlugRef& plug) {
    const Attribute& attribute = *plug.attribute;
    return (attribute.kind == AttributeKind::Numeric || attribute.kind == AttributeKind::Enum) &&
           attribute.children.empty() && !attribute.array && attribute.writable;
}

// The plugs a target stands for: the plug it names, the attributes given, or its keyable
// channels.
bool keyedPlugs(const NameMatch& target, const std::vector<std::string>& attributes,
                std::vector<PlugRef>& plugs, CommandContext& context) {
    // A target that names a plug stands for that plug alone, and the -attribute names are not
    // applied to it.
    if (!target.plug.isNull()) {
        plugs.push_back(target.plug);
        return true;
    }
    const std::shared_ptr<Node>& node = target.node;
    std::vector<std::string> names = attributes;
    // The fallbacks run in order: the given attributes, then the fixed channels for a transform,
    // then whatever the node marks keyable.
    if (names.empty() && node->isTransform())
        names.assign(std::begin(kTransformChannels), std::end(kTransformChannels));
    if (names.empty()) {
        for (const auto& attribute : node->topLevelAttributes()) {
            // A plain attribute is treated as its own single leaf, and a compound is replaced by
            // its direct children. The search goes one level down, so children nested deeper are
            // not reached.
            for (const auto& leaf : attribute->children.empty()
                                        ? std::vector<std::shared_ptr<Attribute>>{attribute}
                                        : attribute->children)
                if (leaf->keyable) names.push_back(leaf->name);
        }
    }
    if (names.empty()) {
        context.error(displayName(node) + " has no keyable attributes; name one with -attribute");
        return false;
    }
    for (const std::string& name : names) {
        auto attribute = node->findAttribute(name);
        if (!attribute) {
            context.error("no attribute '" + name + "' on " + displayName(node));
            return false;
        }
        // Whether the plug can take a key is not decided here; setKeyframe checks the whole list
        // once it is complete.
        plugs.push_back(makePlugRef(node, attribute));
    }
    return true;
}

// The curve that drives a plug, made and connected when there is none.
std::shared_ptr<Node> curveFor(const PlugRef& plug, CommandContext& context) {
    const PlugRef source = sourceOf(plug);
    if (!source.isNull()) {
        // rfind with position 0 tests for a prefix, so a curve of any type whose name starts with
        // animCurve is reused and gains keys, rather than a second curve being made.
        if (source.node->type->name.rfind("animCurve", 0) == 0) return source.node;
        context.error(plugName(plug) + " is driven by " + plugName(source) +
                      "; it cannot be keyed");
        return nullptr;
    }
    std::string error;
    // The curve is named after what it drives, for example pCube1_translateX, and its type follows
    // from the attribute name.
    auto curve = scene().createNode(curveTypeFor(plug.attribute->name),
                                    plug.node->name + "_" + plug.attribute->name, nullptr, &error);
    if (!curve) {
        context.error(error);
        return nullptr;
    }
    const PlugRef output = makePlugRef(curve, curve->findAttribute("output"));
    // The plug was found undriven above, so there is no connection to displace. If connecting
    // fails, the new curve is deleted so that it does not stay behind driving nothing.
    if (!connectPlugs(output, plug, false, &error)) {
        scene().deleteNode(curve);
        context.error(error);
        return nullptr;
    }
    // The scene's time drives the curve, so that it follows every frame.
    const auto times = scene().nodesNamed("time1");
    if (!times.empty())
        connectPlugs(makePlugRef(times.front(), times.front()->findAttribute("outTime")),
                     makePlugRef(curve, curve->findAttribute("input")), false, &error);
    return curve;
}

bool setKey(const std::shared_ptr<Node>& curve, double time, double value, int inTangent,
            int outTangent, CommandContext& context) {
    // A key at the same time is replaced; a new one takes the next free element.
    unsigned int index = 0;
    // With keys at elements 0, 1 and 4, a new time gets element 5: the index ends up one past the
    // highest, and gaps are not filled. A time equal to that of element 1 gives 1. The comparison
    // is exact, so times that differ by a rounding error count as two keys.
    for (const Key& key : curveKeys(curve)) {
        if (key.time == time) {
            index = key.index;
            break;
        }
        index = std::max(index, key.index + 1);
    }
    const std::pair<PlugRef, double> writes[] = {
        {elementPlug(curve, "keyTimeValue", index, "keyTime"), time},
        {elementPlug(curve, "keyTimeValue", index, "keyValue"), value},
        {elementPlug(curve, "keyTanInType", index), inTangent},
        {elementPlug(curve, "keyTanOutType", index), outTangent}};
    for (const auto& [plug, number] : writes) {
        if (number < 0) continue;
        if (plug.isNull() || !setPlugNumber(plug, number)) {
            context.error("cannot write the key into " + curve->name);
            return false;
        }
    }
    return true;
}

bool setKeyframe(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"t", "time", 1},
                                             {"v", "value", 1},
                                             {"at", "attribute", 1},
                                             {"itt", "inTangentType", 1},
                                             {"ott", "outTangentType", 1},
                                             {"bd", "breakdown", 1},
                                             {"s", "shape", 1},
                                             {"hi", "hierarchy", 1},
                                             {"cp", "controlPoints", 1},
                                             {"i", "insert", 0},
                                             {"an", "animated", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<double> times;
    // The flag may be repeated: "-t 1 -t 10" sets a key at both times on each plug.
    for (const auto& use : flags.allUses("time")) {
        if (use.empty() || !use.front().isNumber()) {
            context.error("-time takes a number");
            return false;
        }
        times.push_back(use.front().asFloat());
    }
    if (times.empty()) {
        // Without -time the key goes at the current time, which is asked of the currentTime
        // command as a script would ask it.
        Value now;
        if (!context.interpreter().callCommand("currentTime", {flagWord("query")}, context, &now))
            return false;
        times.push_back(now.asFloat());
    }
    const Value* given = flags.value("value");
    if (given && !given->isNumber()) {
        context.error("-value takes a number");
        return false;
    }
    // -1 marks a flag that was not given. It is also tangentTypeNumber's answer to an unknown
    // name, which is why the result is tested only after a flag was found.
    int tangents[2] = {-1, -1};
    const char* tangentFlags[2] = {"inTangentType", "outTangentType"};
    for (int i = 0; i < 2; ++i) {
        const Value* name = flags.value(tangentFlags[i]);
        if (!name) continue;
        tangents[i] = tangentTypeNumber(name->asString());
        if (tangents[i] < 0) {
            context.error("unknown tangent type '" + name->asString() + "'");
            return false;
        }
    }
    std::vector<std::string> attributes;
    for (const auto& use : flags.allUses("attribute"))
        if (!use.empty()) attributes.push_back(use.front().asString());

    std::vector<NameMatch> targets;
    if (!namedNodesAndPlugs(flags.positionals(), context, targets)) return false;
    if (targets.empty()) {
        context.error("give the objects or attributes to key, or select them first");
        return false;
    }
    // Every plug is checked before any key is set, so that a bad one leaves the scene as it was.
    std::vector<PlugRef> plugs;
    // Plugs from all targets are gathered into one list first, so an unknown attribute on the last
    // object stops the command before the first is keyed.
    for (const NameMatch& target : targets)
        if (!keyedPlugs(target, attributes, plugs, context)) return false;
    for (const PlugRef& plug : plugs) {
        if (!isKeyable(plug)) {
            context.error(plugName(plug) + " holds no single number to key");
            return false;
        }
        // curveFor makes the same test, but by then earlier plugs could already have new curves
        // and keys. A plug driven by an animation curve passes, as its curve will be reused.
        const PlugRef source = sourceOf(plug);
        if (!source.isNull() && source.node->type->name.rfind("animCurve", 0) != 0) {
            context.error(plugName(plug) + " is driven by " + plugName(source) +
                          "; it cannot be keyed");
            return false;
        }
    }
    int keyed = 0;
    for (const PlugRef& plug : plugs) {
        // The value is read before a new curve drives the plug.
        const PlugData* current = given ? nullptr : evaluatePlug(plug);
        // The given value wins, then the plug's present value, then 0 when it cannot be evaluated.
        // It is fixed once for each plug, so every time in the list gets the same value.
        const double value = given ? given->asFloat() : current ? current->number : 0.0;
        // A plug listed twice finds, on its second turn, the curve made on its first.
        auto curve = curveFor(plug, context);
        if (!curve) return false;
        for (const double time : times)
            if (!setKey(curve, time, value, tangents[0], tangents[1], context)) return false;
        ++keyed;
    }
    // The result counts plugs, not keys: three channels keyed at two times give 3.
    context.setResult(keyed);
    return true;
}

}  // namespace

void registerKeyframeCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("setKeyframe", setKeyframe);
}

}  // namespace host::commands
