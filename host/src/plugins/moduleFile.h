#ifndef INKLINE_HOST_PLUGINS_MODULEFILE_H
#define INKLINE_HOST_PLUGINS_MODULEFILE_H

#include <string>

namespace host {

enum class ExportedString { Found, NotExported, Unreadable };

// Reads the zero-terminated string that a shared-object file exports as data under `symbol`,
// from the file alone: nothing of the module is loaded or run. Gives Found with `value` set,
// NotExported when the module has no such data symbol, or Unreadable with `problem` set when
// the file is no 64-bit ELF shared object of this machine's byte order, is damaged, or the
// symbol is no string.
ExportedString readExportedString(const std::string& path, const std::string& symbol,
                                  std::string& value, std::string& problem);

}  // namespace host

#endif
