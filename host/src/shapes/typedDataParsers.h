#ifndef INKLINE_HOST_SHAPES_TYPEDDATAPARSERS_H
#define INKLINE_HOST_SHAPES_TYPEDDATAPARSERS_H

#include "core/object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Whether parseTypedData reads values of this setAttr -type name.
bool isParsedDataType(const std::string& dataType);

// Reads one value of a setAttr -type data type from the words that follow the type name, as
// scene files write them:
// - "polyFaces": one face, "f N r0 ... rN-1" (signed edge references), with the uv and colour
//   lines after it ("mu", "mc", "fc", "mf"), which are skipped; reading stops before the next
//   "f", so a multi range such as ".fc[0:5]" takes one call per element;
// - "componentList": "N" then N component names such as f[3], f[0:2], vtx[*] or e[4];
// - "nurbsSurface": "degU degV formU formV rational", the knots in u and in v (each a count
//   then the knots), then the CV count and the CVs;
// - "nurbsCurve": "degree spans form rational dimension", the knot count and knots, then the
//   CV count and the CVs (dimension coordinates, plus the weight when rational).
// Gives the data object and sets `consumed` to the number of words used; gives null and a
// one-line reason in error (when given) for malformed words or an unknown type.
std::shared_ptr<Object> parseTypedData(const std::string& dataType,
                                       const std::vector<std::string>& words, size_t& consumed,
                                       std::string* error);

}  // namespace host

#endif
