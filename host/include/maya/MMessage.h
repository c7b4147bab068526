#ifndef INKLINE_HOST_MAYA_MMESSAGE_H
#define INKLINE_HOST_MAYA_MMESSAGE_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

class MCallbackIdArray;

// Identifies one registered message callback; 0 is never a valid id.
typedef unsigned long MCallbackId;

// Base of the message classes: what is common to every kind of callback, above all removing it.
class OPENMAYA_EXPORT MMessage {
public:
    typedef void (*MBasicFunction)(void* clientData);

    // Removes the callback with the given id. kFailure when no callback has that id (never
    // registered, or already removed).
    static MStatus removeCallback(MCallbackId id);
    // Removes every callback of the array. All are tried; kFailure when any of them is unknown.
    static MStatus removeCallbacks(MCallbackIdArray& ids);
};

#endif
