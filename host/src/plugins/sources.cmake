# Sources of the stand-in host: plug-in loading.
set(INKLINE_HOST_PLUGINS_SOURCES
    plugins/moduleFile.cpp
    plugins/pluginLoader.cpp
    plugins/pluginRecord.cpp
)
