// The "did you mean" of mistyped names: a slip is matched, a different word is not.
#include "apps/nearestName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs each typed name against one of two candidate lists and compares the answer as a whole
// string, so letter case and dashes count; an empty string stands for no candidate being near
// enough.
TEST(NearestNameTest, ASlipFindsTheNameMeantAndAnotherWordFindsNone) {
    const std::vector<std::string> cameras = {"persp", "top", "front", "side", "shotCam"};
    // Several names share a beginning, so the "--sv" case must give "--svg", one letter away, and
    // not the longer "--svg-only".
    const std::vector<std::string> options = {"--skip-existing", "--svg",    "--svg-only",
                                              "--samples",       "--strict", "--threads"};
    const struct {
        std::string name;
        // Points at one of the two lists above, which outlive the table.
        const std::vector<std::string>* candidates;
        std::string nearest;
    } cases[] = {
        {"shotcam", &cameras, "shotCam"},
        {"shotCma", &cameras, "shotCam"},
        {"prsp", &cameras, "persp"},
        {"fornt", &cameras, "front"},
        {"nobody", &cameras, ""},
        {"x", &cameras, ""},
        {"--skip-exsiting", &options, "--skip-existing"},
        {"--threds", &options, "--threads"},
        {"--svgonly", &options, "--svg-only"},
        {"--colour", &options, ""},
        {"--sv", &options, "--svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inkline::nearestName(c.name, *c.candidates), c.nearest);
    }
}

}  // namespace
