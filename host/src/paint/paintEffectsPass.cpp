/*
 * Turns the scene's stroke nodes into painted lines over a rendered frame. strokeDrawing evaluates
 * a node's plugs into a StrokeDrawing that holds the world-space path, the pressure values and the
 * brush look, and the stroke painter stamps it into one LineLayer shared by the frame. The layer
 * is laid over the image only after the node loop has finished, so later strokes cover earlier
 * ones. A stroke without a usable curve or brush yields an empty optional and is skipped.
 */
#include "paint/paintEffectsPass.h"

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "render/nodeValues.h"
#include "shapes/shapeData.h"

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cmath>

namespace host::paint {

namespace {

using renderer::numberOf;
using renderer::plugOf;

// Enough for any curve a stroke follows; guards against absurd sample settings.
constexpr int kMaxPathSamples = 100000;

// Writes zeros when the plug is null, gives no data or does not have exactly three children, so
// `out` is set in every case.
void tripleOf(const std::shared_ptr<Node>& node, const char* attribute, float out[3]) {
    const PlugRef plug = plugOf(node, attribute);
    const PlugData* data = plug.isNull() ? nullptr : evaluatePlug(plug);
    for (int i = 0; i < 3; ++i)
        out[i] = data && data->children.size() == 3 ? static_cast<float>(data->children[i].number)
                                                    : 0.0f;
}

// A child of element 0 of pathCurve, or a null plug when the element does not exist (reading
// it must not create it).
PlugRef pathCurveChild(const std::shared_ptr<Node>& stroke, const char* child) {
    PlugRef plug = plugOf(stroke, child);
    if (plug.isNull() || plug.indices.size() != 2) return PlugRef();
    plug.indices[0] = 0;
    // A connected element is accepted without stored data of its own; an unconnected one must
    // already be stored.
    const bool fed = !sourceOf(plug).isNull();
    if (!fed && !stroke->plugData(plug, false)) return PlugRef();
    return plug;
}

BrushLook brushLook(const std::shared_ptr<Node>& brush) {
    BrushLook look;
    look.width = numberOf(brush, "globalScale", 1.0) * numberOf(brush, "brushWidth", 0.05);
    tripleOf(brush, "color1", look.color);
    tripleOf(brush, "incandescence1", look.incandescence);
    float transparency[3];
    tripleOf(brush, "transparency1", transparency);
    // Transparencies 0.5, 0.5 and 0.2 average 0.4 and give opacity 0.6. The result is not clamped
    // here; the painter clamps it per dab, after pressure.
    look.opacity = 1.0f - (transparency[0] + transparency[1] + transparency[2]) / 3.0f;
    look.softness = static_cast<float>(numberOf(brush, "softness", 0.2));
    return look;
}

}  // namespace

std::optional<StrokeDrawing> strokeDrawing(const std::shared_ptr<Node>& stroke) {
    if (!stroke || !stroke->alive || !stroke->type->isA("stroke")) return std::nullopt;
    const PlugRef brushPlug = plugOf(stroke, "brush");
    const PlugRef brushSource = brushPlug.isNull() ? PlugRef() : sourceOf(brushPlug);
    if (brushSource.isNull() || !brushSource.node->alive || !brushSource.node->type->isA("brush"))
        return std::nullopt;

    const PlugRef curvePlug = pathCurveChild(stroke, "curve");
    const PlugData* curveData = curvePlug.isNull() ? nullptr : evaluatePlug(curvePlug);
    // The cast gives null for data of another kind. Holding the shared pointer keeps the curve
    // data alive while further plugs are evaluated below.
    const auto data =
        curveData ? std::dynamic_pointer_cast<NurbsCurveData>(curveData->data) : nullptr;
    if (!data || !data->curve) return std::nullopt;
    const NurbsCurve& curve = *data->curve;

    const PlugRef samplesPlug = pathCurveChild(stroke, "samples");
    const PlugData* samplesData = samplesPlug.isNull() ? nullptr : evaluatePlug(samplesPlug);
    const double samples = std::max(2.0, samplesData ? samplesData->number : 1.0);
    const double density = std::max(0.0, numberOf(stroke, "sampleDensity", 1.0));
    // With 5 samples and density 2 this is ceil(4 * 2) + 1 = 9 points. The lower bound of 2 keeps
    // the division by count - 1 valid, and clamping while still a double keeps the cast within int
    // range.
    const int count =
        static_cast<int>(std::clamp(std::ceil((samples - 1.0) * std::max(density, 1e-3)) + 1.0, 2.0,
                                    static_cast<double>(kMaxPathSamples)));

    // The curve lives in the stroke's object space.
    MMatrix toWorld;
    const auto paths = allPathsTo(stroke);
    // An instanced stroke is drawn once, through its first path; without a path the matrix stays
    // the identity.
    if (!paths.empty()) toWorld = DagPathAccess::make(paths.front()).inclusiveMatrix();

    StrokeDrawing drawing;
    const auto [first, last] = curve.domain();
    drawing.path.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Runs from exactly 0 to exactly 1, so both curve ends are sampled. The painter later uses
        // it to look up pressure.
        const double fraction = static_cast<double>(i) / (count - 1);
        const geometry::Vec3 p = curve.evaluate(first + (last - first) * fraction);
        const MPoint world = MPoint(p.x, p.y, p.z) * toWorld;
        drawing.path.push_back(
            {MFloatPoint(static_cast<float>(world.x), static_cast<float>(world.y),
                         static_cast<float>(world.z)),
             fraction});
    }
    smoothPath(drawing.path, numberOf(stroke, "smoothing", 0.0));

    const PlugRef pressurePlug = plugOf(stroke, "pressure");
    // Element indices are dropped: values stored at 0 and 5 become neighbours, placed at the two
    // ends of the path.
    if (const PlugData* pressure = stroke->plugData(pressurePlug, false))
        for (const auto& [index, element] : pressure->elements)
            drawing.pressure.push_back(static_cast<float>(element.number));
    drawing.pressureMapping = static_cast<int>(numberOf(stroke, "pressureMap1", 0.0));
    drawing.brush = brushLook(brushSource.node);
    return drawing;
}

LineLayer paintStrokes(const MRenderData& data) {
    LineLayer lines(data);
    // The list is copied: drawing evaluates plugs, which must not disturb the iteration.
    const std::vector<std::shared_ptr<Node>> nodes = scene().nodes();
    for (const auto& node : nodes) {
        if (!node->alive || !node->type->isA("stroke")) continue;
        if (const auto drawing = strokeDrawing(node)) paintStroke(*drawing, data, lines);
    }
    return lines;
}

// Each image pixel is loaded and stored at most once, however many strokes cross it.
void paintEffectsPass(const MRenderData& data) { compositeLines(paintStrokes(data), data); }

}  // namespace host::paint
