#pragma once
// What the DB2 and DB2 for z/OS generators share: which changes reach an
// alter script, and the report of a change that the servers cannot make in
// place without losing data.

#include <cstdint>
#include <set>

namespace opf {
class delta_detail;
}

namespace dbf {

class sg_context;

// A modified or deleted index member or relation member is carried by its
// index or relation, which is made again; a created one goes by the base rule.
bool db2_member_change_is_own(const opf::delta_detail* change);

// Which family's statements the alter script has.
enum class db2_family { luw, zos };

// A change the family has no statement for, that a drop and create would
// lose data by (a sequence restarts its numbers, a table space or database
// takes its tables with it, a column its values): the alter script only
// names it in a comment, and the run is told here, once per object
// (`reported` keeps the ids told).
void db2_report_unsafe_change(const opf::delta_detail* change, db2_family family, sg_context* context,
                              std::set<std::uint32_t>& reported);

}  // namespace dbf
