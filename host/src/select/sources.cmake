# Sources of the stand-in host: names, selection lists, iterators and the active selection.
set(INKLINE_HOST_SELECT_SOURCES
    select/globalSelection.cpp
    select/mItDependencyGraph.cpp
    select/mItDependencyNodes.cpp
    select/mSelectionList.cpp
    select/nameMatch.cpp
)
