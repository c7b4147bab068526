#ifndef INKLINE_HOST_EXTRAS_GLRECORD_H
#define INKLINE_HOST_EXTRAS_GLRECORD_H

#include <maya/MGLImmediate.h>

#include <array>
#include <vector>

namespace host {

// One glBegin/glEnd block as it was drawn, with the state in force at glBegin.
struct GLPrimitive {
    GLenum mode = 0;
    std::vector<std::array<double, 3>> vertices;
    bool stippled = false;
    GLint stippleFactor = 1;
    GLushort stipplePattern = 0xFFFF;
    GLfloat lineWidth = 1.0f;
    GLint colorIndex = 0;
};

// The recorded GL state and drawing since the last clear.
struct GLRecord {
    std::vector<GLPrimitive> primitives;
    bool stippleEnabled = false;
    GLint stippleFactor = 1;
    GLushort stipplePattern = 0xFFFF;
    GLfloat lineWidth = 1.0f;
    GLint colorIndex = 0;
    bool insideBegin = false;
    int contextDepth = 0;  // beginGL minus endGL
    int callsOutsideContext = 0;  // GL calls made without a view's GL context
};

GLRecord& glRecord();
// Forgets the drawing and restores the default state.
void clearGLRecord();

}  // namespace host

#endif
