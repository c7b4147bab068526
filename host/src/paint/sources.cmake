# Sources of the stand-in host: brush strokes and the pass that paints them into a frame.
set(INKLINE_HOST_PAINT_SOURCES
    paint/paintEffectsPass.cpp
    paint/paintTypes.cpp
    paint/strokePainter.cpp
)
