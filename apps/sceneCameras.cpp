/*
 * Finds cameras by asking Maya for their shapes and answers in transform names. Both functions
 * turn names into DAG paths through pathOf, which fails for a name that matches nothing.
 */
#include "sceneCameras.h"

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

namespace inkline {

namespace {

bool pathOf(const MString& name, MDagPath& path) {
    MSelectionList list;
    return list.add(name) && list.getDagPath(0, path);
}

}  // namespace

std::vector<std::string> cameraNames() {
    MStringArray shapes;
    MGlobal::executeCommand("ls -type camera", shapes);
    std::vector<std::string> names;
    for (unsigned i = 0; i < shapes.length(); ++i) {
        MDagPath path;
        if (!pathOf(shapes[i], path)) continue;
        // The path ends at the shape; one step up is its transform.
        if (path.length() > 1) path.pop();
        names.push_back(path.partialPathName().asChar());
    }
    return names;
}

bool isCameraName(const std::string& name) {
    MDagPath path;
    if (!pathOf(MString(name.c_str()), path)) return false;
    if (path.hasFn(MFn::kCamera)) return true;
    // extendToShape moves `path` itself, so this test sees the shape.
    return path.extendToShape() && path.hasFn(MFn::kCamera);
}

}  // namespace inkline
