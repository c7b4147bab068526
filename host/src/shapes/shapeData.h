#ifndef INKLINE_HOST_SHAPES_SHAPEDATA_H
#define INKLINE_HOST_SHAPES_SHAPEDATA_H

#include "core/object.h"
#include "dg/packedElements.h"
#include "geometry/mesh.h"
#include "geometry/nurbsSurface.h"
#include "geometry/trimRegions.h"
#include "shapes/nurbsCurve.h"

#include <maya/MFn.h>
#include <maya/MMatrix.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace host {

// The data objects that geometry attributes hold. Once stored in a plug a data object is not
// changed again: copies of a plug value share it, and an edit makes a new object.

// A polygon mesh, and the face groups that groupParts nodes upstream tagged in it.
class MeshData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kMeshData; }

    std::shared_ptr<const geometry::Mesh> mesh;  // null for empty mesh data
    std::map<int, std::vector<int>> faceGroups;  // group id -> faces, ascending
    // The object-to-world matrix a world mesh's points were moved by (the identity for
    // object-space data): deformers take their input back to object space with it.
    MMatrix placement;

    int faceCount() const { return mesh ? mesh->faceCount() : 0; }
};

class NurbsSurfaceData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kNurbsSurfaceData; }

    std::shared_ptr<const geometry::NurbsSurface> surface;  // null for empty data
    // The trims applied to the surface, in the order of its history; empty when untrimmed.
    std::vector<geometry::SurfaceTrim> trims;
};

class NurbsCurveData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kNurbsCurveData; }

    std::shared_ptr<const NurbsCurve> curve;  // null for empty data
};

// A subdivision surface: the control mesh that Catmull-Clark refinement smooths.
class SubdivData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kSubdivData; }

    std::shared_ptr<const geometry::Mesh> base;  // null for empty data
};

// A set of single-indexed components (faces, vertices, edges or uvs) of one shape.
class Component : public Object {
public:
    explicit Component(MFn::Type componentType) : type(componentType) {}
    MFn::Type apiType() const override { return type; }

    MFn::Type type;
    bool complete = false;  // every component of the shape, however many it has

    // Adds elements, keeping them ascending and unique.
    void add(const std::vector<int>& ids);
    // Adds the elements first..last (first <= last), without listing them one by one.
    void addRange(int first, int last);
    // Adds another component's elements.
    void add(const Component& other) { merge(other.runs_); }
    // Replaces the elements.
    void assign(const std::vector<int>& ids);
    // The number of elements, and the one at a position in ascending order (-1 beyond them).
    size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    int at(size_t position) const;
    // Every element, ascending.
    std::vector<int> ids() const;
    // The elements among 0..count-1: all of them when complete.
    std::vector<int> elementsWithin(int count) const;

private:
    void merge(std::vector<std::pair<int, int>> more);

    // Ascending runs first..last, neither overlapping nor touching: a scene's "f[0:67108863]"
    // is one run, not 67 million ids.
    std::vector<std::pair<int, int>> runs_;
    size_t count_ = 0;
};

class ComponentListData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kComponentListData; }

    std::vector<std::shared_ptr<Component>> components;
};

// The faces of one polyFaces value: per face its count of signed edge references.
class PolyFacesData : public Object {
public:
    MFn::Type apiType() const override { return MFn::kData; }

    std::vector<int> faceCounts;
    std::vector<int> edgeRefs;
    // Per face corner (parallel to edgeRefs), the id of its point in the first uv set, -1 for
    // none; empty when no face has uvs.
    std::vector<int> uvIds;
};

// Appends the uv ids of more's faces to those of to, whose edge references do not yet include
// more's.
void appendUvIds(PolyFacesData& to, const PolyFacesData& more);

// A run of polyFaces elements, one face each, kept as one object: the faces of a mesh as a
// scene file sets them, ".fc[0:N]", without an element and a data object per face.
class PackedFaces : public PackedElements {
public:
    size_t count() const override { return faces.faceCounts.size(); }
    // Gives the element the polyFaces data of its one face.
    void fill(size_t position, PlugData& element) const override;
    // Adds the faces of a polyFaces value at the end of the run.
    void append(const PolyFacesData& more);

    PolyFacesData faces;
    std::vector<size_t> firstRefs;  // per face, where its edge references start
};

}  // namespace host

#endif
