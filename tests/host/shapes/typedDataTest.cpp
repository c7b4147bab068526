/*
 * Splits literal text into words, hands them to the host's typed data parser and checks the
 * object, the count of words used and the error text that come back. The tests go through the
 * `parse` helper and cast the general result to the data type they expect, so a wrong type shows
 * up as a null pointer. The range test also builds components directly, to check how runs and
 * single ids merge. The parameterised test at the end covers the failures, where the result is
 * null, nothing is consumed and the error says why.
 */
#include "shapes/shapeData.h"
#include "shapes/typedDataParsers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at whitespace alone, so quote marks stay part of a word and reach the parser.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    // The empty braces make the default iterator, which marks the end of the stream.
    return {std::istream_iterator<std::string>(in), {}};
}

// Both `consumed` and `error` are written by the call, so a test can reuse them for a second
// parse.
std::shared_ptr<host::Object> parse(const std::string& type, const std::string& text,
                                    size_t& consumed, std::string& error) {
    return host::parseTypedData(type, wordsOf(text), consumed, &error);
}

TEST(TypedDataTest, PolyFacesStopsBeforeTheNextFaceAndSkipsUvLines) {
    size_t consumed = 0;
    std::string error;
    auto data =
        parse("polyFaces", "f 4 0 5 -2 -5 mu 0 4 0 1 3 2 fc 4 0 1 2 3 f 3 1 2 3", consumed, error);
    auto faces = std::dynamic_pointer_cast<host::PolyFacesData>(data);
    ASSERT_TRUE(faces) << error;
    EXPECT_EQ(19u, consumed);
    EXPECT_EQ((std::vector<int>{4}), faces->faceCounts);
    // Edge references are kept as written, negative ones included.
    EXPECT_EQ((std::vector<int>{0, 5, -2, -5}), faces->edgeRefs);
}

TEST(TypedDataTest, ComponentListsMergeOneKindAndKeepOthers) {
    size_t consumed = 0;
    std::string error;
    auto data = parse("componentList", "3 \"f[0:2]\" f[5] vtxFace[1][2]", consumed, error);
    auto list = std::dynamic_pointer_cast<host::ComponentListData>(data);
    ASSERT_TRUE(list) << error;
    // The leading count is a word too: 1 for the count and 3 for the names.
    EXPECT_EQ(4u, consumed);
    ASSERT_EQ(2u, list->components.size());
    // f[0:2] and f[5] are of one kind and share the first component, while vtxFace gets its own,
    // so three names give two components.
    EXPECT_EQ(MFn::kMeshPolygonComponent, list->components[0]->type);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 5}), list->components[0]->ids());
    EXPECT_EQ(MFn::kComponent, list->components[1]->type);

    data = parse("componentList", "1 f[*]", consumed, error);
    list = std::dynamic_pointer_cast<host::ComponentListData>(data);
    ASSERT_TRUE(list);
    // f[*] has no end of its own, so the elements can be listed only against a count: with 3 faces
    // it gives 0, 1 and 2.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), list->components[0]->elementsWithin(3));
}

// Ranges stay ranges: a list naming 67 million faces four times is one run, read without
// listing them, and its elements are still found by position and within a shape's count.
TEST(TypedDataTest, ComponentRangesAreKeptAsRuns) {
    size_t consumed = 0;
    std::string error;
    auto data = parse("componentList",
                      "4 f[0:67108863] f[0:67108863] f[0:67108863] f[0:67108863]", consumed,
                      error);
    auto list = std::dynamic_pointer_cast<host::ComponentListData>(data);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(1u, list->components.size());
    const host::Component& faces = *list->components[0];
    // Both ends of a range belong to it, so 0 to 67108863 is 67108864 faces, and naming them four
    // times doesn't count them again.
    EXPECT_EQ(67108864u, faces.count());
    EXPECT_EQ(67108863, faces.at(67108863));
    // Positions start at 0, so the count itself is the first position past the end and gives -1.
    EXPECT_EQ(-1, faces.at(67108864));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), faces.elementsWithin(3));

    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> runs;
        std::vector<int> singles;
        std::vector<int> ids;
    };
    // Ids must come out ascending and without duplicates whatever the order of adding. In the
    // third row the singles 3, 2, 2 close the gap between 0-1 and 4-5, giving six ids rather than
    // seven.
    const Case cases[] = {
        {"touching runs", {{0, 2}, {3, 4}}, {}, {0, 1, 2, 3, 4}},
        {"overlapping runs", {{5, 8}, {2, 6}}, {}, {2, 3, 4, 5, 6, 7, 8}},
        {"singles filling a gap", {{0, 1}, {4, 5}}, {3, 2, 2}, {0, 1, 2, 3, 4, 5}},
        {"singles apart", {}, {9, 1, 5}, {1, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Component component(MFn::kMeshPolygonComponent);
        for (const auto& [first, last] : c.runs) component.addRange(first, last);
        component.add(c.singles);
        EXPECT_EQ(c.ids, component.ids());
        EXPECT_EQ(c.ids.size(), component.count());
        // Looking up by position has to agree with the full listing across the borders between
        // runs.
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(c.ids[i], component.at(i));
    }
}

TEST(TypedDataTest, NurbsSurfaceOfTheSceneFiles) {
    // The .cc of PlatformsVR's area.ma: degree 1 x 1, 2 x 2 CVs.
    size_t consumed = 0;
    std::string error;
    auto data = parse("nurbsSurface",
                      "1 1 0 0 no 2 0.28 0.71 2 0.38 0.61 4 -2 10 -10 10 10 -10 -2 10 12 10 10 12",
                      consumed, error);
    auto surface = std::dynamic_pointer_cast<host::NurbsSurfaceData>(data);
    ASSERT_TRUE(surface && surface->surface) << error;
    // Five words of header, 3 for each of the two knot lists, the CV count and 4 x 3 coordinates
    // make 24.
    EXPECT_EQ(24u, consumed);
    // CVs in a direction are knots - degree + 1, here 2 - 1 + 1 = 2.
    EXPECT_EQ(2, surface->surface->cvCountU());
}

TEST(TypedDataTest, NurbsCurveWithDimensionAndWeights) {
    size_t consumed = 0;
    std::string error;
    auto data =
        parse("nurbsCurve", "1 2 0 yes 2 3 0 1 2 3 0 0 1 1 0 2 2 2 1 trailing", consumed, error);
    auto curve = std::dynamic_pointer_cast<host::NurbsCurveData>(data);
    ASSERT_TRUE(curve && curve->curve) << error;
    // Five words of header, 4 for the knots, the CV count and three CVs of x, y and weight make
    // 19, so the trailing word is not touched.
    EXPECT_EQ(19u, consumed);
    EXPECT_EQ(3, curve->curve->cvCount());
    // In a rational curve the weight follows the coordinates of its CV: the second CV is 1 0 with
    // weight 2.
    EXPECT_DOUBLE_EQ(2.0, curve->curve->weight(1));
}

// The reason is a fragment looked for inside the error, not the whole message.
struct BadCase {
    const char* type;
    const char* words;
    const char* reason;
};

class BadTypedDataTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadTypedDataTest, GivesNoDataAndOneLineNamingTheProblem) {
    // Starts at a value other than 0, so that the check below proves a failed parse resets it.
    size_t consumed = 99;
    std::string error;
    EXPECT_FALSE(parse(GetParam().type, GetParam().words, consumed, error));
    EXPECT_EQ(0u, consumed);
    EXPECT_NE(std::string::npos, error.find(GetParam().reason)) << error;
    EXPECT_EQ(std::string::npos, error.find('\n'));
}

// The surface row has 2 x 2 CVs by its knots but lists 3. The curve row, of degree 3 with one
// span, takes 6 knots and 4 CVs but lists 2 of each.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadTypedDataTest,
    testing::Values(BadCase{"polyFaces", "f 4 0 1 2", "missing edge reference"},
                    BadCase{"polyFaces", "f 3 0 1 2 h 3 4 5 6", "holed faces"},
                    BadCase{"polyFaces", "g 3 0 1 2", "expected 'f'"},
                    BadCase{"polyFaces", "f 0", "no edges"},
                    BadCase{"componentList", "2 f[1]", "missing component name"},
                    BadCase{"componentList", "1 f[3:1]", "no valid index range"},
                    BadCase{"componentList", "1 f", "not a component name"},
                    BadCase{"nurbsSurface", "1 1 0 0 maybe", "rational flag"},
                    BadCase{"nurbsSurface", "1 1 0 0 no 2 0 1 2 0 1 3 0 0 0 1 0 0 0 1 0",
                            "nurbsSurface data"},
                    BadCase{"nurbsCurve", "3 1 0 no 3 2 0 1 2 0 0 0 1 0 0", "need"},
                    BadCase{"lattice", "1 2 3", "not read by the host"}));

}  // namespace
