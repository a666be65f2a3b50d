#pragma once
// The reverse-engineering context of the window's database pages: what the
// pages chose (the object types, the owners, the storage objects, whether
// referenced objects are read too), the reader's messages,
// warnings and errors in the page's run log, and Cancel asked for on the
// page seen at the reader's next step.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbf/owner_re_context.h"

namespace opf {
class model;
}

namespace qm::wizards {

class RunLog;

class WindowReverseContext : public dbf::owner_re_context {
public:
    WindowReverseContext(opf::model* model, opf::meta_types_filter::filter_item selection,
                         std::vector<std::string> owners, RunLog& log);

    // The storage objects (tablespaces) the read keeps to; none: all.
    void restrictStorage(std::vector<std::string> storage) { storage_ = std::move(storage); }
    // The catalogs (databases) the read keeps to; none: all.
    void restrictCatalogs(std::vector<std::string> catalogs) { catalogs_ = std::move(catalogs); }
    bool use_additional_list() override { return !catalogs_.empty(); }
    const std::vector<std::string>& additional_list() override { return catalogs_; }
    // Whether objects the read ones refer to may be read too.
    void setIncludeReferenced(bool include) { includeReferenced_ = include; }
    bool load_referenced_objects() override { return includeReferenced_; }
    // The objects picked by name, by type; a type without an entry: all.
    void restrictInstances(std::map<std::uint32_t, std::vector<std::string>> instances) {
        instances_ = std::move(instances);
    }
    const std::vector<std::string>* instance_names(unsigned type) override {
        const auto found = instances_.find(type);
        return found != instances_.end() ? &found->second : nullptr;
    }
    bool use_secondary_list() override { return !storage_.empty(); }
    const std::vector<std::string>& secondary_list() override { return storage_; }

    bool is_cancelled() const override;
    void write_message(const std::string& text) override;
    void write_error(const std::string& text) override;
    void write_warning(const std::string& text) override;
    void set_new_progress_range(long total, long step) override;
    void advance_progress(long steps) override;

private:
    RunLog& log_;
    std::vector<std::string> storage_;
    std::vector<std::string> catalogs_;
    std::map<std::uint32_t, std::vector<std::string>> instances_;
    bool includeReferenced_ = false;
    long total_ = 0;
    long done_ = 0;
};

// The object types a database compare reads when the user chose no other:
// every type the readers know, what belongs to a table under the table.
opf::meta_types_filter::filter_item defaultReadSelection();

// A new, empty model of the database kind; null when none can be made.
opf::model* newModelOfKind(std::uint32_t kind);

}  // namespace qm::wizards
