/*
 * Records a small set of OpenGL immediate-mode calls into one process-wide GLRecord. The entry
 * points reach it through record(), the setters change its current line state, glBegin copies that
 * state into a new primitive, and the vertex calls append to that primitive until glEnd.
 */
#include <maya/MGLImmediate.h>

#include <host/glRecord.h>

namespace host {

GLRecord& glRecord() {
    static GLRecord record;
    return record;
}

void clearGLRecord() { glRecord() = GLRecord(); }

}  // namespace host

namespace {

// A call made with no context open is counted but still takes effect, so the caller gets the state
// either way.
host::GLRecord& record() {
    host::GLRecord& state = host::glRecord();
    if (state.contextDepth <= 0) ++state.callsOutsideContext;
    return state;
}

// A vertex outside a begin/end pair is dropped, though record() may still count the call.
void vertex(double x, double y, double z) {
    host::GLRecord& state = record();
    if (state.insideBegin && !state.primitives.empty())
        state.primitives.back().vertices.push_back({x, y, z});
}

}  // namespace

extern "C" {

void glBegin(GLenum mode) {
    host::GLRecord& state = record();
    host::GLPrimitive primitive;
    primitive.mode = mode;
    // State is copied here, so a glLineWidth or glIndexi issued later affects only primitives
    // begun after it.
    primitive.stippled = state.stippleEnabled;
    primitive.stippleFactor = state.stippleFactor;
    primitive.stipplePattern = state.stipplePattern;
    primitive.lineWidth = state.lineWidth;
    primitive.colorIndex = state.colorIndex;
    state.primitives.push_back(primitive);
    state.insideBegin = true;
}

void glEnd() { record().insideBegin = false; }

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { vertex(x, y, z); }

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { vertex(x, y, z); }

void glLineStipple(GLint factor, GLushort pattern) {
    host::GLRecord& state = record();
    state.stippleFactor = factor;
    state.stipplePattern = pattern;
}

void glLineWidth(GLfloat width) { record().lineWidth = width; }

void glEnable(GLenum capability) {
    host::GLRecord& state = record();
    if (capability == GL_LINE_STIPPLE) state.stippleEnabled = true;
}

void glDisable(GLenum capability) {
    host::GLRecord& state = record();
    if (capability == GL_LINE_STIPPLE) state.stippleEnabled = false;
}

void glIndexi(GLint index) { record().colorIndex = index; }
}
