/*
 * Keeps one process-wide, non-owning pointer to the plug-in now running, null at start.
 */
#include "plugins/pluginRecord.h"

namespace host {

namespace {

PluginRecord* current = nullptr;

}  // namespace

PluginRecord* currentPlugin() { return current; }

void setCurrentPlugin(PluginRecord* plugin) { current = plugin; }

}  // namespace host
