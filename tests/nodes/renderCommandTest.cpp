// The scene file that assigns an outline shader, rendered by the inkline-render command in a
// process of its own: the picture it writes shows the shaded cube flat.
#include <host/render.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the command with its output going to `log`; gives its exit status, or -1.
int runCommand(const std::vector<std::string>& arguments, const fs::path& log) {
    // The pointers borrow the strings in `arguments`, which outlive the spawn; posix_spawn takes
    // non-const pointers, hence the cast.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: stdout must already be the log when stderr is
    // made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, and no child is left to wait for.
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status, so it gives -1 as well.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RenderCommandTest, SceneWithAnOutlineShaderRendersItsSurfaceFlat) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("inklineRenderCommand" + std::to_string(getpid()));
    // The process id in the name keeps test processes running at once out of each other's folder.
    fs::create_directories(folder);
    const fs::path picture = folder / "flatInkCube.png";
    const fs::path log = folder / "output.txt";
    const int status = runCommand(
        {INKLINE_RENDER_COMMAND, "-c", "inkCamShape", "-x", "160", "-y", "120", "-s", "1", "-e",
         "1", "-o", picture.string(), INKLINE_NODES_SCENES_DIR "/flatInkCube.ma"},
        log);
    const std::string output = contentsOf(log);
    ASSERT_EQ(status, 0) << output;
    // For 160 x 120 = 19200 pixels, 375 * 1024 bytes come to 20 bytes a pixel.
    EXPECT_NE(output.find("QUAREL INKLINE SHADER : Allocating 375k for rendered pixels data."),
              std::string::npos)
        << "the shader recorded its map while the frame rendered\n"
        << output;

    host::Image image;
    std::string error;
    ASSERT_TRUE(host::readPng(picture.string(), image, &error)) << error;
    ASSERT_EQ(image.width, 160u);
    ASSERT_EQ(image.height, 120u);
    ASSERT_EQ(image.bytesPerChannel, 1);
    const int flat[3] = {51, 153, 102};  // the shader's colour (0.2, 0.6, 0.4)
    // `otherColour` counts channels, so one wrong pixel can add up to three. At alpha 128, red
    // should be 51 * 128 / 255 = 25.6, rounded to 26, and 25 to 27 pass.
    int covered = 0, otherColour = 0;
    for (size_t pixel = 0; pixel < size_t{image.width} * image.height; ++pixel) {
        const uint16_t* rgba = &image.channels[pixel * 4];
        if (rgba[3] == 0) continue;
        ++covered;
        // An edge pixel holds the colour by its coverage, over the black background.
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(rgba[channel] - std::lround(flat[channel] * rgba[3] / 255.0)) > 1)
                ++otherColour;
    }
    // The bound is 384 pixels, 2% of the picture; without it an empty picture would pass the
    // colour check.
    EXPECT_GT(covered, 160 * 120 / 50) << "the cube shows";
    EXPECT_EQ(otherColour, 0) << "covered pixels not of the flat colour";
    fs::remove_all(folder);
}

}  // namespace
