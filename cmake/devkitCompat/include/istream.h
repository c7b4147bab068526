#ifndef INKLINE_DEVKIT_COMPAT_ISTREAM_H
#define INKLINE_DEVKIT_COMPAT_ISTREAM_H

// The pre-standard header some devkits include: the standard stream with its names unqualified,
// as the devkit's declarations write them.
#include <istream>

using std::istream;
using std::ws;

#endif
