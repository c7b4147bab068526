/*
 * Adds a stored offset to single points of an input mesh, by vertex index. The edit starts as a
 * full copy of the input, so a vertex without an offset keeps its position.
 */
#include "history/polyTweak.h"

#include "dg/builtInTypes.h"
#include "dg/packedElements.h"
#include "history/historyNode.h"

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::Vec3;

void computeTweak(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string&) {
        std::optional<geometry::EditedMesh> result(geometry::EditedMesh{input, {}});
        const PlugData* tweaks = arrayStorage(makePlugRef(node.self(), node.findAttribute("tweak")));
        if (!tweaks) return result;
        Mesh& moved = result->mesh;
        forEachNumericElement(*tweaks, [&](unsigned int index, const double* offset, size_t count) {
            // Elements that are not triples, or whose index lies past the last vertex, are
            // skipped: with 8 vertices, an offset at index 7 applies and one at 8 does not.
            if (count != 3 || index >= static_cast<unsigned int>(moved.vertexCount())) return;
            const int vertex = static_cast<int>(index);
            moved.setPoint(vertex, moved.point(vertex) + Vec3{offset[0], offset[1], offset[2]});
        });
        return result;
    });
}

}  // namespace

void registerPolyTweak(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyTweak", computeTweak,
                   {arrayOf(triple("tweak", "tk", NumericType::Float3, 0, {"X", "Y", "Z"},
                                   {"x", "y", "z"}))});
}

}  // namespace host::history
