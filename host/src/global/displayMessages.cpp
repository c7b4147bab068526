/*
 * Turns MGlobal's info, warning and error messages into script-style lines, echoes them to
 * standard error unless echo is off, and records them either way for displayedMessages to return.
 */
#include <host/messages.h>

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <iostream>

namespace {

struct DisplayState {
    std::vector<host::DisplayedMessage> record;
    bool echo = true;
};

// Never destroyed: plug-ins may report from their static destructors at exit.
DisplayState& state() {
    static DisplayState* instance = new DisplayState;
    return *instance;
}

void display(host::MessageKind kind, const MString& text) {
    std::string line = text.asChar();
    // Only errors and warnings are wrapped; info text is echoed and recorded as it came.
    if (kind == host::MessageKind::Error) line = "// Error: " + line + " //";
    if (kind == host::MessageKind::Warning) line = "// Warning: " + line + " //";
    if (state().echo) std::cerr << line << std::endl;
    // Keeps both the text as given and the finished line, so a reader need not strip the wrapping.
    state().record.push_back({kind, text.asChar(), line});
}

}  // namespace

void MGlobal::displayInfo(const MString& theMessage) {
    display(host::MessageKind::Info, theMessage);
}

void MGlobal::displayWarning(const MString& theWarning) {
    display(host::MessageKind::Warning, theWarning);
}

void MGlobal::displayError(const MString& theError) { display(host::MessageKind::Error, theError); }

namespace host {

const std::vector<DisplayedMessage>& displayedMessages() { return state().record; }

void clearDisplayedMessages() { state().record.clear(); }

void setDisplayEcho(bool echo) { state().echo = echo; }

}  // namespace host
