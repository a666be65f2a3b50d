#pragma once
// Reading a model file's bytes: regular files only, in one sized read, and
// refused before the bulk of it is read when its first bytes cannot begin
// a model file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "models/model_file_stamps.h"
#include "opf/large_blocks.h"

namespace nbx::model_files {

// The two forms, told by the first bytes whatever the file's name.
enum class file_form { binary, xml };

// The form of a model file from its first bytes (at least the first 28
// when the file has them). The binary form holds the meta model version
// right after its 24-byte header, whose three high bytes are zero, which no
// XML text has there; an XML text starts with markup or white space.
// False for bytes that begin neither, with the reason.
bool recogniseForm(std::string_view first_bytes, file_form& form, std::string& reason);

struct model_file_bytes {
    // Megabytes for a large model: see opf/large_blocks.h.
    opf::large_blocks::array<char> data;
    std::size_t size = 0;
    file_form form = file_form::binary;
    std::string path;  // symbolic links followed
    file_stamp stamp;  // of the file as it was read
    std::string_view bytes() const { return {data.get(), size}; }
};

// The whole file, read at once. False, with the reason, for what is no
// regular file (a folder, a FIFO, a device: opened without waiting), an
// empty file, and a file whose first bytes are no model file's: those are
// refused before the rest is read.
bool readModelFile(const std::string& path, model_file_bytes& file, std::string& reason);

}  // namespace nbx::model_files
