/*
 * Answers global queries about the application from one process-wide state value, which
 * setMayaState overwrites and mayaState reads back, and from version results fixed at compile
 * time.
 */
#include <host/application.h>

#include <maya/MGlobal.h>
#include <maya/MTypes.h>

namespace {

MGlobal::MMayaState& currentMayaState() {
    // Reads as kLibraryApp until setMayaState assigns through the returned reference.
    static MGlobal::MMayaState state = MGlobal::kLibraryApp;
    return state;
}

}  // namespace

MString MGlobal::mayaVersion() {
#if MAYA_API_VERSION >= 500
    return MString("5.0");
#elif MAYA_API_VERSION >= 450
    return MString("4.5");
#else
    return MString("4.0");
#endif
}

#if MAYA_API_VERSION >= 20220000
int MGlobal::apiVersion() { return MAYA_API_VERSION; }
#endif

MGlobal::MMayaState MGlobal::mayaState(MStatus* status) {
    if (status) *status = MS::kSuccess;
    return currentMayaState();
}

namespace host {

void setMayaState(MGlobal::MMayaState state) { currentMayaState() = state; }

}  // namespace host
