/*
 * Registers the modelling node types with a scene by calling each type's own register function in
 * turn. It holds no state and defines no type itself, so a new node type becomes available through
 * this path once its header is included and its register function is called here.
 */
#include "history/historyTypes.h"

#include "history/deleteComponent.h"
#include "history/historyNode.h"
#include "history/polyBevel.h"
#include "history/polyCloseBorder.h"
#include "history/polyCut.h"
#include "history/polyExtrudeEdge.h"
#include "history/polyExtrudeFace.h"
#include "history/polyMergeVert.h"
#include "history/polyMirror.h"
#include "history/polyNormal.h"
#include "history/polyReduce.h"
#include "history/polySeparate.h"
#include "history/polySewEdge.h"
#include "history/polySmoothFace.h"
#include "history/polySplit.h"
#include "history/polySplitRing.h"
#include "history/polySoftEdge.h"
#include "history/polyTriangulate.h"
#include "history/polyTweak.h"
#include "history/polyUnite.h"
#include "history/transformGeometry.h"
#include "history/unchangedGeometry.h"

namespace host::history {

void registerHistoryTypes(Scene& scene) {
    // Goes first because the modifier types registered below through defineModifier derive from
    // this base and take their mesh plugs, component list and world-space switch from it.
    registerModifierBase(scene);
    registerDeleteComponent(scene);
    registerPolyBevel(scene);
    registerPolyCloseBorder(scene);
    registerPolyCut(scene);
    registerPolyExtrudeEdge(scene);
    registerPolyExtrudeFace(scene);
    registerPolyMergeVert(scene);
    registerPolyMirror(scene);
    registerPolyNormal(scene);
    registerPolyReduce(scene);
    registerPolySeparate(scene);
    registerPolySewEdge(scene);
    registerPolySmoothFace(scene);
    registerPolySoftEdge(scene);
    registerPolySplit(scene);
    registerPolySplitRing(scene);
    registerPolyTriangulate(scene);
    registerPolyTweak(scene);
    registerPolyUnite(scene);
    registerTransformGeometry(scene);
    registerUnchangedGeometryTypes(scene);
}

}  // namespace host::history
