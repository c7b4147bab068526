/*
 * Adds stored offsets to the points of a mesh. The compute collects the offsets of one geometry
 * into a map by vertex index, then deformGeometry calls back for each point and writes the result.
 * Two attribute layouts can hold the offsets, and both are registered as affecting outputGeometry.
 */
#include "rig/tweak.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/packedElements.h"
#include "dg/scene.h"
#include "rig/geometryFilter.h"
#include "shapes/builtInCompute.h"

#include <map>

namespace host {

namespace {

using namespace builtin;
using geometry::Vec3;

// The offsets of one geometry's vertices by vertex index, from one of the tweak's lists.
std::map<unsigned int, Vec3> offsetsOf(Node& node, const char* listName, unsigned int geometry,
                                       const char* pointsName) {
    std::map<unsigned int, Vec3> offsets;
    const PlugRef list = anim::elementPlug(node, listName, geometry);
    const PlugRef points = anim::childPlug(list, pointsName);
    // A null plug or one without data yields an empty map, which the caller takes as having no
    // offsets in this list.
    const PlugData* array = points.isNull() ? nullptr : evaluatePlug(points);
    if (!array) return offsets;
    forEachNumericElement(*array, [&](unsigned int index, const double* leaves, size_t count) {
        // Elements that do not have exactly three numbers are left out, so their vertices get no
        // offset.
        if (count == 3) offsets[index] = {leaves[0], leaves[1], leaves[2]};
    });
    return offsets;
}

void computeTweak(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "outputGeometry" || plug.indices.back() < 0) return;
    // The output's element index also selects the element of vlist or plist, so each geometry has
    // its own offsets.
    const auto geometry = static_cast<unsigned int>(plug.indices.back());
    auto offsets = offsetsOf(node, "vlist", geometry, "vertex");
    // plist is a fallback, not an addition: a single offset found in vlist is enough to keep plist
    // from being read.
    if (offsets.empty()) offsets = offsetsOf(node, "plist", geometry, "controlPoints");
    rig::deformGeometry(node, plug, [&](int vertex, const Vec3& point) {
        auto found = offsets.find(static_cast<unsigned int>(vertex));
        // Vertices missing from the map stay put; a point (1, 0, 0) with offset (0, 2, 0) moves to
        // (1, 2, 0).
        return found == offsets.end() ? point : point + found->second;
    });
}

}  // namespace

void registerTweakType(Scene& scene) {
    auto tweak = defineType(scene, "tweak", MFn::kDependencyNode, "geometryFilter");
    tweak->creator = builtInCompute(computeTweak);
    auto vertex = arrayOf(namedTriple("vertex", "vt", NumericType::Float3,
                                      {{"xVertex", "vx"}, {"yVertex", "vy"}, {"zVertex", "vz"}}));
    auto vlist = arrayOf(compound("vlist", "vl", {vertex}));
    auto controlPoints =
        arrayOf(namedTriple("controlPoints", "cp", NumericType::Double3,
                            {{"xValue", "xv"}, {"yValue", "yv"}, {"zValue", "zv"}}));
    auto plist = arrayOf(compound("plist", "pl", {controlPoints}));
    add(*tweak, {vlist, plist, number("relativeTweak", "rtw", NumericType::Boolean, 1)});
    auto out = tweak->findAttribute("outputGeometry");
    for (const auto& list : {vlist, plist}) tweak->addAffects(list.get(), out.get());
}

}  // namespace host
