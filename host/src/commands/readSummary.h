#ifndef INKLINE_HOST_COMMANDS_READSUMMARY_H
#define INKLINE_HOST_COMMANDS_READSUMMARY_H

#include <host/sceneFile.h>

#include "mel/commandContext.h"

#include <string>

namespace host::commands {

// What a scene read leaves out is gathered while the file is read and told once, in a summary
// at the end, instead of a line per gap. Outside a read (a command typed by the user) each gap
// is a warning of its own, once.

// Starts gathering for the outermost read (nested reads of referenced files add to it).
void startReadSummary();
// Ends the outermost read's gathering: the summary, also kept for lastSceneReadSummary.
const SceneReadSummary& finishReadSummary();
// Whether a read is gathering.
bool readSummaryActive();

// A node of a type the host does not model.
void noteUnmodelledNode(mel::CommandContext& context, const std::string& typeName);
// A type whose nodes mesh history runs through: the meshes after them keep older geometry.
void noteHistoryType(const std::string& typeName);
// An attribute a modelled node type does not have ("camera.ai_translator"), kept as data.
void noteUnmodelledAttribute(mel::CommandContext& context, const std::string& typeName,
                             const std::string& attributeName);
// Anything else kept or ignored without effect: a data type, a default node, a command.
void noteOtherGap(mel::CommandContext& context, const std::string& key,
                  const std::string& description, const std::string& warning);
// A referenced file that was not found or cannot be read.
void noteMissingReference(mel::CommandContext& context, const std::string& path,
                          const std::string& warning);

// Whether nodes of an unmodelled type can change the rendered picture: everything but the
// bookkeeping, editor and renderer-settings types of the host and its common plug-ins.
bool typeChangesPicture(const std::string& typeName);

// The closing lines of a read: the warning (types that can change the picture, missing
// references; empty when there are none) and the full list (empty when nothing is left out).
std::string summaryWarning(const SceneReadSummary& summary);
std::string summaryDetails(const SceneReadSummary& summary);

}  // namespace host::commands

#endif
