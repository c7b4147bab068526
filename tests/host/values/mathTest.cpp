/*
 * Checks the arithmetic of the Maya value classes: matrices, points, vectors, boxes, type ids and
 * colours. Three small builders make the matrices from which most expected results are worked out
 * by hand, under the convention that a point is a row multiplied from the left and an offset sits
 * in row 3. Results that go through sine, cosine or an inverse are compared with a tolerance,
 * while results that binary floating point holds exactly are compared with equality. Degenerate
 * input has its own checks: singular matrices, zero vectors, points at w = 0 and empty boxes.
 */
#include <maya/MBoundingBox.h>
#include <maya/MColor.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MTypeId.h>
#include <maya/MVector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Starts from the identity that a default MMatrix holds and fills row 3. A row point (x, y, z, w)
// picks up w times that row, so the offset acts in full at w = 1 and not at all at w = 0.
MMatrix translation(double x, double y, double z) {
    MMatrix m;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
    return m;
}

// A factor of 0 is allowed and gives a matrix with determinant 0, which the singular cases rely
// on.
MMatrix scaling(double x, double y, double z) {
    MMatrix m;
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
    return m;
}

// Rotation about z for row vectors: the x axis turns towards y.
MMatrix rotationZ(double radians) {
    // Row 0 is where the x axis lands and row 1 where the y axis lands. At kPi / 2 row 0 is (cos,
    // sin, 0), which is y except that the cosine comes out near 6e-17 and not 0, so callers
    // compare with a tolerance.
    MMatrix m;
    m[0][0] = std::cos(radians);
    m[0][1] = std::sin(radians);
    m[1][0] = -std::sin(radians);
    m[1][1] = std::cos(radians);
    return m;
}

TEST(MMatrixTest, DefaultIsIdentityAndElementsAreReachable) {
    MMatrix m;
    EXPECT_TRUE(m == MMatrix::identity);
    // Written through the call operator, then read back through the raw array, the brackets and
    // the copy made by get(): the four must agree on row first, column second.
    m(1, 2) = 5.0;
    EXPECT_EQ(5.0, m.matrix[1][2]);
    EXPECT_EQ(5.0, m[1][2]);
    EXPECT_EQ(5.0, m(1, 2));
    double rows[4][4];
    EXPECT_TRUE(m.get(rows));
    EXPECT_EQ(5.0, rows[1][2]);
    EXPECT_TRUE(MMatrix(rows) == m);
    EXPECT_FALSE(m == MMatrix::identity);
}

TEST(MMatrixTest, PointsAreRowsAndTranslationIsRowThree) {
    MPoint moved = MPoint(1, 2, 3) * translation(10, 20, 30);
    EXPECT_TRUE(moved.isEquivalent(MPoint(11, 22, 33, 1))) << moved;

    // A * B applies A first: scale, then move.
    MMatrix scaleThenMove = scaling(2, 2, 2) * translation(10, 0, 0);
    // x goes 1 * 2 + 10 = 12 here; with the factors swapped below it goes (1 + 10) * 2 = 22.
    EXPECT_TRUE((MPoint(1, 0, 0) * scaleThenMove).isEquivalent(MPoint(12, 0, 0)));
    MMatrix moveThenScale = translation(10, 0, 0) * scaling(2, 2, 2);
    EXPECT_TRUE((MPoint(1, 0, 0) * moveThenScale).isEquivalent(MPoint(22, 0, 0)));

    MPoint turned = MPoint(1, 0, 0) * rotationZ(kPi / 2);
    EXPECT_TRUE(turned.isEquivalent(MPoint(0, 1, 0), 1e-12)) << turned;

    // A point at w = 0 is a direction: translation does not move it.
    EXPECT_TRUE((MPoint(1, 2, 3, 0) * translation(5, 5, 5)).isEquivalent(MPoint(1, 2, 3, 0)));

    MPoint point(1, 2, 3);
    point *= translation(1, 1, 1);
    EXPECT_TRUE(point.isEquivalent(MPoint(2, 3, 4)));
}

TEST(MMatrixTest, VectorsIgnoreTranslation) {
    // The large offset is there to be noticed: if a vector took up row 3, the result would be near
    // (10, 21, 30) and not the y axis. The float classes must follow the same rule.
    MMatrix m = rotationZ(kPi / 2) * translation(10, 20, 30);
    MVector turned = MVector::xAxis * m;
    EXPECT_TRUE(turned.isEquivalent(MVector::yAxis, 1e-12)) << turned;
    MFloatMatrix fm(m.matrix);
    MFloatVector fturned = MFloatVector::xAxis * fm;
    EXPECT_TRUE(fturned.isEquivalent(MFloatVector::yAxis)) << fturned;
}

TEST(MMatrixTest, InverseUndoesTheMatrix) {
    MMatrix general;
    // Neither a pure scale nor a rotation: the upper 3x3 block is sheared and row 3 holds an
    // offset. Its determinant is 25, so an inverse exists.
    const double values[4][4] = {{2, 1, 0, 0}, {0, 3, 1, 0}, {1, 0, 4, 0}, {5, -2, 7, 1}};
    general = MMatrix(values);
    // The 1e-6 scale has a determinant of only 1e-18 and still inverts well, so a singularity test
    // that compares the determinant with a fixed small number such as 1e-12 would fail here.
    const MMatrix cases[] = {
        MMatrix::identity,
        translation(10, -20, 30),
        scaling(2, 0.5, 4),
        scaling(1e-6, 1e-6, 1e-6),
        rotationZ(0.3) * scaling(2, 3, 4) * translation(1, 2, 3),
        general,
    };
    for (const MMatrix& m : cases) {
        SCOPED_TRACE(testing::PrintToString(m));
        EXPECT_FALSE(m.isSingular());
        // The inverse is tried on both sides, and then through a point, which also covers the
        // order in which the products are applied.
        EXPECT_TRUE((m * m.inverse()).isEquivalent(MMatrix::identity, 1e-9));
        EXPECT_TRUE((m.inverse() * m).isEquivalent(MMatrix::identity, 1e-9));
        MPoint p(0.5, -1.5, 2.0);
        EXPECT_TRUE((p * m * m.inverse()).isEquivalent(p, 1e-9));
    }
    EXPECT_TRUE(translation(1, 2, 3).inverse().isEquivalent(translation(-1, -2, -3)));
}

TEST(MMatrixTest, SingularMatrixInvertsToIdentity) {
    // Row 1 is twice row 0, so the determinant is 1 * 4 - 2 * 2 + 3 * 0 = 0 although no row is
    // empty. The other cases have one zero row, or zeros throughout.
    const double flat[4][4] = {{1, 2, 3, 0}, {2, 4, 6, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const MMatrix cases[] = {scaling(1, 0, 1), MMatrix(flat), MMatrix::identity * 0.0};
    for (const MMatrix& m : cases) {
        SCOPED_TRACE(testing::PrintToString(m));
        EXPECT_TRUE(m.isSingular());
        // The result is the exact identity, with nothing in it to tell a failed inversion from the
        // inverse of the identity. Code that needs to know must ask isSingular().
        EXPECT_TRUE(m.inverse() == MMatrix::identity);
    }
}

TEST(MMatrixTest, DeterminantTransposeAndAdjoint) {
    // An offset leaves the determinant alone, so only the scale counts: 2 * 3 * 4 = 24.
    EXPECT_DOUBLE_EQ(24.0, (scaling(2, 3, 4) * translation(7, 8, 9)).det4x4());
    EXPECT_DOUBLE_EQ(24.0, scaling(2, 3, 4).det3x3());
    const double values[4][4] = {{2, 1, 0, 0}, {0, 3, 1, 0}, {1, 0, 4, 0}, {5, -2, 7, 1}};
    MMatrix m(values);
    // The last column is (0, 0, 0, 1), so the upper 3x3 block decides: 2 * (3 * 4 - 1 * 0) - 1 *
    // (0 * 4 - 1 * 1) = 24 + 1 = 25.
    EXPECT_DOUBLE_EQ(25.0, m.det4x4());
    EXPECT_EQ(5.0, m.transpose()(0, 3));
    EXPECT_TRUE(m.transpose().transpose() == m);
    // Ties three methods together: the adjoint divided by the determinant is the inverse.
    EXPECT_TRUE((m.adjoint() * (1.0 / m.det4x4())).isEquivalent(m.inverse(), 1e-12));
}

TEST(MMatrixTest, ArithmeticAndIndexClamping) {
    MMatrix sum = MMatrix::identity + MMatrix::identity;
    EXPECT_TRUE(sum == MMatrix::identity * 2.0);
    EXPECT_TRUE(sum - MMatrix::identity == MMatrix::identity);
    MMatrix product;
    product.setToProduct(scaling(2, 2, 2), translation(1, 0, 0));
    EXPECT_TRUE(product == scaling(2, 2, 2) * translation(1, 0, 0));
    MMatrix m = translation(1, 2, 3);
    // A row index past the end reads the last row, so 9 and 7 both stand for row 3. That row holds
    // 1, 2, 3, which no other row would match in these columns.
    EXPECT_EQ(m(3, 2), m(9, 2));
    EXPECT_EQ(m[3][0], m[7][0]);
}

TEST(MFloatMatrixTest, InverseAndPointProduct) {
    MFloatMatrix m((rotationZ(0.7) * scaling(2, 3, 4) * translation(1, 2, 3)).matrix);
    // Single precision carries about seven digits, hence a far wider tolerance than in the double
    // cases.
    EXPECT_TRUE((m * m.inverse()).isEquivalent(MFloatMatrix(), 1e-5f));
    MFloatPoint p = MFloatPoint(1, 2, 3) * MFloatMatrix(translation(1, 1, 1).matrix);
    EXPECT_TRUE(p.isEquivalent(MFloatPoint(2, 3, 4)));
    float singular[4][4] = {};
    EXPECT_TRUE(MFloatMatrix(singular).inverse() == MFloatMatrix());
}

TEST(MVectorTest, ProductsLengthAndAngle) {
    MVector x = MVector::xAxis;
    MVector y = MVector::yAxis;
    // Between two vectors ^ is the cross product, whose sign turns with the order, and * is the
    // dot product: 1 + 4 + 9 = 14 below.
    EXPECT_EQ(MVector::zAxis, x ^ y);
    EXPECT_EQ(-MVector::zAxis, y ^ x);
    EXPECT_EQ(0.0, x * y);
    EXPECT_EQ(14.0, MVector(1, 2, 3) * MVector(1, 2, 3));
    EXPECT_DOUBLE_EQ(5.0, MVector(3, 4, 0).length());
    EXPECT_TRUE(MVector(3, 4, 0).normal().isEquivalent(MVector(0.6, 0.8, 0)));
    EXPECT_DOUBLE_EQ(kPi / 2, x.angle(y));
    EXPECT_DOUBLE_EQ(kPi, x.angle(-x));
    // Parallel vectors: a cosine rounded past 1 must give neither NaN nor a visible angle.
    MVector v(0.1, 0.2, 0.3);
    EXPECT_NEAR(0.0, v.angle(v * 3.0), 1e-15);
    EXPECT_NEAR(kPi, v.angle(v * -3.0), 1e-15);
    // The cosine of 1e-9 differs from 1 by 5e-19, which a double cannot hold. An angle taken from
    // acos alone would be 0 and miss this tolerance.
    EXPECT_NEAR(1e-9, MVector(1, 0, 0).angle(MVector(1, 1e-9, 0)), 1e-20);
    // A zero vector has no angle to anything; the answer is 0 and not NaN.
    EXPECT_EQ(0.0, MVector::zero.angle(x));
    EXPECT_EQ(MVector(2, 4, 6), 2.0 * MVector(1, 2, 3));
    EXPECT_EQ(MVector(0.5, 1, 1.5), MVector(1, 2, 3) / 2.0);
}

TEST(MVectorTest, ZeroVectorHasNoDirection) {
    MVector zero;
    // normal() hands back the zero vector without any sign of trouble. normalize() reports the
    // failure and leaves the vector as it was.
    EXPECT_EQ(MVector::zero, zero.normal());
    EXPECT_FALSE(zero.normalize());
    EXPECT_EQ(MVector::zero, zero);
    MVector v(0, 0, 2);
    EXPECT_TRUE(v.normalize());
    EXPECT_EQ(MVector::zAxis, v);
    MFloatVector fzero;
    EXPECT_FALSE(fzero.normalize());
    EXPECT_EQ(MFloatVector::zero, fzero.normal());
}

TEST(MPointTest, HomogeneousCoordinates) {
    MPoint p(2, 4, 6, 2);
    // Both methods change the point in place, so each works on a copy of p. One divides by w, 2 /
    // 2 = 1; the other multiplies by it, 2 * 2 = 4, and keeps w.
    EXPECT_EQ(MPoint(1, 2, 3, 1), MPoint(p).cartesianize());
    EXPECT_EQ(MPoint(4, 8, 12, 2), MPoint(p).homogenize());
    // With w = 0 there is nothing to divide by, and the point stays as it is.
    EXPECT_EQ(MPoint(1, 2, 3, 0), MPoint(1, 2, 3, 0).cartesianize());
    // The distance is measured after the division by w: from (1, 2, 3), not from (2, 4, 6).
    EXPECT_DOUBLE_EQ(std::sqrt(14.0), p.distanceTo(MPoint::origin));
    EXPECT_EQ(1.0, MPoint().w);
    EXPECT_EQ(MPoint::origin, MPoint());
}

TEST(MPointTest, ArithmeticWithVectors) {
    MPoint p(1, 2, 3);
    MVector offset = MPoint(4, 6, 8) - p;
    EXPECT_EQ(MVector(3, 4, 5), offset);
    EXPECT_EQ(MPoint(4, 6, 8), p + offset);
    EXPECT_EQ(p, p + offset - offset);
    MPoint q = p;
    q += offset;
    q -= MVector(1, 1, 1);
    EXPECT_EQ(MPoint(3, 5, 7), q);
    // Scaling a point touches x, y and z only; w stays 1, or the point would not move at all.
    EXPECT_EQ(MPoint(2, 4, 6, 1), p * 2.0);
    // With w = 2 the other point lies at (0.5, 1, 1.5), so equal x, y and z are not enough.
    EXPECT_FALSE(p.isEquivalent(MPoint(1, 2, 3, 2)));
    EXPECT_TRUE(p.isEquivalent(MPoint(1, 2, 3 + 1e-12)));
}

TEST(MPointTest, SingleAndDoublePrecisionConvert) {
    // These values fit a float exactly, so the round trip can be compared with equality. A value
    // such as 0.1 would not come back the same.
    MPoint p(1.5, -2.25, 3.0, 2.0);
    MFloatPoint f(p);
    EXPECT_EQ(MFloatPoint(1.5f, -2.25f, 3.0f, 2.0f), f);
    EXPECT_EQ(p, MPoint(f));
    MFloatPoint g;
    EXPECT_TRUE(g.setCast(p));
    EXPECT_EQ(f, g);
    EXPECT_EQ(MFloatVector(1, 2, 3), MFloatPoint(1, 2, 5) - MFloatPoint(0, 0, 2));
    EXPECT_FLOAT_EQ(5.0f, MFloatPoint(3, 4, 0).distanceTo(MFloatPoint::origin));
    EXPECT_EQ(MPoint(1, 2, 3, 1), MPoint(MVector(1, 2, 3)));
}

TEST(MBoundingBoxTest, ExpandFromEmpty) {
    // A new box is empty, which is not the same as a box at the origin: the first point becomes
    // both corners, where a box begun at (0, 0, 0) would keep that as its minimum.
    MBoundingBox box;
    EXPECT_FALSE(box.contains(MPoint::origin));
    box.expand(MPoint(1, 2, 3));
    EXPECT_EQ(MPoint(1, 2, 3), box.min());
    EXPECT_EQ(MPoint(1, 2, 3), box.max());
    EXPECT_TRUE(box.contains(MPoint(1, 2, 3)));
    box.expand(MPoint(-1, 4, 3));
    EXPECT_EQ(MPoint(-1, 2, 3), box.min());
    EXPECT_EQ(MPoint(1, 4, 3), box.max());
    // Width, height and depth run along x, y and z: 1 - (-1), 4 - 2 and 3 - 3.
    EXPECT_EQ(2.0, box.width());
    EXPECT_EQ(2.0, box.height());
    EXPECT_EQ(0.0, box.depth());
    EXPECT_EQ(MPoint(0, 3, 3), box.center());

    // An empty box adds nothing to another, and an empty box that takes in a full one becomes
    // equal to it.
    MBoundingBox other;
    box.expand(other);
    EXPECT_EQ(MPoint(-1, 2, 3), box.min());
    other.expand(box);
    EXPECT_EQ(MPoint(1, 4, 3), other.max());
    // Clearing makes the box empty again, so its former centre is outside and its width is 0.
    box.clear();
    EXPECT_FALSE(box.contains(MPoint(0, 3, 3)));
    EXPECT_EQ(0.0, box.width());
}

TEST(MBoundingBoxTest, CornersInAnyOrder) {
    // The corners are sorted axis by axis: x and z arrive reversed, y does not.
    MBoundingBox box(MPoint(1, -1, 5), MPoint(-1, 1, 2));
    EXPECT_EQ(MPoint(-1, -1, 2), box.min());
    EXPECT_EQ(MPoint(1, 1, 5), box.max());
}

TEST(MBoundingBoxTest, ContainsAndIntersects) {
    MBoundingBox unit(MPoint(0, 0, 0), MPoint(1, 1, 1));
    struct PointCase {
        MPoint point;
        bool inside;
    };
    // The faces belong to the box. The point (2, 2, 2, 2) counts as inside because it is (1, 1, 1)
    // after the division by w.
    const PointCase points[] = {
        {MPoint(0.5, 0.5, 0.5), true},    {MPoint(1, 1, 1), true},
        {MPoint(0, 0.5, 0), true},        {MPoint(1.01, 0.5, 0.5), false},
        {MPoint(0.5, -0.01, 0.5), false}, {MPoint(2, 2, 2, 2), true},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_EQ(c.inside, unit.contains(c.point));
    }
    struct BoxCase {
        MBoundingBox box;
        double tolerance;
        bool intersects;
    };
    // Touching faces count as meeting, and so does a box wholly inside the other. The gap from 1
    // to 1.5 is closed by a tolerance of 0.6. An empty box meets nothing.
    const BoxCase boxes[] = {
        {MBoundingBox(MPoint(0.5, 0.5, 0.5), MPoint(2, 2, 2)), 0.0, true},
        {MBoundingBox(MPoint(1, 0, 0), MPoint(2, 1, 1)), 0.0, true},
        {MBoundingBox(MPoint(1.5, 0, 0), MPoint(2, 1, 1)), 0.0, false},
        {MBoundingBox(MPoint(1.5, 0, 0), MPoint(2, 1, 1)), 0.6, true},
        {MBoundingBox(MPoint(0, 0, 3), MPoint(1, 1, 4)), 0.0, false},
        {MBoundingBox(MPoint(0.2, 0.2, 0.2), MPoint(0.3, 0.3, 0.3)), 0.0, true},
        {MBoundingBox(), 0.0, false},
    };
    for (const BoxCase& c : boxes) {
        SCOPED_TRACE(testing::PrintToString(c.box));
        EXPECT_EQ(c.intersects, unit.intersects(c.box, c.tolerance));
        // Asked the other way round as well, since the answer must not depend on which box is the
        // receiver.
        EXPECT_EQ(c.intersects, c.box.intersects(unit, c.tolerance));
    }
}

TEST(MBoundingBoxTest, TransformGivesBoxOfTheEightMovedCorners) {
    struct Case {
        const char* name;
        MMatrix matrix;
        MPoint min;
        MPoint max;
    };
    // Turned by 45 degrees, the corner (1, 1) lands on (0, r), so the box grows from 1 to r on x
    // and y. The negative scale case swaps minimum and maximum on y, which must be sorted again.
    const double r = std::sqrt(2.0);
    const Case cases[] = {
        {"translate", translation(10, 0, -5), MPoint(9, -1, -6), MPoint(11, 1, -4)},
        {"scale", scaling(2, -3, 1), MPoint(-2, -3, -1), MPoint(2, 3, 1)},
        {"rotate 45 and move", rotationZ(kPi / 4) * translation(0, 0, 1), MPoint(-r, -r, 0),
         MPoint(r, r, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MBoundingBox box(MPoint(-1, -1, -1), MPoint(1, 1, 1));
        box.transformUsing(c.matrix);
        EXPECT_TRUE(box.min().isEquivalent(c.min, 1e-12)) << box.min();
        EXPECT_TRUE(box.max().isEquivalent(c.max, 1e-12)) << box.max();
    }
    // A box that is not centred on the origin: only its corners count.
    MBoundingBox offCentre(MPoint(1, 0, 0), MPoint(2, 1, 0));
    // A quarter turn sends (x, y) to (-y, x), so x from 1 to 2 and y from 0 to 1 become y from 1
    // to 2 and x from -1 to 0.
    offCentre.transformUsing(rotationZ(kPi / 2));
    EXPECT_TRUE(offCentre.min().isEquivalent(MPoint(-1, 1, 0), 1e-12)) << offCentre.min();
    EXPECT_TRUE(offCentre.max().isEquivalent(MPoint(0, 2, 0), 1e-12)) << offCentre.max();

    // An empty box has no corners to move. Treated as a point at the origin, it would end up at
    // (5, 5, 5), the point asked about.
    MBoundingBox empty;
    empty.transformUsing(translation(5, 5, 5));
    EXPECT_FALSE(empty.contains(MPoint(5, 5, 5)));
}

TEST(MTypeIdTest, IdsCompareByNumber) {
    MTypeId shader(0x81019);
    EXPECT_EQ(0x81019u, shader.id());
    EXPECT_TRUE(shader == MTypeId(528409));
    EXPECT_TRUE(shader != MTypeId(0x81018));
    // The two-part form puts the first number above the low eight bits: 0x810 * 256 + 0x19 =
    // 0x81019.
    EXPECT_EQ(0x81019u, MTypeId(0x810, 0x19).id());
    EXPECT_EQ(0u, MTypeId().id());
}

TEST(MColorTest, DefaultsAndChannelArithmetic) {
    EXPECT_EQ(MColor(0, 0, 0, 1), MColor());
    EXPECT_EQ(MColor(0.5f, 0.25f, 1, 1), MColor(0.5f, 0.25f, 1));
    const float rgb[3] = {0.1f, 0.2f, 0.3f};
    EXPECT_EQ(MColor(0.1f, 0.2f, 0.3f, 1), MColor(rgb));
    // The factor reaches alpha too, which goes from 1 to 2; nothing is clamped to 1.
    EXPECT_EQ(MColor(1, 1, 1, 2), MColor(0.5f, 0.5f, 0.5f, 1) * 2.0f);
    EXPECT_EQ(MColor(0.25f, 0.5f, 0, 1), MColor(0.5f, 1, 0, 1) * MColor(0.5f, 0.5f, 0.5f, 1));
    MColor c(1, 2, 3, 4);
    // Index 3 is alpha, and the brackets give access to the channel itself, so the write below
    // shows up in r.
    EXPECT_EQ(4.0f, c[3]);
    c[0] = 9;
    EXPECT_EQ(9.0f, c.r);
}

}  // namespace
