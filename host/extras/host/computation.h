#ifndef INKLINE_HOST_EXTRAS_COMPUTATION_H
#define INKLINE_HOST_EXTRAS_COMPUTATION_H

#include <string>

namespace host {

// The user's interrupt request, as the interrupt key would make it. It stays raised until
// cleared, so every interruptable computation running or begun meanwhile sees it.
void raiseInterruptRequest();
void clearInterruptRequest();
bool interruptRequested();

// What MComputation objects have done since the last reset.
struct ComputationRecord {
    unsigned int begun = 0;              // beginComputation calls that started a computation
    unsigned int ended = 0;              // endComputation calls that ended one
    unsigned int endedByDestructor = 0;  // running computations ended by their destructor
    unsigned int interruptChecks = 0;    // isInterruptRequested calls
    int running = 0;                     // computations begun and not yet ended
    int lastProgress = 0;
    std::string lastProgressStatus;
};

const ComputationRecord& computationRecord();
// Zeroes the record's counters and texts; `running` is kept, it describes live objects.
void resetComputationRecord();

}  // namespace host

#endif
