#ifndef INKLINE_HOST_MAYA_MSTATUS_H
#define INKLINE_HOST_MAYA_MSTATUS_H

#include <maya/MTypes.h>

#include <iosfwd>
#include <string>

INKLINE_API_NAMESPACE_OPEN

class MString;

namespace MS {
enum MStatusCode {
    kSuccess = 0,
    kFailure = 1,
    kInsufficientMemory,
    kInvalidParameter,
    kLicenseFailure,
    kUnknownParameter = 5,
    kNotImplemented,
    kNotFound,
    kEndOfFile
};
}  // namespace MS

// The outcome of a host call: a status code and, optionally, a text describing the problem.
// The codes are reachable both as MS::kSuccess and as MStatus::kSuccess; they are one type, so
// comparing a status code from either spelling never mixes enumerations.
class OPENMAYA_EXPORT MStatus {
public:
    typedef MS::MStatusCode MStatusCode;
    static constexpr MStatusCode kSuccess = MS::kSuccess;
    static constexpr MStatusCode kFailure = MS::kFailure;
    static constexpr MStatusCode kInsufficientMemory = MS::kInsufficientMemory;
    static constexpr MStatusCode kInvalidParameter = MS::kInvalidParameter;
    static constexpr MStatusCode kLicenseFailure = MS::kLicenseFailure;
    static constexpr MStatusCode kUnknownParameter = MS::kUnknownParameter;
    static constexpr MStatusCode kNotImplemented = MS::kNotImplemented;
    static constexpr MStatusCode kNotFound = MS::kNotFound;
    static constexpr MStatusCode kEndOfFile = MS::kEndOfFile;

    // Success. Copies and returns cost a code and a null check unless a text was set.
    MStatus() : code_(MS::kSuccess) {}
    MStatus(MStatusCode code) : code_(code) {}
    MStatus(const MStatus& other)
        : code_(other.code_),
          errorText_(other.errorText_ ? new std::string(*other.errorText_) : nullptr) {}
    MStatus& operator=(const MStatus& other) {
        code_ = other.code_;
        if (errorText_ || other.errorText_) assignText(other);
        return *this;
    }
    ~MStatus() { delete errorText_; }

    MStatusCode statusCode() const { return code_; }
    // True for every code but kSuccess.
    bool error() const { return code_ != MS::kSuccess; }
    // True on success. Implicit, as plug-in code writes `if (!status)` and `return status;`.
    operator bool() const { return code_ == MS::kSuccess; }

    bool operator==(const MStatus& other) const { return code_ == other.code_; }
    bool operator==(MStatusCode code) const { return code_ == code; }
    bool operator!=(const MStatus& other) const { return code_ != other.code_; }
    bool operator!=(MStatusCode code) const { return code_ != code; }

    // The text given by setErrorString, or else a fixed description of the code.
    MString errorString() const;
#if MAYA_API_VERSION >= 20220000
    // Replaces the description returned by errorString; the code is unchanged.
    void setErrorString(const MString& text);
#endif
    // Writes "<prefix>: <errorString>" as one line to the standard error stream.
    void perror(const char* prefix) const;
    void perror(const MString& prefix) const;
    // Back to success, without a text of its own.
    void clear();

    // Writes errorString.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MStatus& status);

private:
    // Copies the other's text, or drops this one's when the other has none.
    void assignText(const MStatus& other);

    MStatusCode code_;
    std::string* errorText_ = nullptr;  // owned; null when no text was set
};

INKLINE_API_NAMESPACE_CLOSE

#endif
