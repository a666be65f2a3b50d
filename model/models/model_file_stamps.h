#pragma once
// What a model last saw of its file on disk, so that a save notices that
// another program (or another model of this one) wrote the file since.

#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "opf/guid.h"

namespace opf {
class model;
}

namespace nbx::model_files {

// The file as one opening or saving left it: which file it is and what it
// held then. Another writer replaces the file (another inode) or writes
// into it (another size or modification time).
struct file_stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const struct stat& status);

// The file (symbolic links followed) the model was read from or last saved
// into, and the stamp it had then.
struct model_file_record {
    std::string path;
    file_stamp stamp;
};

// Remembers the file of the model with its current GUID. A record of a
// model whose GUID has changed since belongs to a model that was closed
// and whose memory now holds another one: it is never returned.
void remember_model_file(const opf::model& m, const std::string& path, const file_stamp& stamp);
std::optional<model_file_record> remembered_model_file(const opf::model& m);

}  // namespace nbx::model_files
