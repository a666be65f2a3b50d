// The files the open models came from. Kept by model, with the model's GUID
// at the time, in one small table for the process: the program saves and
// opens on one thread, but a lock costs nothing beside a file operation.

#include "models/model_file_stamps.h"

#include <mutex>
#include <unordered_map>

#include "opf/model.h"

namespace nbx::model_files {
namespace {

struct entry {
    opf::guid model_id;
    model_file_record file;
};

struct table {
    std::mutex lock;
    std::unordered_map<const opf::model*, entry> entries;
};

table& files() {
    static table t;
    return t;
}

}  // namespace

file_stamp stamp_of(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void remember_model_file(const opf::model& m, const std::string& path, const file_stamp& stamp) {
    table& t = files();
    const std::lock_guard<std::mutex> guard(t.lock);
    t.entries[&m] = entry{m.model_id(), model_file_record{path, stamp}};
}

std::optional<model_file_record> remembered_model_file(const opf::model& m) {
    table& t = files();
    const std::lock_guard<std::mutex> guard(t.lock);
    const auto found = t.entries.find(&m);
    if (found == t.entries.end()) return std::nullopt;
    if (found->second.model_id != m.model_id()) {
        t.entries.erase(found);  // a closed model's record: its memory holds another model now
        return std::nullopt;
    }
    return found->second.file;
}

}  // namespace nbx::model_files
