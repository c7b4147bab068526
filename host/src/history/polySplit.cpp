/*
 * Cuts a mesh along a path given as two arrays, one naming edges and one saying how far along each
 * edge a point lies. The arrays are read into maps ordered by index, every path point is placed on
 * its edge, and then each pair of neighbouring points cuts a face. All changes go to a soup
 * through the cutter, so a failure part way leaves the input untouched.
 */
#include "history/polySplit.h"

#include "dg/builtInTypes.h"
#include "dg/packedElements.h"
#include "history/historyNode.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

// The numbers of a numeric array attribute by index.
std::map<unsigned int, double> numbers(Node& node, const char* attributeName) {
    std::map<unsigned int, double> values;
    const PlugData* array = arrayStorage(makePlugRef(node.self(), node.findAttribute(attributeName)));
    if (!array) return values;
    // Elements made of more than one number are passed over.
    forEachNumericElement(*array, [&](unsigned int index, const double* leaves, size_t count) {
        if (count == 1) values[index] = leaves[0];
    });
    return values;
}

// A split point: the new vertex on an edge.
struct EdgePoint {
    // An edge id of the input mesh, which stays valid while the soup is being cut.
    int edge;
    int vertex;
};

std::optional<geometry::EditedMesh> split(Node& node, const Mesh& input, std::string& error) {
    const auto descriptions = numbers(node, "description");
    const auto factors = numbers(node, "edge");
    PolygonSoup soup(input);
    geometry::FaceCutter cutter(input, soup);
    std::vector<EdgePoint> path;
    // The map yields the points by rising index, and gaps do not matter: elements 0 and 3 alone
    // are neighbours on the path.
    for (const auto& [index, description] : descriptions) {
        // The attribute is a signed int, so a set top bit arrives as a negative number:
        // -2147483643 becomes 0x80000005, edge 5. The step through a 64-bit integer is needed
        // because casting a negative double straight to unsigned is undefined.
        const auto code = static_cast<std::uint32_t>(static_cast<std::int64_t>(description));
        if (!(code & 0x80000000u)) {
            error = "only points on edges are modelled";
            return std::nullopt;
        }
        const int e = static_cast<int>(code & 0x7fffffffu);
        if (e >= input.edgeCount()) {
            error = "edge " + std::to_string(e) + " is not on the mesh";
            return std::nullopt;
        }
        // A point with no factor under the same index sits at the middle of its edge.
        const double t = factors.count(index) ? factors.at(index) : 0.5;
        path.push_back({e, cutter.pointOnEdge(e, t)});
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        bool cut = false;
        // The faces on the first point's edge are tried in turn until one takes the cut. The
        // numbers in the error below are positions on the path, not array indices.
        for (int f : input.edgeFaces(path[i].edge))
            if (!cut) cut = cutter.cut(f, path[i].vertex, path[i + 1].vertex);
        if (!cut) {
            error = "no face holds both points " + std::to_string(i) + " and " +
                    std::to_string(i + 1) + " of the path";
            return std::nullopt;
        }
    }
    auto result = soup.build(false, error);
    if (result)
        setHardnessByAngle(result->mesh, input.vertexCount(),
                           readNumber(node, "smoothingAngle", 0), true);
    return result;
}

void computeSplit(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return split(node, input, error);
    });
}

}  // namespace

void registerPolySplit(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polySplit", computeSplit,
                   {arrayOf(number("edge", "e", NumericType::Float, 0)),
                    arrayOf(number("description", "d", NumericType::Int, 0)),
                    number("smoothingAngle", "sma", NumericType::Double, 0),
                    number("subdivision", "s", NumericType::Int, 1),
                    number("splitRevision", "m2015", NumericType::Boolean, 0),
                    number("adjustEdgeFlow", "aef", NumericType::Double, 0),
                    number("detachEdges", "de", NumericType::Boolean, 0)});
}

}  // namespace host::history
