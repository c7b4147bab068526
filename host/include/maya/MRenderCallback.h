#ifndef INKLINE_HOST_MAYA_MRENDERCALLBACK_H
#define INKLINE_HOST_MAYA_MRENDERCALLBACK_H

INKLINE_API_NAMESPACE_OPEN

// Like the host's own header this one includes nothing: whoever includes it brings
// <maya/MTypes.h> first, for the export macro, and the render data headers it needs.
class MRenderData;
class MRenderShadowData;

// Base of objects the software renderer calls during a render: once per shadow depth map,
// then for every frame once the image is rendered, then once more for post-processing.
// Callbacks run by priority, higher first; callbacks of equal priority in the order they were
// added. A plug-in that wants to see the frame after every other callback registers with a low
// priority, such as -10000.
class OPENMAYA_EXPORT MRenderCallback {
public:
    MRenderCallback();
    // A callback object that is destroyed while registered is removed first.
    virtual ~MRenderCallback();

    // Each gives true to let the render go on; the base versions do nothing and give true.
    virtual bool shadowCastCallback(const MRenderShadowData& data);
    virtual bool renderCallback(const MRenderData& data);
    virtual bool postProcessCallback(const MRenderData& data);

    // Registers the object (not owned) with the given priority. Does nothing for null or for an
    // object that is registered already.
    static void addCallback(MRenderCallback* callback, int priority = 0);
    // Does nothing for an object that is not registered.
    static void removeCallback(MRenderCallback* callback);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
