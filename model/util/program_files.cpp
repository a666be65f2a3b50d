// The program's folder, file tests and the Boolean read that many callers share.

#include <filesystem>
#include <fstream>
#include <system_error>

#include "nbx/util.h"
#include "opf/object.h"

namespace nbx {

std::string NBXUtil::getApplicationCurrentDirectory() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return std::string();
    std::string folder = program.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool NBXUtil::fileExists(const char* path) {
    if (path == nullptr) return false;
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

std::string NBXUtil::fileNameProper(const char* path) {
    if (path == nullptr) return std::string();
    // Stored paths may carry either separator.
    std::string name(path);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

bool NBXUtil::boolProp(const opf::object* o, std::uint32_t property_id) {
    return o != nullptr && opf::value_of<bool>(*o, property_id, false);
}

}  // namespace nbx
