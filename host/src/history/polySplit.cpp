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
    forEachNumericElement(*array, [&](unsigned int index, const double* leaves, size_t count) {
        if (count == 1) values[index] = leaves[0];
    });
    return values;
}

// A split point: the new vertex on an edge.
struct EdgePoint {
    int edge;
    int vertex;
};

// Puts vertex `added` into every face loop that walks a to b or b to a, between the two.
void insertIntoFaces(PolygonSoup& soup, const std::vector<int>& faces, int a, int b, int added) {
    for (int f : faces) {
        auto& loop = soup.faces[static_cast<size_t>(f)];
        for (size_t i = 0; i < loop.size(); ++i) {
            const int from = loop[i];
            const int to = loop[(i + 1) % loop.size()];
            if ((from == a && to == b) || (from == b && to == a)) {
                loop.insert(loop.begin() + static_cast<long>(i) + 1, added);
                break;
            }
        }
    }
}

std::optional<geometry::EditedMesh> split(Node& node, const Mesh& input, std::string& error) {
    const auto descriptions = numbers(node, "description");
    const auto factors = numbers(node, "edge");
    PolygonSoup soup(input);
    // Faces by input face, as they are cut: the pieces each input face has become.
    std::vector<std::vector<int>> piecesOf(static_cast<size_t>(input.faceCount()));
    for (int f = 0; f < input.faceCount(); ++f) piecesOf[static_cast<size_t>(f)] = {f};
    std::vector<EdgePoint> path;
    std::map<std::pair<int, double>, int> made;
    for (const auto& [index, description] : descriptions) {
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
        const double t = factors.count(index) ? factors.at(index) : 0.5;
        auto known = made.find({e, t});
        if (known != made.end()) {
            path.push_back({e, known->second});
            continue;
        }
        const auto& edge = input.edge(e);
        // A second point on an edge already cut goes into the half it falls in.
        int a = edge.v0, b = edge.v1;
        double from = 0.0, to = 1.0;
        for (const auto& [key, vertex] : made) {
            if (key.first != e) continue;
            if (key.second < t && key.second > from) from = key.second, a = vertex;
            if (key.second > t && key.second < to) to = key.second, b = vertex;
        }
        const Vec3 p = input.point(edge.v0) + (input.point(edge.v1) - input.point(edge.v0)) * t;
        const int added = soup.addPoint(p);
        std::vector<int> faces;
        for (int f : input.edgeFaces(e))
            faces.insert(faces.end(), piecesOf[static_cast<size_t>(f)].begin(),
                         piecesOf[static_cast<size_t>(f)].end());
        insertIntoFaces(soup, faces, a, b, added);
        if (soup.isHard(a, b)) {
            soup.setHard(a, added, true);
            soup.setHard(added, b, true);
        }
        made[{e, t}] = added;
        path.push_back({e, added});
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const int a = path[i].vertex, b = path[i + 1].vertex;
        bool cut = false;
        for (int f : input.edgeFaces(path[i].edge)) {
            auto& pieces = piecesOf[static_cast<size_t>(f)];
            for (size_t k = 0; k < pieces.size() && !cut; ++k) {
                auto& loop = soup.faces[static_cast<size_t>(pieces[k])];
                auto ia = std::find(loop.begin(), loop.end(), a);
                auto ib = std::find(loop.begin(), loop.end(), b);
                if (ia == loop.end() || ib == loop.end()) continue;
                const size_t pa = static_cast<size_t>(ia - loop.begin());
                const size_t pb = static_cast<size_t>(ib - loop.begin());
                std::vector<int> first, second;
                for (size_t j = pa;; j = (j + 1) % loop.size()) {
                    first.push_back(loop[j]);
                    if (j == pb) break;
                }
                for (size_t j = pb;; j = (j + 1) % loop.size()) {
                    second.push_back(loop[j]);
                    if (j == pa) break;
                }
                if (first.size() < 3 || second.size() < 3) continue;
                loop = std::move(first);
                soup.addFace(std::move(second), f);
                pieces.push_back(static_cast<int>(soup.faces.size()) - 1);
                cut = true;
            }
        }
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
                    number("maya2015", "m2015", NumericType::Boolean, 0),
                    number("adjustEdgeFlow", "aef", NumericType::Double, 0),
                    number("detachEdges", "de", NumericType::Boolean, 0)});
}

}  // namespace host::history
