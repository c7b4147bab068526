#ifndef INKLINE_HOST_SHAPES_MESHCURSOR_H
#define INKLINE_HOST_SHAPES_MESHCURSOR_H

#include <maya/MMatrix.h>
#include <maya/MStatus.h>

#include <memory>
#include <vector>

namespace host {
class MeshData;
namespace geometry {
class Mesh;
}  // namespace geometry

// The position of a mesh iterator over the vertices, edges or faces of a mesh (all of them, or
// those of a component), shared by the three iterators, which hold it out of the API's sight.
// Stepping is a few integer operations, taken once per element.
struct MeshCursor {
    std::shared_ptr<const MeshData> data;
    // The mesh of data and its element count, looked up once so each step and query is cheap.
    const geometry::Mesh* mesh = nullptr;
    int size = 0;
    MMatrix world;
    MMatrix normalMatrix;
    std::vector<int> ids;  // the component's elements, when restricted
    bool restricted = false;
    int position = 0;
    int current = 0;

    bool valid() const { return current >= 0 && current < size; }
    bool done() const { return restricted ? position >= static_cast<int>(ids.size()) : !valid(); }
    int count() const { return restricted ? static_cast<int>(ids.size()) : size; }
    void next() {
        ++position;
        current =
            restricted ? (position < static_cast<int>(ids.size()) ? ids[position] : -1) : position;
    }
    void reset() {
        position = 0;
        current = restricted ? (ids.empty() ? -1 : ids[0]) : 0;
    }
    // Moves to an element by id; prevIndex receives the id it was on.
    MStatus moveTo(int index, int& prevIndex) {
        prevIndex = current;
        if (index < 0 || index >= size) return MS::kInvalidParameter;
        current = index;
        if (!restricted) position = index;
        return MS::kSuccess;
    }
};

}  // namespace host

#endif
