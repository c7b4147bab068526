/*
 * Checks at a test's end that the frame's end emptied the shader's record, and reads that record
 * for the tests: the names in it and how many of its pixels were written.
 */
#include "tests/nodes/recordFixture.h"

void RecordTest::TearDown() {
    NodesTest::TearDown();
    EXPECT_TRUE(recorded().names().length() == 0 && !recorded().hasPixels())
        << "the frame's end leaves no record";
}

tShaderRecord& RecordTest::recorded() {
    tShaderRecord* record = shaderRecording();
    EXPECT_NE(record, nullptr) << "the render handlers attach their record while linked in";
    // Keeps a missing record to a failed expectation rather than a null reference.
    static tShaderRecord none;
    return record ? *record : none;
}

std::vector<std::string> RecordTest::renderedNames() {
    std::vector<std::string> names;
    const MStringArray& list = recorded().names();
    for (unsigned int i = 0; i < list.length(); ++i) names.push_back(list[i].asChar());
    return names;
}

int RecordTest::recordedPixelCount() {
    int recorded = 0;
    const tShaderRecord& record = RecordTest::recorded();
    // Row-major: at width 16, index 60 is column 12 of row 3.
    for (unsigned int i = 0; i < record.pixelCount(); ++i)
        if (record
                .pixelAt(static_cast<int>(i % record.pixelWidth()),
                         static_cast<int>(i / record.pixelWidth()))
                ->shaderIndex >= 0)
            ++recorded;
    return recorded;
}
