# Sources of the stand-in host: light shapes and light linking, and the lights of a frame.
set(INKLINE_HOST_LIGHTS_SOURCES
    lights/frameLighting.cpp
    lights/frameLights.cpp
    lights/lightLinks.cpp
    lights/lightTypes.cpp
    lights/rendererLights.cpp
)
