# Sources of the stand-in host: the modelling history nodes, one node type per file pair.
set(INKLINE_HOST_HISTORY_SOURCES
    history/deleteComponent.cpp
    history/historyNode.cpp
    history/historyTypes.cpp
    history/polyCloseBorder.cpp
    history/polyExtrudeFace.cpp
    history/polyMergeVert.cpp
    history/polyNormal.cpp
    history/polySmoothFace.cpp
    history/polySoftEdge.cpp
    history/polyTriangulate.cpp
    history/polyTweak.cpp
    history/polyUnite.cpp
    history/transformGeometry.cpp
    history/uvOnly.cpp
)
