/*
 * Defines the node that stores the outline pass's settings and the functions that read them.
 * initialize creates the attributes and keeps their handles in static members, which the readers
 * use to find plugs, so the node type must be registered before any reader is called. Each reader
 * looks the node up again through getRenderGlobalsNode, which creates one when the scene has none,
 * so even reading a setting can add a node to the scene.
 */
#include "plugin/renderGlobals.h"

#include "base/hostCalls.h"
#include "base/nodeTypeIds.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

MTypeId tInklineRenderGlobals::id(inklineRenderGlobalsTypeId);
MObject tInklineRenderGlobals::disable;
MObject tInklineRenderGlobals::verbose;
MObject tInklineRenderGlobals::keepStrokes;
MObject tInklineRenderGlobals::renderStrokesOnly;
MObject tInklineRenderGlobals::vectorOutput;
MObject tInklineRenderGlobals::defaultShader;

namespace {

// The first render-globals node of the scene, or a null object.
MObject findRenderGlobalsNode() {
    // The filter passes nodes of every plug-in type, so the type id picks out this one.
    for (MItDependencyNodes it(MFn::kPluginDependNode); !it.isDone(); it.next()) {
        MObject node = currentNode(it);
        if (MFnDependencyNode(node).typeId() == tInklineRenderGlobals::id) return node;
    }
    return MObject::kNullObj;
}

// Builds an on/off attribute that starts off; the caller still has to pass it to addAttribute
// before nodes carry it.
MObject createSwitch(const char* longName, const char* shortName) {
    MFnNumericAttribute attribute;
    MObject created = attribute.create(longName, shortName, MFnNumericData::kBoolean, 0);
    attribute.setKeyable(true);
    attribute.setHidden(false);
    attribute.setReadable(true);
    attribute.setWritable(true);
    attribute.setDefault(false);
    return created;
}

// No node handle is kept between calls, so after another scene is opened the value comes from that
// scene's node. The value starts as false, so a plug that gives nothing reads as off.
bool readSwitch(const MObject& attribute) {
    MObject globals = getRenderGlobalsNode();
    MFnDependencyNode node(globals);
    MPlug plug = findPlugOf(node, attribute);
    bool value = false;
    readPlug(plug, value);
    return value;
}

}  // namespace

tInklineRenderGlobals::tInklineRenderGlobals() = default;
tInklineRenderGlobals::~tInklineRenderGlobals() = default;

void* tInklineRenderGlobals::creator() {
    // A null pointer makes the host's node creation fail, which keeps the scene to one node.
    // getRenderGlobalsNode passes this check because it creates a node only after the same search
    // found none.
    if (!findRenderGlobalsNode().isNull()) return nullptr;
    return new tInklineRenderGlobals();
}

MStatus tInklineRenderGlobals::initialize() {
    disable = createSwitch("disable", "dis");
    verbose = createSwitch("verbose", "ver");
    keepStrokes = createSwitch("keepStrokes", "kps");
    renderStrokesOnly = createSwitch("renderStrokesOnly", "rso");
    addAttribute(disable);
    addAttribute(verbose);
    addAttribute(keepStrokes);
    // A string, empty (no vector output) unless set; scenes saved without it read as empty.
    MFnTypedAttribute vectorOutputAttribute;
    vectorOutput = vectorOutputAttribute.create("vectorOutput", "vo", MFnData::kString);
    vectorOutputAttribute.setKeyable(false);
    vectorOutputAttribute.setHidden(false);
    vectorOutputAttribute.setReadable(true);
    vectorOutputAttribute.setWritable(true);
    addAttribute(renderStrokesOnly);
    addAttribute(vectorOutput);
    // A scene saved without it outlines only what its outline shaders shade, as before.
    MFnMessageAttribute defaultShaderAttribute;
    // A message attribute holds no value; only what is connected to it matters, so
    // renderGlobalsDefaultShader follows the connection instead of reading the plug.
    defaultShader = defaultShaderAttribute.create("defaultShader", "dsh");
    defaultShaderAttribute.setHidden(false);
    defaultShaderAttribute.setReadable(true);
    defaultShaderAttribute.setWritable(true);
    addAttribute(defaultShader);
    return MStatus::kSuccess;
}

MObject getRenderGlobalsNode() {
    MObject node = findRenderGlobalsNode();
    if (!node.isNull()) return node;
    MFnDependencyNode created;
    // Creation goes by type name and runs tInklineRenderGlobals::creator, so the name here must
    // match the one the type is registered under.
    return created.create("inklineRenderGlobals");
}

bool renderGlobalsDisable() { return readSwitch(tInklineRenderGlobals::disable); }

bool renderGlobalsVerbose() { return readSwitch(tInklineRenderGlobals::verbose); }

bool renderGlobalsKeepStrokes() { return readSwitch(tInklineRenderGlobals::keepStrokes); }

bool renderGlobalsRenderStrokesOnly() {
    return readSwitch(tInklineRenderGlobals::renderStrokesOnly);
}

MString renderGlobalsVectorOutput() {
    MObject globals = getRenderGlobalsNode();
    MFnDependencyNode node(globals);
    MPlug plug = findPlugOf(node, tInklineRenderGlobals::vectorOutput);
    MString value;
    readPlug(plug, value);
    return value;
}

MObject renderGlobalsDefaultShader() {
    MObject globals = getRenderGlobalsNode();
    MFnDependencyNode node(globals);
    MPlugArray sources;
    // The flags ask for the incoming side only. A plug has at most one source, so the first entry
    // is the whole answer.
    findPlugOf(node, tInklineRenderGlobals::defaultShader).connectedTo(sources, true, false);
    if (sources.length() == 0) return MObject::kNullObj;
    MObject shader = sources[0].node();
    // Anything else connected has none of the settings the edge pass reads.
    if (MFnDependencyNode(shader).typeId() != MTypeId(inklineShaderTypeId))
        return MObject::kNullObj;
    return shader;
}
