# Sources of the stand-in host: viewports and the recorded GL drawing.
set(INKLINE_HOST_UI_SOURCES
    ui/glImmediate.cpp
    ui/m3dView.cpp
)
