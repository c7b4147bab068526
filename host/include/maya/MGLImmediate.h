#ifndef INKLINE_HOST_MAYA_MGLIMMEDIATE_H
#define INKLINE_HOST_MAYA_MGLIMMEDIATE_H

// The OpenGL 1.x immediate-mode calls a viewport's drawing code may use. The stand-in host has
// no window system: it records every call so the drawing can be inspected.

#include <maya/MTypes.h>

typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef int GLint;
typedef unsigned short GLushort;
typedef float GLfloat;
typedef double GLdouble;

#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_QUADS 0x0007
#define GL_POLYGON 0x0009
#define GL_LINE_STIPPLE 0x0B24
#define GL_LINE_SMOOTH 0x0B20
#define GL_BLEND 0x0BE2
#define GL_DEPTH_TEST 0x0B71
#define GL_LIGHTING 0x0B50

extern "C" {
OPENMAYA_EXPORT void glBegin(GLenum mode);
OPENMAYA_EXPORT void glEnd();
OPENMAYA_EXPORT void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
OPENMAYA_EXPORT void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
OPENMAYA_EXPORT void glLineStipple(GLint factor, GLushort pattern);
OPENMAYA_EXPORT void glLineWidth(GLfloat width);
OPENMAYA_EXPORT void glEnable(GLenum capability);
OPENMAYA_EXPORT void glDisable(GLenum capability);
OPENMAYA_EXPORT void glIndexi(GLint index);
}

#endif
