#ifndef INKLINE_HOST_MAYA_MDGCONTEXT_H
#define INKLINE_HOST_MAYA_MDGCONTEXT_H

#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// The context in which plugs are evaluated. The stand-in evaluates at the current time only.
class OPENMAYA_EXPORT MDGContext {
public:
    MDGContext();
    bool isNormal() const;

    static MDGContext fsNormal;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
