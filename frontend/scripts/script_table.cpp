// The keys of a plug-in's table of built-in scripts.

#include "dbf/script_table.h"

#include "nbx/database.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace dbf {

void fill_script_table(std::uint32_t kind, const std::string& folder, std::span<const script_table_row> rows,
                       std::map<std::string, int>& table) {
    const std::string prefix = "Scripts\\Database\\" + folder + "\\";
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    for (const script_table_row& row : rows) {
        const opf::meta_object* type = meta.meta_object(row.type);
        if (type == nullptr) continue;
        table[prefix + nbx::NBXDatabase::metaName(kind, *type) + "\\" + row.file] = row.resource;
    }
}

}  // namespace dbf
