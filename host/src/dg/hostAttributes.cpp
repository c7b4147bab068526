/*
 * Extends node types that are already registered with extra attributes, and defines one further
 * type. Each table pairs a base type name with makers, functions that build an attribute on
 * demand; addToTypes runs them for every type under that base and keeps a result only where its
 * names are free. The small builders at the top feed those tables, and the rest comes from the
 * builtin helpers. The scene's type list is the only state touched, so a type registered after
 * addHostAttributes has run gets nothing from it.
 */
#include "dg/hostAttributes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

#include <functional>

namespace host {

namespace {

using namespace builtin;

using AttributeMaker = std::function<std::shared_ptr<Attribute>()>;

// The two lists are the children's suffixes, capitals for the long names and small letters for the
// short ones.
std::shared_ptr<Attribute> xyz(const std::string& name, const std::string& shortName) {
    return triple(name, shortName, NumericType::Double3, 0.0, {"X", "Y", "Z"}, {"x", "y", "z"});
}

// A float triple differs from a colour only by the flag, which is set on the parent attribute and
// not on its three channels.
std::shared_ptr<Attribute> colour(const std::string& name, const std::string& shortName) {
    auto attribute =
        triple(name, shortName, NumericType::Float3, 0.0, {"R", "G", "B"}, {"r", "g", "b"});
    attribute->usedAsColor = true;
    return attribute;
}

std::shared_ptr<Attribute> text(const std::string& name, const std::string& shortName) {
    return typed(name, shortName, MFn::kStringData);
}

// Each type deriving from `baseName` gets its own copy of each attribute it lacks.
void addToTypes(Scene& scene, const std::string& baseName,
                const std::vector<AttributeMaker>& makers) {
    // The base is matched by name through isA, so a type that falls under several of the tables
    // collects from each, in the order of the calls below.
    for (const auto& type : scene.types()) {
        if (!type->isA(baseName)) continue;
        for (const AttributeMaker& make : makers) {
            // A new object is built for each type instead of sharing one: affects tables are keyed
            // by an attribute's address, and an attribute carries its own parent and children.
            auto attribute = make();
            // Names are compared crosswise, since a plug can be looked up by either one. For
            // "color"/"c", an existing attribute blocks the new one if its long or short name is
            // "color" or "c".
            bool taken = false;
            for (const auto& existing : type->attributes)
                taken = taken || existing->name == attribute->name ||
                        existing->shortName == attribute->shortName ||
                        existing->name == attribute->shortName ||
                        existing->shortName == attribute->name;
            // A refused attribute is simply released here; the type keeps its existing one, with
            // that one's kind and default.
            if (!taken) type->addAttribute(attribute);
        }
    }
}

}  // namespace

void addHostAttributes(Scene& scene) {
    // The world and parent matrices are arrays because a DAG node can be instanced, with one
    // element for each path to it; the local matrix is the same on all paths and stays single.
    // Visibility by level of detail defaults to 1, so a node whose file never mentions it isn't
    // taken as hidden.
    addToTypes(scene, "dagNode",
               {[] { return output(matrix("matrix", "m")); },
                [] { return output(arrayOf(matrix("worldMatrix", "wm"))); },
                [] { return output(arrayOf(matrix("worldInverseMatrix", "wim"))); },
                [] { return output(arrayOf(matrix("parentMatrix", "pm"))); },
                [] { return output(arrayOf(matrix("parentInverseMatrix", "pim"))); },
                [] { return number("template", "tmp", NumericType::Boolean); },
                [] { return number("ghosting", "gh", NumericType::Boolean); },
                [] { return number("lodVisibility", "lodv", NumericType::Boolean, 1); },
                [] { return number("hiddenInOutliner", "hio", NumericType::Boolean); },
                [] { return number("useObjectColor", "uoc", NumericType::Byte); },
                [] { return number("objectColor", "oc", NumericType::Short); },
                [] { return colour("wireColorRGB", "wfcc"); }});
    // Shear is built directly instead of through xyz because its parts are named for pairs of
    // axes. The offset parent matrix isn't marked as output, unlike the DAG matrices above: it is
    // a value given to the node.
    addToTypes(
        scene, "transform",
        {[] { return xyz("rotatePivotTranslate", "rpt"); },
         [] { return xyz("scalePivotTranslate", "spt"); },
         [] {
             return triple("shear", "sh", NumericType::Double3, 0.0, {"XY", "XZ", "YZ"},
                           {"xy", "xz", "yz"});
         },
         [] { return xyz("rotateAxis", "ra"); }, [] { return matrix("offsetParentMatrix", "opm"); },
         [] { return number("displayHandle", "dh", NumericType::Boolean); },
         [] { return number("displayScalePivot", "dsp", NumericType::Boolean); },
         [] { return number("displayRotatePivot", "drp", NumericType::Boolean); },
         [] { return number("displayLocalAxis", "dla", NumericType::Boolean); },
         [] { return number("showManipDefault", "smd", NumericType::Int); }});
    addToTypes(scene, "mesh",
               {[] { return number("vertexColorSource", "vcs", NumericType::Int); },
                [] { return number("tangentSpace", "tgsp", NumericType::Int, 1); },
                [] {
                    // Where a tweak node keeps the mesh's tweaks: any kind of data.
                    auto location = typed("tweakLocation", "twl", MFn::kInvalid);
                    // kInvalid names no data type, so the flag has to be set separately, before
                    // the attribute is handed over to the type.
                    location->generic = true;
                    return location;
                },
                [] {
                    // Each element is one tag: a name together with the components it covers.
                    // Keeping both in a compound gives them the same element index.
                    return arrayOf(compound(
                        "componentTags", "gtag",
                        {text("componentTagName", "gtagnm"),
                         typed("componentTagContents", "gtagcmp", MFn::kComponentListData)}));
                }});
    addToTypes(scene, "camera",
               {[] { return number("panZoomEnabled", "pze", NumericType::Boolean); },
                [] { return colour("backgroundColor", "col"); },
                [] { return arrayOf(message("bookmarks", "b")); },
                [] { return number("shakeEnabled", "se", NumericType::Boolean); },
                [] {
                    // Only two directions exist, so this is a plain compound of two doubles and
                    // not one of the triples.
                    return compound("shake", "shk",
                                    {number("horizontalShake", "hs", NumericType::Double),
                                     number("verticalShake", "vs", NumericType::Double)});
                }});
    // Message attributes carry connections and no value; setPlugNumber, for one, refuses them. As
    // an array, the attribute can take many connections, one per element.
    addToTypes(scene, "objectSet", {[] { return arrayOf(message("usedBy", "ub")); }});
    addToTypes(scene, "shadingEngine", {[] { return arrayOf(message("partition", "pa")); }});
    // The layer's colour is a single integer, not a triple like the wire colour of DAG nodes.
    addToTypes(scene, "displayLayer",
               {[] { return number("displayOrder", "do", NumericType::Int); },
                [] { return number("color", "c", NumericType::Int); },
                [] { return typed("ufeMembers", "ufem", MFn::kStringArrayData); }});
    addToTypes(scene, "renderLayer",
               {[] { return number("global", "g", NumericType::Boolean); },
                [] { return number("displayOrder", "do", NumericType::Int); },
                [] {
                    // An adjustment names any plug of a layer member and holds its value.
                    auto plug = typed("plug", "plg", MFn::kInvalid);
                    // Both children are built before the compound so that the flag can be set on
                    // each. The plug child comes first and the value second, which fixes their
                    // positions within every element of adjustments.
                    plug->generic = true;
                    auto value = typed("value", "val", MFn::kInvalid);
                    value->generic = true;
                    return arrayOf(compound("adjustments", "adjs", {plug, value}));
                }});
    addToTypes(scene, "time", {[] { return number("unwarpedTime", "unw", NumericType::Double); }});
    // Padding defaults to 1, the shortest frame number without added zeros; the text settings are
    // string data with no default given here.
    addToTypes(scene, "renderGlobals",
               {[] { return text("currentRenderer", "ren"); },
                [] { return number("outFormatControl", "outf", NumericType::Int); },
                [] { return number("animation", "an", NumericType::Boolean); },
                [] { return number("extensionPadding", "ep", NumericType::Int, 1); },
                [] { return number("putFrameBeforeExt", "pff", NumericType::Boolean); },
                [] { return text("imageFilePrefix", "ifp"); },
                [] { return text("imfPluginKey", "imfkey"); }});
}

// The type derives directly from dependNode and not from a DAG type, so it has no place in the
// hierarchy.
void registerReferenceType(Scene& scene) {
    auto reference = defineType(scene, "reference", MFn::kDependencyNode, "dependNode");
    auto placeholders = arrayOf(typed("placeHolderList", "phl", MFn::kInvalid));
    // The flag goes on the array attribute itself, and its elements share that attribute: a plug
    // on any element is therefore generic too. The other kInvalid attributes below are left
    // without it.
    placeholders->generic = true;
    add(*reference,
        {placeholders, typed("edits", "ed", MFn::kInvalid), arrayOf(text("fileNames", "fn")),
         message("associatedNode", "asn"), number("locked", "lk", NumericType::Boolean),
         typed("sharedReference", "srf", MFn::kInvalid), message("proxyMsg", "pm"),
         text("proxyTag", "ptag")});
}

}  // namespace host
