#ifndef INKLINE_HOST_MAYA_MSTRING_H
#define INKLINE_HOST_MAYA_MSTRING_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <string>

INKLINE_API_NAMESPACE_OPEN

class MStringArray;

// A UTF-8 text. Positions and lengths count bytes; numChars counts characters.
//
// Numbers become text the same way everywhere (assignment, set, += and +): integers in plain
// decimal; doubles in the shortest form of up to 15 significant digits, without trailing zeros,
// switching to exponent form for very large or small magnitudes (1.5 -> "1.5", 2 -> "2",
// 0.1 -> "0.1", 1e20 -> "1e+20"). The decimal separator is always a point.
//
// A null `const char*` anywhere stands for the empty text.
class OPENMAYA_EXPORT MString {
public:
    MString();
    MString(const char* text);
    // The first `length` bytes of `text`; a negative length gives the empty text.
    MString(const char* text, int length);
    MString(const MString& other);
    ~MString();

    MString& operator=(const MString& other);
    MString& operator=(const char* text);
    MString& operator=(double value);
#if MAYA_API_VERSION >= 20220000
    MString& operator=(int value);
    MString& operator=(unsigned int value);
#endif

#if MAYA_API_VERSION >= 20220000
    MString& set(const char* text);
    MString& set(const char* text, int length);
    MString& set(double value);
    // Fixed-point with `precision` digits after the point (negative counts as 0, at most 17).
    MString& set(double value, int precision);
#else
    MStatus set(const char* text);
    MStatus set(const char* text, int length);
    MStatus set(double value);
    // Fixed-point with `precision` digits after the point (negative counts as 0, at most 17).
    MStatus set(double value, int precision);
#endif

    MString& operator+=(const MString& other);
    MString& operator+=(const char* text);
    MString& operator+=(double value);
    MString& operator+=(int value);
#if MAYA_API_VERSION >= 20220000
    MString& operator+=(unsigned int value);
#endif

    MString operator+(const MString& other) const;
    MString operator+(const char* text) const;
    MString operator+(double value) const;
#if MAYA_API_VERSION >= 20220000
    MString operator+(int value) const;
    MString operator+(unsigned int value) const;
#endif

    // Byte-wise comparisons.
    bool operator==(const MString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const MString& other) const;
    bool operator!=(const char* text) const;
#if MAYA_API_VERSION >= 20220000
    bool operator<(const MString& other) const;
    bool operator<(const char* text) const;
#endif

    // The text, zero-terminated; valid until the string changes.
    const char* asChar() const;
#if MAYA_API_VERSION >= 20220000
    const char* asChar(int& length) const;
    const char* asUTF8() const;
#endif
    // Bytes.
    unsigned int length() const;
#if MAYA_API_VERSION >= 20220000
    // Characters: UTF-8 lead bytes.
    unsigned int numChars() const;
#endif
    void clear();

    // Byte position of the first (last) occurrence of the character, or -1.
    int index(char c) const;
    int rindex(char c) const;
    // The bytes from start to end, both included. Both are clamped to the text; start past end
    // gives the empty text.
    MString substring(int start, int end) const;
    // Clears `pieces` and fills it with the non-empty pieces between delimiters, in order:
    // "a,,b," gives ["a", "b"].
    MStatus split(char delimiter, MStringArray& pieces) const;
#if MAYA_API_VERSION >= 20220000
#if MAYA_API_VERSION >= 20220000
    // Replaces every occurrence of `from` by `to`, left to right, never rescanning the
    // replacement. An empty `from` gives kInvalidParameter and changes nothing.
    MStatus substitute(const MString& from, const MString& to);
#endif
#endif
    // ASCII letters only; other bytes stay as they are.
    MString& toLowerCase();
    MString& toUpperCase();

    // Whether the whole text, ignoring surrounding blanks, is a number of the kind: isInt a
    // decimal integer that fits an int; isDouble a finite decimal number, plain or with an
    // exponent ("inf", "nan" and hexadecimal are not numbers here); isFloat such a number within
    // float range.
    bool isInt() const;
    bool isDouble() const;
    bool isFloat() const;
#if MAYA_API_VERSION >= 20220000
    // The number, or 0 with kInvalidParameter in ReturnStatus when the text is not one.
    int asInt(MStatus* ReturnStatus = nullptr) const;
    double asDouble(MStatus* ReturnStatus = nullptr) const;
    float asFloat(MStatus* ReturnStatus = nullptr) const;
#else
    // The number, or 0 when the text is not one.
    int asInt() const;
    double asDouble() const;
    float asFloat() const;
#endif

    friend OPENMAYA_EXPORT MString operator+(const char* text, const MString& string);
#if MAYA_API_VERSION >= 20220000
    friend OPENMAYA_EXPORT bool operator==(const char* text, const MString& string);
    friend OPENMAYA_EXPORT bool operator!=(const char* text, const MString& string);
#endif
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MString& string);

private:
    std::string text_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
