#ifndef INKLINE_HOST_MAYA_MSELECTIONLIST_H
#define INKLINE_HOST_MAYA_MSELECTIONLIST_H

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

#include <vector>

INKLINE_API_NAMESPACE_OPEN

// An ordered list of nodes, DAG paths (with optional components) and plugs.
class OPENMAYA_EXPORT MSelectionList {
public:
    enum MergeStrategy { kMergeNormal = 0, kXORWithList, kRemoveFromList };

    MSelectionList();
    MSelectionList(const MSelectionList& other);
    MSelectionList& operator=(const MSelectionList& other);
    virtual ~MSelectionList();

    MStatus clear();
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    unsigned int length(MStatus* ReturnStatus = nullptr) const;

    // Adds what a name names: a node name, a DAG path ("|group|shape" or "group|shape"), a
    // pattern with * and ? wildcards, or a plug ("node.attr"). Fails when nothing matches.
    // A name adds every match not listed yet; a node or DAG path is added even when listed.
    MStatus add(const MString& matchString);
    // With mergeWithExisting, a node or DAG path that is listed already is not added again;
    // without it, it is. A plug that is listed already is never added again.
    MStatus add(const MObject& object, bool mergeWithExisting = false);
    MStatus add(const MDagPath& object, const MObject& component = MObject::kNullObj,
                bool mergeWithExisting = false);
    MStatus add(const MPlug& plug, bool mergeWithExisting = false);
    MStatus merge(const MSelectionList& other, MergeStrategy strategy = kMergeNormal);
    MStatus remove(unsigned int index);
    bool hasItem(const MObject& item, MStatus* ReturnStatus = nullptr) const;
    bool hasItem(const MDagPath& item, const MObject& component = MObject::kNullObj,
                 MStatus* ReturnStatus = nullptr) const;

    MStatus getDependNode(unsigned int index, MObject& depNode) const;
    // The component is left alone when it is MObject::kNullObj, the default.
    MStatus getDagPath(unsigned int index, MDagPath& dagPath,
                       MObject& component = MObject::kNullObj) const;
    MStatus getPlug(unsigned int index, MPlug& plug) const;
    MStatus getSelectionStrings(MStringArray& array) const;
    MStatus getSelectionStrings(unsigned int index, MStringArray& array) const;

private:
    struct Item {
        MObject node;
        MDagPath path;
        MObject component;
        MPlug plug;
        bool isDag = false;
        bool isPlug = false;
    };
    bool contains(const Item& item) const;
    void append(const Item& item, bool merge);
    std::vector<Item> items_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
