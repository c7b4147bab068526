/*
 * Runs hand-written, generated and grid edge lists through tEdgeDetector::sortVertices and
 * compares the chain list it leaves in the buffers with literal answers or with
 * referenceChainWalk. Edges go in as pairs of vertex ids with a class beside each id. Chains come
 * out flat, each led by a marker, -1 for open or -2 for closed, with a class for every slot,
 * marker included. The last test skips the linking: it writes chain lists straight into the
 * buffers and checks what createStrokes hands over.
 */
#include "edges/edgeDetector.h"
#include "tests/edges/edgeListGenerator.h"
#include "tests/edges/referenceChainWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Used in failure messages; an empty list prints as [].
std::string describe(const std::vector<int>& values) {
    std::ostringstream text;
    text << "[";
    for (size_t i = 0; i < values.size(); ++i) text << (i ? " " : "") << values[i];
    text << "]";
    return text.str();
}

// A detector over buffers big enough for every list of these tests, reused from case to case
// as one frame reuses them from mesh to mesh.
class ChainBuilderTest : public ::testing::Test {
protected:
    // Counts edges and mesh vertices alike. An edge takes two entries in edgeVertices, so a list
    // may hold up to 2 * 4000 ids.
    static constexpr int capacity = 4000;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test writes into buffers
        // that were not allocated.
        ASSERT_TRUE(buffers.allocate(1, capacity, capacity));
        detector.buffers = &buffers;
        detector.frame = &frame;
    }

    // Links the list and gives the chain list and its classes.
    tReferenceChains link(const std::vector<int>& vertices, const std::vector<int>& types) {
        // Counts vertex entries, two per edge, not edges. Nothing here checks the sizes: the list
        // must fit the buffers, and types must be as long as vertices.
        buffers.edgeVertexCount = static_cast<int>(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            buffers.edgeVertices[i] = vertices[i];
            buffers.edgeTypes[i] = static_cast<unsigned char>(types[i]);
        }
        detector.sortVertices();
        tReferenceChains result;
        // Copied out because the next call reuses the same buffers.
        result.chains.assign(buffers.chains, buffers.chains + buffers.chainLength);
        result.chainTypes.assign(buffers.chainTypes, buffers.chainTypes + buffers.chainLength);
        return result;
    }

    // Declared ahead of the detector, which points at both buffers and frame, so that they are
    // destroyed after it.
    tShapeBuffers buffers;
    tFrameRecord frame;
    tEdgeDetector detector;
};

struct tLinkCase {
    const char* name;
    std::vector<int> vertices;
    std::vector<int> types;
    std::vector<int> chains;
    std::vector<int> chainTypes;
};

TEST_F(ChainBuilderTest, KnownEdgeListsGiveKnownChains) {
    const std::vector<tLinkCase> cases = {
        {"lone edge", {3, 7}, {1, 1}, {-1, 3, 7}, {1, 1, 1}},
        {"line listed out of order",
         {1, 2, 0, 1, 2, 3},
         {4, 4, 4, 4, 4, 4},
         {-1, 0, 1, 2, 3},
         {4, 4, 4, 4, 4}},
        {"triangle loop repeats its first vertex",
         {0, 1, 1, 2, 2, 0},
         {1, 1, 1, 1, 1, 1},
         {-2, 0, 1, 2, 0},
         {1, 1, 1, 1, 1}},
        {"third edge at a vertex starts its own chain from its free end",
         {0, 1, 1, 2, 1, 3},
         {1, 1, 1, 1, 1, 1},
         {-1, 0, 1, 2, -1, 3, 1},
         {1, 1, 1, 1, 1, 1, 1}},
        {"classes in order, open chains before loops",
         {5, 6, 6, 7, 7, 5, 8, 9, 0, 1, 1, 2},
         {4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1},
         {-1, 0, 1, 2, -1, 8, 9, -2, 5, 6, 7, 5},
         {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"repeated edge is a loop of two", {0, 1, 0, 1}, {2, 2, 2, 2}, {-2, 0, 1, 0}, {2, 2, 2, 2}},
        {"figure eight is walked as one loop through its shared vertex",
         {0, 1, 1, 2, 2, 0, 0, 3, 3, 4, 4, 0},
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         {-2, 0, 1, 2, 0, 3, 4, 0},
         {3, 3, 3, 3, 3, 3, 3, 3}},
        {"one class's edge does not end another class's line",
         {0, 1, 1, 2, 1, 3},
         {2, 2, 2, 2, 3, 3},
         {-1, 0, 1, 2, -1, 1, 3},
         {2, 2, 2, 2, 3, 3, 3}},
        {"empty list", {}, {}, {}, {}},
    };
    for (const tLinkCase& c : cases) {
        const tReferenceChains result = link(c.vertices, c.types);
        EXPECT_EQ(result.chains, c.chains) << c.name << ": got " << describe(result.chains);
        EXPECT_EQ(result.chainTypes, c.chainTypes) << c.name;
        // Holding the reference walk to the same literal answers matters because the tests below
        // have nothing else to compare with.
        const tReferenceChains reference = referenceChainWalk(c.vertices, c.types);
        EXPECT_EQ(reference.chains, c.chains) << c.name << ": reference walk disagrees";
    }
}

TEST_F(ChainBuilderTest, GeneratedListsMatchTheReferenceWalk) {
    for (unsigned int seed = 0; seed < 3000; ++seed) {
        const tEdgeList list = randomEdgeList(seed);
        // Both limits are asserted before link, which copies without a bounds check.
        ASSERT_LE(list.vertices.size(), 2u * capacity) << "seed " << seed;
        ASSERT_LE(list.vertexCount, capacity) << "seed " << seed;
        const tReferenceChains result = link(list.vertices, list.types);
        const tReferenceChains reference = referenceChainWalk(list.vertices, list.types);
        ASSERT_EQ(result.chains, reference.chains)
            << "seed " << seed << "\n edges " << describe(list.vertices) << "\n types "
            << describe(list.types) << "\n got   " << describe(result.chains) << "\n wants "
            << describe(reference.chains);
        ASSERT_EQ(result.chainTypes, reference.chainTypes) << "seed " << seed;
        // A lone edge is the dearest to store: a marker and two vertices, three slots for two
        // entries. A chain of k edges takes k + 2 slots, never more than 3k. Three separate edges,
        // 6 entries, give 9 slots, exactly the limit.
        EXPECT_LE(result.chains.size(), 3 * list.vertices.size() / 2) << "seed " << seed;
    }
}

TEST_F(ChainBuilderTest, GridWithBranchingAtEveryVertexMatchesTheReferenceWalk) {
    const tEdgeList list = gridEdgeList(12, 9, Smooth);
    const tReferenceChains result = link(list.vertices, list.types);
    EXPECT_EQ(result.chains, referenceChainWalk(list.vertices, list.types).chains);
}

// Buffers sized exactly for the list, as createBuffers sizes them for the frame's largest mesh:
// every vertex and edge of the mesh in one class must fit the chaining's scratch.
TEST(ChainBuilderExactBuffersTest, MeshUsingEveryVertexAndEdgeFitsBuffersSizedForIt) {
    for (const tEdgeList& list : {gridEdgeList(5, 4, Boundary), gridEdgeList(1, 1, Silhouette)}) {
        const int edgeCount = static_cast<int>(list.vertices.size() / 2);
        tShapeBuffers buffers;
        // Allocated afresh for each grid, so the small one cannot profit from room left by the
        // larger.
        ASSERT_TRUE(buffers.allocate(1, edgeCount, list.vertexCount));
        std::copy(list.vertices.begin(), list.vertices.end(), buffers.edgeVertices);
        for (size_t i = 0; i < list.types.size(); ++i) {
            buffers.edgeTypes[i] = static_cast<unsigned char>(list.types[i]);
        }
        buffers.edgeVertexCount = static_cast<int>(list.vertices.size());
        tEdgeDetector detector;
        detector.buffers = &buffers;
        detector.sortVertices();
        const tReferenceChains reference = referenceChainWalk(list.vertices, list.types);
        EXPECT_EQ(std::vector<int>(buffers.chains, buffers.chains + buffers.chainLength),
                  reference.chains)
            << edgeCount << " edges";
    }
}

// The expected positions are indices into chains, markers counted. In the first case, 12 13 12
// follows the marker at index 3, so its positions are 4 5 6, and its count of 3 includes the
// repeated closing vertex.
struct tHandoffCase {
    const char* name;
    std::vector<int> chains;
    std::vector<int> chainTypes;
    std::vector<tChainHandoff> expected;
};

TEST_F(ChainBuilderTest, CreateStrokesHandsOverEveryChainOfTwoOrMoreVertices) {
    const std::vector<tHandoffCase> cases = {
        {"open then closed",
         {-1, 10, 11, -2, 12, 13, 12},
         {1, 1, 1, 4, 4, 4, 4},
         {{2, false, 1, {1, 2}, {10, 11}}, {3, true, 4, {4, 5, 6}, {12, 13, 12}}}},
        {"closed first",
         {-2, 1, 2, 3, 1, -1, 4, 5},
         {2, 2, 2, 2, 2, 3, 3, 3},
         {{4, true, 2, {1, 2, 3, 4}, {1, 2, 3, 1}}, {2, false, 3, {6, 7}, {4, 5}}}},
        {"one-vertex chain is not handed over",
         {-1, 1, -1, 2, 3},
         {1, 1, 1, 1, 1},
         {{2, false, 1, {3, 4}, {2, 3}}}},
        {"empty chain list", {}, {}, {}},
    };
    // A chain that is passed over still takes up its slots: in -1 1 -1 2 3 the chain handed over
    // has positions 3 and 4.
    for (const tHandoffCase& c : cases) {
        buffers.chainLength = static_cast<int>(c.chains.size());
        std::copy(c.chains.begin(), c.chains.end(), buffers.chains);
        std::copy(c.chainTypes.begin(), c.chainTypes.end(), buffers.chainTypes);
        std::vector<tChainHandoff> handed;
        // Set again for each case, since the vector lives for one turn of the loop and must start
        // empty.
        detector.handedChains = &handed;
        detector.createStrokes(tShaderSettings());
        // Fatal on a mismatch, because the loop below indexes c.expected by the size of handed.
        ASSERT_EQ(handed.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < handed.size(); ++i) {
            EXPECT_EQ(handed[i].count, c.expected[i].count) << c.name << ", chain " << i;
            EXPECT_EQ(handed[i].closed, c.expected[i].closed) << c.name << ", chain " << i;
            EXPECT_EQ(handed[i].edgeType, c.expected[i].edgeType) << c.name << ", chain " << i;
            EXPECT_EQ(handed[i].positions, c.expected[i].positions) << c.name << ", chain " << i;
            EXPECT_EQ(handed[i].vertices, c.expected[i].vertices) << c.name << ", chain " << i;
        }
    }
}

}  // namespace
