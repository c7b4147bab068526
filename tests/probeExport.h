#ifndef INKLINE_TESTS_PROBEEXPORT_H
#define INKLINE_TESTS_PROBEEXPORT_H

// Marks a probe module's own lookup function: undecorated, so tests find it with dlsym, and
// visible, as the module is built with hidden symbols.
#define INKLINE_PROBE_EXPORT extern "C" __attribute__((visibility("default")))

#endif
