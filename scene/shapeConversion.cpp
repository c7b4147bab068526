/*
 * Converts a NURBS or subdivision surface into a temporary polygon mesh by running host commands
 * on the active selection. Both conversions follow the same order: save the user's selection,
 * select the source, run the command, take the mesh the command leaves selected, and put the saved
 * selection back. The selection is thus the only channel to and from the command, and nothing may
 * change it in between. `polyPath` is set only on success.
 */
#include "scene/shapeConversion.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "scene/dgQueries.h"

#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

namespace {

// The first item of the active selection as a shape path, if it is a mesh other than the
// source: anything else (an empty selection, or the user's own shape still selected) must never
// be taken as the temporary mesh, since the caller deletes what it is given.
bool selectedNewMesh(const MDagPath& source, MDagPath& mesh) {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    if (selection.length() == 0) return false;
    selection.getDagPath(0, mesh);
    // The selected item may be the mesh's transform; going down to its shape lets the type test
    // and the comparison with the source work on shapes.
    mesh.extendToShape();
    return mesh.isValid() && mesh.hasFn(MFn::kMesh) && !(mesh == source);
}

// Node names go into command text: accept only what the host allows in a name, so that no
// name can change what the command does.
bool isPlainNodeName(const MString& name) {
    const char* text = name.asChar();
    // The loop below would accept an empty name, since it finds no bad character in it.
    if (!*text) return false;
    for (const char* c = text; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        const bool digit = *c >= '0' && *c <= '9';
        // The colon separates namespaces: "ns:blinnSG" passes, while "a;b" or "a b" is refused.
        if (!letter && !digit && *c != '_' && *c != ':') return false;
    }
    return true;
}

}  // namespace

MStatus nurbsToPoly(MDagPath nurbsPath, MDagPath* polyPath) {
    // Only the first engine found is used, so the whole mesh goes to one shading group. These
    // checks come before the selection is touched, so their early returns have nothing to restore.
    MObjectArray engines = getDownstreamShadingEngines(nurbsPath.node());
    if (engines.length() == 0) return MS::kFailure;
    MFnDependencyNode shadingGroup(engines[0]);
    const MString groupName = shadingGroup.name();
    if (!isPlainNodeName(groupName)) {
        logLine("nurbsToPoly : shading group name not usable in a command : ", groupName.asChar());
        return MS::kFailure;
    }

    // From here on, every return must put this selection back.
    MSelectionList savedSelection;
    MGlobal::getActiveSelectionList(savedSelection);
    MSelectionList shapeOnly;
    shapeOnly.add(nurbsPath);
    logLine("     Converting shape ", nurbsPath.fullPathName().asChar(), " and assigning shader ",
            groupName.asChar());
    MGlobal::setActiveSelectionList(shapeOnly, MGlobal::kReplaceList);

    MStringArray result;
    MDagPath mesh;
    // The selection is read only once the command has succeeded; before that it still holds the
    // source.
    if (!MGlobal::executeCommand("displacementToPoly;", result, false, false) ||
        !selectedNewMesh(nurbsPath, mesh)) {
        MGlobal::setActiveSelectionList(savedSelection, MGlobal::kReplaceList);
        return MS::kFailure;
    }
    // The command names no object, so it acts on the selection, which is still the new mesh. It
    // must therefore run before the user's selection is restored.
    MGlobal::executeCommand(MString("sets -e -forceElement ") + groupName, result, false, false);
    *polyPath = mesh;
    logLine("     result:", polyPath->fullPathName().asChar());
    MGlobal::setActiveSelectionList(savedSelection, MGlobal::kReplaceList);
    return MS::kSuccess;
}

MStatus subdivToPoly(MDagPath subdivPath, MDagPath* polyPath) {
    MStatus status;
    MFnDagNode shape(subdivPath, &status);
    if (!status) {
        logVerbose("subdivToPoly : cannot create dag object");
        return MS::kFailure;
    }
    MPlug formatPlug = findPlugOf(shape, "format", &status);
    if (!status) {
        logVerbose("subdivToPoly : cannot find plug");
        return MS::kFailure;
    }
    logLine("     Converting shape ", subdivPath.fullPathName().asChar());
    int format = 0;
    int depth = 0;
    int sampleCount = 0;
    readPlug(formatPlug, format);
    readPlug(findPlugOf(shape, "depth"), depth);
    readPlug(findPlugOf(shape, "sampleCount"), sampleCount);

    MSelectionList savedSelection;
    MGlobal::getActiveSelectionList(savedSelection);
    // This moves the function set from the shape to its first parent, so the shape's plugs have to
    // be read above. From here fullPathName gives the transform's path.
    shape.setObject(shape.parent(0));
    MSelectionList transformOnly;
    transformOnly.add(shape.fullPathName());
    MGlobal::setActiveSelectionList(transformOnly, MGlobal::kReplaceList);

    MString formatText, sampleCountText, depthText;
    // MString takes a number as a double, and a whole value is written without decimals: 3 gives
    // "3".
    formatText = static_cast<double>(format);
    sampleCountText = static_cast<double>(sampleCount);
    depthText = static_cast<double>(depth);
    // With format 1, sample count 2 and depth 3 this gives "subdToPoly -f 1 -sc 2 -d 3 -ch off".
    // Turning construction history off keeps the mesh independent of its source. Only numbers
    // enter the text, so no name check is needed here.
    const MString command = MString("subdToPoly -f ") + formatText + " -sc " + sampleCountText +
                            " -d " + depthText + " -ch off";
    MStringArray result;
    MDagPath mesh;
    if (!MGlobal::executeCommand(command, result, false, false) ||
        !selectedNewMesh(subdivPath, mesh)) {
        MGlobal::setActiveSelectionList(savedSelection, MGlobal::kReplaceList);
        return MS::kFailure;
    }
    *polyPath = mesh;
    logLine("     result:", polyPath->fullPathName().asChar());
    MGlobal::setActiveSelectionList(savedSelection, MGlobal::kReplaceList);
    return MS::kSuccess;
}
