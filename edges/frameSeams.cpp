/*
 * Pairs border edges of different meshes that coincide in world space, so that a lookup by shape
 * and edge leads to the face on the other side. build narrows the shapes by bounding box, gathers
 * the border edges of those left into one list, then pairs them by hashed end positions. The list
 * does not grow once pairing starts, so partners and the lookup map refer to sides by index.
 * shapeIndex and find only read what the last build left.
 */
#include "edges/frameSeams.h"

#include "edges/positionHash.h"

#include <maya/MBoundingBox.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MObjectArray.h>

#include <algorithm>

namespace {

// Whether two boxes share a point, faces included (the older host APIs have no such test).
bool boxesMeet(const MBoundingBox& a, const MBoundingBox& b) {
    // Equality counts as meeting because pieces joined along a flat border have boxes that only
    // touch, such as x ranges 0 to 2 and 2 to 5.
    return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y &&
           b.min().y <= a.max().y && a.min().z <= b.max().z && b.min().z <= a.max().z;
}

// Both halves go through 32 unsigned bits, so a negative edge cannot spread sign bits into the
// shape's half; shape 2, edge 5 gives 0x200000005.
std::uint64_t edgeKey(int shape, int edge) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(shape)) << 32 |
           static_cast<std::uint32_t>(edge);
}

// The same two ends, in either order.
bool sameEnds(const tSeamSide& a, const tSeamSide& b) {
    return (samePosition(a.ends[0], b.ends[0]) && samePosition(a.ends[1], b.ends[1])) ||
           (samePosition(a.ends[0], b.ends[1]) && samePosition(a.ends[1], b.ends[0]));
}

MBoundingBox worldBox(const MDagPath& path) {
    MBoundingBox box = MFnDagNode(path).boundingBox();
    box.transformUsing(path.inclusiveMatrix());
    return box;
}

}  // namespace

bool shapeSeamIsHard(const tSeamSide& here, const tSeamSide& there, double creaseLimit) {
    if (here.faceNormal * there.faceNormal < creaseLimit) return true;
    for (int end = 0; end < 2; ++end) {
        const MPoint& p = here.ends[end];
        // The two meshes may run the edge in opposite directions, so ends are matched by position,
        // not index. Falling back to 1 relies on both sides having the same two ends.
        const int match = samePosition(p, there.ends[0]) ? 0 : 1;
        if (here.endNormals[end] * there.endNormals[match] < sameNormalCosine) return true;
    }
    return false;
}

void tFrameSeams::build(const MDagPathArray& polys, const MPoint& eye) {
    // Set before the early return, so a frame with one shape or none also counts as built.
    built_ = true;
    sides_.clear();
    sideOfEdge_.clear();
    const int count = static_cast<int>(polys.length());
    shapeHasSeam_.assign(static_cast<size_t>(count), false);
    if (count < 2) return;
    std::vector<MBoundingBox> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(worldBox(polys[static_cast<unsigned int>(i)]));
    // A sweep along x, so that a frame of many apart shapes tests few pairs.
    std::vector<int> byLeft(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) byLeft[static_cast<size_t>(i)] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) {
        return boxes[static_cast<size_t>(a)].min().x < boxes[static_cast<size_t>(b)].min().x;
    });
    std::vector<bool> touches(static_cast<size_t>(count), false);
    for (size_t i = 0; i < byLeft.size(); ++i) {
        const MBoundingBox& box = boxes[static_cast<size_t>(byLeft[i])];
        for (size_t k = i + 1; k < byLeft.size(); ++k) {
            const MBoundingBox& other = boxes[static_cast<size_t>(byLeft[k])];
            // Boxes come in order of their left sides, so no later one can reach this box either:
            // for a box over x 0 to 4 and others starting at 3, 5 and 9, the loop stops at 5.
            if (other.min().x > box.max().x) break;
            if (!boxesMeet(box, other)) continue;
            touches[static_cast<size_t>(byLeft[i])] = true;
            touches[static_cast<size_t>(byLeft[k])] = true;
        }
    }
    for (int i = 0; i < count; ++i)
        if (touches[static_cast<size_t>(i)]) addBorders(polys, i, eye);
    pairSides();
}

void tFrameSeams::addBorders(const MDagPathArray& polys, int shape, const MPoint& eye) {
    const MDagPath& path = polys[static_cast<unsigned int>(shape)];
    MObjectArray groups;
    MIntArray groupOfFace;
    MFnMesh(path).getConnectedShaders(path.instanceNumber(), groups, groupOfFace);
    MItMeshEdge edges(path);
    MItMeshPolygon faces(path);
    MItMeshVertex vertices(path);
    MIntArray connected;
    int previous = 0;
    for (; !edges.isDone(); edges.next()) {
        if (edges.getConnectedFaces(connected) != 1) continue;
        tSeamSide side;
        side.shape = shape;
        side.edge = edges.index();
        const int face = connected[0];
        faces.setIndex(face, previous);
        faces.getNormal(side.faceNormal, MSpace::kWorld);
        side.faceNormal.normalize();
        // The vector runs from the eye to the face, so a negative product means the normal points
        // back towards the eye. A face seen exactly edge-on gives 0 and counts as facing away.
        side.facesEye = side.faceNormal * (faces.center(MSpace::kWorld) - eye) < 0.0;
        for (int end = 0; end < 2; ++end) {
            vertices.setIndex(edges.index(end), previous);
            side.ends[end] = vertices.position(MSpace::kWorld);
            vertices.getNormal(side.endNormals[end], MSpace::kWorld);
        }
        const unsigned int group = static_cast<unsigned int>(face);
        // A face with no shader has a negative index here, and side.group then stays null.
        if (group < groupOfFace.length() && groupOfFace[group] >= 0 &&
            static_cast<unsigned int>(groupOfFace[group]) < groups.length())
            side.group = groups[static_cast<unsigned int>(groupOfFace[group])];
        sides_.push_back(side);
    }
}

// Each side takes the first side of another shape at the same two ends; a border that meets
// several others (a fin) joins only the first.
void tFrameSeams::pairSides() {
    std::unordered_multimap<std::uint64_t, int> byEnds;
    byEnds.reserve(sides_.size());
    for (size_t i = 0; i < sides_.size(); ++i) {
        tSeamSide& side = sides_[i];
        // The hash of the two ends in either order.
        const std::uint64_t key = positionHash(side.ends[0]) ^ positionHash(side.ends[1]);
        const auto range = byEnds.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            tSeamSide& other = sides_[static_cast<size_t>(it->second)];
            // Equal keys only suggest equal ends, so the positions are compared too. When shapes
            // 0, 1 and 2 share one edge, 1 joins 0, then 2 finds 0 taken and stays unpaired.
            if (other.partner >= 0 || other.shape == side.shape || !sameEnds(side, other)) continue;
            other.partner = static_cast<int>(i);
            side.partner = it->second;
            sideOfEdge_[edgeKey(side.shape, side.edge)] = static_cast<int>(i);
            sideOfEdge_[edgeKey(other.shape, other.edge)] = it->second;
            shapeHasSeam_[static_cast<size_t>(side.shape)] = true;
            shapeHasSeam_[static_cast<size_t>(other.shape)] = true;
            break;
        }
        if (side.partner < 0) byEnds.emplace(key, static_cast<int>(i));
    }
}

int tFrameSeams::shapeIndex(const MDagPathArray& polys, const MDagPath& poly) const {
    if (sideOfEdge_.empty()) return -1;
    for (unsigned int i = 0; i < polys.length() && i < shapeHasSeam_.size(); ++i)
        if (shapeHasSeam_[i] && polys[i] == poly) return static_cast<int>(i);
    return -1;
}

// A side found here has a partner, because only paired sides enter the map. The pointer leads into
// sides_, so it must not be kept across another build.
const tSeamSide* tFrameSeams::find(int shape, int edge) const {
    const auto found = sideOfEdge_.find(edgeKey(shape, edge));
    return found == sideOfEdge_.end() ? nullptr : &sides_[static_cast<size_t>(found->second)];
}
