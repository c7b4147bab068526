#ifndef INKLINE_HOST_MAYA_MMESSAGE_H
#define INKLINE_HOST_MAYA_MMESSAGE_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

#if MAYA_API_VERSION >= 20220000
class MCallbackIdArray;
// Identifies one registered message callback; 0 is never a valid id.
typedef unsigned long MCallbackId;
#else
class MIntArray;
// Identifies one registered message callback; 0 is never a valid id.
typedef unsigned int MCallbackId;
#endif

// Base of the message classes: what is common to every kind of callback, above all removing it.
class OPENMAYA_EXPORT MMessage {
public:
    typedef void (*MBasicFunction)(void* clientData);

    // Removes the callback with the given id. kFailure when no callback has that id (never
    // registered, or already removed).
    static MStatus removeCallback(MCallbackId id);
    // Removes every callback of the array. All are tried; kFailure when any of them is unknown.
#if MAYA_API_VERSION >= 20220000
    static MStatus removeCallbacks(MCallbackIdArray& ids);
#else
    // The older APIs keep callback ids in an integer array.
    static MStatus removeCallbacks(MIntArray& ids);
#endif
};

INKLINE_API_NAMESPACE_CLOSE

#endif
