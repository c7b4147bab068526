/*
 * Turns the scene's light nodes into self-contained world-space records, then works out what one
 * record sends to a surface point. Gathering reads the node attributes once per light and makes a
 * record for each rendered path to it. Evaluation reads just the record, so shading a point needs
 * no further access to the scene. Sources with a position share one distance and decay step, to
 * which spots add their cone and area lights their sampling.
 */
#include "lights/frameLights.h"

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "lights/rendererLights.h"

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>

namespace host::lights {

namespace {

constexpr double kDegrees = M_PI / 180.0;

// The fallback covers both a node without the attribute and a plug that evaluates to no data, so
// callers can ask any light type for any name.
double numberOf(const std::shared_ptr<Node>& node, const char* name, double fallback) {
    auto attribute = node->findAttribute(name);
    const PlugData* data = attribute ? evaluatePlug(makePlugRef(node, attribute)) : nullptr;
    return data ? data->number : fallback;
}

// White unless the plug evaluates to exactly three children.
void colorOf(const std::shared_ptr<Node>& node, float out[3]) {
    auto attribute = node->findAttribute("color");
    const PlugData* data = attribute ? evaluatePlug(makePlugRef(node, attribute)) : nullptr;
    for (int i = 0; i < 3; ++i)
        out[i] = data && data->children.size() == 3 ? static_cast<float>(data->children[i].number)
                                                    : 1.0f;
}

void store(const MVector& v, float out[3]) {
    out[0] = static_cast<float>(v.x);
    out[1] = static_cast<float>(v.y);
    out[2] = static_cast<float>(v.z);
}

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The light arriving from a point light source at `from` (world), with its decay: false when
// the point is at the source.
bool fromSource(const FrameLight& light, const float from[3], const float pointWorld[3],
                float scale, Illumination& out) {
    float toLight[3] = {from[0] - pointWorld[0], from[1] - pointWorld[1],
                        from[2] - pointWorld[2]};
    const float distance = std::sqrt(dot(toLight, toLight));
    // Written as a negation so that a NaN distance is refused too.
    if (!(distance > 0.0f)) return false;
    for (float& c : toLight) c /= distance;
    // The decay is the exponent of the distance: at distance 2, decay 2 leaves a quarter. Closer
    // than one unit the light grows instead, fourfold at 0.5.
    const float falloff = light.decay == 0 ? 1.0f : 1.0f / std::pow(distance, light.decay);
    for (int i = 0; i < 3; ++i) {
        out.toLight[i] = toLight[i];
        out.color[i] = light.color[i] * falloff * scale;
    }
    out.diffuse = light.diffuse;
    out.specular = light.specular;
    out.ambient = false;
    return true;
}

// How much of a spot light reaches a direction at cosine `cosAngle` from its axis: all of it
// inside the penumbra's inner edge, none outside its outer one, a smooth blend between, and
// the drop-off towards the edge throughout.
float spotFactor(const FrameLight& light, float cosAngle) {
    // Cosines fall as angles grow, so a smaller cosine lies further from the axis.
    if (cosAngle <= light.cosOuter) return 0.0f;
    float factor = 1.0f;
    if (cosAngle < light.cosInner) {
        // The blend runs by angle across the penumbra.
        const float outer = std::acos(light.cosOuter);
        // The nudge that gatherLights gives a hard edge can lift cosInner just above 1, where acos
        // has no value.
        const float inner = std::acos(std::min(light.cosInner, 1.0f));
        // With edges at 20 and 30 degrees, a direction at 25 gives t = 0.5 and a factor of 0.5;
        // one at 27.5 gives t = 0.25 and about 0.16.
        const float t = std::clamp((outer - std::acos(cosAngle)) / (outer - inner), 0.0f, 1.0f);
        factor = t * t * (3.0f - 2.0f * t);
    }
    if (light.dropoff > 0.0f) factor *= std::pow(std::max(cosAngle, 0.0f), light.dropoff);
    return factor;
}

}  // namespace

std::vector<FrameLight> gatherLights(const std::function<bool(const NodePath&)>& rendered) {
    std::vector<FrameLight> lights;
    const std::vector<std::shared_ptr<Node>> nodes = scene().nodes();
    for (const auto& node : nodes) {
        if (!node->alive || !node->type->isA("light")) continue;
        FrameLight light;
        const bool fromRenderer = isRendererLight(*node);
        if (node->type->isA("ambientLight")) {
            light.kind = LightKind::Ambient;
            light.ambientShade = static_cast<float>(numberOf(node, "ambientShade", 0.45));
        } else if (node->type->isA("spotLight")) {
            light.kind = LightKind::Spot;
            // The attribute holds the full cone, the record half angles from the axis. A cone of
            // 40 with a penumbra of -5 blends from 15 to 20 degrees, with +5 from 20 to 25.
            const double cone = std::clamp(numberOf(node, "coneAngle", 40.0), 0.0, 180.0) / 2;
            const double penumbra = numberOf(node, "penumbraAngle", 0.0);
            // A negative penumbra softens the cone's edge inwards, a positive one outwards.
            const double inner = std::clamp(std::min(cone, cone + penumbra), 0.0, 90.0);
            // The limit of 90 degrees keeps cosOuter from going below zero, so nothing behind the
            // spot is lit.
            const double outer = std::clamp(std::max(cone, cone + penumbra), 0.0, 90.0);
            light.cosInner = static_cast<float>(std::cos(inner * kDegrees));
            light.cosOuter = static_cast<float>(std::cos(outer * kDegrees));
            // A hard-edged cone still needs inner > outer for the blend.
            if (light.cosInner <= light.cosOuter) light.cosInner = light.cosOuter + 1e-6f;
            light.dropoff = static_cast<float>(std::max(0.0, numberOf(node, "dropoff", 0.0)));
        } else if (node->type->isA("areaLight")) {
            light.kind = LightKind::Area;
        } else if (node->type->isA("pointLight")) {
            light.kind = LightKind::Point;
        } else {
            light.kind = LightKind::Directional;
        }
        // Ambient and renderer lights skip these attributes and keep the record's initial values
        // here; a directional light has no distance to decay over.
        if (light.kind != LightKind::Ambient && !fromRenderer) {
            light.diffuse = numberOf(node, "emitDiffuse", 1.0) != 0.0;
            light.specular = numberOf(node, "emitSpecular", 1.0) != 0.0;
            if (light.kind != LightKind::Directional)
                light.decay = std::clamp(static_cast<int>(numberOf(node, "decayRate", 0.0)), 0, 3);
        }
        const float intensity = static_cast<float>(numberOf(node, "intensity", 1.0));
        colorOf(node, light.color);
        for (float& c : light.color) c *= intensity;
        // Runs once the kind, colour and intensity are filled in, and before the test for black,
        // which therefore sees the final colour.
        if (fromRenderer) readRendererLight(node, light);
        // Exact zeros are dropped; a negative intensity stays and takes light away.
        if (light.color[0] == 0.0f && light.color[1] == 0.0f && light.color[2] == 0.0f) continue;

        for (const auto& path : allPathsTo(node)) {
            if (!rendered(path)) continue;
            // What depends on the path goes into a copy, so one instance's scaling never reaches
            // the next.
            FrameLight instance = light;
            instance.path = path;
            const MMatrix toWorld = DagPathAccess::make(path).inclusiveMatrix();
            const MPoint position = MPoint(0.0, 0.0, 0.0) * toWorld;
            store(MVector(position.x, position.y, position.z), instance.positionWorld);
            // A vector takes no translation from the matrix, a point does. The axis is normalised
            // because its dot products are used as cosines.
            MVector axis = MVector(0.0, 0.0, -1.0) * toWorld;
            if (axis.length() > 0.0) axis.normalize();
            store(axis, instance.directionWorld);
            // The unscaled light spans -1 to 1 in x and y, so the transformed unit axes are half
            // edges. They keep their length to carry the scale: scaled by 2 and 3, the area below
            // is 6.
            const MVector edgeU = MVector(1.0, 0.0, 0.0) * toWorld;
            const MVector edgeV = MVector(0.0, 1.0, 0.0) * toWorld;
            store(edgeU, instance.halfEdgeU);
            store(edgeV, instance.halfEdgeV);
            // Without normalising, a larger area light gives more light: its area in units of
            // the unscaled light's.
            const double area = (edgeU ^ edgeV).length();
            if (fromRenderer) {
                const auto scale = static_cast<float>(rendererLightAreaScale(node, area));
                for (float& c : instance.color) c *= scale;
            } else if (light.kind == LightKind::Area && numberOf(node, "normalize", 1.0) == 0.0) {
                for (float& c : instance.color) c *= static_cast<float>(area);
            }
            lights.push_back(std::move(instance));
        }
    }
    return lights;
}

// The view must have unit length, since illuminate uses the direction as it is.
FrameLight defaultLight(const float viewWorld[3]) {
    FrameLight light;
    light.kind = LightKind::Directional;
    for (int i = 0; i < 3; ++i) light.directionWorld[i] = viewWorld[i];
    return light;
}

// Returns how many entries of out count. Entries past that number may have been written to and
// must be ignored.
int illuminate(const FrameLight& light, const float pointWorld[3], const float normalWorld[3],
               Illumination out[kMaxIlluminations]) {
    switch (light.kind) {
    case LightKind::Ambient: {
        // Ambient shade blends from light from everywhere (0) to light from the light's
        // position (1).
        float shade = 1.0f - light.ambientShade;
        // Just the direction of this result is used. With a shade of 0.45, a surface facing the
        // light gets 1.0 of the colour and one facing away 0.55.
        Illumination toward;
        if (light.ambientShade > 0.0f && fromSource(light, light.positionWorld, pointWorld, 1.0f,
                                                    toward))
            shade += light.ambientShade * std::max(0.0f, dot(toward.toLight, normalWorld));
        for (int i = 0; i < 3; ++i) {
            // Pointing along the normal makes the light independent of how the surface is turned,
            // apart from the shade.
            out[0].toLight[i] = normalWorld[i];
            out[0].color[i] = light.color[i] * shade;
        }
        out[0].diffuse = true;
        out[0].specular = false;
        out[0].ambient = true;
        return 1;
    }
    case LightKind::Directional:
        for (int i = 0; i < 3; ++i) {
            out[0].toLight[i] = -light.directionWorld[i];
            out[0].color[i] = light.color[i];
        }
        out[0].diffuse = light.diffuse;
        out[0].specular = light.specular;
        out[0].ambient = false;
        return 1;
    case LightKind::Point:
        return fromSource(light, light.positionWorld, pointWorld, 1.0f, out[0]) ? 1 : 0;
    case LightKind::Spot: {
        if (!fromSource(light, light.positionWorld, pointWorld, 1.0f, out[0])) return 0;
        // toLight runs from the surface to the light and the axis away from the light, hence the
        // minus sign.
        const float factor = spotFactor(light, -dot(out[0].toLight, light.directionWorld));
        if (factor <= 0.0f) return 0;
        for (float& c : out[0].color) c *= factor;
        return 1;
    }
    case LightKind::Area: {
        // A grid of points over the rectangle, each a one-sided source shining down the axis,
        // brighter the more squarely it faces the point.
        constexpr int kSide = 4;
        static_assert(kSide * kSide == kAreaLightSamples, "grid size");
        int count = 0;
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                // Cell centres: the four columns fall at -0.75, -0.25, 0.25 and 0.75 of the half
                // edge.
                const float u = (column + 0.5f) / kSide * 2.0f - 1.0f;
                const float v = (row + 0.5f) / kSide * 2.0f - 1.0f;
                float from[3];
                for (int i = 0; i < 3; ++i)
                    from[i] = light.positionWorld[i] + u * light.halfEdgeU[i] +
                              v * light.halfEdgeV[i];
                Illumination& sample = out[count];
                // Each sample carries an equal share of the colour and decays over its own
                // distance.
                if (!fromSource(light, from, pointWorld, 1.0f / kAreaLightSamples, sample))
                    continue;
                const float facing = -dot(sample.toLight, light.directionWorld);
                if (facing <= 0.0f) continue;
                for (float& c : sample.color) c *= facing;
                // The count moves on only for a sample that gives light, so a refused one is
                // overwritten and the results stay packed from the start.
                ++count;
            }
        return count;
    }
    }
    return 0;
}

}  // namespace host::lights
