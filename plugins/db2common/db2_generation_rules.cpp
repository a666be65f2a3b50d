// The rules the DB2 and DB2 for z/OS generators share.

#include "db2_generation_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t db2_rules_name_property = 1;
constexpr std::uint32_t db2_rules_not_null_property = 38;

bool db2_rules_changed(const opf::delta_detail* change, std::uint32_t property) {
    const auto* modified = dynamic_cast<const opf::detail_modified*>(change);
    if (modified == nullptr) return false;
    const std::vector<std::uint32_t> changed = modified->changed_properties();
    return std::find(changed.begin(), changed.end(), property) != changed.end();
}

// What the run is told of the change; "" when the family makes it in place.
std::string db2_rules_unsafe_text(const opf::delta_detail* change, db2_family family) {
    const std::uint32_t changed_type = change->object_type();
    const bool modified = change->kind() == opf::detail_kind::modified;
    const bool renamed = modified && db2_rules_changed(change, db2_rules_name_property);
    if (changed_type == type::sequence && renamed)
        return "Sequence " + change->object_name() +
               ": DB2 cannot rename a sequence, and dropping and creating it would restart its numbers; the script "
               "keeps the sequence under its old name (rename it by hand)";
    if (family != db2_family::zos) return "";
    if (changed_type == type::tablespace && renamed)
        return "Table space " + change->object_name() +
               ": DB2 for z/OS cannot rename a table space, and dropping it drops its tables; the script keeps it "
               "under its old name";
    if (changed_type == type::database && renamed)
        return "Database " + change->object_name() +
               ": DB2 for z/OS cannot rename a database, and dropping it drops its tables; the script keeps it under "
               "its old name";
    if (changed_type == type::column && renamed)
        return "Column " + change->object_name() +
               ": this DB2 for z/OS version cannot rename a column in place; the script keeps its old name";
    if (changed_type == type::column && modified && db2_rules_changed(change, db2_rules_not_null_property))
        return "Column " + change->object_name() +
               ": DB2 for z/OS cannot change whether a column takes NULL in place; the script leaves it as it is";
    if (changed_type == type::column && change->kind() == opf::detail_kind::deleted)
        return "Column " + change->object_name() +
               ": this DB2 for z/OS version cannot drop a column in place; the script keeps it";
    return "";
}

}  // namespace

bool db2_member_change_is_own(const opf::delta_detail* change) {
    if (change == nullptr) return false;
    const std::uint32_t changed_type = change->object_type();
    if (changed_type != type::index_member && changed_type != type::member) return true;
    return change->kind() == opf::detail_kind::created;
}

void db2_report_unsafe_change(const opf::delta_detail* change, db2_family family, sg_context* context,
                              std::set<std::uint32_t>& reported) {
    if (change == nullptr || context == nullptr) return;
    const std::string text = db2_rules_unsafe_text(change, family);
    if (text.empty() || !reported.insert(change->object_id()).second) return;
    context->write_warning(text + "\n");
}

}  // namespace dbf
