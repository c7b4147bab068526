// The progress line on a terminal: redrawn in place, so it must never reach the terminal's
// last column, where it would wrap onto a new line at every redraw.
#include "apps/renderProgress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The redrawn lines written, each without the return-and-clear that starts it.
std::vector<std::string> drawnLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::string clear = "\r\033[K";
    size_t at = 0;
    while ((at = text.find(clear, at)) != std::string::npos) {
        at += clear.size();
        const size_t next = text.find(clear, at);
        lines.push_back(text.substr(at, next == std::string::npos ? next : next - at));
    }
    return lines;
}

TEST(RenderProgressTest, TheRedrawnLineFitsTheTerminal) {
    for (const int columns : {200, 120, 80, 50, 40, 20, 8, 1}) {
        SCOPED_TRACE(columns);
        std::ostringstream out;
        inkline::RenderProgress progress(out, true, [columns] { return columns; });
        progress.update(0, 1200, 0.0, 1001.5);
        progress.update(1198, 1200, 1.0, 2199.5);
        const std::vector<std::string> lines = drawnLines(out.str());
        ASSERT_EQ(lines.size(), 2u);
        for (const std::string& line : lines) {
            EXPECT_LT(line.size(), static_cast<size_t>(std::max(columns, 2))) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_EQ(line.rfind("frame ", 0), columns < 7 ? std::string::npos : 0u) << line;
        }
        if (columns >= 120) {
            EXPECT_NE(lines[1].find("all ["), std::string::npos) << "a wide terminal shows all";
        }
        if (columns == 50) {
            EXPECT_NE(lines[1].find("left "), std::string::npos) << lines[1];
        }
    }
}

// Off a terminal only the written frames are reported, one line each.
TEST(RenderProgressTest, ALogGetsOneLinePerFrame) {
    std::ostringstream out;
    inkline::RenderProgress progress(out, false, [] { return 10; });
    progress.update(0, 2, 0.5, 1);
    progress.frameWritten(0, 2, 1, "shot.0001.png");
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_EQ(out.str().rfind("frame 1 (1/2) written to shot.0001.png", 0), 0u) << out.str();
    EXPECT_EQ(out.str().back(), '\n');
}

}  // namespace
