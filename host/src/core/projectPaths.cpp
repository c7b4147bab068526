/*
 * Finds a scene's project folder, reads folder rules out of its workspace.mel, and cuts
 * project-relative parts out of stored paths. Missing folders, files and rules yield an empty
 * result or the fallback, not an exception.
 */
#include "core/projectPaths.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace host {

namespace fs = std::filesystem;

fs::path projectFolderOf(const fs::path& scene) {
    std::error_code ignored;
    // A relative scene name needs its full path, or there would be few folders to climb.
    const fs::path start = fs::absolute(scene, ignored);
    for (auto folder = start.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "workspace.mel", ignored)) return folder;
        // The root is its own parent, so without this test the climb would never end.
        if (folder == folder.parent_path()) break;
    }
    return {};
}

std::string projectRuleFolder(const fs::path& project, const std::string& rule,
                              const std::string& fallback) {
    if (project.empty()) return fallback;
    std::ifstream file(project / "workspace.mel");
    static const std::regex fileRule(
        R"re(workspace\s+(?:-fr|-fileRule)\s+"([^"]*)"\s+"([^"]*)")re");
    std::string line;
    while (std::getline(file, line)) {
        std::smatch match;
        // The first line that matches wins, and a statement must fit on one line to be found.
        if (std::regex_search(line, match, fileRule) && match[1] == rule)
            return match[2].str().empty() ? fallback : match[2].str();
    }
    return fallback;
}

std::string afterProjectMarker(const std::string& written) {
    std::string portable = written;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    for (size_t at = portable.find("//", 1); at != std::string::npos;
         at = portable.find("//", at + 1)) {
        // Passes over a URL's slashes and keeps looking, so a later marker still counts.
        if (portable[at - 1] == ':') continue;
        // Skips the whole run of slashes, so the result never starts with one.
        size_t rest = at;
        while (rest < portable.size() && portable[rest] == '/') ++rest;
        return portable.substr(rest);
    }
    return {};
}

}  // namespace host
