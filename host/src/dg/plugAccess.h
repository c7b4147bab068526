#ifndef INKLINE_HOST_DG_PLUGACCESS_H
#define INKLINE_HOST_DG_PLUGACCESS_H

#include "dg/plugRef.h"

#include <maya/MPlug.h>

namespace host {

// Converts between the public MPlug and the host's plug reference.
struct PlugAccess {
    static MPlug wrap(const PlugRef& plug) {
        MPlug result;
        result.node_ = plug.node;
        result.attribute_ = plug.attribute;
        result.indices_ = plug.indices;
        return result;
    }
    static PlugRef get(const MPlug& plug) {
        PlugRef result;
        result.node = plug.node_;
        result.attribute = plug.attribute_;
        result.indices = plug.indices_;
        return result;
    }
};

}  // namespace host

#endif
