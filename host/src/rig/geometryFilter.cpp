/*
 * Gives deformers their common base type and the loop that moves a mesh's points. A deformer
 * passes deformGeometry a function from vertex number and object-space point to the new point; the
 * input element with the same index as the requested output is evaluated, and the result is
 * written to that output. The input mesh is left untouched, because the points are moved in a
 * copy.
 */
#include "rig/geometryFilter.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeData.h"

#include <maya/MPoint.h>

namespace host {

void registerGeometryFilterType(Scene& scene) {
    using namespace builtin;
    auto filter = defineType(scene, "geometryFilter", MFn::kDependencyNode, "dependNode", true);
    auto inputGeometry = typed("inputGeometry", "ig", MFn::kInvalid);
    auto groupId = number("groupId", "gi", NumericType::Int);
    auto input = arrayOf(compound("input", "ip", {inputGeometry, groupId}));
    auto original = arrayOf(typed("originalGeometry", "orig", MFn::kInvalid));
    auto envelope = number("envelope", "en", NumericType::Float, 1.0);
    auto outputGeometry = output(arrayOf(typed("outputGeometry", "og", MFn::kInvalid)));
    add(*filter, {input, original, envelope, outputGeometry});
    for (const auto& setting : {input, original, envelope})
        filter->addAffects(setting.get(), outputGeometry.get());
}

namespace rig {

void deformGeometry(Node& deformer, const PlugRef& output,
                    const std::function<geometry::Vec3(int, const geometry::Vec3&)>& deform) {
    // The last index picks the input element, so an output plug without a valid one has nothing to
    // match and nothing is written.
    if (output.indices.empty() || output.indices.back() < 0) return;
    const auto index = static_cast<unsigned int>(output.indices.back());
    const PlugRef inputPlug = anim::elementPlug(deformer, "input", index, "inputGeometry");
    const PlugData* inputData = inputPlug.isNull() ? nullptr : evaluatePlug(inputPlug);
    auto input = inputData ? inputData->data : nullptr;
    auto mesh = std::dynamic_pointer_cast<MeshData>(input);
    const double envelope = anim::numberOf(anim::plugNamed(deformer, "envelope"), 1.0);
    // Data that is not a mesh passes through as it came, as does everything at an envelope of
    // exactly 0; a mesh passed this way keeps its placement.
    if (!mesh || !mesh->mesh || envelope == 0.0) {
        writeData(output, input);
        return;
    }
    geometry::Mesh moved = *mesh->mesh;
    // A shape's world mesh feeds deformers in object space, as its own points.
    const bool placed = !mesh->placement.isEquivalent(MMatrix());
    const MMatrix toObject = placed ? mesh->placement.inverse() : MMatrix();
    for (int vertex = 0; vertex < moved.vertexCount(); ++vertex) {
        geometry::Vec3 before = moved.point(vertex);
        if (placed) {
            const MPoint local = MPoint(before.x, before.y, before.z) * toObject;
            before = {local.x, local.y, local.z};
        }
        const geometry::Vec3 after = deform(vertex, before);
        // The envelope scales the displacement and is not clamped: a point moved from x = 2 to 6
        // ends at 4 with 0.5 and at 8 with 1.5.
        moved.setPoint(vertex, before + (after - before) * envelope);
    }
    auto result = std::make_shared<MeshData>(*mesh);
    result->mesh = std::make_shared<const geometry::Mesh>(std::move(moved));
    // The points are in object space by now; keeping the copied placement would make the next
    // deformer take it away a second time.
    result->placement = MMatrix();
    writeData(output, result);
}

}  // namespace rig

}  // namespace host
