#ifndef INKLINE_HOST_VALUES_ARRAYOPS_H
#define INKLINE_HOST_VALUES_ARRAYOPS_H

#include <maya/MStatus.h>

#include <ostream>
#include <vector>

// The operations every host array type shares, over its std::vector of elements.
namespace host::arrayOps {

// What an array reads past its end: the default value.
template <class T>
const T& defaultValue() {
    static const T value{};
    return value;
}

// Where an array writes past its end: a scratch element holding the default value, reset on
// every such access, so a stray read sees the default and a stray write lands nowhere that
// matters instead of corrupting memory.
template <class T>
T& scratch() {
    static T element;
    element = T();
    return element;
}

// The element at `index`, or past the end the scratch element.
template <class T>
T& at(std::vector<T>& values, unsigned int index) {
    return index < values.size() ? values[index] : scratch<T>();
}

template <class T>
const T& at(const std::vector<T>& values, unsigned int index) {
    return index < values.size() ? values[index] : defaultValue<T>();
}

template <class T>
MStatus set(std::vector<T>& values, const T& element, unsigned int index) {
    if (index >= values.size()) return MS::kFailure;
    values[index] = element;
    return MS::kSuccess;
}

// Any index up to the length; inserting at the length appends.
template <class T>
MStatus insert(std::vector<T>& values, const T& element, unsigned int index) {
    if (index > values.size()) return MS::kFailure;
    values.insert(values.begin() + index, element);
    return MS::kSuccess;
}

template <class T>
MStatus remove(std::vector<T>& values, unsigned int index) {
    if (index >= values.size()) return MS::kFailure;
    values.erase(values.begin() + index);
    return MS::kSuccess;
}

// New elements take the default value.
template <class T>
MStatus setLength(std::vector<T>& values, unsigned int length) {
    values.resize(length);
    return MS::kSuccess;
}

// Writes "[a, b, c]" with each element through `print(os, element)`; "[]" when empty.
template <class T, class Print>
std::ostream& print(std::ostream& os, const std::vector<T>& values, Print print) {
    os << '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) os << ", ";
        print(os, values[i]);
    }
    return os << ']';
}

template <class T>
std::ostream& print(std::ostream& os, const std::vector<T>& values) {
    return print(os, values, [](std::ostream& out, const T& element) { out << element; });
}

}  // namespace host::arrayOps

#endif
