#pragma once
// Checks made before a long run whose result is a file, so that a path that cannot
// be written fails at once instead of after every frame has been drawn.
#include <string>

namespace app {

/// Why no file can be written at `path`, or empty when one can: its folder is missing
/// or not writable, or the path is a folder or a file that cannot be written. Nothing
/// is created or changed.
std::string whyNotWritable(const std::string& path);

} // namespace app
