# Sources of the stand-in host: global.
set(INKLINE_HOST_GLOBAL_SOURCES
)
