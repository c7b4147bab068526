#ifndef INKLINE_BENCH_OUTLINEPLUGIN_H
#define INKLINE_BENCH_OUTLINEPLUGIN_H

namespace inkline::bench {

// Loads the outline plug-in (INKLINE_PLUGIN_MODULE) into a new scene, once for the whole run,
// with the host's messages kept off the console; a module that does not load ends the run.
void loadOutlinePluginOnce();

}  // namespace inkline::bench

#endif
