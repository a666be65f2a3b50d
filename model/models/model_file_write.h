#pragma once
// Replacing a model file so that a failure never leaves it half written,
// whatever is at the path: a symbolic link, a read-only file, a file with
// other hard links, a file another program wrote since we read it.

#include <optional>
#include <string>
#include <string_view>

#include "models/model_file_stamps.h"

namespace nbx::model_files {

struct save_request {
    // What the caller last saw of the file it saves into (the model was
    // read from it or last saved into it); a file that changed since is not
    // replaced unless `overwrite` says so.
    std::optional<model_file_record> last_seen;
    bool overwrite = false;
    // False always names the temporary file (tests of the file systems
    // without unnamed files).
    bool unnamed_temporary = true;
};

struct saved_file {
    std::string path;  // the file written: symbolic links followed
    file_stamp stamp;  // as the save left it
};

// Writes the bytes to a temporary file in the target's folder, flushes it
// to disk and renames it over the target, which keeps its mode (less the
// set-id bits) and, where the system permits, its owner and group. A
// symbolic link is followed to the file it names, which is replaced; the
// link stays. Refused, with the target untouched and nothing left behind,
// when any step fails, and before anything is written when the target is
// read-only, has other hard links (replacing it would part it from them),
// is no regular file, or was changed by another writer; `reason` then names
// the model file and the cause.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, const save_request& request,
                           saved_file& saved, std::string& reason);

// The file a symbolic link (or a chain of them) leads to; the path itself
// when it is no link. False when the chain goes round in a circle.
bool followLinks(const std::string& path, std::string& target);

}  // namespace nbx::model_files
