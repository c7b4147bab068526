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
    return "Unknown status code";
}

}  // namespace

MStatus::MStatus() : code_(MS::kSuccess) {}

MStatus::MStatus(MStatusCode code) : code_(code) {}

MStatus::MStatus(const MStatus& other) = default;

MStatus& MStatus::operator=(const MStatus& other) = default;

MStatus::~MStatus() = default;

MStatus::MStatusCode MStatus::statusCode() const { return code_; }

bool MStatus::error() const { return code_ != MS::kSuccess; }

MStatus::operator bool() const { return code_ == MS::kSuccess; }

bool MStatus::operator==(const MStatus& other) const { return code_ == other.code_; }

bool MStatus::operator==(MStatusCode code) const { return code_ == code; }

bool MStatus::operator!=(const MStatus& other) const { return code_ != other.code_; }

bool MStatus::operator!=(MStatusCode code) const { return code_ != code; }

MString MStatus::errorString() const {
    if (!errorText_.empty()) return MString(errorText_.c_str());
    return MString(codeText(code_));
}

void MStatus::setErrorString(const MString& text) { errorText_ = text.asChar(); }

void MStatus::perror(const char* prefix) const {
    std::cerr << (prefix ? prefix : "") << ": " << errorString() << std::endl;
}

void MStatus::perror(const MString& prefix) const { perror(prefix.asChar()); }

void MStatus::clear() {
    code_ = MS::kSuccess;
    errorText_.clear();
}

std::ostream& operator<<(std::ostream& os, const MStatus& status) {
    return os << status.errorString();
}
