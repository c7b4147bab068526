/*
 * Turns a texture name into a path by collecting possible places in order of preference and giving
 * the first that holds a regular file. The order of the push_back calls is therefore the search
 * order. No result is kept, so each call asks the file system again.
 */
#include "textures/texturePaths.h"

#include "core/projectPaths.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace host::textures {

namespace fs = std::filesystem;

namespace {

// The error_code form does not throw: a path that is missing or cannot be read simply counts as no
// file.
bool isFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

}  // namespace

std::string resolveTexturePath(const std::string& textureName, const std::string& scenePath) {
    if (textureName.empty()) return textureName;
    std::string portable = textureName;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    const fs::path written(portable);
    if (written.is_absolute() && isFile(written)) return written.string();

    std::vector<fs::path> candidates;
    const fs::path sceneFolder =
        scenePath.empty() ? fs::current_path() : fs::absolute(fs::path(scenePath)).parent_path();
    fs::path project = scenePath.empty() ? fs::path() : projectFolderOf(scenePath);
    if (project.empty())
        project = sceneFolder.filename() == "scenes" ? sceneFolder.parent_path() : sceneFolder;
    // If the rule gives an absolute folder, operator/ drops the project and keeps that folder
    // alone.
    const fs::path images = project / projectRuleFolder(project, "sourceImages", "sourceimages");
    if (const std::string inProject = afterProjectMarker(textureName); !inProject.empty())
        candidates.push_back(project / inProject);
    // A drive letter ("C:/...") makes no sense here, so such a name is only tried by its file
    // name.
    const bool windowsAbsolute = portable.size() > 1 && portable[1] == ':';
    if (!written.is_absolute() && !windowsAbsolute) {
        candidates.push_back(project / written);
        candidates.push_back(sceneFolder / written);
    }
    // "D:\art\wood.png", its separators already turned, gives wood.png here; a name ending in a
    // separator gives an empty file name and adds no candidates.
    const fs::path fileName = written.filename();
    if (!fileName.empty()) {
        candidates.push_back(images / fileName);
        candidates.push_back(project / "sourceimages" / fileName);
        candidates.push_back(sceneFolder / "sourceimages" / fileName);
        candidates.push_back(sceneFolder / fileName);
    }
    for (const fs::path& candidate : candidates)
        if (isFile(candidate)) return candidate.lexically_normal().string();
    return textureName;
}

}  // namespace host::textures
