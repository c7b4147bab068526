# Sources of the stand-in host: application-wide operations (version and state, commands and
# scripts, displayed messages). Selection and node deletion live with the dependency graph.
set(INKLINE_HOST_GLOBAL_SOURCES
    global/application.cpp
    global/commands.cpp
    global/displayMessages.cpp
)
