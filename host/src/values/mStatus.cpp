/*
 * Gives a status its readable text and prints it. A status holds a code and, optionally, a heap
 * string of its own; errorString prefers that string and falls back to a fixed text for the code.
 * Changes to the string go through storeText, which allocates, reuses or deletes it.
 */
#include <maya/MStatus.h>

#include <maya/MString.h>

#include <iostream>

namespace {

const char* codeText(MS::MStatusCode code) {
    switch (code) {
        case MS::kSuccess:
            return "Success";
        case MS::kFailure:
            return "Failure";
        case MS::kInsufficientMemory:
            return "Insufficient memory";
        case MS::kInvalidParameter:
            return "Invalid parameter";
        case MS::kLicenseFailure:
            return "License failure";
        case MS::kUnknownParameter:
            return "Unknown parameter";
        case MS::kNotImplemented:
            return "Not implemented";
        case MS::kNotFound:
            return "Not found";
        case MS::kEndOfFile:
            return "End of file";
    }
    // Reached when the value matches none of the cases above.
    return "Unknown status code";
}

// Keeps a text only when there is one, so a status without one stays a bare code.
void storeText(std::string*& slot, const char* text) {
    // The slot must be null or own its string. Null and "" both delete it, and deleting a null
    // slot does nothing.
    if (!text || !*text) {
        delete slot;
        slot = nullptr;
    } else if (slot) {
        *slot = text;
    } else {
        slot = new std::string(text);
    }
}

}  // namespace

// Copies the text into a string of this status's own rather than sharing the pointer; code_ is not
// touched here.
void MStatus::assignText(const MStatus& other) {
    if (this != &other)
        storeText(errorText_, other.errorText_ ? other.errorText_->c_str() : nullptr);
}

MString MStatus::errorString() const {
    if (errorText_) return MString(errorText_->c_str());
    return MString(codeText(code_));
}

#if MAYA_API_VERSION >= 20220000
// The code stays as it is; an empty text makes errorString report the code's text again.
void MStatus::setErrorString(const MString& text) { storeText(errorText_, text.asChar()); }
#endif

void MStatus::perror(const char* prefix) const {
    // A null prefix prints as empty, with the ": " still written.
    std::cerr << (prefix ? prefix : "") << ": " << errorString() << std::endl;
}

void MStatus::perror(const MString& prefix) const { perror(prefix.asChar()); }

void MStatus::clear() {
    code_ = MS::kSuccess;
    storeText(errorText_, nullptr);
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MStatus& status) {
    return os << status.errorString();
}
INKLINE_API_NAMESPACE_CLOSE
