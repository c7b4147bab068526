#ifndef INKLINE_HOST_DG_MATRIXDATA_H
#define INKLINE_HOST_DG_MATRIXDATA_H

#include "core/object.h"

#include <maya/MMatrix.h>

namespace host {

// A matrix value of a matrix or typed-matrix attribute.
class MatrixData : public Object {
public:
    explicit MatrixData(const MMatrix& value = MMatrix()) : matrix(value) {}
    MFn::Type apiType() const override { return MFn::kMatrixData; }
    MMatrix matrix;
};

}  // namespace host

#endif
