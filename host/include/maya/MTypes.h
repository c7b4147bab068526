#ifndef INKLINE_HOST_MAYA_MTYPES_H
#define INKLINE_HOST_MAYA_MTYPES_H

// Basic types and build settings of the host API. The API version is a compile setting of these
// headers: every library and plug-in built against them agrees on it.

#ifndef INKLINE_STANDIN_API_VERSION
#define INKLINE_STANDIN_API_VERSION 500
#endif

#define MAYA_API_VERSION INKLINE_STANDIN_API_VERSION

#define MAYA_API_VERSION_TEXT_(v) #v
#define MAYA_API_VERSION_TEXT(v) MAYA_API_VERSION_TEXT_(v)

// As in the host's own headers on Linux: marks nothing. The entry points keep C++ linkage, and a
// module that hides its symbols must make them visible itself.
#define PLUGIN_EXPORT

// Marks what the host library itself exports.
#define OPENMAYA_EXPORT __attribute__((visibility("default")))

// From API 2022 the classes live in a namespace of the API version (MApiNamespace.h), and the
// calls it replaces are marked deprecated, which the compiler warns about. The stand-in's
// headers open and close the namespace with these; before 2022 they stand for nothing.
#if MAYA_API_VERSION >= 20220000
#include <maya/MApiNamespace.h>
#define INKLINE_API_NAMESPACE_OPEN OPENMAYA_NAMESPACE_OPEN
#define INKLINE_API_NAMESPACE_CLOSE OPENMAYA_NAMESPACE_CLOSE
#define INKLINE_API_DEPRECATED(replacement) [[deprecated(replacement)]]
#else
#define INKLINE_API_NAMESPACE_OPEN
#define INKLINE_API_NAMESPACE_CLOSE
#define INKLINE_API_DEPRECATED(replacement)
#endif

#include <cstddef>

typedef unsigned int MUint;
typedef float float2[2];
typedef float float3[3];
typedef double double2[2];
typedef double double3[3];
typedef double double4[4];
typedef int int2[2];
typedef int int3[3];

namespace MSpace {
enum Space {
    kInvalid = 0,
    kTransform = 1,
    kPreTransform = 2,
    kPostTransform = 3,
    kWorld = 4,
    kObject = kPreTransform,
    kLast = 5
};
}

#endif
