#ifndef INKLINE_HOST_CORE_PROJECTPATHS_H
#define INKLINE_HOST_CORE_PROJECTPATHS_H

#include <filesystem>
#include <string>

namespace host {

// The project a scene file belongs to: the nearest folder above it that holds the project's
// "workspace.mel"; empty when there is none.
std::filesystem::path projectFolderOf(const std::filesystem::path& scene);

// The folder a project keeps one kind of file in ("sourceImages", "scene"), relative to the
// project or absolute: as the project's workspace.mel names it (`workspace -fr "rule"
// "folder";`), else `fallback`. The file is read as text, never run.
std::string projectRuleFolder(const std::filesystem::path& project, const std::string& rule,
                              const std::string& fallback);

// The part of a path after the project-root marker, a "//" inside the path
// ("C:/u/proj//sourceimages/a.png" gives "sourceimages/a.png"), which the host reads relative
// to the current project; empty when the path has no marker. Backslashes count as slashes; a
// leading "//" (a network share) or a "://" (a URL) is no marker.
std::string afterProjectMarker(const std::string& written);

}  // namespace host

#endif
