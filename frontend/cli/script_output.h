#pragma once
// Where quillmarsh-ddl puts the script: only a whole script ever reaches the
// output file. It is written to a temporary file in the same folder, flushed
// to disk and renamed over the target, so a failure at any step leaves the
// target as it was and nothing beside it.

#include <string>

namespace dbf::cli {

// False, with `reason`, when the file cannot be written; the target is then
// untouched. A symbolic link is followed and the file it names replaced; a
// new file gets the mode a shell's redirection would give it, an existing
// one keeps its own.
bool writeScriptFile(const std::string& path, const std::string& text, std::string& reason);

}  // namespace dbf::cli
