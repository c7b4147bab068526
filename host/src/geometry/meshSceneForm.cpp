/*
 * Converts between a mesh and the flat number lists and face text a scene file stores for it. On
 * the way in, the point and edge lists are cut into threes, the face text becomes a count per face
 * plus one run of edge references, and Mesh::fromSceneForm joins them into a mesh. The first
 * problem ends the conversion, with its reason in the caller's error string. The way out writes
 * the same layout but face entries only, so uv and colour entries skipped on reading do not come
 * back.
 */
#include "geometry/meshSceneForm.h"

#include "geometry/sceneTokens.h"

#include <sstream>

namespace host::geometry {

// Lets the first word of an entry decide how the tokens after it are read. The two results belong
// together: "f 3 0 1 2" then "f 3 -2 3 4" gives faceCounts 3, 3 and edgeRefs 0, 1, 2, -2, 3, 4.
// Both are emptied first, but after a failure they keep what was read before it.
bool parsePolyFaces(std::string_view text, std::vector<int>& faceCounts, std::vector<int>& edgeRefs,
                    std::string& error) {
    faceCounts.clear();
    edgeRefs.clear();
    SceneTokenReader reader(text);
    auto fail = [&](const std::string& problem) {
        error = "polyFaces line " + std::to_string(reader.line()) + ": " + problem;
        return false;
    };
    // Reads "N id0 ... idN-1", appending the ids when keep is given.
    auto readList = [&](const std::string& what, std::vector<int>* keep, int& count) {
        const std::string_view countToken = reader.next();
        if (!parseInt(countToken, count) || count < 0) {
            return fail("expected the number of " + what + ", found '" + std::string(countToken) +
                        "'");
        }
        for (int i = 0; i < count; ++i) {
            const std::string_view token = reader.next();
            int id = 0;
            if (!parseInt(token, id)) {
                return fail("expected " + std::to_string(count) + " " + what + ", found '" +
                            std::string(token) + "'");
            }
            // Ids of skipped lists are still parsed one by one, so a broken uv or colour entry
            // fails the read and the reader stays in step with the next entry.
            if (keep) keep->push_back(id);
        }
        return true;
    };

    for (std::string_view key = reader.next(); !key.empty(); key = reader.next()) {
        int count = 0;
        if (key == "f") {
            if (!readList("edges", &edgeRefs, count)) return false;
            faceCounts.push_back(count);
        } else if (key == "mu" || key == "mc") {
            const std::string_view set = reader.next();
            int setIndex = 0;
            if (!parseInt(set, setIndex)) {
                return fail("expected a set index after '" + std::string(key) + "', found '" +
                            std::string(set) + "'");
            }
            if (!readList("ids", nullptr, count)) return false;
        } else if (key == "fc") {
            if (!readList("colour ids", nullptr, count)) return false;
        } else if (key == "h") {
            return fail("holed faces are not supported");
        } else {
            return fail("unknown polyFaces entry '" + std::string(key) + "'");
        }
    }
    return true;
}

std::optional<Mesh> meshFromSceneData(const SceneMeshData& data, std::string& error) {
    if (data.points.size() % 3 != 0) {
        error = "the point list has " + std::to_string(data.points.size()) +
                " numbers, not a multiple of 3";
        return std::nullopt;
    }
    if (data.edges.size() % 3 != 0) {
        error = "the edge list has " + std::to_string(data.edges.size()) +
                " numbers, not a multiple of 3";
        return std::nullopt;
    }
    std::vector<Vec3> points(data.points.size() / 3);
    for (std::size_t v = 0; v < points.size(); ++v) {
        points[v] = {data.points[3 * v], data.points[3 * v + 1], data.points[3 * v + 2]};
    }
    std::vector<MeshEdge> edges(data.edges.size() / 3);
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const int flag = data.edges[3 * e + 2];
        // Checked here because MeshEdge holds only a bool: the comparison with 1 below would
        // quietly turn a flag of 2 into a hard edge.
        if (flag != 0 && flag != 1) {
            error = "edge " + std::to_string(e) + " has smooth flag " + std::to_string(flag) +
                    "; it must be 0 or 1";
            return std::nullopt;
        }
        edges[e] = {data.edges[3 * e], data.edges[3 * e + 1], flag == 1};
    }
    std::vector<int> faceCounts;
    std::vector<int> edgeRefs;
    if (!parsePolyFaces(data.faces, faceCounts, edgeRefs, error)) return std::nullopt;
    return Mesh::fromSceneForm(std::move(points), std::move(edges), faceCounts, edgeRefs, error);
}

SceneMeshData sceneDataFromMesh(const Mesh& mesh) {
    SceneMeshData data;
    data.points.reserve(3 * mesh.points().size());
    for (const Vec3& p : mesh.points()) data.points.insert(data.points.end(), {p.x, p.y, p.z});
    data.edges.reserve(3 * mesh.edges().size());
    for (const MeshEdge& e : mesh.edges()) {
        data.edges.insert(data.edges.end(), {e.v0, e.v1, e.smooth ? 1 : 0});
    }
    std::ostringstream faces;
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const IndexSpan refs = mesh.faceEdgeRefs(f);
        faces << "f " << refs.size();
        for (const int ref : refs) faces << ' ' << ref;
        faces << '\n';
    }
    data.faces = faces.str();
    return data;
}

}  // namespace host::geometry
