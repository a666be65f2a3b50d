#pragma once
// Where script paths lie on disk: "Scripts\A\B.vbs" is A/B.vbs in the user's
// scripts folder. Each piece must be a plain name, so no path reaches outside
// that folder; each is matched ignoring letter case against what exists.

#include <filesystem>
#include <string>

namespace nbx::script_files {

// The file or folder of a script or category path (backslashes between the
// pieces, empty pieces ignored, the first piece "Scripts"); false with
// `error` set when the path cannot name a place inside the scripts folder.
bool diskPath(const std::string& script_path, std::filesystem::path& out, std::string& error);

// The whole file, CR LF read as LF; false with `error` set when it cannot be
// read or is longer than the script limit.
bool readText(const std::filesystem::path& file, std::string& text, std::string& error);

// The text and one LF, replacing the file; false with `error` set.
bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error);

// Makes the folder and the folders above it; false with `error` set.
bool makeFolder(const std::filesystem::path& folder, std::string& error);

bool isFolder(const std::filesystem::path& folder);

}  // namespace nbx::script_files
