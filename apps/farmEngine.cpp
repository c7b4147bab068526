/*
 * Turns an engine's name into an engine; both functions must know the same names.
 */
#include "farmEngine.h"

#include "slurmEngine.h"

namespace inkline {

std::unique_ptr<FarmEngine> makeFarmEngine(const std::string& name) {
    if (name == "slurm") return std::make_unique<SlurmEngine>();
    return nullptr;
}

std::vector<std::string> farmEngineNames() { return {"slurm"}; }

}  // namespace inkline
