#ifndef INKLINE_HOST_MAYA_MCOMPUTATION_H
#define INKLINE_HOST_MAYA_MCOMPUTATION_H

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// A long computation that the user may interrupt: the plug-in begins it, asks now and then
// whether an interrupt was requested, and ends it.
class OPENMAYA_EXPORT MComputation {
public:
    MComputation();
    // A computation destroyed while running is ended.
    virtual ~MComputation();

    // Starts the computation; a second begin on a running computation does nothing.
#if MAYA_API_VERSION >= 20220000
    void beginComputation(bool showProgressBar = false, bool isInterruptable = true,
                          bool useWaitCursor = true);
#else
    void beginComputation();
#endif
    // Whether the user asked to interrupt; always false for a computation that is not running
    // or was begun as not interruptable.
    bool isInterruptRequested();
    // Ends the computation; does nothing when it is not running.
    void endComputation();

#if MAYA_API_VERSION >= 20220000
    // kInvalidParameter when minValue > maxValue.
    MStatus setProgressRange(const int minValue, const int maxValue);
    int progressMin(MStatus* ReturnStatus = nullptr) const;
    int progressMax(MStatus* ReturnStatus = nullptr) const;
    // Clamped to the range.
    MStatus setProgress(const int amount);
    int progress(MStatus* ReturnStatus = nullptr) const;
    // Shown with the progress bar; the stand-in keeps the last one for the host side.
    MStatus setProgressStatus(const MString& text);
#endif

private:
    bool running_ = false;
    bool interruptable_ = false;
#if MAYA_API_VERSION >= 20220000
    int progressMin_ = 0;
    int progressMax_ = 100;
    int progress_ = 0;
#endif
};

INKLINE_API_NAMESPACE_CLOSE

#endif
