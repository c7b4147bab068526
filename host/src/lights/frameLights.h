#ifndef INKLINE_HOST_LIGHTS_FRAMELIGHTS_H
#define INKLINE_HOST_LIGHTS_FRAMELIGHTS_H

#include "dg/node.h"

#include <functional>
#include <memory>
#include <vector>

namespace host::lights {

using NodePath = std::vector<std::shared_ptr<Node>>;

enum class LightKind { Ambient, Directional, Point, Spot, Area };

// One light instance as a frame sees it, read once before the frame's samples; the samples
// only read it, so any number of them may use it at once.
struct FrameLight {
    LightKind kind = LightKind::Directional;
    float color[3] = {1.0f, 1.0f, 1.0f};  // colour times intensity
    float positionWorld[3] = {0.0f, 0.0f, 0.0f};
    float directionWorld[3] = {0.0f, 0.0f, -1.0f};  // unit: where the light shines
    int decay = 0;  // the power of the distance the light falls off by (0: none)
    bool diffuse = true;
    bool specular = true;
    float ambientShade = 0.0f;  // ambient lights: how much the light's direction counts
    // Spot lights: the cosines of the angle from the axis where the penumbra begins and ends
    // (the inner one is the larger), and the drop-off exponent towards the cone's edge.
    float cosInner = 0.0f;
    float cosOuter = 0.0f;
    float dropoff = 0.0f;
    // Area lights: the rectangle's half edges, world space, centred on positionWorld.
    float halfEdgeU[3] = {1.0f, 0.0f, 0.0f};
    float halfEdgeV[3] = {0.0f, 1.0f, 0.0f};
    // The light's DAG path (shape last), for light linking; empty for the default light.
    NodePath path;
};

// Every light instance of the scene that shines in this frame: each path to a light shape that
// `rendered` accepts, with a colour and intensity that give light. A light's world position and
// axis come from its path's matrix; lights shine down their local -z axis.
std::vector<FrameLight> gatherLights(const std::function<bool(const NodePath&)>& rendered);

// The light a scene without lights is rendered with: a white directional light of intensity 1
// shining along the camera's view (viewWorld, unit, world space).
FrameLight defaultLight(const float viewWorld[3]);

// Light arriving at a point from one direction.
struct Illumination {
    float toLight[3];  // unit, world space
    float color[3];
    bool diffuse;
    bool specular;
    bool ambient;  // from an ambient light: along the normal, no direction of its own
};

// An area light is sampled on this many points of its rectangle.
constexpr int kAreaLightSamples = 16;
constexpr int kMaxIlluminations = kAreaLightSamples;

// What the light gives a surface point (world space) with unit normal normalWorld: up to
// kMaxIlluminations directions written to out; gives how many. Ambient light comes along the
// normal, so a material's diffuse term takes all of it. Safe to call from any thread.
int illuminate(const FrameLight& light, const float pointWorld[3], const float normalWorld[3],
               Illumination out[kMaxIlluminations]);

}  // namespace host::lights

#endif
