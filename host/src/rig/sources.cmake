# Sources of the stand-in host: joints, deformers, the bind pose and constraints.
set(INKLINE_HOST_RIG_SOURCES
    rig/aimConstraint.cpp
    rig/constraint.cpp
    rig/dagPose.cpp
    rig/geometryFilter.cpp
    rig/joint.cpp
    rig/orientConstraint.cpp
    rig/parentConstraint.cpp
    rig/pointConstraint.cpp
    rig/rigTypes.cpp
    rig/scaleConstraint.cpp
    rig/skinCluster.cpp
    rig/tweak.cpp
)
