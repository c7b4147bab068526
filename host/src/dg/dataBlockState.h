#ifndef INKLINE_HOST_DG_DATABLOCKSTATE_H
#define INKLINE_HOST_DG_DATABLOCKSTATE_H

#include "dg/node.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MString.h>
#include <maya/MVector.h>

#include <deque>
#include <memory>

namespace host {

class DataBlockState;

// The value behind one MDataHandle: the plug, its storage, and the scratch value the
// as-accessors hand out by reference. Output scratch values are stored back when the handle
// or the block is cleaned, and when the compute ends.
struct HandleSlot {
    enum class Scratch { None, Bool, Char, Short, Int, Float, Double, FloatVector, Vector,
                         Float3, Double3, String, Matrix };

    DataBlockState* block = nullptr;
    PlugRef plug;
    PlugData* data = nullptr;
    bool output = false;

    Scratch scratch = Scratch::None;
    union {
        bool b;
        char c;
        short s;
        int i;
        float f;
        double d;
    } scalar = {};
    MFloatVector floatVector;
    MVector vector;
    float3 floats = {0, 0, 0};
    double3 doubles = {0, 0, 0};
    MString string;
    MMatrix matrix;

    // Writes the scratch value into the storage.
    void commit();
};

// The data block of one compute call: owns the handle slots it gave out. A thread keeps one
// per level of nested computes and hands it to the next compute at that level, so the slots
// (and the index lists of their plugs) are made once, not on every read.
class DataBlockState {
public:
    // Takes the thread's block for the next nesting level, for a compute of the node.
    static DataBlockState& open(std::shared_ptr<Node> computingNode);
    // Gives the block back when its compute is over, keeping its slots for the next one but
    // nothing of the scene.
    void close();

    // A slot for a new handle, its plug for the caller to fill.
    HandleSlot& nextSlot(bool output);
    // Takes back the slot last handed out, for a handle that could not be made.
    void dropLastSlot() { --used_; }
    HandleSlot* makeSlot(const PlugRef& plug, PlugData* data, bool output);
    // Stores back and marks clean every output handle of the plug's attribute (and below).
    void clean(const PlugRef& plug);
    void commitAll();

    std::shared_ptr<Node> node;
    MPlug computedPlug;  // the plug handed to compute

private:
    DataBlockState() = default;

    std::deque<HandleSlot> slots_;  // stable addresses: handles point at their slot
    size_t used_ = 0;
};

struct DataHandleAccess {
    static MDataHandle make(HandleSlot* slot) {
        MDataHandle handle;
        handle.slot_ = slot;
        return handle;
    }
    static HandleSlot* slot(const MDataHandle& handle) { return handle.slot_; }
    static HandleSlot* slot(const MArrayDataHandle& handle) { return handle.slot_; }
};

struct DataBlockAccess {
    static MDataBlock make(DataBlockState* state) { return MDataBlock(state); }
};

// Runs the node's compute for the plug with a fresh data block.
MStatus runCompute(const PlugRef& plug);

}  // namespace host

#endif
