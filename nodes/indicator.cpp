/*
 * Defines a Maya node that draws itself as three stippled circles, and collects the nodes of this
 * type into records that other code can read. initialize creates the attributes and stores their
 * handles in static members; getIndicatorsData later uses those handles to read each node, so the
 * type has to be initialized first. A collection starts by releasing the previous one, and
 * deleteIndicatorsData releases it at the end.
 */
#include "nodes/indicator.h"

#include "base/hostCalls.h"
#include "base/indicatorData.h"
#include "base/log.h"
#include "base/nodeTypeIds.h"

#include <maya/MDGContext.h>
#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MIntArray.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

#include <cmath>
#include <new>

MTypeId tIndicator::id(indicatorTypeId);

MObject tIndicator::multiplier;
MObject tIndicator::decay;
MObject tIndicator::affectsAllShaders;
MObject tIndicator::shaders;

namespace {

const double twoPi = 6.283185307179586;

// Point at angle a of one of the three unit circles: 0 in the XY plane, 1 in YZ, 2 in XZ.
void circleVertex(int circle, float angle) {
    // Sine goes to the first axis of the plane and cosine to the second, so angle 0 starts on the
    // second axis.
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    if (circle == 0)
        glVertex3f(s, c, 0.0f);
    else if (circle == 1)
        glVertex3f(0.0f, s, c);
    else
        glVertex3f(s, 0.0f, c);
}

// Which outline shaders the indicator applies to: all, or those connected into its `shaders`
// elements.
void readAffectedShaders(const MObject& indicator, tIndicatorData& record) {
    readPlug(MPlug(indicator, tIndicator::affectsAllShaders), record.affectsAllShaders);
    record.shaders.clear();
    MPlug shaderList(indicator, tIndicator::shaders);
    MIntArray indices;
    // Logical indices can have gaps: with elements 0 and 4 the list holds those two numbers, so a
    // loop from 0 to the count would miss element 4.
    shaderList.getExistingArrayAttributeIndices(indices);
    for (unsigned int i = 0; i < indices.length(); ++i) {
        MPlug element = shaderList.elementByLogicalIndex(static_cast<unsigned int>(indices[i]));
        MPlugArray sources;
        // The flags ask for incoming connections only. An input has at most one source, so
        // sources[0] is enough, and elements without a source are skipped.
        element.connectedTo(sources, true, false);
        if (sources.length() > 0) record.shaders.append(sources[0].node());
    }
}

}  // namespace

tIndicator::tIndicator() = default;
tIndicator::~tIndicator() = default;

// A failed allocation returns null instead of throwing an exception into Maya.
void* tIndicator::creator() { return new (std::nothrow) tIndicator; }

// The setters act on the attribute their function set created last, so each attribute is
// configured before the same function set creates another, as numeric does for multiplier and
// affectsAllShaders.
MStatus tIndicator::initialize() {
    MFnNumericAttribute numeric;
    multiplier = numeric.create("multiplier", "mul", MFnNumericData::kFloat, 0);
    numeric.setDefault(1.0f);
    numeric.setHidden(false);
    numeric.setKeyable(true);
    numeric.setReadable(true);
    numeric.setWritable(true);

    MFnEnumAttribute enumeration;
    decay = enumeration.create("decay", "dec", kDecaySmooth);
    enumeration.addField("None", kDecayNone);
    enumeration.addField("Linear", kDecayLinear);
    enumeration.addField("Smooth", kDecaySmooth);
    enumeration.addField("Square", kDecaySquare);
    enumeration.addField("SquareRoot", kDecaySquareRoot);
    enumeration.setKeyable(true);
    enumeration.setStorable(true);

    affectsAllShaders = numeric.create("affectsAllShaders", "aas", MFnNumericData::kBoolean, 0);
    numeric.setDefault(true);
    numeric.setHidden(false);
    numeric.setKeyable(true);
    numeric.setReadable(true);
    numeric.setWritable(true);

    MFnMessageAttribute message;
    // A message attribute carries no value; what counts is which node is connected, and as an
    // array it takes several.
    shaders = message.create("shaders", "shd");
    message.setHidden(false);
    message.setKeyable(true);
    message.setReadable(true);
    message.setWritable(true);
    message.setArray(true);

    addAttribute(multiplier);
    addAttribute(decay);
    addAttribute(affectsAllShaders);
    addAttribute(shaders);
    return MStatus::kSuccess;
}

void tIndicator::draw(M3dView& view, const MDagPath&, M3dView::DisplayStyle,
                      M3dView::DisplayStatus) {
    // The step, as a float, adds up to 2 pi only just past the 32nd step: 32 segments.
    const float step = static_cast<float>(twoPi / 32.0);

    // The object is named so that it lives until draw returns and spans the GL calls below.
    const tViewDrawing drawing(view);
    glLineStipple(1, 0xE3E3);
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glIndexi(2);
    glBegin(GL_LINES);
    for (int circle = 0; circle < 3; ++circle) {
        for (float angle = 0.0f; static_cast<double>(angle) < twoPi; angle += step) {
            // GL_LINES takes vertices in pairs, so both ends of a segment are sent: 3 circles of
            // 32 segments make 192 vertices.
            circleVertex(circle, angle);
            circleVertex(circle, angle + step);
        }
    }
    glEnd();
    glLineStipple(1, 0x5555);
    glDisable(GL_LINE_STIPPLE);
}

// Tells Maya that the node offers no bounding box.
bool tIndicator::isBounded() const { return false; }

void getIndicatorsData(tFrameIndicators& indicators) {
    // The nodes are gathered first because the record array is allocated once, at its final size.
    MObjectArray found;
    for (MItDependencyNodes it(MFn::kPluginDependNode); !it.isDone(); it.next()) {
        MObject node = currentNode(it);
        if (MFnDependencyNode(node).typeId() == tIndicator::id) found.append(node);
    }
    // Runs before the early returns, so the previous records are given up even when no indicator
    // is found.
    indicators.release();
    indicators.count = static_cast<int>(found.length());
    if (indicators.count == 0) return;

    indicators.data = new (std::nothrow) tIndicatorData[found.length()];
    if (!indicators.data) {
        // Readers walk `count` records: without records there are none to walk.
        indicators.count = 0;
        return;
    }

    indicators.paths.clear();
    // paths and data run in parallel: entry j of both describes found[j].
    for (unsigned int j = 0; j < found.length(); ++j) {
        MFnDagNode dagNode(found[j]);
        MDagPath indicatorPath;
        dagNode.getPath(indicatorPath);
        indicators.paths.append(indicatorPath);

        // The matrix comes from the first parent, the transform above the node. dagNode is moved
        // to that transform here, so the plugs below are built from found[j] instead.
        MObject transform = dagNode.parent(0);
        dagNode.setObject(transform);
        MDagPath transformPath;
        dagNode.getPath(transformPath);

        tIndicatorData& record = indicators.data[j];
        readPlug(MPlug(found[j], tIndicator::multiplier), record.multiplier);
        // Maps world positions into the space of the indicator's transform, with the transforms
        // above it included.
        record.worldInverse = transformPath.inclusiveMatrixInverse();
        readPlug(MPlug(found[j], tIndicator::decay), record.decay);
        readAffectedShaders(found[j], record);

        logVerbose("     Indicator ", j, " -> ", transformPath.fullPathName(),
                   " , mult = ", record.multiplier);
    }
}

void deleteIndicatorsData(tFrameIndicators& indicators) { indicators.release(); }
