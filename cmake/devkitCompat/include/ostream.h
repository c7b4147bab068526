#ifndef INKLINE_DEVKIT_COMPAT_OSTREAM_H
#define INKLINE_DEVKIT_COMPAT_OSTREAM_H

// The pre-standard header some devkits include: the standard stream with its names unqualified,
// as the devkit's declarations write them.
#include <ostream>

using std::endl;
using std::ends;
using std::flush;
using std::ostream;

#endif
