#ifndef INKLINE_APPS_STAGEDTEXT_H
#define INKLINE_APPS_STAGEDTEXT_H

#include <string>

namespace inkline {

// Writes `text` as the whole of `path` through the host's staged file, so a planted link is
// never written through and a crash never leaves half a file. False with a one-line reason.
bool writeStagedText(const std::string& path, const std::string& text, std::string& error);

}  // namespace inkline

#endif
