#ifndef INKLINE_HOST_EXTRAS_VIEWS_H
#define INKLINE_HOST_EXTRAS_VIEWS_H

#include <maya/M3dView.h>
#include <maya/MDagPath.h>

namespace host {

// The host's 3D viewports. A new session has none; tests and commands add them.
// Adds a view looking through the camera and returns its index; the first view becomes active.
int addView(const MDagPath& camera);
// Makes a view the active one; false for an unknown index.
bool setActiveView(int index);
// Removes every view.
void clearViews();
// Draws every plug-in locator of the scene into the view, as a viewport refresh does.
void drawLocators(int index, M3dView::DisplayStyle style = M3dView::kWireFrame);

}  // namespace host

#endif
