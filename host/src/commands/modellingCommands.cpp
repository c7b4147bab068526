// The modelling commands: polygon and NURBS primitives with their creation nodes, and camera.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/meshNodes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "shapes/shapeGeometry.h"

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

// A command flag that sets an attribute of the creation node.
struct SettingFlag {
    // The two names are handed to the flag parser; the code here then looks values up by the long
    // one.
    const char* shortName;
    const char* longName;
    // Looked up on the node given to applySetting, which for the camera command is the camera
    // shape or its transform.
    const char* attribute;
    // How many values the parser takes for the flag. For a compound attribute it must not exceed
    // the number of children, since applySetting uses the value's position as the child index.
    int valueCount;
};

// What one primitive command makes: a creation node feeding a shape under a new transform.
struct Primitive {
    const char* command;
    const char* creationType;
    // Evaluated once by runPrimitive to see whether the settings give usable geometry, as well as
    // being connected to shapeInput.
    const char* creationOutput;
    const char* baseName;  // the transform's: "pCube" gives pCube1 and pCubeShape1
    // Also decides how the result is checked: "mesh" expects mesh data, and other types are taken
    // to be NURBS surfaces.
    const char* shapeType;
    const char* shapeInput;
    const char* shapeCache;  // where the geometry goes without construction history
    // Applied in the order of this list, whatever order the flags were typed in.
    std::vector<SettingFlag> settings;
};

// The rows must stay where they are for the life of the program, because the registered handlers
// hold references to them. The same flag can mean different attributes from row to row:
// subdivisionsX sets subdivisionsWidth on a cube but subdivisionsAxis on a sphere.
const std::vector<Primitive>& primitives() {
    static const std::vector<Primitive> table{
        {"polyCube", "polyCube", "output", "pCube", "mesh", "inMesh", "cachedInMesh",
         {{"w", "width", "width", 1}, {"h", "height", "height", 1}, {"d", "depth", "depth", 1},
          {"sx", "subdivisionsX", "subdivisionsWidth", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1},
          {"sz", "subdivisionsZ", "subdivisionsDepth", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polyPlane", "polyPlane", "output", "pPlane", "mesh", "inMesh", "cachedInMesh",
         {{"w", "width", "width", 1}, {"h", "height", "height", 1},
          {"sx", "subdivisionsX", "subdivisionsWidth", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polySphere", "polySphere", "output", "pSphere", "mesh", "inMesh", "cachedInMesh",
         {{"r", "radius", "radius", 1}, {"sx", "subdivisionsX", "subdivisionsAxis", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polyCylinder", "polyCylinder", "output", "pCylinder", "mesh", "inMesh", "cachedInMesh",
         {{"r", "radius", "radius", 1}, {"h", "height", "height", 1},
          {"sx", "subdivisionsX", "subdivisionsAxis", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1},
          {"sz", "subdivisionsZ", "subdivisionsCaps", 1}, {"rcp", "roundCap", "roundCap", 1},
          {"ax", "axis", "axis", 3}, {"cuv", "createUVs", "createUVs", 1}}},
        {"polyTorus", "polyTorus", "output", "pTorus", "mesh", "inMesh", "cachedInMesh",
         {{"r", "radius", "radius", 1}, {"sr", "sectionRadius", "sectionRadius", 1},
          {"tw", "twist", "twist", 1}, {"sx", "subdivisionsX", "subdivisionsAxis", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polyCone", "polyCone", "output", "pCone", "mesh", "inMesh", "cachedInMesh",
         {{"r", "radius", "radius", 1}, {"h", "height", "height", 1},
          {"sx", "subdivisionsX", "subdivisionsAxis", 1},
          {"sy", "subdivisionsY", "subdivisionsHeight", 1},
          {"sz", "subdivisionsZ", "subdivisionsCap", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polyPipe", "polyPipe", "output", "pPipe", "mesh", "inMesh", "cachedInMesh",
         {{"r", "radius", "radius", 1}, {"h", "height", "height", 1},
          {"t", "thickness", "thickness", 1}, {"sa", "subdivisionsAxis", "subdivisionsAxis", 1},
          {"sh", "subdivisionsHeight", "subdivisionsHeight", 1},
          {"sc", "subdivisionsCaps", "subdivisionsCaps", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"polyPrism", "polyPrism", "output", "pPrism", "mesh", "inMesh", "cachedInMesh",
         {{"l", "length", "length", 1}, {"w", "sideLength", "sideLength", 1},
          {"ns", "numberOfSides", "numberOfSides", 1},
          {"sh", "subdivisionsHeight", "subdivisionsHeight", 1},
          {"sc", "subdivisionsCaps", "subdivisionsCaps", 1}, {"ax", "axis", "axis", 3},
          {"cuv", "createUVs", "createUVs", 1}}},
        {"nurbsSphere", "makeNurbSphere", "outputSurface", "nurbsSphere", "nurbsSurface",
         "create", "cached",
         {{"r", "radius", "radius", 1}, {"s", "sections", "sections", 1},
          {"nsp", "spans", "spans", 1}, {"d", "degree", "degree", 1}, {"ax", "axis", "axis", 3},
          {"p", "pivot", "pivot", 3}, {"ssw", "startSweep", "startSweep", 1},
          {"esw", "endSweep", "endSweep", 1}, {"hr", "heightRatio", "heightRatio", 1}}},
        {"nurbsPlane", "makeNurbPlane", "outputSurface", "nurbsPlane", "nurbsSurface", "create",
         "cached",
         {{"w", "width", "width", 1}, {"lr", "lengthRatio", "lengthRatio", 1},
          {"u", "patchesU", "patchesU", 1}, {"v", "patchesV", "patchesV", 1},
          {"d", "degree", "degree", 1}, {"ax", "axis", "axis", 3}, {"p", "pivot", "pivot", 3}}},
    };
    return table;
}

// Gives a null plug when the node lacks the attribute; applySetting tests for that and names the
// attribute in its message.
PlugRef plugOf(const std::shared_ptr<Node>& node, const char* attributeName) {
    return makePlugRef(node, node->findAttribute(attributeName));
}

// Sets a numeric attribute, or the components of a compound one, from flag values.
bool applySetting(const std::shared_ptr<Node>& node, const SettingFlag& setting,
                  const std::vector<Value>& values, CommandContext& context) {
    PlugRef plug = plugOf(node, setting.attribute);
    if (plug.isNull()) {
        context.error(std::string("no attribute ") + setting.attribute + " on " + node->name);
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // A value that is not a number may still be a boolean, as for -createUVs; what is neither
        // fails with the flag's long name.
        if (!values[i].isNumber()) {
            bool flag = false;
            if (!parseBool(values[i], flag)) {
                context.error(std::string("-") + setting.longName + " takes numbers");
                return false;
            }
        }
        PlugRef target = plug;
        // For a compound attribute value i goes to child i, so -axis 0 1 0 writes 0, 1 and 0 to
        // the three components. A plain attribute is written directly.
        if (!plug.attribute->children.empty()) {
            target.attribute = plug.attribute->children[i];
            // The child lies one level deeper, so the plug needs one more index entry; -1 says
            // that no array element is meant.
            target.indices.push_back(-1);
        }
        bool flag = false;
        // Booleans are stored as numbers, true as 1 and false as 0, since setPlugNumber takes
        // nothing else.
        const double number = values[i].isNumber() ? values[i].asFloat()
                                                   : (parseBool(values[i], flag) && flag ? 1 : 0);
        setPlugNumber(target, number);
    }
    return true;
}

// Creates the nodes, applies the flags, connects creation node to shape, and then evaluates the
// result before anything is reported as made. Shading, selection and the command's result come
// last, when the geometry is known to be usable.
bool runPrimitive(const Primitive& primitive, const CommandArgs& args, CommandContext& context) {
    std::vector<FlagSpec> specs{{"n", "name", 1}, {"ch", "constructionHistory", 1},
                                {"o", "object", 1}};
    // The parser's flag list comes from the table row, so a new setting needs an entry there and
    // no change here.
    for (const SettingFlag& setting : primitive.settings)
        specs.push_back({setting.shortName, setting.longName, setting.valueCount});
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (!flags.positionals().empty()) {
        context.error("takes flags only");
        return false;
    }
    bool history = true;
    // Without the flag, history stays on. parseBool writes the chosen value into history, so the
    // condition both reads and checks it.
    if (const Value* value = flags.value("constructionHistory"); value && !parseBool(*value, history)) {
        context.error("-constructionHistory takes a boolean");
        return false;
    }
    std::string transformName = primitive.baseName + std::string("1");
    if (const Value* value = flags.value("name")) {
        // A given name is used as it is, without adding a number: -name box asks for "box", where
        // the default would be "pCube1".
        transformName = value->asString();
        if (!isValidNodeName(transformName)) {
            context.error("'" + transformName + "' is not a valid node name");
            return false;
        }
    }
    Scene& current = scene();
    std::string error;
    auto creation = current.createNode(primitive.creationType, "", nullptr, &error);
    // Each node is created only if the one before it was, so error keeps the first failure and the
    // single test of shape covers all three.
    auto transform = creation ? current.createNode("transform", transformName, nullptr, &error)
                              : nullptr;
    std::string shapeName = transform ? transform->name : "";
    // Splits off the trailing number: "pCube12" becomes "pCubeShape12" and "box" becomes
    // "boxShape". For a name with no non-digit, find_last_not_of gives npos, and adding 1 wraps it
    // to 0, so "Shape" goes in front.
    const size_t digits = shapeName.find_last_not_of("0123456789") + 1;
    shapeName = shapeName.substr(0, digits) + "Shape" + shapeName.substr(digits);
    auto shape = transform ? current.createNode(primitive.shapeType, shapeName, transform, &error)
                           : nullptr;
    if (!shape) {
        // Either node may be missing, depending on which creation failed, so each is tested before
        // it is deleted.
        if (transform) current.deleteNode(transform);
        if (creation) current.deleteNode(creation);
        context.error(error);
        return false;
    }
    // Has to come before the evaluation below, so that the geometry is built from the requested
    // values. Flags that were not given leave the creation node's own defaults alone.
    for (const SettingFlag& setting : primitive.settings)
        if (flags.has(setting.longName) &&
            !applySetting(creation, setting, flags.values(setting.longName), context))
            return false;
    PlugRef output = plugOf(creation, primitive.creationOutput);
    if (!connectPlugs(output, plugOf(shape, primitive.shapeInput), false, &error)) {
        context.error(error);
        return false;
    }
    // Settings the primitive cannot be built with fail the command, leaving nothing behind.
    const PlugData* built = evaluatePlug(output);
    // A shared pointer of its own, which keeps the geometry alive when the creation node is
    // deleted in the case without history.
    const std::shared_ptr<Object> geometry = built ? built->data : nullptr;
    // A mesh needs both the data object and a mesh inside it; for a surface it is enough that the
    // object is one.
    const bool usable = std::string(primitive.shapeType) == "mesh"
                            ? meshDataOf(geometry) && meshDataOf(geometry)->mesh
                            : nurbsSurfaceOf(geometry) != nullptr;
    if (!usable) {
        current.deleteNode(transform);
        current.deleteNode(creation);
        context.error("cannot build a " + std::string(primitive.command) + " with these settings");
        return false;
    }
    // The result lists the transform first and, with history, the creation node second. The
    // shape's name is not part of it.
    Value::StringArray result{transform->name};
    if (history) {
        result.push_back(creation->name);
    } else {
        // Without history the shape keeps the geometry and the creation node goes.
        current.deleteNode(creation);
        // Stores the geometry on the shape itself, as the deleted creation node can no longer
        // supply it through shapeInput.
        setPlugData(plugOf(shape, primitive.shapeCache), geometry);
    }
    // Used for meshes and NURBS surfaces alike, because it works on the first shape under the
    // transform. The scene must have an initialShadingGroup, or the command fails.
    if (!joinShadingGroup(transform, "initialShadingGroup", error)) {
        context.error(error);
        return false;
    }
    // The new transform replaces the whole selection and also becomes the current node.
    auto& active = current.activeSelection;
    active.clear();
    active.push_back(SelectionItem{{transform}, true});
    commandState().currentNode = transform;
    context.setResult(Value(result));
    return true;
}

// Works like runPrimitive but without a creation node, so the settings are written straight to the
// camera shape and no geometry is evaluated.
bool camera(const CommandArgs& args, CommandContext& context) {
    static const std::vector<SettingFlag> settings{
        {"fl", "focalLength", "focalLength", 1},
        {"ncp", "nearClipPlane", "nearClipPlane", 1},
        {"fcp", "farClipPlane", "farClipPlane", 1},
        {"o", "orthographic", "orthographic", 1},
        {"ow", "orthographicWidth", "orthographicWidth", 1},
        {"hfa", "horizontalFilmAperture", "horizontalFilmAperture", 1},
        {"vfa", "verticalFilmAperture", "verticalFilmAperture", 1},
        {"coi", "centerOfInterest", "centerOfInterest", 1}};
    // Name and position are kept out of the settings table because they concern the transform,
    // while every row of the table is applied to the shape.
    std::vector<FlagSpec> specs{{"n", "name", 1}, {"p", "position", 3}};
    for (const SettingFlag& setting : settings)
        specs.push_back({setting.shortName, setting.longName, setting.valueCount});
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::string transformName = "camera1";
    if (const Value* value = flags.value("name")) {
        transformName = value->asString();
        if (!isValidNodeName(transformName)) {
            context.error("'" + transformName + "' is not a valid node name");
            return false;
        }
    }
    std::string error;
    auto transform = scene().createNode("transform", transformName, nullptr, &error);
    std::string shapeName = transform ? transform->name : "";
    // The same split as for primitives: the default "camera1" gives the shape "cameraShape1".
    const size_t digits = shapeName.find_last_not_of("0123456789") + 1;
    shapeName = shapeName.substr(0, digits) + "Shape" + shapeName.substr(digits);
    auto shape = transform ? scene().createNode("camera", shapeName, transform, &error) : nullptr;
    // Covers both failures, since shape is also null when the transform could not be made.
    if (!shape) {
        if (transform) scene().deleteNode(transform);
        context.error(error);
        return false;
    }
    for (const SettingFlag& setting : settings)
        if (flags.has(setting.longName) &&
            !applySetting(shape, setting, flags.values(setting.longName), context))
            return false;
    // A setting made up on the spot lets applySetting spread the three values over the components
    // of translate: -position 1 2 3 moves the transform to x 1, y 2, z 3.
    if (flags.has("position") &&
        !applySetting(transform, {"p", "position", "translate", 3}, flags.values("position"),
                      context))
        return false;
    // The transform becomes the current node, but unlike the primitives the camera does not change
    // the active selection.
    commandState().currentNode = transform;
    // Both names are returned, transform first, so a script can reach the shape without looking it
    // up.
    context.setResult(Value(Value::StringArray{transform->name, shape->name}));
    return true;
}

}  // namespace

void registerModellingCommands(mel::Interpreter& interpreter) {
    for (const Primitive& primitive : primitives()) {
        // Captures a reference to the row, which is sound because primitives() returns a static
        // table that outlives this loop.
        mel::CommandHandler handler = [&primitive](const CommandArgs& args,
                                                   CommandContext& context) {
            return runPrimitive(primitive, args, context);
        };
        // The handler is passed as a copy, so it can be registered a second time under another
        // name below.
        interpreter.registerCommand(primitive.command, handler);
        // sphere is the NURBS sphere by its other name.
        if (std::string(primitive.command) == "nurbsSphere")
            interpreter.registerCommand("sphere", handler);
    }
    // Needs no capture, as the camera function has its own static settings and can be registered
    // directly.
    interpreter.registerCommand("camera", camera);
}

}  // namespace host::commands
