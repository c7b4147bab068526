# Sources of the stand-in host: plugins.
set(INKLINE_HOST_PLUGINS_SOURCES
)
