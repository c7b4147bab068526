/*
 * Skins a mesh by blending, for each point, the positions its influences would move it to. The
 * compute first gathers one combined matrix per influence and the weights per vertex, then hands
 * deformGeometry a callback that looks both up by index. Registration adds the inputs to the
 * attributes inherited from geometryFilter and ties those the compute reads to outputGeometry.
 */
#include "rig/skinCluster.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/packedElements.h"
#include "dg/scene.h"
#include "rig/geometryFilter.h"
#include "shapes/builtInCompute.h"

#include <maya/MPoint.h>

#include <cmath>
#include <map>
#include <vector>

namespace host {

namespace {

using namespace builtin;
using geometry::Vec3;

// Weights below this leave an influence out.
constexpr double kNegligibleWeight = 1e-12;

void computeSkinCluster(Node& node, const PlugRef& plug) {
    // Only a single element of outputGeometry is computed; a negative last index names no element,
    // so there is no geometry to write.
    if (plug.attribute->name != "outputGeometry" || plug.indices.back() < 0) return;
    // Each influence's bind-to-pose matrix, between the geometry's bind matrix (object to
    // world) and its inverse, so that the bind pose leaves every point where it is.
    const MMatrix geometryMatrix = anim::matrixOf(anim::plugNamed(node, "geomMatrix"));
    const MMatrix geometryInverse = geometryMatrix.inverse();
    std::map<unsigned int, MMatrix> influences;
    // The elements of the matrix array decide which influences exist, and bindPreMatrix is read at
    // the same index. The product is formed once per influence instead of once per point. When
    // bindPreMatrix is the inverse of matrix, the whole chain reduces to the identity.
    for (unsigned int index : anim::elementIndices(node, "matrix"))
        influences[index] = geometryMatrix *
                            anim::matrixOf(anim::elementPlug(node, "bindPreMatrix", index)) *
                            anim::matrixOf(anim::elementPlug(node, "matrix", index)) *
                            geometryInverse;

    // Weights per vertex: (influence, weight) pairs.
    std::map<unsigned int, std::vector<std::pair<unsigned int, double>>> weights;
    const PlugRef weightList = anim::plugNamed(node, "weightList");
    const PlugData* list = evaluatePlug(weightList);
    if (list)
        for (const auto& [vertex, element] : list->elements) {
            // A vertex element without children holds no weights. Otherwise children[0] is the
            // weights array, the only child of the weightList compound.
            if (element.children.empty()) continue;
            forEachNumericElement(
                element.children[0],
                [&, vertex = vertex](unsigned int influence, const double* leaves, size_t count) {
                    // The test uses the absolute value, so negative weights of noticeable size are
                    // kept.
                    if (count == 1 && std::fabs(leaves[0]) > kNegligibleWeight)
                        weights[vertex].push_back({influence, leaves[0]});
                });
        }

    rig::deformGeometry(node, plug, [&](int vertex, const Vec3& point) {
        auto found = weights.find(static_cast<unsigned int>(vertex));
        if (found == weights.end()) return point;
        const MPoint bind(point.x, point.y, point.z);
        Vec3 blended{0.0, 0.0, 0.0};
        double total = 0.0;
        for (const auto& [influence, weight] : found->second) {
            auto matrix = influences.find(influence);
            // A weight whose influence has no matrix element adds to neither the sum nor the
            // total.
            if (matrix == influences.end()) continue;
            const MPoint posed = bind * matrix->second;
            blended += Vec3{posed.x, posed.y, posed.z} * weight;
            total += weight;
        }
        // The total only decides whether the blend is used; the blend is not divided by it.
        // Weights of 0.5 on posed points (2, 0, 0) and (4, 0, 0) give (3, 0, 0). If no usable
        // weight remains, the input point is returned, as the empty sum would put it at the
        // origin.
        return total > kNegligibleWeight ? blended : point;
    });
}

}  // namespace

void registerSkinClusterType(Scene& scene) {
    auto skin = defineType(scene, "skinCluster", MFn::kDependencyNode, "geometryFilter");
    skin->creator = builtInCompute(computeSkinCluster);
    // The compute reaches weights by position, as the first child, so a child placed before it
    // would be read in its stead.
    auto weightList = arrayOf(
        compound("weightList", "wl", {arrayOf(number("weights", "w", NumericType::Double))}));
    auto bindPreMatrix = arrayOf(matrix("bindPreMatrix", "pm"));
    auto influenceMatrix = arrayOf(matrix("matrix", "ma"));
    auto geomMatrix = matrix("geomMatrix", "gm");
    add(*skin,
        {weightList, bindPreMatrix, influenceMatrix, geomMatrix,
         arrayOf(number("dropoff", "dpf", NumericType::Double, 4)),
         arrayOf(number("lockWeights", "lw", NumericType::Boolean)),
         number("maxInfluences", "mi", NumericType::Int, 5),
         number("maintainMaxInfluences", "mmi", NumericType::Boolean),
         number("useComponents", "ucm", NumericType::Boolean),
         enumeration("skinningMethod", "skm", 0,
                     {{"classic linear", 0}, {"dual quaternion", 1}, {"weight blended", 2}}),
         enumeration("normalizeWeights", "nw", 1, {{"none", 0}, {"interactive", 1}, {"post", 2}}),
         number("deformUserNormals", "dun", NumericType::Boolean, 1),
         arrayOf(triple("influenceColor", "ifcl", NumericType::Float3, 0, {"R", "G", "B"},
                        {"r", "g", "b"})),
         message("paintTrans", "ptt"), message("bindPose", "bp")});
    auto out = skin->findAttribute("outputGeometry");
    for (const auto& input : {weightList, bindPreMatrix, influenceMatrix, geomMatrix})
        skin->addAffects(input.get(), out.get());
}

}  // namespace host
