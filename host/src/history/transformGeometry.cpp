/*
 * Runs every point of the input mesh through one matrix, inverted on request, while the faces stay
 * as the copied input has them.
 */
#include "history/transformGeometry.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

namespace host::history {

namespace {

using geometry::Mesh;

void computeTransform(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputGeometry", [&](const Mesh& input, std::string&) {
        MMatrix matrix = readMatrix(node, "transform");
        // With the flag set, a matrix that moves points by (2, 0, 0) moves them by (-2, 0, 0)
        // instead. The inversion is done once, before the loop over the points.
        if (readNumber(node, "invertTransform", 0) != 0) matrix = matrix.inverse();
        std::optional<geometry::EditedMesh> result(geometry::EditedMesh{input, {}});
        for (int v = 0; v < input.vertexCount(); ++v)
            result->mesh.setPoint(v, transformPoint(matrix, input.point(v)));
        return result;
    });
}

}  // namespace

void registerTransformGeometry(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "transformGeometry", computeTransform,
                   {matrix("transform", "txf"),
                    number("invertTransform", "itf", NumericType::Boolean, 0),
                    number("freezeNormals", "fn", NumericType::Int, 0)},
                   {"inputGeometry", "ig", "outputGeometry", "og"});
}

}  // namespace host::history
