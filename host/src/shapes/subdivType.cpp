/*
 * Defines the subdiv node type and gives the rest of the host its control mesh and refined
 * polygons. The mesh enters through the create input or is stored on cached by setSubdivBase, and
 * computeSubdiv passes it to the outputs. The bounding box and the tessellation both fetch it
 * through subdivBaseOf, which evaluates outSubdiv, so they see the same mesh as connected nodes.
 */
#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "geometry/subdivision.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeGeometry.h"

#include <maya/MBoundingBox.h>
#include <maya/MPoint.h>

namespace host {

namespace {

using namespace builtin;

// The control mesh: from the create input (subdiv data, or a mesh standing in for the
// conversion node that would make one), else the stored cached data.
void computeSubdiv(Node& node, const PlugRef& plug) {
    // A request for another attribute returns with nothing written.
    if (plug.attribute->name != "outSubdiv" && plug.attribute->name != "worldSubdiv") return;
    auto result = std::make_shared<SubdivData>();
    if (isConnected(node, "create")) {
        auto input = readData(node, "create");
        if (auto subdiv = std::dynamic_pointer_cast<SubdivData>(input))
            result->base = subdiv->base;
        else if (auto mesh = std::dynamic_pointer_cast<MeshData>(input))
            result->base = mesh->mesh;
    }
    // This also covers a connected create that delivered no usable mesh, not just an unconnected
    // one. If cached is empty too, the output is still written, as SubdivData with a null base,
    // and readers must test for that.
    if (!result->base) {
        if (auto cached = std::dynamic_pointer_cast<SubdivData>(readData(node, "cached")))
            result->base = cached->base;
    }
    writeData(plug, result);
}

// The limit surface lies inside the control mesh's box.
bool subdivBox(Node& node, MBoundingBox& box) {
    auto base = subdivBaseOf(node.self());
    if (!base || base->vertexCount() == 0) return false;
    const geometry::BoundingBox bounds = base->boundingBox();
    box = MBoundingBox(MPoint(bounds.min.x, bounds.min.y, bounds.min.z),
                       MPoint(bounds.max.x, bounds.max.y, bounds.max.z));
    return true;
}

}  // namespace

void registerSubdivType(Scene& scene) {
    auto subdiv = defineType(scene, "subdiv", MFn::kSubdiv, "surfaceShape");
    subdiv->creator = builtInCompute(computeSubdiv);
    subdiv->boundingBox = subdivBox;
    // Not tied to kSubdivData, because computeSubdiv takes mesh data here as well.
    auto create = typed("create", "cr", MFn::kInvalid);
    auto cached = typed("cached", "cc", MFn::kSubdivData);
    auto outSubdiv = output(typed("outSubdiv", "os", MFn::kSubdivData));
    auto worldSubdiv = output(arrayOf(typed("worldSubdiv", "ws", MFn::kSubdivData)));
    add(*subdiv,
        {create, cached, outSubdiv, worldSubdiv, number("format", "fm", NumericType::Int, 0),
         number("depth", "dpt", NumericType::Int, 0),
         number("sampleCount", "sc", NumericType::Int, 1)});
    // These two inputs are what computeSubdiv reads, so each must mark both outputs. The settings
    // format, depth and sampleCount have no link because they matter only when the mesh is
    // tessellated.
    for (const auto& input : {create, cached}) {
        subdiv->addAffects(input.get(), outSubdiv.get());
        subdiv->addAffects(input.get(), worldSubdiv.get());
    }
}

std::shared_ptr<const geometry::Mesh> subdivBaseOf(const std::shared_ptr<Object>& object) {
    if (auto data = std::dynamic_pointer_cast<SubdivData>(object)) return data->base;
    auto node = std::dynamic_pointer_cast<Node>(object);
    // A node that is no longer alive gives null, as does one of another type.
    if (!node || !node->alive || !node->type->isA("subdiv")) return nullptr;
    const PlugData* out = evaluatePlug(makePlugRef(node, node->findAttribute("outSubdiv")));
    auto data = out ? std::dynamic_pointer_cast<SubdivData>(out->data) : nullptr;
    return data ? data->base : nullptr;
}

void setSubdivBase(Node& subdivNode, geometry::Mesh base) {
    auto data = std::make_shared<SubdivData>();
    data->base = std::make_shared<const geometry::Mesh>(std::move(base));
    // Replaces the whole data object instead of editing the old mesh, which others may still
    // share. A mesh arriving through create takes precedence over this one.
    setPlugData(makePlugRef(subdivNode.self(), subdivNode.findAttribute("cached")), data);
}

std::optional<geometry::Mesh> tessellateSubdivShape(Node& shape, int format, int depth,
                                                    int sampleCount, std::string& error) {
    auto base = subdivBaseOf(shape.self());
    if (!base) {
        error = "subdiv " + shape.name + " has no control mesh";
        return std::nullopt;
    }
    if (format != 0 && format != 1) {
        error = "subdiv " + shape.name + ": format " + std::to_string(format) +
                " is not 0 (uniform) or 1 (adaptive)";
        return std::nullopt;
    }
    if (depth < 0 || sampleCount < 1) {
        error = "subdiv " + shape.name + ": depth must be 0 or more and sampleCount 1 or more";
        return std::nullopt;
    }
    int level = depth;
    // Adds one level per doubling needed to reach sampleCount: depth 2 with sampleCount 3 passes 1
    // and 2, stops at 4 and gives level 4.
    for (int samples = 1; samples < sampleCount; samples *= 2) ++level;
    // Depth 0 with sampleCount 1 comes to level 0, which is raised to 1.
    auto mesh = geometry::subdivide(*base, std::max(level, 1), error);
    if (!mesh) error = "subdiv " + shape.name + ": " + error;
    return mesh;
}

std::optional<geometry::Mesh> tessellateSubdivShape(Node& shape, std::string& error) {
    return tessellateSubdivShape(shape, static_cast<int>(readNumber(shape, "format", 0)),
                                 static_cast<int>(readNumber(shape, "depth", 0)),
                                 static_cast<int>(readNumber(shape, "sampleCount", 1)), error);
}

}  // namespace host
