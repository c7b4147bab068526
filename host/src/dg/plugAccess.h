#ifndef INKLINE_HOST_DG_PLUGACCESS_H
#define INKLINE_HOST_DG_PLUGACCESS_H

#include "dg/plugRef.h"

#include <maya/MPlug.h>

namespace host {

// Converts between the public MPlug and the host's plug reference.
struct PlugAccess {
    static MPlug wrap(const PlugRef& plug) {
        MPlug result;
        assign(result, plug);
        return result;
    }
    static PlugRef get(const MPlug& plug) {
        PlugRef result;
        assign(result, plug);
        return result;
    }
    // Copies into an existing plug, reusing its index list.
    static void assign(MPlug& to, const PlugRef& from) {
        to.node_ = from.node;
        to.attribute_ = from.attribute;
        to.indices_ = from.indices;
    }
    static void assign(PlugRef& to, const MPlug& from) {
        to.node = from.node_;
        to.attribute = from.attribute_;
        to.indices = from.indices_;
    }
    // As assign, but the plug refers to the node and attribute without counting references:
    // for a plug that lives no longer than `from` keeps them alive.
    static void assignUncounted(MPlug& to, const PlugRef& from) {
        to.node_ = std::shared_ptr<Node>(std::shared_ptr<Node>(), from.node.get());
        to.attribute_ = std::shared_ptr<Attribute>(std::shared_ptr<Attribute>(), from.attribute.get());
        to.indices_ = from.indices;
    }
    // Lets go of the node and attribute, keeping the index list's memory for the next assign.
    static void release(MPlug& plug) {
        plug.node_.reset();
        plug.attribute_.reset();
    }
};

}  // namespace host

#endif
