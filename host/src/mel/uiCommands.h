#ifndef INKLINE_HOST_MEL_UICOMMANDS_H
#define INKLINE_HOST_MEL_UICOMMANDS_H

namespace host::mel {

class Interpreter;

// Registers window, showWindow, menu, menuItem, setParent and deleteUI over the interpreter's UI
// model. Elements are named by the last name given (or "menu1" and the like) and the commands
// give their full names ("MayaWindow|inklineMenu").
void registerUiCommands(Interpreter& interpreter);

}  // namespace host::mel

#endif
