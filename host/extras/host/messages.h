#ifndef INKLINE_HOST_EXTRAS_MESSAGES_H
#define INKLINE_HOST_EXTRAS_MESSAGES_H

#include <string>
#include <vector>

namespace host {

enum class MessageKind { Info, Warning, Error };

// One line shown through MGlobal::displayInfo, displayWarning or displayError.
struct DisplayedMessage {
    MessageKind kind;
    std::string text;  // as given
    std::string line;  // as printed: "// Error: text //", "// Warning: text //", or the text
};

// Every message shown since the last clear, in order.
const std::vector<DisplayedMessage>& displayedMessages();
void clearDisplayedMessages();
// Whether displayed lines are also printed to standard error (on by default); the record is
// kept either way.
void setDisplayEcho(bool echo);

}  // namespace host

#endif
