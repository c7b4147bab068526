// move, rotate, scale, xform, group, duplicate and instance: placing objects and copying them.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/commandTargets.h"
#include "commands/hostCommands.h"
#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "shading/shadingAssignment.h"

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;
using Triple = std::array<double, 3>;
using Path = std::vector<std::shared_ptr<Node>>;

constexpr double kPi = 3.14159265358979323846;

// The plug of component `axis` of a double3 attribute ("translate" gives translateX, ...).
PlugRef componentPlug(const std::shared_ptr<Node>& node, const char* attributeName, int axis) {
    // Null results are passed along instead of reported: a node without the attribute, or one
    // whose attribute does not have exactly three children, gives an empty PlugRef, and
    // writeTriple turns that into its error message.
    PlugRef plug = makePlugRef(node, node->findAttribute(attributeName));
    if (plug.isNull() || plug.attribute->children.size() != 3) return {};
    plug.attribute = plug.attribute->children[static_cast<size_t>(axis)];
    // The plug now goes one level deeper than the compound, so its index list needs one more entry
    // to match; -1 says that no array element is picked at that level.
    plug.indices.push_back(-1);
    return plug;
}

// Goes through evaluation, not the stored data directly, so a channel driven by a connection gives
// its current value. A component that yields no data reads as 0, for scale as well.
Triple readTriple(const std::shared_ptr<Node>& node, const char* attributeName) {
    Triple values{};
    for (int axis = 0; axis < 3; ++axis) {
        const PlugData* data = evaluatePlug(componentPlug(node, attributeName, axis));
        values[static_cast<size_t>(axis)] = data ? data->number : 0.0;
    }
    return values;
}

// Sets the components in x, y, z order and stops at the first that refuses. The error names the
// whole attribute when the plug does not exist, and the single component when it exists but cannot
// be set.
bool writeTriple(const std::shared_ptr<Node>& node, const char* attributeName, const Triple& values,
                 CommandContext& context) {
    for (int axis = 0; axis < 3; ++axis) {
        const PlugRef plug = componentPlug(node, attributeName, axis);
        if (plug.isNull() || !setPlugNumber(plug, values[static_cast<size_t>(axis)])) {
            context.error(
                "cannot set " +
                (plug.isNull() ? displayName(node) + "." + attributeName : plugName(plug)) +
                (plug.isNull() ? "" : " (locked or connected)"));
            return false;
        }
    }
    return true;
}

// p * m for a point (with translation) or a direction (without), in the row-vector convention.
Triple transformed(const Triple& p, const MMatrix& m, bool isPoint) {
    // Points and directions differ only in the translation row. With a matrix that translates by
    // (10, 0, 0), the point (1, 2, 3) becomes (11, 2, 3), while the direction (1, 2, 3) stays as
    // it is. Positions must therefore pass true and offsets false.
    Triple out{};
    for (unsigned int column = 0; column < 3; ++column)
        out[column] = p[0] * m(0, column) + p[1] * m(1, column) + p[2] * m(2, column) +
                      (isPoint ? m(3, column) : 0.0);
    return out;
}

// The inclusive matrix has the last node's own transform in it. In the row-vector convention world
// = local * parent, which is why the callers get back to local values by multiplying with the
// parent's inverse on the right.
MMatrix worldMatrix(const Path& path) { return DagPathAccess::make(path).inclusiveMatrix(); }
// The exclusive matrix stops above the last node. It depends on the path and not just on the node,
// since an instanced node has a different parent matrix along each of its paths.
MMatrix parentMatrix(const Path& path) { return DagPathAccess::make(path).exclusiveMatrix(); }

// The transform a target names: itself, or the transform above a shape.
bool transformTarget(const SelectionItem& item, Path& path, CommandContext& context) {
    path = item.path;
    // A shape is swapped for the transform directly above it on this very path, so for an
    // instanced shape the parent that the user named is the one changed. An item without a path
    // falls through to the error.
    if (!path.empty() && !path.back()->isTransform() && path.size() > 1) path.pop_back();
    if (path.empty() || !path.back()->isTransform()) {
        context.error(displayName(targetNode(item)) + " is not a transform");
        return false;
    }
    return true;
}

// The transforms of all targets, found before any is changed, so that a target that is not one
// leaves the others as they were.
bool transformTargets(const std::vector<SelectionItem>& targets, std::vector<Path>& paths,
                      CommandContext& context) {
    for (const SelectionItem& item : targets) {
        paths.emplace_back();
        if (!transformTarget(item, paths.back(), context)) return false;
    }
    return true;
}

// The rotate orders by their attribute value: the axes in the order they apply.
const int kRotateOrderAxes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                    {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};

// The result indexes kRotateOrderAxes and kRotateOrders, so it has to stay within 0 to 5. A
// missing attribute or a value outside that range falls back to 0, which is xyz.
int rotateOrderOf(const std::shared_ptr<Node>& node) {
    const PlugData* order = evaluatePlug(makePlugRef(node, node->findAttribute("rotateOrder")));
    const int index = order ? static_cast<int>(order->number) : 0;
    return index >= 0 && index < 6 ? index : 0;
}

// Splits a matrix without shear into translation, rotation in degrees (in the given rotate
// order) and scale.
struct Decomposed {
    Triple translate{};
    Triple rotate{};
    Triple scale{1.0, 1.0, 1.0};
};

// The rows of the upper 3x3 are the scaled object axes, so their lengths are the scale and the
// normalised rows are the rotation. Example in xyz order: rows (0, 2, 0), (-2, 0, 0), (0, 0, 2)
// give scale (2, 2, 2) and rotate (0, 0, 90). Callers must pass the node's own rotate order
// whenever they use the angles; translation and scale do not depend on it.
Decomposed decompose(const MMatrix& m, int rotateOrder = 0) {
    Decomposed out;
    double rows[3][3];
    for (unsigned int row = 0; row < 3; ++row) {
        const double length =
            std::sqrt(m(row, 0) * m(row, 0) + m(row, 1) * m(row, 1) + m(row, 2) * m(row, 2));
        out.scale[row] = length;
        // An axis scaled to zero has no direction left. Its row becomes zeros, which avoids a
        // division by zero and keeps NaN out of the angles.
        for (unsigned int column = 0; column < 3; ++column)
            rows[row][column] = length > 0.0 ? m(row, column) / length : 0.0;
        out.translate[row] = m(3, row);
    }
    // A mirroring matrix keeps its rotation proper by a negative z scale.
    const double determinant = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                               rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                               rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
    // Which axis was mirrored cannot be told from the matrix, so z always takes the sign. A node
    // with scale (-1, 1, 1) and no rotation comes back as scale (1, 1, -1) with rotate (180, 0,
    // 180), which is the same matrix in other channel values.
    if (determinant < 0.0) {
        out.scale[2] = -out.scale[2];
        for (double& cell : rows[2]) cell = -cell;
    }
    // Relabelling the axes in the order they apply turns any order into xyz; an odd
    // relabelling mirrors, which turns each angle the other way.
    const int* axes = kRotateOrderAxes[rotateOrder];
    // The first three orders in kRotateOrderAxes are cyclic shifts of xyz and keep handedness; the
    // last three swap two axes and reverse it. Reordering that table would break this test.
    const double sign = rotateOrder < 3 ? 1.0 : -1.0;
    double r[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) r[row][column] = rows[axes[row]][axes[column]];
    // r = Rx * Ry * Rz: r[0][2] = -sin(y).
    const double sinY = std::max(-1.0, std::min(1.0, -sign * r[0][2]));
    // asin gives y between -90 and 90 degrees, so cos(y) is never meaningfully negative, and the
    // atan2 calls below can use the matrix cells without correcting their signs.
    const double y = std::asin(sinY);
    double x = 0.0, z = 0.0;
    // Near y = 90 or -90 degrees the cells used for x and z all shrink towards zero, and atan2
    // would return noise. In the other branch z stays 0 and x carries the combined turn.
    if (std::fabs(std::cos(y)) > 1e-9) {
        x = std::atan2(sign * r[1][2], r[2][2]);
        z = std::atan2(sign * r[0][1], r[0][0]);
    } else {
        // Gimbal lock: the last angle folds into the first.
        x = std::atan2(sinY * r[1][0], r[1][1]);
    }
    const double angles[3] = {x, y, z};
    // The angles were found for the relabelled axes and go back to the real ones here. In zyx
    // order, axes is {2, 1, 0}, so a plain turn of 30 degrees about x turns up as the third angle
    // and is stored in rotate[axes[2]], which is rotate[0].
    for (int i = 0; i < 3; ++i) out.rotate[static_cast<size_t>(axes[i])] = angles[i] * 180.0 / kPi;
    return out;
}

// Expects at least three values, which the flag specs of xform ensure by giving these flags an
// argument count of 3. The caller writes to the node only after this succeeds, so a wrong word
// leaves that flag's channels alone.
bool numberValues(const std::vector<Value>& values, Triple& out, CommandContext& context,
                  const char* flag) {
    for (size_t i = 0; i < 3; ++i) {
        if (!values[i].isNumber()) {
            context.error(std::string("-") + flag + " takes three numbers");
            return false;
        }
        out[i] = values[i].asFloat();
    }
    return true;
}

// ----- move, rotate and scale

// The values that open the words of move, rotate and scale, one for each axis its axis flags
// name (all three when none), and the objects after them.
struct AxisValues {
    // Axis numbers in ascending order, whatever order the flags were written in.
    std::vector<int> axes;
    // Runs parallel to axes: numbers[i] is the value for axes[i], and axisValues guarantees equal
    // lengths.
    std::vector<double> numbers;
    std::vector<SelectionItem> targets;
};

// The axis flags take no argument of their own, so the numbers arrive as positional words. For
// "move -r -y 2 ball", axes is {1}, numbers is {2} and "ball" is left as the target. Since axes is
// filled in x, y, z order, "-z -x 1 2" gives x the 1 and z the 2.
bool axisValues(const Flags& flags, const std::array<const char*, 3>& axisFlags, const char* what,
                AxisValues& out, CommandContext& context) {
    std::vector<Value> names = flags.positionals();
    // The first word that is not a number ends the values; it and everything after it count as
    // object names.
    while (!names.empty() && names.front().isNumber()) {
        out.numbers.push_back(names.front().asFloat());
        names.erase(names.begin());
    }
    for (int axis = 0; axis < 3; ++axis)
        if (flags.has(axisFlags[static_cast<size_t>(axis)])) out.axes.push_back(axis);
    if (out.axes.empty()) out.axes = {0, 1, 2};
    // With no axis flag three numbers are needed, and with flags one for each. The check comes
    // before the targets are resolved, so a wrong count changes nothing.
    if (out.numbers.size() != out.axes.size()) {
        context.error("give " + std::to_string(out.axes.size()) + " " + what +
                      (out.axes.size() == 1 ? "" : "s") + " before the objects");
        return false;
    }
    return commandTargets(names, context, out.targets);
}

// Only the translate channels are written; the modes differ in the space in which the numbers are
// read. World space applies unless -objectSpace or -localSpace is given, and setting absolute
// values is the default unless -relative is given.
bool move(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"r", "relative", 0},     {"a", "absolute", 0},    {"ws", "worldSpace", 0},
        {"os", "objectSpace", 0}, {"ls", "localSpace", 0}, {"x", "moveX", 0},
        {"y", "moveY", 0},        {"z", "moveZ", 0},       {"wd", "worldSpaceDistance", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    AxisValues given;
    if (!axisValues(flags, {"moveX", "moveY", "moveZ"}, "distance", given, context)) return false;
    const std::vector<int>& axes = given.axes;
    const std::vector<double>& numbers = given.numbers;
    const bool relative = flags.has("relative");
    const bool world = !flags.has("objectSpace") && !flags.has("localSpace");
    std::vector<Path> paths;
    // Resolving every target first means that the error for a non-transform comes before the first
    // write.
    if (!transformTargets(given.targets, paths, context)) return false;
    for (const Path& path : paths) {
        const std::shared_ptr<Node>& node = path.back();
        Triple translate = readTriple(node, "translate");
        if (relative) {
            Triple delta{};
            for (size_t i = 0; i < axes.size(); ++i)
                delta[static_cast<size_t>(axes[i])] = numbers[i];
            // The translate channels live in the parent's space, so a world offset has to be
            // turned and scaled back into it. Under a parent scaled by 2, a relative world move of
            // 4 along x adds 2 to translateX. With -localSpace neither branch runs and the offset
            // is added as given.
            if (world) {
                delta = transformed(delta, parentMatrix(path).inverse(), false);
            } else if (flags.has("objectSpace")) {
                // Along the object's own axes, which its rotation turns.
                const MMatrix local = localMatrix(*node);
                const Triple scale = decompose(local).scale;
                MMatrix turned;
                // Dividing each row by its scale leaves the rotation alone, so the distance moved
                // does not grow with the object's scale. An axis with zero scale gets a zero row,
                // and the part of the offset along it is dropped.
                for (unsigned int row = 0; row < 3; ++row)
                    for (unsigned int column = 0; column < 3; ++column)
                        turned(row, column) =
                            scale[row] != 0.0 ? local(row, column) / scale[row] : 0.0;
                delta = transformed(delta, turned, false);
            }
            for (size_t i = 0; i < 3; ++i) translate[i] += delta[i];
        } else if (world) {
            const MMatrix parent = parentMatrix(path);
            // Axes that were not named must keep their world position, so the change is made on
            // the full world point. With a parent at x = 10 and translate (1, 2, 3), "move -x 5"
            // takes (11, 2, 3) to (5, 2, 3) and writes translate (-5, 2, 3). Under a rotated
            // parent this can change all three channels.
            Triple position = transformed(translate, parent, true);
            for (size_t i = 0; i < axes.size(); ++i)
                position[static_cast<size_t>(axes[i])] = numbers[i];
            translate = transformed(position, parent.inverse(), true);
        } else {
            for (size_t i = 0; i < axes.size(); ++i)
                translate[static_cast<size_t>(axes[i])] = numbers[i];
        }
        if (!writeTriple(node, "translate", translate, context)) return false;
    }
    return true;
}

// rotate sets (or with -r adds to) the rotation in degrees; scale sets (or with -r multiplies)
// the scale. Both work in the object's own space.
bool setChannels(const CommandArgs& args, CommandContext& context, const char* attribute,
                 const std::array<const char*, 3>& axisFlags, const char* what) {
    static const std::vector<FlagSpec> rotateSpecs{
        {"r", "relative", 0},    {"a", "absolute", 0}, {"os", "objectSpace", 0},
        {"ws", "worldSpace", 0}, {"x", "rotateX", 0},  {"y", "rotateY", 0},
        {"z", "rotateZ", 0}};
    static const std::vector<FlagSpec> scaleSpecs{{"r", "relative", 0},     {"a", "absolute", 0},
                                                  {"os", "objectSpace", 0}, {"ws", "worldSpace", 0},
                                                  {"x", "scaleX", 0},       {"y", "scaleY", 0},
                                                  {"z", "scaleZ", 0}};
    // One body serves both commands: this picks the flag names to parse and decides whether
    // -relative adds or multiplies.
    const bool rotating = std::string(attribute) == "rotate";
    Flags flags;
    if (!args.parse(rotating ? rotateSpecs : scaleSpecs, flags, context)) return false;
    // The flag is in the specs so that it parses and gets this explicit message; the values would
    // otherwise be taken as object space without a word.
    if (flags.has("worldSpace")) {
        context.error("-worldSpace is not modelled; give the values in object space");
        return false;
    }
    AxisValues given;
    if (!axisValues(flags, axisFlags, what, given, context)) return false;
    std::vector<Path> paths;
    if (!transformTargets(given.targets, paths, context)) return false;
    for (const Path& path : paths) {
        Triple values = readTriple(path.back(), attribute);
        for (size_t i = 0; i < given.axes.size(); ++i) {
            double& value = values[static_cast<size_t>(given.axes[i])];
            // Relative rotation adds to the channel, so 30 with 10 gives 40; relative scale
            // multiplies, so 3 with 2 gives 6. Axes that were not named keep the value just read.
            if (!flags.has("relative"))
                value = given.numbers[i];
            else
                value = rotating ? value + given.numbers[i] : value * given.numbers[i];
        }
        if (!writeTriple(path.back(), attribute, values, context)) return false;
    }
    return true;
}

// ----- xform

Value::FloatArray matrixValues(const MMatrix& m) {
    Value::FloatArray values;
    // Row by row, the same layout in which xformEdit reads the 16 numbers of -matrix, so a queried
    // matrix can be given back unchanged.
    for (unsigned int row = 0; row < 4; ++row)
        for (unsigned int column = 0; column < 4; ++column) values.push_back(m(row, column));
    return values;
}

// Indexed by the rotateOrder attribute value, so it must stay in step with kRotateOrderAxes: entry
// 1 is "yzx" here and {1, 2, 0} there.
const char* const kRotateOrders[] = {"xyz", "yzx", "zxy", "xzy", "yxz", "zyx"};

// Answers one question for each call: when several query flags are given, the first in the order
// of this chain wins. Object-space answers are the raw channel values; world answers are taken
// apart from the world matrix, so a mirrored object reports its negative scale on z.
bool xformQuery(const Flags& flags, const Path& path, CommandContext& context) {
    const std::shared_ptr<Node>& node = path.back();
    const bool world = flags.has("worldSpace");
    Value::FloatArray result;
    auto append = [&result](const Triple& values) {
        result.insert(result.end(), values.begin(), values.end());
    };
    if (flags.has("matrix")) {
        result = matrixValues(world ? worldMatrix(path) : localMatrix(*node));
    } else if (flags.has("translation")) {
        append(world ? decompose(worldMatrix(path)).translate : readTriple(node, "translate"));
    } else if (flags.has("rotation")) {
        // The world angles are expressed in the node's own rotate order, so they compare directly
        // with its rotate channels.
        append(world ? decompose(worldMatrix(path), rotateOrderOf(node)).rotate
                     : readTriple(node, "rotate"));
    } else if (flags.has("scale")) {
        append(world ? decompose(worldMatrix(path)).scale : readTriple(node, "scale"));
    } else if (flags.has("pivots") || flags.has("rotatePivot") || flags.has("scalePivot")) {
        const MMatrix toWorld = worldMatrix(path);
        // -pivots gives six numbers, the rotate pivot and then the scale pivot; a single pivot
        // flag gives three. Pivots are stored in the object's own space, so the full world matrix,
        // including the node's own transform, takes them to world space.
        for (const char* pivot : {"rotatePivot", "scalePivot"}) {
            if (!flags.has("pivots") && !flags.has(pivot)) continue;
            const Triple local = readTriple(node, pivot);
            append(world ? transformed(local, toWorld, true) : local);
        }
    } else if (flags.has("rotateOrder")) {
        context.setResult(kRotateOrders[rotateOrderOf(node)]);
        return true;
    } else {
        context.error("say what to query (-translation, -rotation, -scale, -matrix, -pivots, ...)");
        return false;
    }
    context.setResult(Value(result));
    return true;
}

// The flags are applied one after another in a fixed order, whatever their order in the command,
// and each step reads the channels as the earlier steps left them. With both -matrix and
// -translation, the translation is therefore applied on top of the matrix.
bool xformEdit(const Flags& flags, const Path& path, CommandContext& context) {
    const std::shared_ptr<Node>& node = path.back();
    const bool world = flags.has("worldSpace");
    const bool relative = flags.has("relative");
    // Set before anything else because the -matrix step reads the order back from the node to
    // choose its angles. An unknown name leaves index at -1 and is reported before any channel is
    // written. The rotate channels are not recomputed for the new order.
    if (const Value* order = flags.value("rotateOrder")) {
        int index = -1;
        for (int i = 0; i < 6; ++i)
            if (order->asString() == kRotateOrders[i]) index = i;
        PlugRef plug = makePlugRef(node, node->findAttribute("rotateOrder"));
        if (index < 0 || plug.isNull() || !setPlugNumber(plug, index)) {
            context.error("cannot set the rotate order " + order->asString());
            return false;
        }
    }
    if (flags.has("matrix")) {
        const auto& values = flags.values("matrix");
        MMatrix given;
        // All 16 values are checked and read into `given` before the first write, so one bad word
        // leaves the channels as they were. Value i goes to row i / 4 and column i % 4; value 13,
        // for example, is the y translation at (3, 1).
        for (unsigned int i = 0; i < 16; ++i) {
            if (!values[i].isNumber()) {
                context.error("-matrix takes 16 numbers");
                return false;
            }
            given(i / 4, i % 4) = values[i].asFloat();
        }
        // From world = local * parent follows local = world * inverse(parent).
        if (world) given = given * parentMatrix(path).inverse();
        const Decomposed parts = decompose(given, rotateOrderOf(node));
        if (!writeTriple(node, "translate", parts.translate, context) ||
            !writeTriple(node, "rotate", parts.rotate, context) ||
            !writeTriple(node, "scale", parts.scale, context))
            return false;
    }
    Triple values{};
    if (flags.has("translation")) {
        if (!numberValues(flags.values("translation"), values, context, "translation"))
            return false;
        Triple translate = readTriple(node, "translate");
        if (world) {
            const MMatrix parent = parentMatrix(path);
            const MMatrix toParent = parent.inverse();
            if (relative) {
                // An offset passes through as a direction, so the parent's position has no effect
                // on it; the absolute case below uses a point, where that position counts. For a
                // parent at x = 10, a relative 5 adds 5, while an absolute 5 writes -5.
                const Triple delta = transformed(values, toParent, false);
                for (size_t i = 0; i < 3; ++i) translate[i] += delta[i];
            } else {
                translate = transformed(values, toParent, true);
            }
        } else {
            for (size_t i = 0; i < 3; ++i)
                translate[i] = relative ? translate[i] + values[i] : values[i];
        }
        if (!writeTriple(node, "translate", translate, context)) return false;
    }
    if (flags.has("rotation")) {
        // Refused even together with other flags, and only at this point, after the matrix and
        // translation steps have been applied.
        if (world) {
            context.error(
                "-worldSpace with -rotation is not modelled; give the rotation in "
                "object space");
            return false;
        }
        if (!numberValues(flags.values("rotation"), values, context, "rotation")) return false;
        Triple rotate = readTriple(node, "rotate");
        for (size_t i = 0; i < 3; ++i) rotate[i] = relative ? rotate[i] + values[i] : values[i];
        if (!writeTriple(node, "rotate", rotate, context)) return false;
    }
    if (flags.has("scale")) {
        if (!numberValues(flags.values("scale"), values, context, "scale")) return false;
        Triple scale = readTriple(node, "scale");
        for (size_t i = 0; i < 3; ++i) scale[i] = relative ? scale[i] * values[i] : values[i];
        if (!writeTriple(node, "scale", scale, context)) return false;
    }
    for (const char* pivot : {"pivots", "rotatePivot", "scalePivot"}) {
        if (!flags.has(pivot)) continue;
        if (!numberValues(flags.values(pivot), values, context, pivot)) return false;
        // The node's own world matrix is inverted, not the parent's, because a pivot is a point in
        // the object's space. It is read anew here so that it includes the channels written above.
        Triple local = world ? transformed(values, worldMatrix(path).inverse(), true) : values;
        for (const char* attribute : {"rotatePivot", "scalePivot"}) {
            // -pivots sets both attributes to the same point, while -rotatePivot or -scalePivot
            // sets just the one of its name. As they come later in the list, the single flags
            // override -pivots when given together.
            if (std::string(pivot) != "pivots" && std::string(pivot) != attribute) continue;
            if (!writeTriple(node, attribute, local, context)) return false;
        }
    }
    return true;
}

bool xform(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"q", "query", 0},         {"ws", "worldSpace", 0},  {"os", "objectSpace", 0},
        {"r", "relative", 0},      {"a", "absolute", 0},     {"t", "translation", 3},
        {"ro", "rotation", 3},     {"s", "scale", 3},        {"m", "matrix", 16},
        {"piv", "pivots", 3},      {"rp", "rotatePivot", 3}, {"sp", "scalePivot", 3},
        {"roo", "rotateOrder", 1}, {"p", "preserve", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    if (!commandTargets(flags.positionals(), context, targets)) return false;
    // A query looks at the first target alone, since the command has a single result. An edit goes
    // through all of them.
    if (flags.has("query")) {
        Path path;
        return transformTarget(targets.front(), path, context) && xformQuery(flags, path, context);
    }
    std::vector<Path> paths;
    if (!transformTargets(targets, paths, context)) return false;
    for (const Path& path : paths)
        if (!xformEdit(flags, path, context)) return false;
    return true;
}

// ----- group

bool group(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"n", "name", 1},     {"em", "empty", 0},   {"w", "world", 0},       {"p", "parent", 1},
        {"a", "absolute", 0}, {"r", "relative", 0}, {"uag", "useAsGroup", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    // With -empty the objects are not looked up at all, so `targets` stays empty and the loops
    // below do nothing.
    if (!flags.has("empty") && !commandTargets(flags.positionals(), context, targets)) return false;
    std::string name = flags.has("name") ? flags.value("name")->asString() : "group1";
    if (!isValidNodeName(name)) {
        context.error("'" + name + "' is not a valid node name");
        return false;
    }
    // The group goes where the first object is, so that grouping moves nothing there.
    std::shared_ptr<Node> parent;
    if (flags.has("parent")) {
        parent = findNode(flags.value("parent")->asString(), context);
        if (!parent) return false;
    } else if (!flags.has("world") && !targets.empty() && targets.front().path.size() > 1) {
        // The second to last node of the path is the parent along the named path, which matters
        // when the object has several parents. With -world, or when the first object is at the top
        // level, parent stays null and the group is created at the top.
        parent = targets.front().path[targets.front().path.size() - 2];
    }
    // Checked before the node is created, so that a target outside the DAG does not leave an empty
    // group behind.
    for (const SelectionItem& item : targets)
        if (!item.isDag) {
            context.error(displayName(targetNode(item)) + " is not a DAG object");
            return false;
        }
    std::string error;
    auto groupNode = scene().createNode("transform", name, parent, &error);
    if (!groupNode) {
        context.error(error);
        return false;
    }
    // Taken from the created node instead of from `name`; this is the word given to the parent
    // command and returned as the result.
    const std::string groupName = displayName(groupNode);
    // The new group has no transform of its own yet, so this is the world matrix of the place
    // where it was created.
    const MMatrix groupWorld = worldMatrix(allPathsTo(groupNode).front());
    for (const SelectionItem& item : targets) {
        // Both matrices have to be read before the parent command runs, because it changes what
        // lies above the object and the old path no longer describes its place.
        const MMatrix world = worldMatrix(item.path);
        // Objects that already sat in the same space are not recomputed. Their channels stay
        // exactly as they were, with no rounding and no change to equivalent but different angles.
        const bool moved = !(parentMatrix(item.path) == groupWorld);
        if (!context.interpreter().callCommand(
                "parent", {valueWord(displayName(item.path)), valueWord(groupName)}, context))
            return false;
        // An object from under another parent keeps its place in the world.
        const std::shared_ptr<Node>& node = item.path.back();
        if (moved && node->isTransform()) {
            // Same rule as for -matrix in xform: local = world * inverse(parent), with the group
            // as the parent. An object at world x = 3 put in a group at x = 10 gets translateX -7.
            // Shapes are left out since they have no such channels.
            const Decomposed parts = decompose(world * groupWorld.inverse(), rotateOrderOf(node));
            if (!writeTriple(node, "translate", parts.translate, context) ||
                !writeTriple(node, "rotate", parts.rotate, context) ||
                !writeTriple(node, "scale", parts.scale, context))
                return false;
        }
    }
    scene().activeSelection = {SelectionItem{allPathsTo(groupNode).front(), true}};
    commandState().currentNode = groupNode;
    context.setResult(groupName);
    return true;
}

// ----- duplicate and instance

// The -name a command was given, or null; false (reported) for one that is no valid name.
bool givenName(const Flags& flags, const Value*& name, CommandContext& context) {
    // The pointer refers into `flags`, so it can be used only while those flags exist. Null means
    // that each copy is named after its source.
    name = flags.value("name");
    if (name && !isValidNodeName(name->asString())) {
        context.error("'" + name->asString() + "' is not a valid node name");
        return false;
    }
    return true;
}

// A new node of the source's type with a copy of its static attributes' values (not its
// connections), under `parent`.
std::shared_ptr<Node> copyNode(const std::shared_ptr<Node>& source, const std::string& name,
                               const std::shared_ptr<Node>& parent, std::string& error) {
    auto copy = scene().createNode(source->type->name, name, parent, &error);
    if (!copy) return nullptr;
    // The values are matched by position, which works because both nodes have the same type. The
    // loop also stops at the type's own attribute count, so entries beyond it, such as attributes
    // added to one node, are not copied.
    const size_t count = std::min(copy->data.size(), source->data.size());
    for (size_t i = 0; i < count && i < source->type->attributes.size(); ++i)
        copy->data[i] = source->data[i];
    // Geometry built by history comes along as the copy's own.
    for (const auto& [input, cache] :
         {std::pair<const char*, const char*>{"inMesh", "cachedInMesh"}, {"create", "cached"}}) {
        const PlugRef from = makePlugRef(source, source->findAttribute(input));
        const PlugRef to = makePlugRef(copy, copy->findAttribute(cache));
        // Only a connected input needs this. Without a connection the shape's data is already
        // among the values copied above; with one, the copy would lose its geometry, so the
        // evaluated result is stored in the copy's cache attribute. Types without these attributes
        // skip the pair.
        if (from.isNull() || to.isNull() || sourceOf(from).isNull()) continue;
        if (const PlugData* built = evaluatePlug(from)) setPlugData(to, built->data);
    }
    return copy;
}

// The shading engines an instance of a shape is a member of as a whole.
std::vector<std::shared_ptr<Node>> enginesOf(const Path& shapePath) {
    std::vector<std::shared_ptr<Node>> engines;
    // Shading membership belongs to an instance and not to the node, so the full path is needed to
    // find the right element of the instance groups.
    const unsigned int instance = DagPathAccess::make(shapePath).instanceNumber();
    const PlugRef groups = instanceGroupPlug(shapePath.back(), instance);
    if (groups.isNull()) return engines;
    // Several connections below the element can lead to the same engine; the find keeps each one
    // once, so that callers assign it once.
    for (const auto& [own, other] : connectionsBelow(groups, false, true))
        if (other.node->type->isA("shadingEngine") &&
            std::find(engines.begin(), engines.end(), other.node) == engines.end())
            engines.push_back(other.node);
    return engines;
}

// Copies a DAG subtree under `parent`, depth first and without recursion, so that a deep
// hierarchy cannot exhaust the stack; the copied shapes join their source's shading engines.
// On failure nothing of the copy is left.
std::shared_ptr<Node> copySubtree(const Path& sourcePath, const std::string& name,
                                  const std::shared_ptr<Node>& parent, Value::StringArray& made,
                                  std::string& error) {
    struct Step {
        std::shared_ptr<Node> source;
        std::shared_ptr<Node> copyParent;
        size_t depth;  // of the source's parent in `path`
    };
    // Holds the source path of the node being copied, starting with its parent. It is kept up to
    // date because enginesOf needs the whole path, not just the node.
    Path path(sourcePath.begin(), sourcePath.end() - 1);
    std::vector<Step> pending{{sourcePath.back(), parent, path.size()}};
    std::shared_ptr<Node> root;
    while (!pending.empty()) {
        // Copied out by value: the pop ends the life of the stack entry, and the pushes below may
        // move the rest.
        const Step step = pending.back();
        pending.pop_back();
        // Cuts the path back to the parent of this step. For A with children B and C, B is handled
        // with path A, B; when C is popped with depth 1, the path shrinks to A and becomes A, C.
        path.resize(step.depth);
        path.push_back(step.source);
        // Only the root takes the requested name; everything below keeps the name of its source. A
        // node that can be reached twice within the subtree is copied once for each way, so the
        // copy contains no instances.
        auto copy = copyNode(step.source, root ? step.source->name : name, step.copyParent, error);
        if (copy && !root) root = copy;
        bool joined = copy != nullptr;
        // The copy has one parent, so its one instance is number 0.
        if (joined && step.source->type->isShape)
            for (const auto& engine : enginesOf(path))
                joined = joined && assignShadingEngine(engine, copy, 0, nullptr, &error);
        if (!joined) {
            // Later copies hang below the root, so removing it takes them along. When the root
            // itself could not be created there is nothing to remove.
            if (root) scene().deleteNode(root);
            return nullptr;
        }
        // Names are recorded parent first, in the order of the walk.
        made.push_back(copy->name);
        const auto& children = step.source->children;
        // Pushed in reverse because the stack returns the last entry first; the children are thus
        // copied, and listed, in their original order.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back({*child, copy, path.size()});
    }
    return root;
}

bool duplicate(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"n", "name", 1},           {"rr", "returnRootsOnly", 0},  {"rc", "renameChildren", 0},
        {"un", "upstreamNodes", 0}, {"ic", "inputConnections", 0}, {"st", "smartTransform", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    const Value* name = nullptr;
    if (!commandTargets(flags.positionals(), context, targets) || !givenName(flags, name, context))
        return false;
    Value::StringArray result;
    std::vector<SelectionItem> selection;
    for (const SelectionItem& item : targets) {
        if (!item.isDag) {
            context.error(displayName(targetNode(item)) + " is not a DAG object");
            return false;
        }
        // The copy becomes a sibling of its source along the named path; a top-level source gives
        // a null parent and so a top-level copy.
        const std::shared_ptr<Node> parent =
            item.path.size() > 1 ? item.path[item.path.size() - 2] : nullptr;
        Value::StringArray made;
        std::string error;
        auto root = copySubtree(item.path, name ? name->asString() : targetNode(item)->name, parent,
                                made, error);
        if (!root) {
            context.error(error);
            return false;
        }
        // The default result lists every node copied, the root before its descendants. With
        // -returnRootsOnly there is one name for each target, in the form displayName gives.
        if (flags.has("returnRootsOnly"))
            result.push_back(displayName(root));
        else
            result.insert(result.end(), made.begin(), made.end());
        selection.push_back(SelectionItem{allPathsTo(root).front(), true});
    }
    scene().activeSelection = selection;
    context.setResult(Value(result));
    return true;
}

bool instance(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"n", "name", 1}, {"lf", "leaf", 0}, {"st", "smartTransform", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    const Value* name = nullptr;
    if (!commandTargets(flags.positionals(), context, targets) || !givenName(flags, name, context))
        return false;
    Value::StringArray result;
    std::vector<SelectionItem> selection;
    for (const SelectionItem& item : targets) {
        Path path;
        // What is instanced is always a transform: a shape given as the target stands for the
        // transform above it, whose children are then all shared.
        if (!transformTarget(item, path, context)) return false;
        const std::shared_ptr<Node>& source = path.back();
        const std::shared_ptr<Node> parent = path.size() > 1 ? path[path.size() - 2] : nullptr;
        std::string error;
        // A new transform placed as the source is, sharing the source's children.
        auto copy = copyNode(source, name ? name->asString() : source->name, parent, error);
        if (!copy) {
            context.error(error);
            return false;
        }
        // The children gain a second parent and are not copied, so an edit to a shared child shows
        // under both transforms. The transform itself is new, and so the instance can be moved on
        // its own.
        for (const auto& child : source->children) {
            Path childPath = path;
            childPath.push_back(child);
            // Read before addParent, while the path still names the instance of the source; adding
            // a parent can change the instance numbers of the child.
            const auto engines =
                child->type->isShape ? enginesOf(childPath) : std::vector<std::shared_ptr<Node>>{};
            if (!scene().addParent(child, copy)) {
                context.error("cannot instance " + child->name + " under " + copy->name);
                return false;
            }
            // The new instance can be numbered only once the child is under the copy, so its path
            // is built after addParent. That number tells assignShadingEngine which instance of
            // the shared shape joins the engine; the shape would otherwise have no shading under
            // the new transform.
            Path instancePath = allPathsTo(copy).front();
            instancePath.push_back(child);
            const unsigned int number = DagPathAccess::make(instancePath).instanceNumber();
            for (const auto& engine : engines)
                if (!assignShadingEngine(engine, child, number, nullptr, &error)) {
                    context.error(error);
                    return false;
                }
        }
        result.push_back(displayName(copy));
        selection.push_back(SelectionItem{allPathsTo(copy).front(), true});
    }
    scene().activeSelection = selection;
    context.setResult(Value(result));
    return true;
}

}  // namespace

// The lambdas tie the shared setChannels to its attribute, its axis flags and the noun used in the
// message about a wrong count, as in "give 3 angles before the objects". The axis flag names must
// match the long names in the specs there, since axisValues looks the flags up by them.
void registerTransformCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("move", move);
    interpreter.registerCommand("rotate", [](const CommandArgs& args, CommandContext& context) {
        return setChannels(args, context, "rotate", {"rotateX", "rotateY", "rotateZ"}, "angle");
    });
    interpreter.registerCommand("scale", [](const CommandArgs& args, CommandContext& context) {
        return setChannels(args, context, "scale", {"scaleX", "scaleY", "scaleZ"}, "factor");
    });
    interpreter.registerCommand("xform", xform);
    interpreter.registerCommand("group", group);
    interpreter.registerCommand("duplicate", duplicate);
    interpreter.registerCommand("instance", instance);
}

}  // namespace host::commands
