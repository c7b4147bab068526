#ifndef INKLINE_HOST_EXTRAS_APPLICATION_H
#define INKLINE_HOST_EXTRAS_APPLICATION_H

#include <maya/MGlobal.h>

namespace host {

// What MGlobal::mayaState reports from now on; a program embedding the host starts as
// MGlobal::kLibraryApp.
void setMayaState(MGlobal::MMayaState state);

}  // namespace host

#endif
