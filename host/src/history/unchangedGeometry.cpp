/*
 * Registers a family of node types that share one compute function, handOn, which returns its
 * input mesh as an edit that alters nothing. The registrations differ only in the type name and in
 * the attributes they declare, with their short names and defaults. Those attributes give the
 * nodes the plugs they are expected to have, but handOn consults none of them.
 */
#include "history/unchangedGeometry.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

namespace host::history {

namespace {

// Wraps a copy of the input in an EditedMesh whose second member stays empty. The lambda captures
// nothing, so the mesh it returns depends on the input alone; a type that must react to one of its
// attributes needs a compute function of its own.
void handOn(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [](const geometry::Mesh& input, std::string&) {
        return std::optional<geometry::EditedMesh>(geometry::EditedMesh{input, {}});
    });
}

}  // namespace

void registerUnchangedGeometryTypes(Scene& scene) {
    using namespace builtin;
    // Keeps the long name, short name and data type of this attribute the same for all the types
    // that declare it.
    auto uvs = [] { return typed("uvSetName", "uvs", MFn::kStringData); };
    defineModifier(scene, "polyMapCut", handOn, {});
    defineModifier(scene, "polyMapDel", handOn, {});
    defineModifier(scene, "polyMapSew", handOn, {});
    defineModifier(scene, "polyMapSewMove", handOn,
                   {number("numberFaces", "nf", NumericType::Int, 10),
                    number("limitPieceSize", "lps", NumericType::Boolean, 0)});
    // The triple helper serves for pairs too: Float2 comes with two suffixes, where a Float3 comes
    // with three.
    defineModifier(scene, "polyTweakUV", handOn,
                   {uvs(), arrayOf(triple("uvTweak", "uvtk", NumericType::Float2, 0, {"U", "V"},
                                          {"u", "v"}))});
    defineModifier(scene, "polyFlipUV", handOn,
                   {uvs(), number("flipType", "ft", NumericType::Int, 0),
                    number("local", "l", NumericType::Boolean, 1),
                    number("usePivot", "up", NumericType::Boolean, 0),
                    number("pivotU", "pu", NumericType::Double, 0),
                    number("pivotV", "pv", NumericType::Double, 0)});
    defineModifier(scene, "polyNormalizeUV", handOn, {uvs()});
    defineModifier(scene, "createUVSet", handOn, {uvs()});
    defineModifier(scene, "deleteUVSet", handOn, {uvs()});
    // Each array element is a compound with a single Float3 child, so the numbers sit one level
    // deeper than in an array of plain triples such as uvTweak.
    defineModifier(scene, "polyNormalPerVertex", handOn,
                   {arrayOf(compound("vertexNormal", "vn",
                                     {triple("vertexNormalXYZ", "nxyz", NumericType::Float3, 0,
                                             {"X", "Y", "Z"}, {"x", "y", "z"})}))});
    defineModifier(scene, "polyLayoutUV", handOn, {uvs()});
    defineModifier(scene, "polyCopyUV", handOn, {uvs()});
    // Short names need to be read per type: "l" is layout here but local on polyFlipUV, and "ps"
    // is percentageSpace here but projectionScale on the projections below. The scale defaults to
    // 1 on each axis, while pivot, translate and rotate default to 0.
    defineModifier(scene, "polyAutoProj", handOn,
                   {uvs(), number("cameraCenter", "cch", NumericType::Boolean, 0),
                    number("designLayout", "dl", NumericType::Boolean, 0),
                    number("layoutMethod", "lm", NumericType::Int, 0),
                    number("optimize", "o", NumericType::Int, 1),
                    number("planes", "p", NumericType::Int, 6),
                    number("percentageSpace", "ps", NumericType::Double, 0.2),
                    number("layout", "l", NumericType::Int, 2),
                    number("skipIntersect", "si", NumericType::Boolean, 0),
                    triple("pivot", "pvt", NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
                    triple("translate", "t", NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
                    triple("rotate", "ro", NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
                    triple("scale", "s", NumericType::Double3, 1, {"X", "Y", "Z"}, {"x", "y", "z"}),
                    number("scaleMode", "scm", NumericType::Int, 1)});
    // The four projection types get one and the same attribute list, so an edit here reaches all
    // of them. An attribute or default meant for just one of them requires taking that type out of
    // the loop.
    for (const char* name : {"polyPlanarProj", "polyCylProj", "polySphProj", "polyProjection"})
        defineModifier(scene, name, handOn,
                       {uvs(),
                        triple("projectionCenter", "pc", NumericType::Double3, 0, {"X", "Y", "Z"},
                               {"x", "y", "z"}),
                        triple("rotate", "ro", NumericType::Double3, 0, {"X", "Y", "Z"},
                               {"x", "y", "z"}),
                        number("projectionHorizontalSweep", "phs", NumericType::Double, 180),
                        triple("imageCenter", "ic", NumericType::Double2, 0.5, {"X", "Y"},
                               {"x", "y"}),
                        triple("imageScale", "is", NumericType::Double2, 1, {"X", "Y"},
                               {"x", "y"}),
                        triple("projectionScale", "ps", NumericType::Double2, 1, {"Width", "Height"},
                               {"w", "h"}),
                        number("radius", "r", NumericType::Double, 0),
                        matrix("cameraMatrix", "cam")});
}

}  // namespace host::history
