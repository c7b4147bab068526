/*
 * Answers camera queries by reading the node's attributes and deriving directions, angles and a
 * projection matrix from them. Attribute getters go through number(), which finds the plug anew on
 * each call, so nothing is cached here and a changed attribute shows at once. Positions and
 * directions start as fixed vectors in camera space and are carried over by worldMatrix(). A query
 * built on several attributes reports the status of one or two of those reads and makes the others
 * without asking for a status.
 */
#include <maya/MFnCamera.h>

#include "shapes/meshAccess.h"

#include <cmath>

using host::setStatus;

namespace {

// Apertures are held in inches and focal length in millimetres, so an aperture is converted before
// the two are divided.
constexpr double kMillimetresPerInch = 25.4;

}  // namespace

MFnCamera::MFnCamera() = default;

MFnCamera::MFnCamera(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MFnDagNode::setObject(object));
}

MFnCamera::MFnCamera(const MDagPath& path, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MFnDagNode::setObject(path));
}

MFnCamera::~MFnCamera() = default;

MFn::Type MFnCamera::type() const { return MFn::kCamera; }

// The status tells whether the plug was found; without a plug the value stays 0.0, which callers
// such as aspectRatio() and the field of view methods catch with their own tests.
double MFnCamera::number(const char* attributeName, MStatus* ReturnStatus) const {
    MStatus status;
    MPlug plug = findPlug(attributeName, &status);
    setStatus(ReturnStatus, status);
    double value = 0.0;
    if (status) plug.getValue(value);
    return value;
}

// Spaces other than kWorld give the identity, which leaves the callers' vectors in camera space.
// The identity also stands in when no DAG path can be had.
MMatrix MFnCamera::worldMatrix(MSpace::Space space) const {
    if (space != MSpace::kWorld) return MMatrix();
    MStatus status;
    const MDagPath path = dagPath(&status);
    return status ? path.inclusiveMatrix() : MMatrix();
}

MPoint MFnCamera::eyePoint(MSpace::Space space, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, object_.isNull() ? MS::kFailure : MS::kSuccess);
    return MPoint(0, 0, 0) * worldMatrix(space);
}

// The camera looks down its negative z axis. An MVector ignores the matrix's translation, and
// normal() takes out any scale, so the result has unit length.
MVector MFnCamera::viewDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, object_.isNull() ? MS::kFailure : MS::kSuccess);
    return (MVector(0, 0, -1) * worldMatrix(space)).normal();
}

MVector MFnCamera::upDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, object_.isNull() ? MS::kFailure : MS::kSuccess);
    return (MVector(0, 1, 0) * worldMatrix(space)).normal();
}

MVector MFnCamera::rightDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, object_.isNull() ? MS::kFailure : MS::kSuccess);
    return (MVector(1, 0, 0) * worldMatrix(space)).normal();
}

// The distance is applied after the transform, so it counts in units of the requested space: with
// an identity matrix and a distance of 5 the point is (0, 0, -5).
MPoint MFnCamera::centerOfInterestPoint(MSpace::Space space, MStatus* ReturnStatus) const {
    const double distance = centerOfInterest(ReturnStatus);
    return eyePoint(space) + viewDirection(space) * distance;
}

double MFnCamera::centerOfInterest(MStatus* ReturnStatus) const {
    return number("centerOfInterest", ReturnStatus);
}

bool MFnCamera::isOrtho(MStatus* ReturnStatus) const {
    return number("orthographic", ReturnStatus) != 0.0;
}

double MFnCamera::orthoWidth(MStatus* ReturnStatus) const {
    return number("orthographicWidth", ReturnStatus);
}

double MFnCamera::focalLength(MStatus* ReturnStatus) const {
    return number("focalLength", ReturnStatus);
}

double MFnCamera::horizontalFilmAperture(MStatus* ReturnStatus) const {
    return number("horizontalFilmAperture", ReturnStatus);
}

double MFnCamera::verticalFilmAperture(MStatus* ReturnStatus) const {
    return number("verticalFilmAperture", ReturnStatus);
}

double MFnCamera::aspectRatio(MStatus* ReturnStatus) const {
    const double height = verticalFilmAperture(ReturnStatus);
    return height > 0.0 ? horizontalFilmAperture() / height : 1.0;
}

double MFnCamera::nearClippingPlane(MStatus* ReturnStatus) const {
    return number("nearClipPlane", ReturnStatus);
}

double MFnCamera::farClippingPlane(MStatus* ReturnStatus) const {
    return number("farClipPlane", ReturnStatus);
}

double MFnCamera::horizontalFieldOfView(MStatus* ReturnStatus) const {
    const double focal = focalLength(ReturnStatus);
    return focal > 0.0
               ? 2.0 * std::atan(horizontalFilmAperture() * kMillimetresPerInch * 0.5 / focal)
               : 0.0;
}

double MFnCamera::verticalFieldOfView(MStatus* ReturnStatus) const {
    const double focal = focalLength(ReturnStatus);
    return focal > 0.0 ? 2.0 * std::atan(verticalFilmAperture() * kMillimetresPerInch * 0.5 / focal)
                       : 0.0;
}

// Laid out for row vectors, with depth running from -1 at the near plane to 1 at the far plane.
// With planes at 1 and 3, the perspective branch has m[2][2] = -2 and m[3][2] = -3: z = -1 gives
// -1 / 1 and z = -3 gives 3 / 3.
MFloatMatrix MFnCamera::projectionMatrix(MStatus* ReturnStatus) const {
    MStatus status;
    const double nearPlane = nearClippingPlane(&status);
    const double farPlane = farClippingPlane();
    setStatus(ReturnStatus, status && farPlane > nearPlane ? MS::kSuccess : MS::kFailure);
    float m[4][4] = {{0}};
    // Planes in the wrong order are reported as a failure, yet a matrix is still filled; a depth
    // of 1.0 keeps its divisions finite.
    const double depth = farPlane > nearPlane ? farPlane - nearPlane : 1.0;
    if (isOrtho()) {
        const double width = orthoWidth();
        const double height = width / aspectRatio();
        m[0][0] = static_cast<float>(width > 0.0 ? 2.0 / width : 0.0);
        m[1][1] = static_cast<float>(height > 0.0 ? 2.0 / height : 0.0);
        m[2][2] = static_cast<float>(-2.0 / depth);
        m[3][2] = static_cast<float>(-(farPlane + nearPlane) / depth);
        m[3][3] = 1.0f;
    } else {
        m[0][0] = static_cast<float>(1.0 / std::tan(horizontalFieldOfView() * 0.5));
        m[1][1] = static_cast<float>(1.0 / std::tan(verticalFieldOfView() * 0.5));
        m[2][2] = static_cast<float>(-(farPlane + nearPlane) / depth);
        // Puts -z into w, so the later divide by w shrinks things with distance. The orthographic
        // branch keeps w at 1 through m[3][3].
        m[2][3] = -1.0f;
        m[3][2] = static_cast<float>(-2.0 * farPlane * nearPlane / depth);
    }
    return MFloatMatrix(m);
}
