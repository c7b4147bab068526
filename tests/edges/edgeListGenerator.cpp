/*
 * Builds edge lists for the chaining tests, either random from a seed or as a regular grid. For a
 * random list, tGenerator appends components one after another, handing out vertex ids in
 * sequence. The edges are then shuffled, the vertices renamed and some edges turned round, so
 * neither order nor ids show how a component was built. All draws come from one random stream, so
 * adding or moving a draw changes the lists that the seeds give.
 */
#include "tests/edges/edgeListGenerator.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace {

// An edge and its class share an index in the two lists, and nextVertex is the lowest id not yet
// handed out. randomEdgeList fills the fields by position, so their order matters.
struct tGenerator {
    std::mt19937 random;
    std::vector<std::pair<int, int>> edges;
    std::vector<int> classes;
    int nextVertex = 0;

    // Gives 0 to limit - 1. The limit must be above zero, as it is the divisor.
    int below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }
    int between(int low, int high) { return low + below(high - low + 1); }

    void add(int a, int b, int type) {
        edges.emplace_back(a, b);
        classes.push_back(type);
    }

    // A path of `length` edges from `first`, through new vertices.
    int line(int first, int length, int type) {
        int current = first;
        for (int i = 0; i < length; ++i) {
            const int next = nextVertex++;
            add(current, next, type);
            current = next;
        }
        return current;
    }

    // The line supplies length - 1 edges and the last one closes it. A length of 2 therefore gives
    // the same edge twice, once each way.
    void loop(int length, int type) {
        const int first = nextVertex++;
        const int last = line(first, length - 1, type);
        add(last, first, type);
    }

    void star(int type) {
        const int centre = nextVertex++;
        const int spokes = between(3, 8);
        for (int s = 0; s < spokes; ++s) line(centre, between(1, 3), type);
    }

    // Both ends come from the same few vertices, so repeats and edges from a vertex to itself turn
    // up. Pool vertices that are never drawn still count towards vertexCount.
    void randomEdges(int type) {
        const int pool = between(2, 6);
        const int base = nextVertex;
        nextVertex += pool;
        const int count = between(1, 10);
        for (int i = 0; i < count; ++i) add(base + below(pool), base + below(pool), type);
    }

    // Adds nothing when it is the first component, so a random list can be empty. The class is
    // drawn apart from the edge, so a copy may land in another class.
    void repeatEdges() {
        if (edges.empty()) return;
        const int count = between(1, 3);
        for (int i = 0; i < count; ++i) {
            const auto edge = edges[below(static_cast<int>(edges.size()))];
            const int type = classes[below(static_cast<int>(classes.size()))];
            if (below(2))
                add(edge.first, edge.second, type);
            else
                add(edge.second, edge.first, type);
        }
    }
};

}  // namespace

tEdgeList randomEdgeList(unsigned int seed) {
    tGenerator g{std::mt19937(seed), {}, {}, 0};
    const int components = g.between(1, 12);
    for (int c = 0; c < components; ++c) {
        const int type = g.between(1, 4);
        switch (g.below(6)) {
            case 0:
                g.line(g.nextVertex++, g.between(1, 10), type);
                break;
            case 1:
                g.loop(g.between(2, 10), type);
                break;
            case 2:
                g.star(type);
                break;
            case 3:
                g.randomEdges(type);
                break;
            case 4:
                g.repeatEdges();
                break;
            default: {
                // A line of mixed classes: each class sees its own pieces.
                int current = g.nextVertex++;
                const int length = g.between(2, 8);
                // Each call adds one edge and returns its far end, which keeps the path connected
                // while the class changes.
                for (int i = 0; i < length; ++i) current = g.line(current, 1, g.between(1, 4));
                break;
            }
        }
    }

    // Shuffling indexes instead of the edges keeps each edge with its class.
    std::vector<int> order(g.edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), g.random);
    // A permutation of all ids, so the new ids are distinct and still below vertexCount.
    std::vector<int> rename(static_cast<size_t>(g.nextVertex));
    std::iota(rename.begin(), rename.end(), 0);
    std::shuffle(rename.begin(), rename.end(), g.random);

    tEdgeList list;
    list.vertexCount = g.nextVertex;
    for (int e : order) {
        auto [a, b] = g.edges[e];
        if (g.below(2)) std::swap(a, b);
        list.vertices.push_back(rename[a]);
        list.vertices.push_back(rename[b]);
        list.types.push_back(g.classes[e]);
        list.types.push_back(g.classes[e]);
    }
    return list;
}

tEdgeList gridEdgeList(int columns, int rows, int edgeType) {
    tEdgeList list;
    const int rowLength = columns + 1;
    list.vertexCount = rowLength * (rows + 1);
    auto add = [&](int a, int b) {
        list.vertices.push_back(a);
        list.vertices.push_back(b);
        list.types.push_back(edgeType);
        list.types.push_back(edgeType);
    };
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const int vertex = row * rowLength + column;
            // Each vertex adds only its edges to the next column and the next row, so no edge is
            // listed twice. A grid of 5 x 4 quads gets 25 + 24 = 49 edges.
            if (column < columns) add(vertex, vertex + 1);
            if (row < rows) add(vertex, vertex + rowLength);
        }
    }
    return list;
}
