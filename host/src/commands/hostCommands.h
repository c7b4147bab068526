#ifndef INKLINE_HOST_COMMANDS_HOSTCOMMANDS_H
#define INKLINE_HOST_COMMANDS_HOSTCOMMANDS_H

namespace host::mel {
class Interpreter;
}

namespace host::commands {

// Registration of the host's commands, by group.
// createNode, rename, delete, parent, select, ls, lockNode, shadingNode.
void registerNodeCommands(mel::Interpreter& interpreter);
// setAttr, getAttr, addAttr, connectAttr, disconnectAttr.
void registerAttributeCommands(mel::Interpreter& interpreter);
// sets.
void registerSetCommands(mel::Interpreter& interpreter);
// file, requires, fileInfo, currentUnit and the other scene-file bookkeeping commands.
void registerFileCommands(mel::Interpreter& interpreter);
// relationship: the light links a scene file records.
void registerRelationshipCommand(mel::Interpreter& interpreter);
// polyCube, polyPlane, polySphere, polyCylinder, polyTorus, nurbsSphere (also as sphere),
// nurbsPlane, camera.
void registerModellingCommands(mel::Interpreter& interpreter);
// polySmooth, polySoftEdge: a modelling node put into a mesh's history.
void registerHistoryCommands(mel::Interpreter& interpreter);
// move, rotate, scale, xform, group, duplicate, instance.
void registerTransformCommands(mel::Interpreter& interpreter);
// listRelatives, listConnections, polyEvaluate, playbackOptions, about.
void registerQueryCommands(mel::Interpreter& interpreter);
// setKeyframe.
void registerKeyframeCommands(mel::Interpreter& interpreter);
// pointLight, directionalLight, hyperShade.
void registerLightAndShadingCommands(mel::Interpreter& interpreter);
// renderWindowEditor, refreshCreateRenderNodeWindow, displacementToPoly, subdToPoly, showEditor.
void registerConversionCommands(mel::Interpreter& interpreter);

}  // namespace host::commands

#endif
