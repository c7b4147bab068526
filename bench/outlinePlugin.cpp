/*
 * Loads the plug-in inside the initialiser of a function-local static, so the first call does the
 * work and later calls return at once; a failure prints the host's reason and exits with status 1.
 */
#include "bench/outlinePlugin.h"

#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/scene.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace inkline::bench {

void loadOutlinePluginOnce() {
    static const bool loaded = [] {
        host::setDisplayEcho(false);
        host::newScene();
        std::string error;
        if (host::loadPlugin(INKLINE_PLUGIN_MODULE, &error).empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return true;
    }();
    (void)loaded;
}

}  // namespace inkline::bench
