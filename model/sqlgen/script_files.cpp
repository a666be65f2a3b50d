// Script files below the user's scripts folder.

#include "sqlgen/script_files.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "catalog/script_paths.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/string_utils.h"

namespace nbx::script_files {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> pieces_of(const std::string& path) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : path) {
        if (c == '\\') {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// The entry of the folder named `name` ignoring letter case: the exact name
// when it exists, else the first that matches, else the name as given.
fs::path entry_named(const fs::path& folder, const std::string& name) {
    std::error_code failed;
    const fs::path exact = folder / name;
    if (fs::exists(exact, failed)) return exact;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed))
        if (opf::equals_no_case(entry->path().filename().string(), name)) return entry->path();
    return exact;
}

}  // namespace

bool diskPath(const std::string& script_path, fs::path& out, std::string& error) {
    const std::vector<std::string> pieces = pieces_of(script_path);
    const std::string user_folder = NBXModel::userScriptsFolder();
    if (user_folder.empty()) {
        error = "No folder is set for the user's scripts";
        return false;
    }
    if (pieces.empty() || !opf::equals_no_case(pieces.front(), "Scripts")) {
        error = "Invalid script path: " + script_path;
        return false;
    }
    fs::path place(user_folder);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (!catalog::isPlainScriptName(pieces[i])) {
            error = "Invalid script path: " + script_path;
            return false;
        }
        place = entry_named(place, pieces[i]);
    }
    out = place;
    return true;
}

bool readText(const fs::path& file, std::string& text, std::string& error) {
    text.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open() || isFolder(file)) {
        error =
            "Error reading " + file.string() + ". Probably, file doesn't exists and it doesn't have read permission.";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    if (text.size() > NBXScript::max_script_length) {
        text.clear();
        error = "Error reading " + file.string() + ". The script is longer than " +
                std::to_string(NBXScript::max_script_length) + " characters.";
        return false;
    }
    return true;
}

bool writeText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out.is_open()) {
        out << text << '\n';
        out.close();
    }
    if (!out) {
        error = "Error writing " + file.string() +
                " to disk. Probably, disk is full or the file exists and it is read-only.";
        return false;
    }
    return true;
}

bool makeFolder(const fs::path& folder, std::string& error) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed || !isFolder(folder)) {
        error = "Error creating " + folder.string() +
                ". Probably, disk is full or the folder exists and there are no write permission...";
        return false;
    }
    return true;
}

bool isFolder(const fs::path& folder) {
    std::error_code failed;
    return fs::is_directory(folder, failed);
}

}  // namespace nbx::script_files
