#ifndef INKLINE_HOST_MAYA_MAPINAMESPACE_H
#define INKLINE_HOST_MAYA_MAPINAMESPACE_H

// API 2022 and later: the API's classes live in a namespace named after the API version, so
// that modules built against different versions never share a symbol. A using directive opens
// it to plug-in code, which names the classes as before. This header declares every class
// ahead, in the namespace: a declaration of one of them outside it (`class MObject;` at global
// scope) declares another class, which makes the name ambiguous.

#define OPENMAYA_MAJOR_NAMESPACE OpenMaya
#define OPENMAYA_NAMESPACE OpenMaya20220000
#define OPENMAYA_NAMESPACE_OPEN namespace OpenMaya20220000 {
#define OPENMAYA_NAMESPACE_CLOSE }

OPENMAYA_NAMESPACE_OPEN

class M3dView;
class MArrayDataHandle;
class MBoundingBox;
class MCallbackIdArray;
class MColor;
class MComputation;
class MDGContext;
class MDGModifier;
class MDagPath;
class MDagPathArray;
class MDataBlock;
class MDataHandle;
class MDoubleArray;
class MFloatArray;
class MFloatMatrix;
class MFloatPoint;
class MFloatPointArray;
class MFloatVector;
class MFloatVectorArray;
class MFn;
class MFnAttribute;
class MFnBase;
class MFnCamera;
class MFnComponent;
class MFnComponentListData;
class MFnCompoundAttribute;
class MFnDagNode;
class MFnData;
class MFnDependencyNode;
class MFnEnumAttribute;
class MFnGeometryData;
class MFnMesh;
class MFnMeshData;
class MFnMessageAttribute;
class MFnNumericAttribute;
class MFnNumericData;
class MFnNurbsCurve;
class MFnNurbsCurveData;
class MFnNurbsSurface;
class MFnNurbsSurfaceData;
class MFnPlugin;
class MFnSet;
class MFnSingleIndexedComponent;
class MFnTypedAttribute;
class MGlobal;
class MIntArray;
class MItDependencyGraph;
class MItDependencyNodes;
class MItMeshEdge;
class MItMeshPolygon;
class MItMeshVertex;
class MMatrix;
class MMessage;
class MObject;
class MObjectArray;
class MPlug;
class MPlugArray;
class MPoint;
class MPointArray;
class MPxLocatorNode;
class MPxNode;
class MRenderCallback;
class MRenderData;
class MRenderShadowData;
class MRenderUtil;
class MSceneMessage;
class MSelectionList;
class MStatus;
class MString;
class MStringArray;
class MTypeId;
class MVector;
class MVectorArray;

OPENMAYA_NAMESPACE_CLOSE

using namespace OPENMAYA_NAMESPACE;

#endif
