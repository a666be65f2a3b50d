#pragma once
// Replacing a file the user named with new contents, by the rules a model
// save follows (NBXModel::saveFile), so that the programs writing other
// files (quillmarsh-ddl's script) treat what is at the path alike.

#include <string>
#include <string_view>

namespace nbx {

// Writes the bytes to a temporary file beside the file at `path`, flushes
// it and renames it over that file, or gives it the name when none is
// there. A symbolic link (dangling or not) is followed to the file it
// names, and stays a link. An existing file keeps its mode, owner and group,
// less the set-user-id and set-group-id bits (the contents are no longer
// what they were granted to). Refused, with `reason` naming `path` and the
// cause, and the file untouched, when it is read-only, has other hard
// links, is a folder or no regular file, or any step fails. Nothing is left
// beside the file: the temporary file has no name while it is written where
// the file system allows, else the next replacement of the file removes
// what a killed one left (see removeUnfinishedReplacementsOnSignals).
[[nodiscard]] bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason);

// True when both paths name one existing file, links followed: the same
// device and inode, whatever the spelling or the links between them.
[[nodiscard]] bool sameExistingFile(const std::string& a, const std::string& b);

// Makes SIGINT, SIGTERM and SIGHUP remove the named temporary file of a
// replacement in progress (by this function or a model save) before the
// process ends as the signal would have ended it. For programs without a
// window; a signal the process ignores stays ignored. SIGKILL cannot be
// caught: the temporary file is named only where the file system has no
// unnamed files, or for the instant of the rename.
void removeUnfinishedReplacementsOnSignals();

}  // namespace nbx
