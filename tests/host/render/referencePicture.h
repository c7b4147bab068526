#ifndef INKLINE_TESTS_HOST_RENDER_REFERENCEPICTURE_H
#define INKLINE_TESTS_HOST_RENDER_REFERENCEPICTURE_H

#include <host/render.h>

#include <gtest/gtest.h>

#include <string>

namespace rendertest {

// Compares a picture with the reference PNG `name` in `folder`: each channel within
// `tolerance` (in 8-bit steps). On a mismatch the picture and a difference picture are saved
// in the test's working folder, and the message says where. With the environment variable
// INKLINE_UPDATE_REFERENCES set, the reference is written instead.
::testing::AssertionResult matchesReferencePicture(const host::Image& image,
                                                   const std::string& folder,
                                                   const std::string& name, int tolerance);

}  // namespace rendertest

#endif
