# Sources of the stand-in host: brush strokes.
set(INKLINE_HOST_PAINT_SOURCES
    paint/paintTypes.cpp
)
