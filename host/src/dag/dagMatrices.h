#ifndef INKLINE_HOST_DAG_DAGMATRICES_H
#define INKLINE_HOST_DAG_DAGMATRICES_H

#include "dg/node.h"
#include "dg/plugRef.h"

namespace host {

// Brings one of a DAG node's matrix outputs up to date (worldMatrix, worldInverseMatrix,
// parentMatrix and parentInverseMatrix per instance; a transform's matrix, inverseMatrix and
// xformMatrix) from the DAG; false for any other plug.
bool computeDagMatrix(Node& node, const PlugRef& plug);

}  // namespace host

#endif
