#ifndef INKLINE_HOST_EXTRAS_SCRIPT_H
#define INKLINE_HOST_EXTRAS_SCRIPT_H

#include <functional>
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

// Asks the running script (a scene being read, a sourced or executed script) to stop at its next
// statement or loop turn with an "interrupted" error, as Ctrl-C does while a scene is read; a
// scene read stops there, whatever errors it would read on after. Safe to call from a signal
// handler. The request stays until cleared, so scripts begun meanwhile stop at once too. It is
// not the render's interrupt request (computation.h): the commands a plug-in runs to clean up
// after an interrupted frame still run.
void interruptScripts();
void clearScriptInterrupt();
bool scriptInterruptRequested();

// Adds a script command (replacing one of that name), for tests and programs that embed the
// host: `run` gets the command's words as text (flags with their '-') and gives whether it
// succeeded; a failure stops the script as a failed command does.
void addScriptCommand(const std::string& name,
                      std::function<bool(const std::vector<std::string>& words)> run);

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
