#pragma once
// The files of master scripts: their bytes, the record of what was last
// written into each of them, and replacing a file without ever leaving it
// half-written.
//
// How a file the user has edited is known: beside the files of a database's
// scripts folder a small record keeps, per file, a fingerprint of the bytes
// last written into it. A file that holds exactly those bytes, or exactly
// the bytes about to be written, is ours and is replaced; any other file
// (edited by the user, or there before any record) is the user's and is
// kept. A text that changed with a new version of the program therefore
// replaces an unedited older copy, while the user's edits are never lost.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nbx::catalog {

// The bytes of a master script file: the built-in text with every line end
// made CR LF (the form the program has always written), then one more line end.
std::string masterScriptFileBytes(std::string_view text);

// A fingerprint of file content (64-bit FNV-1a): the same on every build and platform.
std::uint64_t contentFingerprint(std::string_view bytes);

// What was last written into each file of one folder, by the file's path relative to it.
class written_scripts_record {
public:
    // Hidden, and without the ".vbs" that marks a script file.
    static constexpr std::string_view file_name = ".master-scripts";

    // Reads the record of the folder: none is an empty record, and a line
    // that does not read is skipped (its file then counts as the user's).
    void read(const std::filesystem::path& folder);
    std::optional<std::uint64_t> lastWritten(const std::string& relative) const;
    void wrote(const std::string& relative, std::uint64_t fingerprint);
    // Replaces the folder's record; false when it cannot be written.
    [[nodiscard]] bool write(const std::filesystem::path& folder) const;

private:
    std::unordered_map<std::string, std::uint64_t> written_;
};

// Whose the file at `path` is, before `bytes` are written there.
enum class existing_file { none, ours, users, unreadable };
existing_file whoseFile(const std::filesystem::path& path, const std::string& relative, std::string_view bytes,
                        const written_scripts_record& record);

// Replaces (or creates) the file with the bytes: they go to a new file in the
// same folder first, which is then renamed over the old one. False, with the
// old file as it was, when that fails.
[[nodiscard]] bool replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace nbx::catalog
