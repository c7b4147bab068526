#ifndef INKLINE_HOST_SHAPES_BUILTINCOMPUTE_H
#define INKLINE_HOST_SHAPES_BUILTINCOMPUTE_H

#include "core/object.h"
#include "dg/node.h"
#include "dg/plugRef.h"
#include "geometry/geometryTypes.h"

#include <maya/MPxNode.h>

#include <functional>
#include <memory>
#include <string>

namespace host {

// The behaviour of a built-in node type that computes: it hands the node and the plug to be
// computed to a function of the host, which writes the plug's storage itself.
class BuiltInCompute : public MPxNode {
public:
    using Compute = void (*)(Node& node, const PlugRef& plug);
    using Setup = void (*)(Node& node);

    BuiltInCompute(Compute compute, Setup setup) : compute_(compute), setup_(setup) {}

    void postConstructor() override;
    MStatus compute(const MPlug& plug, MDataBlock& dataBlock) override;

private:
    Compute compute_;
    Setup setup_;
};

// The creator of a type's behaviour object; `setup` (optional) runs on each new node.
std::function<MPxNode*()> builtInCompute(BuiltInCompute::Compute compute,
                                         BuiltInCompute::Setup setup = nullptr);

// Up-to-date values of a node's own attributes, by long or short name; the fallback when the
// node has no such attribute.
double readNumber(Node& node, const char* attributeName, double fallback);
geometry::Vec3 readVector(Node& node, const char* attributeName, const geometry::Vec3& fallback);
std::shared_ptr<Object> readData(Node& node, const char* attributeName);
// Whether an attribute of the node has an incoming connection.
bool isConnected(Node& node, const char* attributeName);

// Stores a computed data object into the plug's storage, marking it up to date.
void writeData(const PlugRef& plug, std::shared_ptr<Object> value);

}  // namespace host

#endif
