/*
 * Compares a rendered picture with a stored PNG, or rewrites that PNG when the environment asks
 * for it. Values are brought to 8-bit steps before they are compared, so the two pictures may
 * differ in bit depth but not in size. One pass over the channels gathers both the verdict and the
 * difference picture, which is saved only on failure.
 */
#include "referencePicture.h"

#include <algorithm>
#include <cstdlib>

namespace rendertest {

::testing::AssertionResult matchesReferencePicture(const host::Image& image,
                                                   const std::string& folder,
                                                   const std::string& name, int tolerance) {
    const std::string reference = folder + "/" + name + ".png";
    std::string error;
    // Being set is enough, whatever the value. This returns before any comparison, so such a run
    // can fail only if the write does.
    if (std::getenv("INKLINE_UPDATE_REFERENCES")) {
        if (!host::writePng(reference, image, &error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "reference written";
    }
    host::Image expected;
    if (!host::readPng(reference, expected, &error)) return ::testing::AssertionFailure() << error;
    // The loop below indexes both pictures by the same position, so it relies on equal sizes.
    if (expected.width != image.width || expected.height != image.height)
        return ::testing::AssertionFailure()
               << name << ": picture is " << image.width << "x" << image.height << ", reference "
               << expected.width << "x" << expected.height;

    // 65535 / 255 = 257, so integer division by 257 maps 16-bit values to 0..255; 514 becomes 2.
    const int scale = image.bytesPerChannel == 2 ? 257 : 1;
    const int expectedScale = expected.bytesPerChannel == 2 ? 257 : 1;
    host::Image difference;
    difference.width = image.width;
    difference.height = image.height;
    difference.channels.assign(image.channels.size(), 0);
    int worst = 0;
    size_t worstIndex = 0;
    size_t mismatched = 0;
    for (size_t i = 0; i < image.channels.size(); ++i) {
        const int delta =
            std::abs(image.channels[i] / scale - expected.channels[i] / expectedScale);
        // The strict comparison keeps the first of several equally bad values.
        if (delta > worst) {
            worst = delta;
            worstIndex = i;
        }
        // A difference equal to the tolerance still passes. Alpha counts here too, though the
        // difference picture does not show it. Elsewhere a difference of 10 shows as 80, and 32 or
        // more as 255.
        if (delta > tolerance) ++mismatched;
        // The difference picture is opaque, brighter where the pictures differ more.
        difference.channels[i] = i % 4 == 3 ? 255 : static_cast<uint16_t>(std::min(255, delta * 8));
    }
    if (mismatched == 0) return ::testing::AssertionSuccess();
    const std::string actualPath = name + ".actual.png";
    const std::string differencePath = name + ".difference.png";
    host::writePng(actualPath, image, nullptr);
    host::writePng(differencePath, difference, nullptr);
    // Four values per pixel: in a picture 5 wide, index 30 is pixel 7, at (2, 1).
    const size_t pixel = worstIndex / 4;
    return ::testing::AssertionFailure()
           << name << ": " << mismatched << " channel values differ by more than " << tolerance
           << ", worst " << worst << " at pixel (" << pixel % image.width << ", "
           << pixel / image.width << ") from the top left; saved " << actualPath << " and "
           << differencePath;
}

}  // namespace rendertest
