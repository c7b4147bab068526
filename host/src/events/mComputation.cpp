#include <maya/MComputation.h>

#include <host/computation.h>

#include <algorithm>

namespace {

struct ComputationState {
    bool interruptRequested = false;
    host::ComputationRecord record;
};

// Never destroyed: a plug-in's static computation may end itself at exit.
ComputationState& state() {
    static ComputationState* instance = new ComputationState;
    return *instance;
}

}  // namespace

MComputation::MComputation() = default;

MComputation::~MComputation() {
    if (!running_) return;
    running_ = false;
    --state().record.running;
    ++state().record.endedByDestructor;
}

#if MAYA_API_VERSION >= 20220000
void MComputation::beginComputation(bool, bool isInterruptable, bool) {
#else
// The older APIs' computations are always interruptable.
void MComputation::beginComputation() {
    const bool isInterruptable = true;
#endif
    if (running_) return;
    running_ = true;
    interruptable_ = isInterruptable;
    ++state().record.begun;
    ++state().record.running;
}

bool MComputation::isInterruptRequested() {
    ++state().record.interruptChecks;
    return running_ && interruptable_ && state().interruptRequested;
}

void MComputation::endComputation() {
    if (!running_) return;
    running_ = false;
    ++state().record.ended;
    --state().record.running;
}

#if MAYA_API_VERSION >= 20220000
MStatus MComputation::setProgressRange(const int minValue, const int maxValue) {
    if (minValue > maxValue) return MS::kInvalidParameter;
    progressMin_ = minValue;
    progressMax_ = maxValue;
    progress_ = std::clamp(progress_, progressMin_, progressMax_);
    return MS::kSuccess;
}

int MComputation::progressMin(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return progressMin_;
}

int MComputation::progressMax(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return progressMax_;
}

MStatus MComputation::setProgress(const int amount) {
    progress_ = std::clamp(amount, progressMin_, progressMax_);
    state().record.lastProgress = progress_;
    return MS::kSuccess;
}

int MComputation::progress(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return progress_;
}

MStatus MComputation::setProgressStatus(const MString& text) {
    state().record.lastProgressStatus = text.asChar();
    return MS::kSuccess;
}
#endif

namespace host {

void raiseInterruptRequest() { state().interruptRequested = true; }

void clearInterruptRequest() { state().interruptRequested = false; }

bool interruptRequested() { return state().interruptRequested; }

const ComputationRecord& computationRecord() { return state().record; }

void resetComputationRecord() {
    const int running = state().record.running;
    state().record = ComputationRecord();
    state().record.running = running;
}

}  // namespace host
