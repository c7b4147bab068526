#ifndef INKLINE_TESTS_NODES_RECORDFIXTURE_H
#define INKLINE_TESTS_NODES_RECORDFIXTURE_H

#include "base/indicatorData.h"
#include "base/shaderRecord.h"
#include "nodes/indicator.h"
#include "plugin/renderCallbacks.h"
#include "tests/nodes/nodesFixture.h"

#include <string>
#include <vector>

// A test of what the nodes record, with the plug-in's stages linked into the test: the shader
// writes into the record attached for it (the render handlers' own), and the indicators are
// gathered into the test's own record.
class RecordTest : public NodesTest {
protected:
    void TearDown() override;

    // The record the shader writes into.
    static tShaderRecord& recorded();
    // The names recorded so far, in order.
    static std::vector<std::string> renderedNames();
    // How many records of the grid hold a sample.
    static int recordedPixelCount();

    tFrameIndicators indicators;
};

#endif
