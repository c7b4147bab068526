# Sources of the stand-in host: the DAG (paths, hierarchy, transforms) and its API classes.
set(INKLINE_HOST_DAG_SOURCES
    dag/dagMatrices.cpp
    dag/dagPaths.cpp
    dag/dagTypes.cpp
    dag/mDagPath.cpp
    dag/mFnDagNode.cpp
)
