#ifndef INKLINE_HOST_MAYA_MSCENEMESSAGE_H
#define INKLINE_HOST_MAYA_MSCENEMESSAGE_H

#include <maya/MMessage.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Callbacks on scene-wide events: files, software renders and, from API 2022, plug-ins. The numbers are the
// host's message numbers, which plug-ins and their records rely on.
class OPENMAYA_EXPORT MSceneMessage : public MMessage {
public:
    enum Message {
        kSceneUpdate = 0,
        kBeforeNew = 1,
        kAfterNew = 2,
        kBeforeImport = 3,
        kAfterImport = 4,
        kBeforeOpen = 5,
        kAfterOpen = 6,
        kBeforeExport = 7,
        kAfterExport = 8,
        kBeforeSave = 9,
        kAfterSave = 10,
        kBeforeReference = 11,
        kAfterReference = 12,
        kBeforeRemoveReference = 13,
        kAfterRemoveReference = 14,
        kBeforeImportReference = 15,
        kAfterImportReference = 16,
        kBeforeExportReference = 17,
        kAfterExportReference = 18,
        kBeforeSoftwareRender = 19,
        kAfterSoftwareRender = 20,
        kBeforeSoftwareFrameRender = 21,
        kAfterSoftwareFrameRender = 22,
        kSoftwareRenderInterrupted = 23,
        kMayaInitialized = 24,
        kMayaExiting = 25,
#if MAYA_API_VERSION >= 20220000
        kBeforePluginLoad = 26,
        kAfterPluginLoad = 27,
        kBeforePluginUnload = 28,
        kAfterPluginUnload = 29,
        kLast = 30
#else
        kLast = 26
#endif
    };

    // Registers `func` to be called with `clientData` whenever the message is sent; callbacks
    // of one message run in the order they were added. Gives the new callback's id, or 0 with
    // kInvalidParameter in ReturnStatus for a null function or a message outside 0 to kLast - 1.
    static MCallbackId addCallback(Message msg, MMessage::MBasicFunction func,
                                   void* clientData = nullptr, MStatus* ReturnStatus = nullptr);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
