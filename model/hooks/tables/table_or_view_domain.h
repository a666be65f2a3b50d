#pragma once
// NBXTableOrViewDomain: what tables, views, materialized views and their
// templates share: the type tests, the column type each owns, typed (object)
// tables, the primary-key reference, the key list and the sync option of the
// column orders. The hooks on 107 come with the table-type semantics; until
// then they do nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Or View Template (107).
class NBXTableOrViewDomain {
public:
    NBXTableOrViewDomain() = delete;

    // 0 relational, 1 object (typed); 2 answers a mixed or empty selection.
    enum TYPE : std::int16_t { Relational = 0, Object = 1, Mixed = 2 };

    // 6, 14, 75, 97, 98, 117, 245, 246, 302.
    static bool isTableOrViewDomain(std::uint32_t type);
    static bool isTableOrViewDomain(const opf::object* o);
    // 7 Column for tables and their templates, 63 View Column for views,
    // 119 MView Column for materialized views, 0 for any other type.
    static std::uint32_t columnType(std::uint32_t type);
    static std::uint32_t columnType(const opf::object* o);
    // A table or view based on a Type (236), or whose 304 Type is 1.
    static bool isObjectType(const opf::object* o);
    static TYPE type(const opf::object* o);
    static TYPE type(const std::vector<opf::object*>& objects);
    [[nodiscard]] static bool setType(opf::object* o, TYPE type);

    // The Type (236) the table or view is based on; null when unset.
    static opf::object* ofType(const opf::object* o);
    // The supertable of a typed table (866); null when unset.
    static opf::object* underTable(const opf::object* o);
    // The name of a typed table's object-identifier column (867); empty
    // when unset.
    static std::string oidColumnName(const opf::object* o);
    // What a typed table lets be set: 236 only where the database has
    // composite types, 866 only on a Type that extends another, 867 only
    // on a typed table without a supertable; everything else.
    static bool typedTableAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // A typed table or view needs its Type; otherwise false with the reason
    // appended to `text` when given.
    static bool typedTableOrViewIsComplete(const opf::object* o, std::string* text);

    // --- leaf columns ---------------------------------------------------------
    // A column is structured when it owns columns of its table's column type.
    // Appends the columns depth first in child order; structured columns
    // only when `include_structured`.
    static void leafColumns(const opf::object* table, std::vector<opf::object*>& out, bool include_structured);
    // The first leaf (never a structured) column with that name, ignoring
    // case; null when none.
    static opf::object* leafColumn(const opf::object* table, const std::string& name);
    // The path names of the leaf columns relative to the table.
    static void leafColumnNames(const opf::object* table, std::vector<std::string>& out);

    // The table's 314 Primary Key; null when unset.
    static opf::object* pkConstraint(const opf::object* table);
    // A new key constraint under the table, typed primary; null when a step
    // is refused.
    static opf::object* createPkConstraint(opf::object* table);
    // Sets 314 to the key, or deletes 314 for null.
    [[nodiscard]] static bool setPkConstraint(opf::object* table, opf::object* key);
    // Appends the key constraints in child order; nothing for null or a
    // table template.
    static void keys(const opf::object* table, std::vector<opf::object*>& out);
    // The effective 58 Sync Column Physical Order with Logical; false when
    // there is none.
    static bool physicalAndLogicalOrderNeedToBeInSynch(const opf::object* o);

    // Whether automatic naming names the column by the migrated-column
    // macro: a 7 Column that records the parent column it was named after
    // (a local 809 Parent Column of Migrated Column) or is a foreign key.
    static bool isMigratedColumn(const opf::object* column);

    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_set;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_get;
};

class NBXTableOrViewDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17101> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewDomain::ns_validate final : public domain_hook<opf::validate_semantic, 17102> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 17105> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTableOrViewDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::tables
