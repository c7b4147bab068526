#ifndef INKLINE_HOST_MEL_MESSAGESINK_H
#define INKLINE_HOST_MEL_MESSAGESINK_H

#include <string>

namespace host::mel {

enum class Severity { Info, Warning, Error };

// Where the interpreter's messages and printed text go. The host provides its own; the default
// writes to the standard streams.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // One message line without its newline, such as "scene.ma:12: unknown command 'foo'".
    virtual void message(Severity severity, const std::string& line) = 0;
    // Text written by the print command, as given (it carries its own newlines).
    virtual void output(const std::string& text) = 0;
};

// Messages to standard error with an "Error: " or "Warning: " prefix, printed text to standard
// output.
class StreamSink : public MessageSink {
public:
    void message(Severity severity, const std::string& line) override;
    void output(const std::string& text) override;
};

}  // namespace host::mel

#endif
