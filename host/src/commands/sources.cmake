# Sources of the stand-in host: the script interpreter wired into the host, its scene, file,
# modelling and plug-in-facing commands, and scene file reading.
set(INKLINE_HOST_COMMANDS_SOURCES
    commands/attributeCommands.cpp
    commands/attributePaths.cpp
    commands/commandState.cpp
    commands/commandTargets.cpp
    commands/conversionCommands.cpp
    commands/fileCommands.cpp
    commands/historyCommands.cpp
    commands/keyframeCommands.cpp
    commands/keyframeCurves.cpp
    commands/lightCommands.cpp
    commands/meshNodes.cpp
    commands/modelFiles.cpp
    commands/modellingCommands.cpp
    commands/nodeCommands.cpp
    commands/placeholders.cpp
    commands/plugWriter.cpp
    commands/readSummary.cpp
    commands/queryCommands.cpp
    commands/scriptControl.cpp
    commands/relationshipCommand.cpp
    commands/scriptHost.cpp
    commands/setCommands.cpp
    commands/strictReading.cpp
    commands/transformCommands.cpp
)
