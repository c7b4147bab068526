/*
 * Generates the scene text from arithmetic on element indices, without building a mesh, and keeps
 * it in a temporary file. Vertices, edges and faces are emitted in that order, and their numbering
 * must agree: edges name vertices by row and column, and faces name edges by their place in the
 * edge list.
 */
#include "bench/gridSceneFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// Writes "setAttr" commands for a range of elements, `perCommand` elements at a time.
template <class WriteElement>
void writeChunks(std::string& out, const char* attribute, const char* type, int count,
                 int perCommand, WriteElement writeElement) {
    char buffer[96];
    for (int first = 0; first < count; first += perCommand) {
        // The range in the command is inclusive, hence the - 1: 400 elements at 166 per command
        // give [0:165], [166:331] and [332:399].
        int last = std::min(first + perCommand, count) - 1;
        std::snprintf(buffer, sizeof buffer, "\tsetAttr \".%s[%d:%d]\"%s", attribute, first, last,
                      type);
        out += buffer;
        for (int i = first; i <= last; ++i) {
            // Starts a new line every fourth element, counted from the start of the command.
            out += (i - first) % 4 == 0 ? "\n\t\t" : " ";
            writeElement(out, i);
        }
        out += ";\n";
    }
}

}  // namespace

std::string gridScene(int quadsPerSide) {
    const int verticesPerSide = quadsPerSide + 1;
    const int vertexCount = verticesPerSide * verticesPerSide;
    const int horizontalEdges = quadsPerSide * verticesPerSide;  // along x
    // A square grid has as many edges across the rows as along them.
    const int edgeCount = 2 * horizontalEdges;
    const int faceCount = quadsPerSide * quadsPerSide;
    std::string out =
        "//Maya ASCII 2020 scene\nrequires maya \"2020\";\ncreateNode transform -n \"grid\";\n"
        "createNode mesh -n \"gridShape\" -p \"grid\";\n";
    char buffer[128];
    out += "\tsetAttr -s " + std::to_string(vertexCount) + " \".vt\";\n";
    writeChunks(out, "vt", "", vertexCount, 166, [&](std::string& text, int i) {
        double x = (i % verticesPerSide) * 0.0123456789 - 6.0;
        double z = (i / verticesPerSide) * -0.0123456789 + 6.0;
        std::snprintf(buffer, sizeof buffer, "%.9g 0 %.9g", x, z);
        text += buffer;
    });
    out += "\tsetAttr -s " + std::to_string(edgeCount) + " \".ed\";\n";
    writeChunks(out, "ed", "", edgeCount, 500, [&](std::string& text, int i) {
        int from, to;
        // Edges along x come first, row by row, then those joining each vertex to the one a row
        // further on. With 2 quads per side, edges 0 to 5 run along x and edge 6 joins vertices 0
        // and 3.
        if (i < horizontalEdges) {
            int row = i / quadsPerSide, column = i % quadsPerSide;
            from = row * verticesPerSide + column;
            to = from + 1;
        } else {
            int k = i - horizontalEdges;
            from = k;
            to = k + verticesPerSide;
        }
        std::snprintf(buffer, sizeof buffer, "%d %d 0", from, to);
        text += buffer;
    });
    out += "\tsetAttr -s " + std::to_string(faceCount) + " \".fc\";\n";
    writeChunks(out, "fc", " -type \"polyFaces\"", faceCount, 250, [&](std::string& text, int i) {
        int row = i / quadsPerSide, column = i % quadsPerSide;
        int bottom = row * quadsPerSide + column;
        int top = (row + 1) * quadsPerSide + column;
        int left = horizontalEdges + row * verticesPerSide + column;
        // The edges form a closed loop, and one walked backwards is written as -(edge + 1), so
        // that edge 0 can be reversed too. With 2 quads per side, face 0 is "f 4 0 7 -3 -7",
        // visiting vertices 0, 1, 4, 3 and back to 0.
        std::snprintf(buffer, sizeof buffer, "f 4 %d %d %d %d", bottom, left + 1, -(top + 1),
                      -(left + 1));
        text += buffer;
    });
    return out;
}

GridSceneFile::GridSceneFile(const std::string& fileName, int quadsPerSide,
                             const std::string& more)
    : path(std::filesystem::temp_directory_path() / fileName) {
    // The unnamed stream closes at the end of this statement, so the text is flushed before the
    // size is read. Binary mode keeps newlines as they are.
    std::ofstream(path, std::ios::binary) << gridScene(quadsPerSide) << more;
    size = std::filesystem::file_size(path);
}

GridSceneFile::~GridSceneFile() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which would end the program from a
    // destructor.
    std::filesystem::remove(path, ignored);
}
