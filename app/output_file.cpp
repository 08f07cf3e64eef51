/*
 * Predicts from file type and permissions whether a path can be written, using an existing file's
 * own permissions or else its folder's.
 */
#include "app/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

std::string whyNotWritable(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    const fs::file_status status = fs::status(p, ec);
    if (fs::is_directory(status)) return "it is a folder";
    if (fs::exists(status)) {
        if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
        return {};
    }
    // A bare name such as shot.png has no parent path, so the current folder is tested.
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + ": " + std::strerror(errno);
    return {};
}

} // namespace app
