// setAttr, getAttr, addAttr, connectAttr and disconnectAttr over the dependency graph.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/placeholders.h"
#include "commands/plugWriter.h"
#include "commands/readSummary.h"
#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "dg/scene.h"
#include "mel/interpreter.h"

#include <algorithm>
#include <set>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

// An attribute named in a command: the node and the steps of the attribute path.
struct NamedAttribute {
    // Shared ownership keeps the node object in memory for as long as the command works on it.
    std::shared_ptr<Node> node;
    // Left empty when the command names its attribute as ".attr", since the node then comes from
    // the current one and no path was written.
    std::string nodeName;  // as written, for DAG paths
    // The outermost attribute comes first. Code below reads front() and back() without a test, so
    // it relies on a successful parse leaving at least one step.
    std::vector<AttributeStep> steps;
};

// Splits "node.attr[0].child" (or ".attr" for the current node) into its node and steps.
bool nameAttribute(const std::string& text, CommandContext& context, NamedAttribute& out) {
    // Fills `out` piece by piece, so on a false return it may hold a node without steps; callers
    // must stop there. Nothing on the node is looked up yet: whether the attribute exists is for
    // findPlug or plugOf to say.
    std::string attributeText;
    if (!text.empty() && text.front() == '.') {
        // The current node is held weakly, so it may be gone, or still be in memory but no longer
        // alive; both count as having none.
        out.node = commandState().currentNode.lock();
        if (!out.node || !out.node->alive) {
            context.error("no current node for the attribute '" + text + "'");
            return false;
        }
        attributeText = text.substr(1);
    } else {
        // The node part ends at the first '.' that is not inside an index.
        const size_t dot = text.find('.');
        // A dot at the very end names nothing either: in "cube1." the dot is at 5 and the length
        // is 6, so dot + 1 reaches the end and the text is refused.
        if (dot == std::string::npos || dot + 1 >= text.size()) {
            context.error("'" + text + "' names no attribute");
            return false;
        }
        // "cube1.tx" has its dot at 5, which gives the node "cube1" and the attribute text "tx".
        // The node part is kept as written because instanceNumber later needs to know which DAG
        // path the command meant.
        out.nodeName = text.substr(0, dot);
        out.node = findNode(out.nodeName, context);
        if (!out.node) return false;
        attributeText = text.substr(dot + 1);
    }
    std::string error;
    if (!parseAttributePath(attributeText, out.steps, error)) {
        context.error(error);
        return false;
    }
    return true;
}

// The plug of a named attribute. Attributes a node does not have are added as dynamic ones
// holding `shape` (or made like `model`): silently on placeholders, which keep whatever the
// file sets, with a warning once per type and attribute on modelled nodes.
// Whether the path names a child that an attribute of the node's type lacks: the host has
// children there that the stand-in does not model, and none can be added to a type's own
// attribute on one node.
bool missingFromTypeAttribute(const NamedAttribute& named) {
    // A node without the top-level attribute gives null here, the loop does not run and the answer
    // is false: a whole new attribute can be added to a node, so plugOf goes on to do that.
    std::shared_ptr<Attribute> attribute = named.node->findAttribute(named.steps.front().name);
    // Starts at 1 because the first step was looked up on the node itself. Each further step is
    // matched against the children of the attribute found so far, by long or short name.
    for (size_t i = 1; attribute && i < named.steps.size(); ++i) {
        std::shared_ptr<Attribute> child;
        for (const auto& candidate : attribute->children)
            if (candidate->name == named.steps[i].name ||
                candidate->shortName == named.steps[i].name)
                child = candidate;
        // The first child not found decides. Under a dynamic attribute it can still be added, so
        // the answer is false; under one that comes from the type it is true, and plugOf leaves
        // the command's value out.
        if (!child) return !attribute->dynamic;
        attribute = child;
    }
    return false;
}

// The path as a command names it, without indices: "clst.clsp".
std::string attributePathName(const NamedAttribute& named) {
    // The dot goes in front of each name but the first. Leaving indices out lets "clst[0].clsp"
    // and "clst[7].clsp" share one text, and so one key in the reading summary.
    std::string name;
    for (const AttributeStep& step : named.steps) name += (name.empty() ? "" : ".") + step.name;
    return name;
}

// Looks for an existing plug first and adds an attribute only when there is none. A null result
// has two meanings, which callers tell apart by `leftOut`: true means the gap was noted and the
// command should still succeed, false means an error was reported and it should fail.
PlugRef plugOf(const NamedAttribute& named, ValueShape shape, const Attribute* model,
               CommandContext& context, bool& leftOut) {
    leftOut = false;
    std::string error;
    PlugRef plug = findPlug(named.node, named.steps, error);
    if (!plug.isNull()) return plug;
    // Empty for a node of a modelled type. On a placeholder the test for missing children is
    // skipped, so whatever path the file uses gets added.
    const std::string written = placeholderType(*named.node);
    if (written.empty() && missingFromTypeAttribute(named)) {
        // Left out with a note in the reading summary, as a file's other lines do not need it.
        const std::string attribute = named.node->type->name + "." + attributePathName(named);
        // The first text is the key of the gap and holds type and path but no node name, so the
        // same gap on many nodes of one type goes under one key.
        noteOtherGap(context, "attribute:" + attribute, attribute + " (left out)",
                     "nodes of type '" + named.node->type->name + "' have no attribute '" +
                         attributePathName(named) + "'; what the command gives it is left out");
        leftOut = true;
        return plug;
    }
    if (written.empty())
        noteUnmodelledAttribute(context, named.node->type->name, named.steps.front().name);
    // `model` may be null, in which case `shape` is all that describes the new attribute.
    plug = addAttributePath(named.node, named.steps, shape, model, error);
    if (plug.isNull()) {
        context.error(error);
        return plug;
    }
    // What an unknown node's attribute holds is only guessed from its first use, so it
    // connects to attributes of any kind.
    if (!written.empty()) plug.attribute->generic = true;
    return plug;
}

// The instance number of the DAG path a name picked for a node (0 for DG nodes).
int instanceNumber(const NamedAttribute& named) {
    // The number is the position of the named path among all paths to the node. For a shape with
    // the paths "|a|shape" and "|b|shape", in that order, naming "|b|shape" gives 1. A path that
    // is not in the list counts as instance 0.
    if (!named.node->isDag()) return 0;
    const auto path = dagPathOf(named.nodeName, named.node);
    const auto paths = allPathsTo(named.node);
    auto found = std::find(paths.begin(), paths.end(), path);
    return found == paths.end() ? 0 : static_cast<int>(found - paths.begin());
}

// ----- setAttr

// What a new attribute holds, judged from the values of one element.
ValueShape shapeOfValues(const std::vector<Value>& values, const std::string& typeName,
                         IndexRange range) {
    // A -type flag settles it as Text whatever the values look like; for tuple types such as
    // "double3", setAttr passes a model attribute along with this shape.
    if (!typeName.empty()) return ValueShape::Text;
    // A negative first index means the path ends without a range, which is one element. For
    // [0:168] the count is 168 - 0 + 1 = 169, both ends included.
    const size_t elements = range.first < 0 ? 1 : static_cast<size_t>(range.last - range.first + 1);
    // Only one value per element can be a plain number or boolean. Three values for a single
    // element, or none at all, fall back to Text.
    if (values.empty() || values.size() != elements) return ValueShape::Text;
    bool flag = false;
    // Numbers are tested before booleans, so a 0 or 1 makes a Number attribute, and only words
    // that parseBool takes make a Boolean one.
    if (values.front().isNumber()) return ValueShape::Number;
    if (parseBool(values.front(), flag)) return ValueShape::Boolean;
    return ValueShape::Text;
}

// A numeric tuple data type ("float2", "double3") as a model attribute, or null.
std::shared_ptr<Attribute> tupleModel(const std::string& typeName) {
    // The attribute made from an entry never goes on a node under this name: it is a pattern
    // handed to plugOf for an attribute the node lacks. Types outside the table give null, which
    // means no pattern.
    static const std::pair<const char*, NumericType> tuples[] = {
        {"short2", NumericType::Short2}, {"short3", NumericType::Short3},
        {"long2", NumericType::Int2},    {"long3", NumericType::Int3},
        {"float2", NumericType::Float2}, {"float3", NumericType::Float3},
        {"double2", NumericType::Double2}, {"double3", NumericType::Double3}};
    for (const auto& [name, type] : tuples)
        if (typeName == name) return makeNumericAttribute("model", "model", type, 0.0);
    return nullptr;
}

// The chain level of the range when the path names a numeric array without an index under
// a range of elements ("wl[0:168].w"), which the host saves in its sparse form; the step
// count otherwise.
size_t sparseArrayLevel(const std::vector<AttributeStep>& steps, const PlugRef& plug,
                        const std::string& typeName) {
    // The plug must have one index per written step, because the level returned here is used both
    // to read the range from the steps and to place it in the plug. A -type flag, an indexed last
    // step or a last attribute that is not a numeric array all mean the ordinary form.
    const Attribute& attribute = *plug.attribute;
    if (!typeName.empty() || steps.size() < 2 || steps.back().indexed || !attribute.array ||
        attribute.isCompoundLike() || attribute.kind != AttributeKind::Numeric ||
        plug.indices.size() != steps.size())
        return steps.size();
    // The decrement comes before the body, so the search starts one step above the last and moves
    // outwards; the nearest indexed step decides. "wl[0:168].w" gives level 0, as 0 < 168.
    // "wl[5].w" has equal ends and gives the step count, 2, which setAttr takes as not sparse.
    for (size_t level = steps.size() - 1; level-- > 0;)
        if (steps[level].indexed)
            return steps[level].first < steps[level].last ? level : steps.size();
    return steps.size();
}

// Works in a fixed order: split the name, find or add the plug, write the values, then apply the
// lock. The plug may be newly added, so the storage for values and lock can be reached only after
// plugOf.
bool setAttr(const CommandArgs& args, CommandContext& context) {
    // The number in each entry is how many values the flag takes. "typ" and "type" both lead to
    // the long name "type", so the code below asks for that one alone.
    static const std::vector<FlagSpec> specs{
        {"k", "keyable", 1},   {"l", "lock", 1},       {"cb", "channelBox", 1},
        {"s", "size", 1},      {"typ", "type", 1},     {"type", "type", 1},
        {"av", "alteredValue", 0}, {"c", "clamp", 0},  {"ca", "caching", 1},
        {"ch", "capacityHint", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    // The first positional word is the attribute and the rest are its values; taking the name off
    // leaves `values` holding just what PlugWriter has to store.
    std::vector<Value> values = flags.takePositionals();
    if (values.empty()) {
        context.error("no attribute given");
        return false;
    }
    const std::string attributeName = values.front().asString();
    values.erase(values.begin());
    NamedAttribute named;
    if (!nameAttribute(attributeName, context, named)) return false;
    const std::string typeName = flags.has("type") ? flags.value("type")->asString() : "";
    // Sizing an array that is not modelled ("setAttr -s 2 \".lnk\"") stores nothing.
    std::string missing;
    // Has to come before plugOf, which would add the attribute. The text findPlug leaves in
    // `missing` is dropped, as a missing attribute is no error here.
    if (values.empty() && findPlug(named.node, named.steps, missing).isNull()) return true;
    const auto model = tupleModel(typeName);
    bool leftOut = false;
    // The values are judged before they are written, since their count and kind shape an attribute
    // the node does not have yet. An attribute that exists keeps its own kind.
    PlugRef plug = plugOf(named, shapeOfValues(values, typeName, lastRange(named.steps)),
                          model.get(), context, leftOut);
    // Tested before the null check because the plug is null in this case too; the other way round,
    // a gap already noted would fail the command.
    if (leftOut) return true;
    if (plug.isNull()) return false;

    if (!values.empty()) {
        // Without -type, the data type comes from continuedDataType for this plug, so values are
        // not taken as untyped until that has been asked.
        PlugWriter writer(context, typeName.empty() ? continuedDataType(plug) : typeName, values);
        // A level below the step count is the array step whose range the sparse form covers; the
        // step count itself means an ordinary write over the last step's range.
        const size_t sparseLevel = sparseArrayLevel(named.steps, plug, typeName);
        const bool written =
            sparseLevel < named.steps.size()
                ? writer.writeSparseArrays(plug, sparseLevel,
                                           {named.steps[sparseLevel].first,
                                            named.steps[sparseLevel].last})
                : writer.writeRange(plug, lastRange(named.steps));
        if (!written) return false;
        // The plug must use up the values exactly. Values that remain show that the command and
        // the attribute disagree on size, so they are reported with their count and not dropped in
        // silence.
        if (!writer.finished()) {
            context.error(std::to_string(writer.leftOver()) + " values left over for '" +
                          attributeName + "'");
            return false;
        }
    }
    if (flags.has("lock")) {
        bool locked = false;
        if (!parseBool(*flags.value("lock"), locked)) {
            context.error("-lock takes a boolean");
            return false;
        }
        // Passes true to plugData where getAttr -lock passes false: here the storage is about to
        // be changed, there it is only looked at, and a null result reads as unlocked.
        if (PlugData* storage = plug.node->plugData(plug, true)) storage->locked = locked;
    }
    // These two are checked for being booleans and the parsed value is then dropped. What getAttr
    // reports for them comes from the attribute itself, not from this command.
    for (const char* name : {"keyable", "channelBox"}) {
        bool ignored = false;
        if (flags.has(name) && !parseBool(*flags.value(name), ignored)) {
            context.error(std::string("-") + name + " takes a boolean");
            return false;
        }
    }
    return true;
}

// ----- getAttr

// The numbers of a plug's value, leaves of compounds in order.
void collectNumbers(const Attribute& attribute, const PlugData& data, std::vector<double>& out) {
    // Calls itself for each child and so flattens nested compounds in depth-first order: a double3
    // gives its three numbers, a compound of two double3 gives six.
    if (attribute.children.empty()) {
        // A matrix counts as one leaf but gives sixteen numbers, row by row. A leaf whose data is
        // not a MatrixData gives its single number instead.
        if (auto matrix = std::dynamic_pointer_cast<MatrixData>(data.data)) {
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column) out.push_back(matrix->matrix[row][column]);
            return;
        }
        out.push_back(data.number);
        return;
    }
    // Stops at the shorter of the two lists, so a compound whose data has fewer children than the
    // attribute gives fewer numbers and is never read past its end.
    for (size_t i = 0; i < attribute.children.size() && i < data.children.size(); ++i)
        collectNumbers(*attribute.children[i], data.children[i], out);
}

// Enums are named apart so that their numeric type does not matter. getAttr uses the answer to
// choose between an integer and a floating-point result.
bool isWholeNumber(const Attribute& attribute) {
    return attribute.kind == AttributeKind::Enum || numericIsIntegral(attribute.numericType);
}

// Handles the queries in a fixed order, size, lock, keyable or channelBox, then type, and the
// first one given answers the command. Without a query the plug is evaluated and its value becomes
// text, one number or a list of numbers.
bool getAttr(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"s", "size", 0},     {"typ", "type", 0},
                                             {"type", "type", 0},  {"l", "lock", 0},
                                             {"k", "keyable", 0},  {"cb", "channelBox", 0},
                                             {"sl", "silent", 0},  {"x", "expandEnvironmentVariables", 0},
                                             {"asString", "asString", 0}, {"t", "time", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 1) {
        context.error("give one attribute");
        return false;
    }
    NamedAttribute named;
    if (!nameAttribute(flags.positionals().front().asString(), context, named)) return false;
    std::string error;
    // Reading adds no attributes: a path that setAttr would create is an error here.
    PlugRef plug = findPlug(named.node, named.steps, error);
    if (plug.isNull()) {
        context.error(error);
        return false;
    }
    const Attribute& attribute = *plug.attribute;
    // A negative last index means that the array was named without an element, as in
    // "node.weights", so the command is about all its elements.
    const bool wholeArray = attribute.array && plug.indices.back() < 0;
    if (flags.has("size")) {
        // The array is evaluated first, so the count covers elements that evaluation brings in.
        // Anything but a whole array, and an array without data, has size 1.
        const PlugData* data = wholeArray ? evaluatePlug(plug) : nullptr;
        context.setResult(static_cast<int>(data ? data->elements.size() : 1));
        return true;
    }
    if (flags.has("lock")) {
        const PlugData* data = plug.node->plugData(plug, false);
        context.setResult(data && data->locked ? 1 : 0);
        return true;
    }
    if (flags.has("keyable") || flags.has("channelBox")) {
        // With both flags given, keyable answers.
        context.setResult(flags.has("keyable") ? (attribute.keyable ? 1 : 0)
                                               : (attribute.channelBox ? 1 : 0));
        return true;
    }
    if (flags.has("type")) {
        context.setResult(attribute.kind == AttributeKind::Typed ? "data" : "double");
        return true;
    }
    // Evaluation brings a computed or connected plug up to date before its value is read. The
    // returned pointer may be null and has to be tested before the branches below use it.
    const PlugData* data = evaluatePlug(plug);
    if (!data) {
        context.error("the plug has no value");
        return false;
    }
    if (attribute.kind == AttributeKind::Message) {
        context.error("message attributes have no value");
        return false;
    }
    if (attribute.kind == AttributeKind::Typed) {
        // Typed attributes return their stored text and must be handled before collectNumbers,
        // which would read them as a number.
        context.setResult(data->text);
        return true;
    }
    std::vector<double> numbers;
    if (wholeArray) {
        // Elements are laid end to end without their indices: two double3 elements give one list
        // of six numbers, and the caller cannot tell from it which logical indices they had.
        for (const auto& [index, element] : data->elements) collectNumbers(attribute, element, numbers);
    } else {
        collectNumbers(attribute, *data, numbers);
    }
    // One number alone is not enough for a scalar result. An array that happens to have one
    // element, or a matrix without matrix data, still gives a list, so the kind of result does not
    // change with the contents.
    if (numbers.size() == 1 && !wholeArray && attribute.children.empty() &&
        attribute.kind != AttributeKind::Matrix) {
        if (flags.has("asString") && attribute.kind == AttributeKind::Enum) {
            context.setResult(attribute.enumName(static_cast<short>(numbers.front())));
        } else if (isWholeNumber(attribute)) {
            context.setResult(static_cast<int>(numbers.front()));
        } else {
            context.setResult(numbers.front());
        }
        return true;
    }
    context.setResult(Value(numbers));
    return true;
}

// ----- addAttr

struct AttributeTypeEntry {
    // An entry is copied field by field into a new attribute by addAttr. `numeric` is Invalid for
    // kinds that hold no number, and `data` is kInvalid for all but the typed entries.
    const char* name;
    AttributeKind kind;
    NumericType numeric;
    MFn::Type data;
};

// Attribute types by their -attributeType (numeric, message, compound, matrix) or -dataType
// (typed) names.
const AttributeTypeEntry* findAttributeType(const std::string& name) {
    // Names that differ just in their unit share an entry's content: "doubleAngle",
    // "doubleLinear", "time" and "double" all give a plain Double, so the unit cannot be told from
    // the result.
    static const AttributeTypeEntry table[] = {
        {"bool", AttributeKind::Numeric, NumericType::Boolean, MFn::kInvalid},
        {"byte", AttributeKind::Numeric, NumericType::Byte, MFn::kInvalid},
        {"char", AttributeKind::Numeric, NumericType::Char, MFn::kInvalid},
        {"short", AttributeKind::Numeric, NumericType::Short, MFn::kInvalid},
        {"long", AttributeKind::Numeric, NumericType::Int, MFn::kInvalid},
        {"float", AttributeKind::Numeric, NumericType::Float, MFn::kInvalid},
        {"double", AttributeKind::Numeric, NumericType::Double, MFn::kInvalid},
        {"doubleAngle", AttributeKind::Numeric, NumericType::Double, MFn::kInvalid},
        {"doubleLinear", AttributeKind::Numeric, NumericType::Double, MFn::kInvalid},
        {"floatAngle", AttributeKind::Numeric, NumericType::Float, MFn::kInvalid},
        {"floatLinear", AttributeKind::Numeric, NumericType::Float, MFn::kInvalid},
        {"time", AttributeKind::Numeric, NumericType::Double, MFn::kInvalid},
        {"enum", AttributeKind::Enum, NumericType::Short, MFn::kInvalid},
        {"short2", AttributeKind::Numeric, NumericType::Short2, MFn::kInvalid},
        {"short3", AttributeKind::Numeric, NumericType::Short3, MFn::kInvalid},
        {"long2", AttributeKind::Numeric, NumericType::Int2, MFn::kInvalid},
        {"long3", AttributeKind::Numeric, NumericType::Int3, MFn::kInvalid},
        {"float2", AttributeKind::Numeric, NumericType::Float2, MFn::kInvalid},
        {"float3", AttributeKind::Numeric, NumericType::Float3, MFn::kInvalid},
        {"double2", AttributeKind::Numeric, NumericType::Double2, MFn::kInvalid},
        {"double3", AttributeKind::Numeric, NumericType::Double3, MFn::kInvalid},
        {"double4", AttributeKind::Numeric, NumericType::Double4, MFn::kInvalid},
        {"reflectance", AttributeKind::Numeric, NumericType::Float3, MFn::kInvalid},
        {"spectrum", AttributeKind::Numeric, NumericType::Float3, MFn::kInvalid},
        {"message", AttributeKind::Message, NumericType::Invalid, MFn::kInvalid},
        {"compound", AttributeKind::Compound, NumericType::Invalid, MFn::kInvalid},
        {"matrix", AttributeKind::Matrix, NumericType::Invalid, MFn::kInvalid},
        {"fltMatrix", AttributeKind::Matrix, NumericType::Invalid, MFn::kInvalid},
    };
    static const AttributeTypeEntry dataTable[] = {
        {"string", AttributeKind::Typed, NumericType::Invalid, MFn::kStringData},
        {"stringArray", AttributeKind::Typed, NumericType::Invalid, MFn::kStringArrayData},
        {"doubleArray", AttributeKind::Typed, NumericType::Invalid, MFn::kDoubleArrayData},
        {"Int32Array", AttributeKind::Typed, NumericType::Invalid, MFn::kIntArrayData},
        {"pointArray", AttributeKind::Typed, NumericType::Invalid, MFn::kPointArrayData},
        {"vectorArray", AttributeKind::Typed, NumericType::Invalid, MFn::kVectorArrayData},
        {"matrix", AttributeKind::Typed, NumericType::Invalid, MFn::kMatrixData},
        {"mesh", AttributeKind::Typed, NumericType::Invalid, MFn::kMeshData},
        {"nurbsSurface", AttributeKind::Typed, NumericType::Invalid, MFn::kNurbsSurfaceData},
        {"nurbsCurve", AttributeKind::Typed, NumericType::Invalid, MFn::kNurbsCurveData},
        {"componentList", AttributeKind::Typed, NumericType::Invalid, MFn::kComponentListData},
    };
    for (const auto& entry : table)
        if (name == entry.name) return &entry;
    for (const auto& entry : dataTable)
        if (name == entry.name) return &entry;
    // An unknown name is not an error at this point; addAttr notes it and makes a generic
    // attribute.
    return nullptr;
}

// The fields of an -enumName text: "a:b:c" or "a=1:b=4", each value one more than the last
// unless given.
bool parseEnumFields(const std::string& text, std::vector<std::pair<std::string, short>>& fields) {
    // Holds the value for the next field that gives none. "a:b:c" gives 0, 1 and 2; "a=1:b=4:c"
    // gives 1, 4 and 5.
    short next = 0;
    size_t start = 0;
    // `start` may equal the length, after a closing colon or for an empty text. The part is then
    // empty, adds no field, and the loop ends with success.
    while (start <= text.size()) {
        size_t colon = text.find(':', start);
        std::string part = text.substr(start, colon == std::string::npos ? colon : colon - start);
        // An empty part uses up no value: "a::b" gives a = 0 and b = 1.
        if (!part.empty()) {
            const size_t equals = part.find('=');
            if (equals != std::string::npos) {
                Value number;
                const std::string digits = part.substr(equals + 1);
                // The text after '=' must read as a number. On failure the fields found so far
                // stay in the vector, so the caller has to give them up.
                if (!mel::parseNumber(digits.data(), digits.data() + digits.size(), number))
                    return false;
                next = static_cast<short>(number.asInt());
                part = part.substr(0, equals);
            }
            // The increment after use is what carries an explicit value forward: after "b=4" the
            // next field without a value gets 5.
            fields.emplace_back(part, next++);
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return true;
}

// addAttr -q: whether the node has the attribute named by -longName or -shortName (with
// -exists), read from the words directly, as query mode takes no flag values.
bool queryAttribute(const CommandArgs& args, CommandContext& context) {
    // A word that is not a flag and does not follow a name flag is taken as the node; with several
    // of them the last one counts.
    std::string attributeName, nodeName;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!args[i].isFlag) {
            nodeName = args[i].value.asString();
            continue;
        }
        const std::string& flag = args[i].value.string();
        // The word after a name flag is consumed together with it, as the loop would otherwise
        // take it for the node. A name flag followed by another flag, or by nothing, leaves the
        // name unset.
        if ((flag == "ln" || flag == "longName" || flag == "sn" || flag == "shortName") &&
            i + 1 < args.size() && !args[i + 1].isFlag)
            attributeName = args[++i].value.asString();
    }
    auto node = nodeName.empty() ? commandState().currentNode.lock() : findNode(nodeName, context);
    if (!node) {
        // The general message is added only if nothing was reported yet, so an error from the node
        // lookup stays the one the user sees.
        if (!context.errorReported()) context.error("no node given and no current node");
        return false;
    }
    if (attributeName.empty()) {
        context.error("name the attribute to query with -longName or -shortName");
        return false;
    }
    // A missing attribute is a valid answer, 0, and not a failure.
    context.setResult(node->findAttribute(attributeName) ? 1 : 0);
    return true;
}

// Builds the whole attribute first and puts it on the node last, either under a dynamic parent or
// at the top level. A flag that is refused on the way therefore leaves the node without a
// half-made attribute.
bool addAttr(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"ln", "longName", 1},        {"sn", "shortName", 1},       {"nn", "niceName", 1},
        {"at", "attributeType", 1},   {"dt", "dataType", 1},        {"m", "multi", 0},
        {"dv", "defaultValue", 1},    {"min", "minValue", 1},       {"max", "maxValue", 1},
        {"smn", "softMinValue", 1},   {"smx", "softMaxValue", 1},   {"hnv", "hasMinValue", 1},
        {"hxv", "hasMaxValue", 1},    {"hsn", "hasSoftMinValue", 1}, {"hsx", "hasSoftMaxValue", 1},
        {"en", "enumName", 1},        {"p", "parent", 1},           {"nc", "numberOfChildren", 1},
        {"k", "keyable", 1},          {"h", "hidden", 1},           {"r", "readable", 1},
        {"w", "writable", 1},         {"s", "storable", 1},         {"ci", "cachedInternally", 1},
        {"im", "indexMatters", 1},    {"uac", "usedAsColor", 0},    {"uaf", "usedAsFilename", 0},
        {"ct", "category", 1},        {"fnn", "fromPlugin", 0},     {"q", "query", 0},
        {"e", "edit", 0},             {"ex", "exists", 0},          {"is", "internalSet", 1},
        {"uap", "usedAsProxy", 1},    {"pxy", "proxy", 1},          {"bt", "binaryTag", 1},
        {"dcb", "disconnectBehaviour", 1}};
    // Must come before the parse: the table gives -longName and others one value each, which a
    // query need not supply.
    if (args.findFlag("q", "query") >= 0) return queryAttribute(args, context);
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::shared_ptr<Node> node;
    if (!flags.positionals().empty()) {
        node = findNode(flags.positionals().front().asString(), context);
    } else {
        node = commandState().currentNode.lock();
        if (!node || !node->alive) context.error("no node given and no current node");
    }
    if (!node) return false;
    // Edits of an attribute's flags are accepted as they are.
    if (flags.has("edit")) return true;
    const Value* longName = flags.value("longName");
    const Value* shortName = flags.value("shortName");
    if (!longName && !shortName) {
        context.error("give the attribute a name with -longName");
        return false;
    }
    // Either name can stand for the other: with only -shortName it becomes the long name as well,
    // and with only -longName both are the long one.
    const std::string name = (longName ? longName : shortName)->asString();
    const std::string shortText = shortName ? shortName->asString() : name;
    if (!isValidAttributeName(name) || !isValidAttributeName(shortText)) {
        context.error("'" + name + "' is not a valid attribute name");
        return false;
    }
    // An attribute the node's type has built in now, which files of older hosts add as their
    // own (defaultRenderGlobals.currentRenderer): the built-in one takes what the file sets.
    if (longName && node->type->findAttribute(name) && node->type->findAttribute(name)->name == name)
        return true;
    // Names are unique on a node across long and short names, as plugs are found by either.
    for (const std::string& taken : {name, shortText}) {
        // findAttribute matches both kinds of name, so a new long name also collides with an
        // existing short one, and the other way round.
        if (node->findAttribute(taken)) {
            context.error("the name '" + taken + "' is taken by an attribute of " + node->name);
            return false;
        }
    }
    const std::string& shortUsed = shortText;
    // Later assignments win: "double" holds when no type is given, and -dataType overrides
    // -attributeType when both are.
    std::string typeName = "double";
    if (const Value* type = flags.value("attributeType")) typeName = type->asString();
    if (const Value* type = flags.value("dataType")) typeName = type->asString();
    const AttributeTypeEntry* entry = findAttributeType(typeName);
    std::shared_ptr<Attribute> attribute;
    if (!entry) {
        noteOtherGap(context, "attributeType:" + typeName, "attribute type " + typeName,
                     "attributes of type '" + typeName + "' are kept as generic data");
        // An attribute of an unknown type is still made, so later commands that name it find a
        // plug. The remaining flags are applied to it like to any other.
        attribute = builtin::typed(name, shortUsed, MFn::kInvalid);
    } else {
        attribute = std::make_shared<Attribute>();
        attribute->name = name;
        attribute->shortName = shortUsed;
        attribute->kind = entry->kind;
        attribute->numericType = entry->numeric;
        attribute->dataType = entry->data;
    }
    attribute->array = flags.has("multi");
    attribute->usedAsColor = flags.has("usedAsColor");
    // Leaves `out` at the attribute's own default when the flag is absent and tells whether it was
    // given. That answer becomes hasMin, hasMax and their soft counterparts, so giving a limit is
    // what switches it on.
    auto number = [&](const char* flag, double& out) {
        const Value* value = flags.value(flag);
        if (value) out = value->asFloat();
        return value != nullptr;
    };
    number("defaultValue", attribute->defaultValue);
    attribute->hasMin = number("minValue", attribute->minValue);
    attribute->hasMax = number("maxValue", attribute->maxValue);
    attribute->hasSoftMin = number("softMinValue", attribute->softMinValue);
    attribute->hasSoftMax = number("softMaxValue", attribute->softMaxValue);
    struct BoolFlag {
        const char* name;
        bool* target;
    };
    // Each pair ties a flag to the member it sets. A flag that is not given leaves the member at
    // the default Attribute starts with.
    for (const BoolFlag& flag : {BoolFlag{"keyable", &attribute->keyable},
                                 BoolFlag{"hidden", &attribute->hidden},
                                 BoolFlag{"readable", &attribute->readable},
                                 BoolFlag{"writable", &attribute->writable},
                                 BoolFlag{"storable", &attribute->storable},
                                 BoolFlag{"cachedInternally", &attribute->cached},
                                 BoolFlag{"indexMatters", &attribute->indexMatters}}) {
        if (const Value* value = flags.value(flag.name)) {
            if (!parseBool(*value, *flag.target)) {
                context.error(std::string("-") + flag.name + " takes a boolean");
                return false;
            }
        }
    }
    if (const Value* fields = flags.value("enumName")) {
        if (!parseEnumFields(fields->asString(), attribute->enumFields)) {
            context.error("bad -enumName '" + fields->asString() + "'");
            return false;
        }
    }
    if (const Value* parentName = flags.value("parent")) {
        auto parent = node->findAttribute(parentName->asString());
        // The parent must be dynamic, as an attribute of the type cannot be given a child on one
        // node alone. Numeric parents are allowed beside compounds because a "double3" has its
        // components added by addAttr commands of their own.
        if (!parent || !parent->dynamic ||
            (parent->kind != AttributeKind::Compound && parent->kind != AttributeKind::Numeric)) {
            context.error("no compound attribute '" + parentName->asString() + "' on " +
                          node->name);
            return false;
        }
        std::vector<AttributeStep> steps;
        // Walks from the parent up to the top and inserts each name in front, so the steps end up
        // outermost first. For a parent b inside a and a new attribute c the path is a, b, c.
        for (auto up = parent; up; up = up->parentAttribute())
            steps.insert(steps.begin(), AttributeStep{up->name});
        steps.push_back(AttributeStep{name});
        std::string error;
        // The last step is marked as indexed for a -multi attribute, so the path describes an
        // array and not a single value.
        steps.back().indexed = attribute->array;
        if (addAttributePath(node, steps, ValueShape::Number, attribute.get(), error).isNull()) {
            context.error(error);
            return false;
        }
        // The copy made for the path takes the new attribute's names and settings.
        auto added = parent->children.back();
        // Relies on the new child being the last one in the parent's list, so this has to follow
        // the addition directly.
        added->shortName = shortUsed;
        added->defaultValue = attribute->defaultValue;
        added->keyable = attribute->keyable;
        return true;
    }
    if (!node->addDynamicAttribute(attribute)) {
        context.error("cannot add the attribute '" + name + "' to " + node->name);
        return false;
    }
    return true;
}

// ----- connectAttr and disconnectAttr

// The first element index of an array plug with no incoming connection.
int nextAvailableIndex(const PlugRef& arrayPlug) {
    // Counts connections, not stored elements: an index that holds a set value but has no incoming
    // connection is still free.
    std::set<int> used;
    const size_t depth = arrayPlug.indices.size();
    // The index at depth - 1 belongs to this array even when the connection goes to something
    // deeper, such as a child of the element. So a connection to any part of an element marks the
    // whole element as used.
    for (const auto& [own, other] : connectionsBelow(arrayPlug, true, false))
        if (own.indices.size() >= depth) used.insert(own.indices[depth - 1]);
    // Takes the lowest gap and not the end: with 0, 1 and 3 in use the result is 2, and with none
    // in use it is 0.
    int index = 0;
    while (used.count(index)) ++index;
    return index;
}

// Arrays with one element per instance of a DAG node: named without an index through a DAG
// path, they mean the element of that path's instance.
bool isPerInstance(const Attribute& attribute) {
    // Compared with the attribute's long name, so a plug written by its short name is recognised
    // too.
    static const std::set<std::string> names{
        "instObjGroups", "compInstObjGroups", "worldMatrix",        "worldInverseMatrix",
        "parentMatrix",  "parentInverseMatrix", "worldMesh",        "worldSpace"};
    return names.count(attribute.name) > 0;
}

// Gives an index to each array level named without one and leaves written indices alone. Levels
// are filled from the outermost inwards, which matters for -nextAvailable: the search for a free
// element has to look under an outer element that is already settled.
void fillIndices(PlugRef& plug, const NamedAttribute& named, bool nextAvailable) {
    const auto chain = plug.chain();
    for (size_t level = 0; level < chain.size(); ++level) {
        if (!chain[level]->array || plug.indices[level] >= 0) continue;
        // Per-instance arrays come first and so ignore -nextAvailable: the path in the command
        // already says which element is meant.
        if (level == 0 && isPerInstance(*chain[level])) {
            plug.indices[level] = instanceNumber(named);
        } else if (nextAvailable && level + 1 == chain.size()) {
            // Only the last level takes the next free element. With two nested arrays and no index
            // written, the outer one gets 0 and the inner one its first free index.
            plug.indices[level] = nextAvailableIndex(plug);
        } else {
            plug.indices[level] = 0;
        }
    }
}

// Finds both ends, adds the missing ones, settles array indices and only then connects. Adding an
// end needs the other as its pattern, and connecting needs plugs that name single elements, so the
// order is fixed.
bool connectAttr(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"f", "force", 0},
                                             {"na", "nextAvailable", 0},
                                             {"l", "lock", 1},
                                             {"rd", "referenceDest", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 2) {
        context.error("give a source and a destination plug");
        return false;
    }
    NamedAttribute source, destination;
    if (!nameAttribute(flags.positionals()[0].asString(), context, source) ||
        !nameAttribute(flags.positionals()[1].asString(), context, destination))
        return false;
    // A missing attribute is made like the one at the other end.
    std::string ignored;
    // Both ends are looked up before either is added, because which of them exist decides how the
    // missing one is made. The error text is dropped, as a missing end is expected here.
    PlugRef sourcePlug = findPlug(source.node, source.steps, ignored);
    PlugRef destinationPlug = findPlug(destination.node, destination.steps, ignored);
    const bool nextAvailable = flags.has("nextAvailable");
    bool sourceLeftOut = false, destinationLeftOut = false;
    if (sourcePlug.isNull() && destinationPlug.isNull()) {
        // Neither end is known: both hold messages, which is what unknown nodes link by.
        auto model = builtin::message("model", "model");
        sourcePlug = plugOf(source, ValueShape::Message, model.get(), context, sourceLeftOut);
        // The destination is to be an array, so its last step is marked as indexed before the
        // attribute is made. The same is done below when just the destination is missing.
        if (nextAvailable) destination.steps.back().indexed = true;
        destinationPlug =
            plugOf(destination, ValueShape::Message, model.get(), context, destinationLeftOut);
    } else if (sourcePlug.isNull()) {
        // The existing destination is the pattern, so the new source can hold the same kind of
        // data.
        sourcePlug = plugOf(source, ValueShape::Text, destinationPlug.attribute.get(), context,
                            sourceLeftOut);
    } else if (destinationPlug.isNull()) {
        if (nextAvailable) destination.steps.back().indexed = true;
        destinationPlug = plugOf(destination, ValueShape::Text, sourcePlug.attribute.get(),
                                 context, destinationLeftOut);
    }
    // A connection to a child the stand-in does not model is left out, as noted.
    if (sourceLeftOut || destinationLeftOut) return true;
    // A plug that is null without having been left out already had its error reported by plugOf.
    if (sourcePlug.isNull() || destinationPlug.isNull()) return false;
    // Array plugs named without an index: the instance's element for per-instance arrays (as
    // "|a|shape.iog" means the instance the path names), the next free one for -nextAvailable,
    // else the first.
    fillIndices(sourcePlug, source, false);
    // Only the destination follows -nextAvailable; a source array without an index never takes a
    // free element.
    fillIndices(destinationPlug, destination, nextAvailable);
    std::string error;
    if (!connectPlugs(sourcePlug, destinationPlug, flags.has("force"), &error)) {
        context.error(error);
        return false;
    }
    // -lock locks the destination plug with its new connection, as files keep locked inputs.
    if (const Value* lock = flags.value("lock")) {
        bool locked = false;
        if (!parseBool(*lock, locked)) {
            context.error("-lock takes a boolean");
            return false;
        }
        // Reached only once the connection is made, so a refused connection leaves the lock as it
        // was.
        if (PlugData* storage = destinationPlug.node->plugData(destinationPlug, true))
            storage->locked = locked;
    }
    return true;
}

// Adds nothing, unlike connectAttr: both plugs must exist, and so must the connection between
// them, or the command fails.
bool disconnectAttr(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"na", "nextAvailable", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 2) {
        context.error("give a source and a destination plug");
        return false;
    }
    NamedAttribute source, destination;
    if (!nameAttribute(flags.positionals()[0].asString(), context, source) ||
        !nameAttribute(flags.positionals()[1].asString(), context, destination))
        return false;
    std::string error;
    PlugRef sourcePlug = findPlug(source.node, source.steps, error);
    // The destination is not looked up when the source is missing, so `error` still speaks of the
    // source when it is reported.
    PlugRef destinationPlug = sourcePlug.isNull()
                                  ? PlugRef()
                                  : findPlug(destination.node, destination.steps, error);
    if (sourcePlug.isNull() || destinationPlug.isNull()) {
        context.error(error);
        return false;
    }
    // Indices are filled by the same rules as in connectAttr, so the same source text leads to the
    // same element. This must precede the search below, which compares whole plugs, indices
    // included.
    fillIndices(sourcePlug, source, false);
    // Index 0 would be a wrong guess here, as -nextAvailable may have put the connection on any
    // element. If the source feeds element 3, the plug is replaced by the one for element 3.
    if (destinationPlug.attribute->array && destinationPlug.indices.back() < 0) {
        // The element the source feeds.
        for (const auto& [own, other] : connectionsBelow(destinationPlug, true, false))
            if (other == sourcePlug) destinationPlug = own;
    }
    if (!disconnectPlugs(sourcePlug, destinationPlug)) {
        context.error(flags.positionals()[0].asString() + " is not connected to " +
                      flags.positionals()[1].asString());
        return false;
    }
    return true;
}

}  // namespace

// The command functions are local to this source, so registering them here under their MEL names
// is what makes them reachable. Each takes the parsed words and the context, and returns false
// when the command failed.
void registerAttributeCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("setAttr", setAttr);
    interpreter.registerCommand("getAttr", getAttr);
    interpreter.registerCommand("addAttr", addAttr);
    interpreter.registerCommand("connectAttr", connectAttr);
    interpreter.registerCommand("disconnectAttr", disconnectAttr);
}

}  // namespace host::commands
