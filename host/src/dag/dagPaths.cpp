/*
 * Works out where a DAG node sits: its parents, each path from the top down to it, and its local
 * matrix. Paths are found by climbing weak parent links, and links whose parent is gone are
 * skipped. The world is implied by an empty parent list and never appears in a path. Local
 * matrices are multiplied up from attribute values for row vectors, so the leftmost factor acts
 * first.
 */
#include "dag/dagPathAccess.h"

#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "dg/scene.h"
#include "dg/sceneUnits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

namespace {

// Reads a three-part attribute through evaluatePlug. Whatever is missing, be it the attribute, its
// data or single children, keeps the fallback, which is why scale is read with 1 and the others
// with 0.
std::array<double, 3> readTriple(Node& node, const char* attributeName, double fallback) {
    std::array<double, 3> values = {fallback, fallback, fallback};
    auto attribute = node.findAttribute(attributeName);
    if (!attribute) return values;
    const PlugData* data = evaluatePlug(makePlugRef(node.self(), attribute));
    if (!data) return values;
    for (size_t i = 0; i < 3 && i < data->children.size(); ++i) values[i] = data->children[i].number;
    return values;
}

// A matrix attribute's value; identity when the node has none.
MMatrix readMatrix(Node& node, const char* attributeName) {
    auto attribute = node.findAttribute(attributeName);
    if (!attribute) return MMatrix();
    const PlugData* data = evaluatePlug(makePlugRef(node.self(), attribute));
    auto matrix = data ? std::dynamic_pointer_cast<MatrixData>(data->data) : nullptr;
    return matrix ? matrix->matrix : MMatrix();
}

// A missing attribute gives 0, which as a rotate order means xyz.
int readInt(Node& node, const char* attributeName) {
    auto attribute = node.findAttribute(attributeName);
    if (!attribute) return 0;
    const PlugData* data = evaluatePlug(makePlugRef(node.self(), attribute));
    return data ? static_cast<int>(data->number) : 0;
}

MMatrix translation(double x, double y, double z) {
    MMatrix m;
    m.matrix[3][0] = x;
    m.matrix[3][1] = y;
    m.matrix[3][2] = z;
    return m;
}

// Taking the other two axes in cyclic order gives the same sign pattern for x, y and z. About x, a
// is 1 and b is 2, so 90 degrees takes (0, 1, 0) to (0, 0, 1).
MMatrix rotationAbout(int axis, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    MMatrix m;
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    // Row-vector convention: p' = p * M.
    m.matrix[a][a] = c;
    m.matrix[a][b] = s;
    m.matrix[b][a] = -s;
    m.matrix[b][b] = c;
    return m;
}

}  // namespace

std::vector<std::shared_ptr<Node>> dagParents(const Node& node) {
    std::vector<std::shared_ptr<Node>> parents;
    // The world has to leave here, or the fallback below would make it its own parent.
    if (node.apiType() == MFn::kWorld) return parents;
    for (const auto& parent : node.parents)
        if (auto locked = parent.lock()) parents.push_back(locked);
    if (parents.empty()) parents.push_back(scene().world());
    return parents;
}

std::vector<std::vector<std::shared_ptr<Node>>> allPathsTo(const std::shared_ptr<Node>& node) {
    std::vector<std::vector<std::shared_ptr<Node>>> paths;
    if (!node || !node->isDag() || node->apiType() == MFn::kWorld) return paths;
    // Up the parents with a list of partial paths (each from the node upwards) rather than a
    // call per level, as nesting may be thousands deep. A single parent extends a path in
    // place; the first parent's paths come first, as the host lists instances.
    std::vector<std::vector<std::shared_ptr<Node>>> pending{{node}};
    while (!pending.empty()) {
        std::vector<std::shared_ptr<Node>> path = std::move(pending.back());
        pending.pop_back();
        for (;;) {
            const Node& top = *path.back();
            // An empty parent list means the node is directly under the world, so the path is
            // complete. It was gathered from the node upwards and is turned round to start at the
            // top.
            if (top.parents.empty()) {
                std::reverse(path.begin(), path.end());
                paths.push_back(std::move(path));
                break;
            }
            if (top.parents.size() == 1) {
                auto parent = top.parents.front().lock();
                // The only parent is gone, so this partial path leads nowhere and is dropped.
                if (!parent) break;
                path.push_back(std::move(parent));
                continue;
            }
            std::vector<std::shared_ptr<Node>> parents;
            for (const auto& parentRef : top.parents)
                if (auto parent = parentRef.lock()) parents.push_back(std::move(parent));
            if (parents.empty()) break;
            // The stack gives back the last entry first, so the other parents are pushed in
            // reverse. With parents A, B and C, C and then B are pushed while the current path
            // goes on through A, and the results come out as A, B, C. The branches must be copied
            // before A is appended to the path.
            for (size_t i = parents.size(); i-- > 1;) {
                auto branch = path;
                branch.push_back(parents[i]);
                pending.push_back(std::move(branch));
            }
            path.push_back(parents.front());
        }
    }
    return paths;
}

MMatrix eulerRotation(const std::array<double, 3>& radians, int rotateOrder) {
    // The rotate order names the axis applied first.
    static const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                     {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    // An order outside 0 to 5 is treated as xyz. The angles are picked by axis, not by position:
    // order 1 turns by radians[1] about y, then z, then x.
    const int* axes = orders[rotateOrder >= 0 && rotateOrder < 6 ? rotateOrder : 0];
    MMatrix rotation;
    for (int i = 0; i < 3; ++i)
        rotation = rotation * rotationAbout(axes[i], radians[static_cast<size_t>(axes[i])]);
    return rotation;
}

// Climbs while there is exactly one live parent. The first node with two or more settles the
// answer as true, and reaching one with none as false.
bool hasSeveralPaths(const Node& node) {
    size_t live = 0;
    for (const Node* current = &node;;) {
        std::shared_ptr<Node> single;
        live = 0;
        for (const auto& parentRef : current->parents)
            if (auto parent = parentRef.lock()) {
                single = std::move(parent);
                ++live;
            }
        if (live != 1) return live > 1;
        current = single.get();
    }
}

// A type's own matrix function takes precedence over the attributes. Otherwise scale and shear act
// about the scale pivot, then the rotations about the rotate pivot, then the translation. With
// scale 2 and scale pivot 1 in x, a point at 1 stays there and one at 3 moves to 5.
MMatrix localMatrix(Node& node) {
    if (node.type->localMatrix) return node.type->localMatrix(node);
    if (!node.isTransform()) return MMatrix();
    const auto t = readTriple(node, "translate", 0.0);
    const auto r = readTriple(node, "rotate", 0.0);
    const auto s = readTriple(node, "scale", 1.0);
    const auto sh = readTriple(node, "shear", 0.0);
    const auto rp = readTriple(node, "rotatePivot", 0.0);
    const auto sp = readTriple(node, "scalePivot", 0.0);
    const auto rpt = readTriple(node, "rotatePivotTranslate", 0.0);
    const auto spt = readTriple(node, "scalePivotTranslate", 0.0);
    const auto ra = readTriple(node, "rotateAxis", 0.0);
    MMatrix scale;
    scale.matrix[0][0] = s[0];
    scale.matrix[1][1] = s[1];
    scale.matrix[2][2] = s[2];
    // Shear xy, xz, yz, in the row-vector convention.
    MMatrix shear;
    // A shear xy of 0.5 takes (0, 1, 0) to (0.5, 1, 0).
    shear.matrix[1][0] = sh[0];
    shear.matrix[2][0] = sh[1];
    shear.matrix[2][1] = sh[2];

    const double toRadians = radiansPerSceneAngle();
    const MMatrix rotation =
        eulerRotation({r[0] * toRadians, r[1] * toRadians, r[2] * toRadians},
                      readInt(node, "rotateOrder"));
    // The rotate axis is always applied as xyz, whatever the node's rotateOrder, and acts before
    // the rotation.
    const MMatrix axis =
        eulerRotation({ra[0] * toRadians, ra[1] * toRadians, ra[2] * toRadians}, 0);

    // The offset parent matrix places the node in its parent's space before its own values.
    return translation(-sp[0], -sp[1], -sp[2]) * scale * shear * translation(sp[0], sp[1], sp[2]) *
           translation(spt[0], spt[1], spt[2]) * translation(-rp[0], -rp[1], -rp[2]) * axis *
           rotation * translation(rp[0], rp[1], rp[2]) * translation(rpt[0], rpt[1], rpt[2]) *
           translation(t[0], t[1], t[2]) * readMatrix(node, "offsetParentMatrix");
}

}  // namespace host
