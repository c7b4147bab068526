#ifndef INKLINE_APPS_USABLECPUS_H
#define INKLINE_APPS_USABLECPUS_H

namespace inkline {

// The CPUs this process may run on (its affinity mask, as a farm's engine or taskset sets it),
// at least 1: the default number of shading threads, so a task given few CPUs does not start
// a thread for every core of the machine.
int usableCpuCount();

}  // namespace inkline

#endif
