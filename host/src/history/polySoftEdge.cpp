#include "history/polySoftEdge.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <cmath>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::Vec3;

void computeSoftEdge(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string&) {
        std::optional<geometry::EditedMesh> result(geometry::EditedMesh{input, {}});
        Mesh& mesh = result->mesh;
        const double angle = readNumber(node, "angle", 30.0);
        const double limit = std::cos(angle * geometry::kPi / 180.0);
        // The angle is judged where the mesh is, so a scaled object is judged as it is seen.
        const MMatrix space = readMatrix(node, "inputMatrix");
        const bool moved = !(space == MMatrix());
        std::vector<Vec3> normals(static_cast<size_t>(mesh.faceCount()));
        for (int f = 0; f < mesh.faceCount(); ++f)
            normals[static_cast<size_t>(f)] =
                moved ? faceNormalIn(mesh, f, space) : mesh.polygonNormal(f);
        for (int e : listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, mesh.edgeCount(),
                               true)) {
            const auto faces = mesh.edgeFaces(e);
            bool smooth = angle > 0.0;
            // A fold between faces is judged pair by pair; an edge of one face has no fold.
            for (size_t i = 0; i + 1 < faces.size() && smooth; ++i)
                for (size_t j = i + 1; j < faces.size() && smooth; ++j)
                    smooth = geometry::dot(normals[static_cast<size_t>(faces[i])],
                                           normals[static_cast<size_t>(faces[j])]) >= limit - 1e-12;
            if (angle >= 180.0) smooth = true;
            mesh.setEdgeSmooth(e, smooth);
        }
        return result;
    });
}

}  // namespace

void registerPolySoftEdge(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polySoftEdge", computeSoftEdge,
                   {number("angle", "a", NumericType::Double, 30)});
}

}  // namespace host::history
