// Output file names: a frame's number in every run of '#', and the picture type by extension.
#include "apps/outputPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The number of '#' is a least width, not a limit: 12345 in one '#' keeps all five digits. Zeros
// pad only the whole part and follow the sign, which takes no place, so -1.5 in three hashes gives
// -001.5. A pattern without '#' comes back unchanged.
TEST(OutputPathsTest, EveryRunOfHashesIsTheFrameNumber) {
    struct Case {
        std::string pattern;
        double frame;
        std::string path;
    } cases[] = {
        {"shot.####.png", 7, "shot.0007.png"},       {"shot.png", 7, "shot.png"},
        {"f#/shot.###.png", 12, "f12/shot.012.png"}, {"v##_shot.##.exr", 3, "v03_shot.03.exr"},
        {"shot.#.png", 12345, "shot.12345.png"},     {"shot.####.png", 12.5, "shot.0012.5.png"},
        {"shot.###.png", -3, "shot.-003.png"},       {"shot.###.png", -1.5, "shot.-001.5.png"},
        {"shot.##.png", 0, "shot.00.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " at " + std::to_string(c.frame));
        EXPECT_EQ(inkline::framePath(c.pattern, c.frame), c.path);
    }
}

// Only the last extension of the file name counts, in either letter case: out.png.txt has no
// picture type, and the .exr of a directory decides nothing. A name that is just .png has no
// extension either.
TEST(OutputPathsTest, ThePictureTypeComesFromTheExtension) {
    using inkline::PictureFormat;
    struct Case {
        std::string path;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"out.png", PictureFormat::Png}, {"OUT.PNG", PictureFormat::Png},
        {"a.#.exr", PictureFormat::Exr}, {"dir.exr/out.Exr", PictureFormat::Exr},
        {"out.jpg", std::nullopt},       {"out", std::nullopt},
        {"out.png.txt", std::nullopt},   {".png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(inkline::pictureFormatOf(c.path), c.format);
    }
}

}  // namespace
