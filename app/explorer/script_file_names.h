#pragma once
// The names script files and folders are saved under. A script's or
// category's name is the user's text (or a model file's): it may hold
// slashes, "..", control characters or more bytes than a file name takes.
// Saved to disk it is cleaned to one plain name, so that nothing written
// lands outside the user's scripts folder.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::explorer {

// The longest name of one file or folder the disk takes, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The name without slashes, backslashes and control characters (NUL among
// them), cut to `room` bytes at a whole UTF-8 character; empty when nothing
// plain is left (an empty name, ".", "..").
std::string cleanScriptFileName(std::string_view name, std::size_t room = kMaxFileNameBytes);

}  // namespace qm::explorer
