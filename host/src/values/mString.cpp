/*
 * Implements MString on a std::string of bytes, text_. Number output goes through doubleText and
 * fixedText, or std::to_string for integers; number input goes through parseInt and parseDouble,
 * which the is... tests and the as... conversions share, so both accept the same texts. C strings
 * pass through orEmpty or an explicit null check before they reach text_. Lengths and positions
 * count bytes, except in numChars.
 */
#include <maya/MString.h>

#include <maya/MStringArray.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <system_error>

namespace {

// A std::string may not be built from or compared with a null pointer, so null is treated as "".
const char* orEmpty(const char* text) { return text ? text : ""; }

// to_chars, unlike printf, ignores the process locale: a host that set a comma locale still
// writes "1.5", which command texts built from numbers rely on.
std::string doubleText(double value) {
    // With 15 significant digits 0.1 + 0.2 is written "0.3". Sign, point, digits and exponent take
    // fewer than 30 characters, so 64 are enough and the error code needs no test.
    char buffer[64];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string fixedText(double value, int precision) {
    // A precision of -1 counts as 0 and one of 30 as 17. The bound also limits the length: the
    // largest double has 309 digits before the point, which with sign, point and 17 decimals makes
    // 328 characters, within the buffer of 512.
    precision = std::clamp(precision, 0, 17);
    char buffer[512];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return doubleText(value);
    return std::string(buffer, result.ptr);
}

// The text without surrounding blanks and a leading '+', which from_chars does not take.
std::string numberPart(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    std::string part = text.substr(first, last - first + 1);
    // " +12 " becomes "12". "+-5" keeps its plus so that from_chars rejects it; without the test
    // on part[1] it would be read as -5. A lone "+" is kept and rejected too.
    if (part.size() > 1 && part[0] == '+' && part[1] != '-' && part[1] != '+') part.erase(0, 1);
    return part;
}

bool parseInt(const std::string& text, int& value) {
    std::string part = numberPart(text);
    if (part.empty()) return false;
    std::from_chars_result result = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number has to use up the whole text: "12abc" stops at 'a' and "1.5" at the point, so
    // both fail. "3000000000" fails through ec, being out of range for a 32-bit int.
    return result.ec == std::errc() && result.ptr == part.data() + part.size();
}

// Decimal numbers only: from_chars would also take "inf" and "nan".
bool parseDouble(const std::string& text, double& value) {
    std::string part = numberPart(text);
    if (part.empty()) return false;
    const char* begin = part.data();
    const char* end = begin + part.size();
    std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    // "1e3" passes, "1e999" fails through ec as out of range, and isfinite turns away "inf" and
    // "nan".
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

MString::MString() = default;

MString::MString(const char* text) : text_(orEmpty(text)) {}

MString::MString(const char* text, int length) {
    // A null text or a length of 0 or less leaves the string empty. Otherwise exactly length bytes
    // are read, including any zero byte among them.
    if (text && length > 0) text_.assign(text, static_cast<size_t>(length));
}

MString::MString(const MString& other) = default;

MString::~MString() = default;

MString& MString::operator=(const MString& other) = default;

MString& MString::operator=(const char* text) {
    text_ = orEmpty(text);
    return *this;
}

MString& MString::operator=(double value) {
    text_ = doubleText(value);
    return *this;
}

#if MAYA_API_VERSION >= 20220000
MString& MString::operator=(int value) {
    text_ = std::to_string(value);
    return *this;
}

MString& MString::operator=(unsigned int value) {
    text_ = std::to_string(value);
    return *this;
}

// The older APIs' set gives a status, the newer ones the string.
#define INKLINE_SET_RESULT MString&
#define INKLINE_SET_RETURN return *this
#else
#define INKLINE_SET_RESULT MStatus
#define INKLINE_SET_RETURN return MS::kSuccess
#endif

INKLINE_SET_RESULT MString::set(const char* text) {
    text_ = orEmpty(text);
    INKLINE_SET_RETURN;
}

INKLINE_SET_RESULT MString::set(const char* text, int length) {
    // Clearing first means that a null text or a length of 0 or less ends in an empty string
    // instead of keeping the old one.
    text_.clear();
    if (text && length > 0) text_.assign(text, static_cast<size_t>(length));
    INKLINE_SET_RETURN;
}

INKLINE_SET_RESULT MString::set(double value) {
    text_ = doubleText(value);
    INKLINE_SET_RETURN;
}

INKLINE_SET_RESULT MString::set(double value, int precision) {
    text_ = fixedText(value, precision);
    INKLINE_SET_RETURN;
}

#undef INKLINE_SET_RESULT
#undef INKLINE_SET_RETURN

MString& MString::operator+=(const MString& other) {
    text_ += other.text_;
    return *this;
}

MString& MString::operator+=(const char* text) {
    text_ += orEmpty(text);
    return *this;
}

MString& MString::operator+=(double value) {
    text_ += doubleText(value);
    return *this;
}

MString& MString::operator+=(int value) {
    text_ += std::to_string(value);
    return *this;
}

#if MAYA_API_VERSION >= 20220000
MString& MString::operator+=(unsigned int value) {
    text_ += std::to_string(value);
    return *this;
}
#endif

// The sum is built in a temporary copy with +=, so neither operand changes and the formatting
// rules of += apply to the other overloads as well.
MString MString::operator+(const MString& other) const { return MString(*this) += other; }

MString MString::operator+(const char* text) const { return MString(*this) += text; }

MString MString::operator+(double value) const { return MString(*this) += value; }

#if MAYA_API_VERSION >= 20220000
MString MString::operator+(int value) const { return MString(*this) += value; }

MString MString::operator+(unsigned int value) const { return MString(*this) += value; }
#endif

bool MString::operator==(const MString& other) const { return text_ == other.text_; }

// A null text equals an empty string.
bool MString::operator==(const char* text) const { return text_ == orEmpty(text); }

bool MString::operator!=(const MString& other) const { return text_ != other.text_; }

bool MString::operator!=(const char* text) const { return text_ != orEmpty(text); }

#if MAYA_API_VERSION >= 20220000
// Compares bytes as unsigned values, so "B" comes before "a" and no locale is involved.
bool MString::operator<(const MString& other) const { return text_ < other.text_; }

bool MString::operator<(const char* text) const { return text_ < orEmpty(text); }
#endif

// The pointer refers to text_ itself and holds only until the string is changed or destroyed.
const char* MString::asChar() const { return text_.c_str(); }

unsigned int MString::length() const { return static_cast<unsigned int>(text_.size()); }

#if MAYA_API_VERSION >= 20220000
const char* MString::asChar(int& length) const {
    length = static_cast<int>(text_.size());
    return text_.c_str();
}

// Returns the stored bytes without conversion.
const char* MString::asUTF8() const { return text_.c_str(); }

unsigned int MString::numChars() const {
    // Continuation bytes are 10xxxxxx; every other byte starts a character.
    return static_cast<unsigned int>(std::count_if(text_.begin(), text_.end(), [](char c) {
        // An e with an acute accent is C3 A9 in UTF-8: C3 counts, A9 masks to 80 and does not,
        // giving 1 where length() gives 2.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
#endif

void MString::clear() { text_.clear(); }

int MString::index(char c) const {
    size_t position = text_.find(c);
    // The position is a byte offset; -1 means the character does not occur.
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

int MString::rindex(char c) const {
    size_t position = text_.rfind(c);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

// Both ends are inclusive: on "hello", (1, 3) gives "ell". Ends outside the text are pulled in, so
// (-2, 10) gives "hello", while (5, 9) has its end cut to 4, below the start, and gives "".
MString MString::substring(int start, int end) const {
    MString result;
    if (text_.empty()) return result;
    int last = static_cast<int>(text_.size()) - 1;
    start = std::max(start, 0);
    end = std::min(end, last);
    if (start > end) return result;
    result.text_ = text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1));
    return result;
}

MStatus MString::split(char delimiter, MStringArray& pieces) const {
    pieces.clear();
    size_t start = 0;
    while (start <= text_.size()) {
        size_t stop = text_.find(delimiter, start);
        if (stop == std::string::npos) stop = text_.size();
        // Empty pieces are dropped: "a,,b," gives "a" and "b". An empty text gives no pieces and
        // still succeeds.
        if (stop > start) {
            std::string piece = text_.substr(start, stop - start);
            pieces.append(MString(piece.c_str(), static_cast<int>(piece.size())));
        }
        // After the last piece stop equals the size, so start moves one past it and the loop ends.
        start = stop + 1;
    }
    return MS::kSuccess;
}

#if MAYA_API_VERSION >= 20220000
MStatus MString::substitute(const MString& from, const MString& to) {
    // An empty pattern would match at the same place without advancing, and the loop would not
    // end.
    if (from.text_.empty()) return MS::kInvalidParameter;
    std::string result;
    size_t start = 0;
    for (size_t found = text_.find(from.text_); found != std::string::npos;
         found = text_.find(from.text_, start)) {
        result.append(text_, start, found - start);
        result += to.text_;
        // The search resumes behind the match in the old text, so inserted text is not searched
        // again: replacing "aa" by "b" in "aaa" gives "ba".
        start = found + from.text_.size();
    }
    result.append(text_, start, std::string::npos);
    // text_ stays unchanged up to here, which lets from or to be this very string.
    text_.swap(result);
    return MS::kSuccess;
}
#endif

MString& MString::toLowerCase() {
    for (char& c : text_) {
        // Changes ASCII letters only; the bytes of multi-byte UTF-8 characters lie outside this
        // range and stay intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return *this;
}

MString& MString::toUpperCase() {
    for (char& c : text_) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return *this;
}

bool MString::isInt() const {
    int value = 0;
    return parseInt(text_, value);
}

bool MString::isDouble() const {
    double value = 0.0;
    return parseDouble(text_, value);
}

bool MString::isFloat() const {
    double value = 0.0;
    // "1e39" is a valid double but exceeds the largest float, about 3.4e38, so it is refused here.
    return parseDouble(text_, value) &&
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

#if MAYA_API_VERSION >= 20220000
int MString::asInt(MStatus* ReturnStatus) const {
    int value = 0;
    bool ok = parseInt(text_, value);
    // The status pointer is optional; a failed parse returns 0, which only the status tells apart
    // from a real "0".
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kInvalidParameter;
    return ok ? value : 0;
}

double MString::asDouble(MStatus* ReturnStatus) const {
    double value = 0.0;
    bool ok = parseDouble(text_, value);
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kInvalidParameter;
    return ok ? value : 0.0;
}

float MString::asFloat(MStatus* ReturnStatus) const {
    bool ok = isFloat();
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kInvalidParameter;
    // isFloat has already checked syntax and range, so the second parse succeeds and the cast
    // cannot overflow.
    return ok ? static_cast<float>(asDouble()) : 0.0f;
}
#else
int MString::asInt() const {
    int value = 0;
    // Without a status argument, a text that is no integer simply reads as 0; isInt tells the two
    // apart.
    return parseInt(text_, value) ? value : 0;
}

double MString::asDouble() const {
    double value = 0.0;
    return parseDouble(text_, value) ? value : 0.0;
}

float MString::asFloat() const { return isFloat() ? static_cast<float>(asDouble()) : 0.0f; }
#endif

INKLINE_API_NAMESPACE_OPEN
MString operator+(const char* text, const MString& string) { return MString(text) += string; }
INKLINE_API_NAMESPACE_CLOSE

#if MAYA_API_VERSION >= 20220000
INKLINE_API_NAMESPACE_OPEN
bool operator==(const char* text, const MString& string) { return string == text; }

bool operator!=(const char* text, const MString& string) { return string != text; }
INKLINE_API_NAMESPACE_CLOSE
#endif

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MString& string) { return os << string.text_; }
INKLINE_API_NAMESPACE_CLOSE
