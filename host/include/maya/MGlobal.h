/*
 * Declares static entry points to the running application, so no instance is needed. Selection
 * calls exchange an MSelectionList with the caller, and command calls write a typed result into a
 * reference argument. Most operations report through a returned MStatus.
 */
#ifndef INKLINE_HOST_MAYA_MGLOBAL_H
#define INKLINE_HOST_MAYA_MGLOBAL_H

#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

class MSelectionList;

// Application-wide operations: selection, node deletion, commands, scripts and messages.
class OPENMAYA_EXPORT MGlobal {
public:
    enum ListAdjustment {
        kReplaceList,
        kXORWithList,
        kAddToList,
        kRemoveFromList,
        kAddToHeadOfList
    };

#if MAYA_API_VERSION >= 20220000
    enum MMayaState { kInteractive, kBatch, kLibraryApp, kBaseUIMode };
#else
    // kBatchRender shifts what follows it: kLibraryApp is 3 here but 2 in the newer list. Compare
    // by name, not by a stored number.
    enum MMayaState { kInteractive, kBatch, kBatchRender, kLibraryApp, kBaseUIMode };
#endif

    static MString mayaVersion();
#if MAYA_API_VERSION >= 20220000
    static int apiVersion();
#endif
    static MMayaState mayaState(MStatus* status = nullptr);

    static MStatus getActiveSelectionList(MSelectionList& dest);
    // Replaces the current selection unless told otherwise, whereas selectByName adds to it by
    // default. The list is a non-const reference, so a temporary cannot be passed.
    static MStatus setActiveSelectionList(MSelectionList& src,
                                          ListAdjustment listAdjustment = kReplaceList);
    static MStatus selectByName(const MString& name, ListAdjustment listAdjustment = kAddToList);
    static MStatus getSelectionListByName(const MString& name, MSelectionList& list);
    static MStatus clearSelectionList();

    static MStatus deleteNode(MObject& node);

    static MStatus executeCommand(const MString& command, bool displayEnabled = false,
                                  bool undoEnabled = false);
    // The type of the second argument picks the overload: an int variable receives the result,
    // while a bool is taken as displayEnabled and the result is dropped.
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false,
                                  bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MIntArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MDoubleArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    static MStatus sourceFile(const MString& fileName);

    // The three display calls return nothing and do not end the caller, so code that reports an
    // error must still return its own failure status.
    static void displayInfo(const MString& theMessage);
    static void displayWarning(const MString& theWarning);
    static void displayError(const MString& theError);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
