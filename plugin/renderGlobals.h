#ifndef INKLINE_PLUGIN_RENDERGLOBALS_H
#define INKLINE_PLUGIN_RENDERGLOBALS_H

#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

// The scene's one node holding the outline pass's switches. Its creator refuses a second one.
class tInklineRenderGlobals : public MPxNode {
public:
    tInklineRenderGlobals();
    ~tInklineRenderGlobals() override;

    static void* creator();
    static MStatus initialize();

    static MTypeId id;
    static MObject disable;
    static MObject verbose;
    static MObject keepStrokes;
    static MObject renderStrokesOnly;
    static MObject vectorOutput;
    static MObject defaultShader;
};

// The scene's render-globals node: the first one the node iteration meets, created when the
// scene has none.
MObject getRenderGlobalsNode();

// The switches of the render-globals node; an unreadable switch reads as off.
bool renderGlobalsDisable();
bool renderGlobalsVerbose();
bool renderGlobalsKeepStrokes();
bool renderGlobalsRenderStrokesOnly();
// The file pattern the frames' outlines are written to as vector files ('#' runs take the
// frame number); empty when there is none.
MString renderGlobalsVectorOutput();
// The inklineShader connected into defaultShader, whose edge settings and pens outline every
// surface no inklineShader shades; a null object when nothing, or no outline shader, is
// connected.
MObject renderGlobalsDefaultShader();

#endif
