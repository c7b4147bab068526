#include "plugin/strokeDriver.h"

#include "base/log.h"
#include "edges/edgeDetector.h"
#include "edges/shapeBuffers.h"
#include "plugin/renderGlobals.h"
#include "scene/defaultShadedShapes.h"
#include "scene/dgQueries.h"
#include "scene/shadedShapes.h"

#include <maya/MComputation.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MStatus.h>

#include <ctime>
#include <string>
#include <unordered_set>

namespace {

void writeReport(const tFrameRecord& frame, const tCameraInfo& info) {
    const MRenderData& data = *info.renderData;
    logVerbose("     - camera : ", info.camera.fullPathName(), " at ", info.eyePoint);
    logVerbose("     - resolution\t: ", data.resX, ",", data.resY);
    logVerbose("     - render region\t: ", "left=", data.left, " right=", data.right,
               " top=", data.top, " bottom=", data.bottom);
    const tFrameTimes& times = frame.times;
    logVerbose("     - time\t: currentTime=", times.currentTime, " byFrame=", times.byFrame,
               " start=", times.startFrame, " endFrame=", times.endFrame);
    logVerbose("GETTING SHAPE LIST");
}

// The surfaces the default shader outlines this frame, by full path; no shader leaves it null.
struct tDefaultShading {
    MObject shader;
    std::unordered_set<std::string> shapes;
};

// The shapes of the frame that are worth detecting, or false with its line written. The shapes
// no outline shader shades come last when the scene has a default shader.
bool listShapes(const tFrameRecord& frame, const tCameraInfo& info, MDagPathArray& shapes,
                tDefaultShading& defaults) {
    getShadedShapes(shapes);
    defaults.shader = renderGlobalsDefaultShader();
    MDagPathArray defaultShapes;
    if (!defaults.shader.isNull()) getDefaultShadedShapes(shapes, defaultShapes);
    if (shapes.length() == 0 && defaultShapes.length() == 0) {
        logVerbose("No inkline shaded shapes found...");
        return false;
    }
    const MStringArray& shaders = frame.shaders.names();
    // The default shader is never rendered itself: its shapes need no rendered outline shader.
    if (shaders.length() == 0 && defaultShapes.length() == 0) {
        logVerbose("No visible inkline shader found...");
        return false;
    }
    logVerbose("     Inkline shaded shapes   : ", shapes);
    logVerbose("     Inkline shaders         : ", shaders);
    if (!defaults.shader.isNull()) {
        logVerbose("     Default shader          : ", MFnDependencyNode(defaults.shader).name());
        logVerbose("     Default shaded shapes   : ", defaultShapes);
    }
    for (unsigned int i = 0; i < defaultShapes.length(); ++i) shapes.append(defaultShapes[i]);
    filterVisibleShapes(shapes, info);
    if (shapes.length() == 0) {
        logVerbose("No visible inklineshaded shapes found", shapes);
        return false;
    }
    logVerbose("     Clipped shapes          : ", shapes);
    for (unsigned int i = 0; i < defaultShapes.length(); ++i)
        defaults.shapes.insert(defaultShapes[i].fullPathName().asChar());
    return true;
}

// Runs the edge pass on every shape, writing a percentage each time one crosses a whole
// percent, until the shapes are done or the user interrupts.
void detectShapes(tFrameRecord& frame, const tCameraInfo& info, tShapeBuffers& buffers,
                  const MDagPathArray& shapes, const MDagPathArray& polys,
                  const tDefaultShading& defaults) {
    if (shapes.length() == 0) return;
    double progress = 0.0;
    const double step = 100.0 / shapes.length();
    MComputation computation;
    computation.beginComputation();
    for (unsigned int i = 0; i < shapes.length(); ++i) {
        bool interrupted = false;
        {
            tEdgeDetector detector;
            MStatus status;
            detector.initialize(polys[i], shapes[i], &status);
            // A detector that could not take its shape has nothing to look at.
            if (status) {
                detector.buffers = &buffers;
                detector.cameraInfo = &info;
                detector.frame = &frame;
                if (defaults.shapes.count(shapes[i].fullPathName().asChar()) > 0)
                    detector.defaultShader = defaults.shader;
                detector.processShadingGroups();
            }
            const double next = progress + step;
            if (static_cast<long>(progress) != static_cast<long>(next))
                logLine(static_cast<long>(progress), "%");
            progress = next;
            interrupted = computation.isInterruptRequested();
        }
        if (interrupted) break;
    }
    computation.endComputation();
}

}  // namespace

void generateStrokes(tFrameRecord& frame, const tCameraInfo& info) {
    const std::clock_t start = std::clock();
    logLine("\n--------------------------QUAREL INKLINE SHADER V", INKLINE_VERSION);
    writeReport(frame, info);

    MDagPathArray shapes;
    tDefaultShading defaults;
    if (!listShapes(frame, info, shapes, defaults)) return;

    MDagPathArray polys;
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    // Buffers that could not be allocated have said so; there is nothing to detect into.
    if (buffers && buffers->maxEdges > 0)
        detectShapes(frame, info, *buffers, shapes, polys, defaults);
    deleteBuffers(buffers);

    logLine("\n--------------------------DONE");
    logLine("     total time : ",
            static_cast<float>(std::clock() - start) / static_cast<float>(CLOCKS_PER_SEC), " sec");
}

void removeStrokes(tFrameRecord& frame) {
    MDagPathArray& createdStrokes = frame.createdStrokes;
    const unsigned int count = createdStrokes.length();
    logVerbose("\nRemoving ", count, " strokes...");
    if (count > 0) {
        double progress = 0.0;
        double shown = -5.0;
        const double step = 100.0 / count;
        for (unsigned int i = 0; i < createdStrokes.length(); ++i) {
            deleteDagNode(createdStrokes[i]);
            if (static_cast<long>(progress) - static_cast<long>(shown) > 5) {
                logLine(static_cast<long>(progress), "%");
                shown = progress;
            }
            progress += step;
        }
    }
    createdStrokes.clear();
}
