#ifndef INKLINE_HOST_EXTRAS_SCRIPT_H
#define INKLINE_HOST_EXTRAS_SCRIPT_H

#include <string>
#include <vector>

namespace host {

// The host's script interpreter runs every MGlobal::executeCommand and MGlobal::sourceFile from
// the moment the host library is loaded. This puts it back after a test installed a runner of
// its own with setCommandRunner.
void useScriptInterpreter();

// Adds a folder to the end of the script path that sourced scripts are looked up in (after the
// folders of the MAYA_SCRIPT_PATH environment variable).
void addScriptFolder(const std::string& folder);
std::vector<std::string> scriptPath();

// The full names ("MayaWindow|inklineMenu|item1") of every window, menu and menu item that
// scripts have built, in tree order.
std::vector<std::string> uiElementNames();

// What the UI commands that have no model of their own were asked to do, in order:
// "refreshCreateRenderNodeWindow <classification>" (only while that window exists) and
// "showEditor <words>".
const std::vector<std::string>& uiRequests();
void clearUiRequests();

}  // namespace host

#endif
