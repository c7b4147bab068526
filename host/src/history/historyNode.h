#ifndef INKLINE_HOST_HISTORY_HISTORYNODE_H
#define INKLINE_HOST_HISTORY_HISTORYNODE_H

#include "dg/attribute.h"
#include "dg/node.h"
#include "dg/nodeType.h"
#include "dg/plugRef.h"
#include "geometry/meshEdit.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeData.h"

#include <maya/MFn.h>
#include <maya/MMatrix.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class Scene;

namespace history {

// The most rows of new faces an extrusion makes; more is taken as a damaged setting rather
// than a mesh to allocate.
constexpr int kMaxDivisions = 1000;

// What a modelling node type reads and writes its mesh through.
struct MeshPlugs {
    const char* input = "inputPolymesh";
    const char* inputShort = "ip";
    const char* output = "output";
    const char* outputShort = "out";
};

// Defines a modelling node type deriving from polyModifier (its input mesh, output mesh,
// component list, input matrix and world-space switch), with its own settings; every
// writable setting and the base's inputs affect the output.
std::shared_ptr<NodeType> defineModifier(Scene& scene, const std::string& name,
                                         BuiltInCompute::Compute compute,
                                         const std::vector<std::shared_ptr<Attribute>>& settings,
                                         const MeshPlugs& plugs = MeshPlugs());
// A double3 setting with x, y and z children.
std::shared_ptr<Attribute> vector3(const std::string& name, const std::string& shortName,
                                   double value);
// The settings the extrusion nodes share: local and pivot moves, the component box, divisions,
// keepFacesTogether, smoothingAngle, twist and taper.
std::vector<std::shared_ptr<Attribute>> extrusionSettings();
// The abstract base the modifiers derive from.
void registerModifierBase(Scene& scene);

// The mesh arriving at an input, or null when none arrives (nothing connected, or an
// upstream node that made no mesh).
std::shared_ptr<const MeshData> inputMesh(Node& node, const char* attributeName);

// The ids of one kind of component (kMeshPolygonComponent, kMeshEdgeComponent,
// kMeshVertComponent) in a component list attribute, ascending, each below count. Where the
// list names none at all, every id when allWhenUnlisted is set.
std::vector<int> listedIds(Node& node, const char* attributeName, MFn::Type kind, int count,
                           bool allWhenUnlisted);
// Whether the node's component list names anything.
bool hasComponents(Node& node, const char* attributeName);

// A matrix attribute's value; the identity when unset.
MMatrix readMatrix(Node& node, const char* attributeName);
// The matrix that takes the node's input into the space its settings are in: its input
// matrix (inputMatrix) when worldSpace is on, else the identity.
MMatrix settingsSpace(Node& node);

// Makes the new edges (with an end at or past firstNewVertex, or both with bothEnds) hard where
// their two faces meet at more than `degrees`, smooth otherwise (and where they have another
// number of faces).
void setHardnessByAngle(geometry::Mesh& mesh, int firstNewVertex, double degrees,
                        bool bothEnds = false);

geometry::Vec3 transformPoint(const MMatrix& matrix, const geometry::Vec3& p);
// A vector turned by rotations in degrees about x, then y, then z.
geometry::Vec3 turnedByEuler(geometry::Vec3 v, const geometry::Vec3& degrees);
// The area vector (Newell's: the normal of a bent face's best plane, twice the area long) and
// the unit normal of a face whose points are moved by the matrix; zero for a face of no area.
geometry::Vec3 faceAreaVectorIn(const geometry::Mesh& mesh, int face, const MMatrix& space);
geometry::Vec3 faceNormalIn(const geometry::Mesh& mesh, int face, const MMatrix& space);

// Stores the output mesh: the edit's result, with the input's face groups carried to the faces
// made from theirs. Without a result (an edit the inputs do not allow), hands the input on
// unchanged and says so once per node type.
void writeResult(Node& node, const PlugRef& plug, const std::shared_ptr<const MeshData>& input,
                 std::optional<geometry::EditedMesh> result, const std::string& error);

// Says, once per node type, that a node of it could not be evaluated and why.
void reportUnevaluated(Node& node, const std::string& error);

// A modifier's compute that runs `edit` on the input mesh and stores its result.
template <class Edit>
void modify(Node& node, const PlugRef& plug, const char* inputName, Edit edit) {
    auto input = inputMesh(node, inputName);
    if (!input || !input->mesh) {
        writeResult(node, plug, input, std::nullopt, "");
        return;
    }
    std::string error;
    std::optional<geometry::EditedMesh> result = edit(*input->mesh, error);
    writeResult(node, plug, input, std::move(result), error);
}

}  // namespace history
}  // namespace host

#endif
