# Sources of the stand-in host: dg.
set(INKLINE_HOST_DG_SOURCES
)
