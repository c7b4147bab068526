/*
 * Subdivides a whole mesh and records which input face each resulting face came from. The settings
 * are checked first, and a value outside what is handled ends the compute with an error before any
 * geometry is made. The subdivision itself is done by the geometry library; the origins are worked
 * out here from the corner counts of the input faces, so they rely on the order in which that
 * library numbers its faces.
 */
#include "history/polySmoothFace.h"

#include "dg/builtInTypes.h"
#include "geometry/subdivision.h"
#include "history/historyNode.h"

namespace host::history {

namespace {

using geometry::Mesh;

// Deeper than this the mesh grows past what a scene needs (4^6 faces per face).
constexpr int kMaxDivisions = 6;

void computeSmooth(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error)
               -> std::optional<geometry::EditedMesh> {
        const int divisions = static_cast<int>(readNumber(node, "divisions", 1));
        // Zero is allowed and still goes through subdivide, but leaves the origin list empty.
        if (divisions < 0 || divisions > kMaxDivisions) {
            error = "divisions must be 0 to " + std::to_string(kMaxDivisions);
            return std::nullopt;
        }
        if (readNumber(node, "method", 0) != 0) {
            error = "only the exponential method is modelled";
            return std::nullopt;
        }
        const auto listed =
            listedIds(node, "inputComponents", MFn::kMeshPolygonComponent, input.faceCount(), true);
        // An empty list counts as all faces, so only a list that leaves some out is refused.
        if (static_cast<int>(listed.size()) != input.faceCount()) {
            error = "smoothing part of a mesh is not modelled";
            return std::nullopt;
        }
        auto smooth = geometry::subdivide(input, divisions, error);
        if (!smooth) return std::nullopt;
        // Each face of the input becomes 4^divisions faces, numbered face by face.
        std::vector<int> origin;
        if (divisions > 0) {
            origin.reserve(static_cast<size_t>(smooth->faceCount()));
            for (int f = 0; f < input.faceCount(); ++f) {
                const size_t corners = input.faceVertices(f).size();
                // The first level makes one face per corner and each later level splits every one
                // of those into four. At two divisions a quad gives 4 * 4 = 16 faces and a
                // triangle 3 * 4 = 12.
                size_t children = corners;
                for (int level = 1; level < divisions; ++level) children *= 4;
                origin.insert(origin.end(), children, f);
            }
            // If the total does not match the real face count, the numbering assumed here does not
            // hold, and no origins are passed on rather than wrong ones.
            if (static_cast<int>(origin.size()) != smooth->faceCount()) origin.clear();
        }
        return geometry::EditedMesh{std::move(*smooth), std::move(origin)};
    });
}

}  // namespace

void registerPolySmoothFace(Scene& scene) {
    using namespace builtin;
    // The defaults of divisions and method are the same as the fallbacks computeSmooth reads them
    // with; change them together.
    defineModifier(scene, "polySmoothFace", computeSmooth,
                   {number("divisions", "dv", NumericType::Int, 1),
                    number("method", "mth", NumericType::Int, 0),
                    number("continuity", "c", NumericType::Double, 1),
                    number("keepBorder", "kb", NumericType::Boolean, 1),
                    number("keepHardEdge", "khe", NumericType::Boolean, 0),
                    number("keepMapBorders", "kmb", NumericType::Int, 1),
                    number("smoothUVs", "suv", NumericType::Boolean, 1),
                    number("propagateEdgeHardness", "peh", NumericType::Boolean, 0),
                    number("keepSelectionBorder", "ksb", NumericType::Boolean, 1),
                    number("osdVertBoundary", "ovb", NumericType::Int, 1),
                    number("subdivisionType", "sdt", NumericType::Int, 2),
                    number("roundness", "ro", NumericType::Double, 1),
                    number("pushStrength", "ps", NumericType::Double, 0.1),
                    number("modernSmoothing", "m08", NumericType::Boolean, 0),
                    number("keepQuadsWeight", "kqw", NumericType::Boolean, 1),
                    number("smoothingRevision", "ma", NumericType::Boolean, 0),
                    number("divisionsPerEdge", "dpe", NumericType::Int, 1)});
}

}  // namespace host::history
