#pragma once
// NBXTable: the table object itself (hooks on 6 Table, and so on 245 and
// 302): its partition expressions, subtype relations, the relation lists of
// its foreign-key columns and the hooks of tables.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table (6).
class NBXTable {
public:
    NBXTable() = delete;

    // The table kinds 6, 75, 245, 302.
    static bool isTable(std::uint32_t type);
    static bool isTable(const opf::object* o);
    // The first 178 Table Partition Expression (180 Table Subpartition
    // Expression) child; null when none.
    static opf::object* mySQLPartitionExpression(const opf::object* table);
    static opf::object* mySQLSubPartitionExpression(const opf::object* table);
    // When the table is marked "DDL Needs Parsing", parses its partition and
    // subpartition expressions. The mark goes only once every text parsed:
    // a failed parse keeps it, so that the parse is tried again, and answers
    // false with the parser's reason in `error`.
    [[nodiscard]] static bool parsePartitionExpressions(opf::object* table, std::string* error = nullptr);
    static bool hasFilestreamColumns(const opf::object* table);
    // Some column's datatype is an External Type, or resolves to the
    // built-in text, ntext, image or xml, or to varchar, nvarchar or
    // varbinary of length max (-1).
    static bool hasLargeValueColumns(const opf::object* table);
    // The column's datatype makes it one of those.
    static bool isLargeValueColumn(const opf::object* column);
    // The first column whose datatype resolves, through alias types, to the
    // built-in type of that name (ignoring case); null when none.
    static opf::object* columnOfBuiltinType(const std::string& builtin_type_name, const opf::object* table);
    // Whether DDL generation has all it needs of the table: what tables and
    // materialized views need, then the SQL Server and DB2 rules of tables.
    // Without `text` the first failure answers false; with it, each failure
    // appends its sentence after a line feed and the checks go on.
    static bool isComplete(const opf::object* table, std::string* text);
    // Every child column of a reference pair of the table's relations lists
    // the relation in its 306 Relations; unless `check_only`, a missing
    // entry is appended. False when an entry is missing (check only) or an
    // append is refused.
    [[nodiscard]] static bool repairColumnRelationLists(opf::object* table, bool check_only);
    // A Subcat Type relation of the table leads to a category of the supertype.
    static bool tableHasSupertype(const opf::object* table, const opf::object* supertype);
    // A new Subcat Type relation under the subtype table to the category;
    // null when a step is refused.
    static opf::object* addSubcatRel(opf::object* category, opf::object* subtype_table);
    [[nodiscard]] static bool removeAllSubcatRels(opf::object* table);
    // A new column under the table for foreign-key migration; null for a
    // table being created or deleted, and for an object table, whose columns
    // come only from its Type (the host is told why).
    static opf::object* createFKColumn(opf::object* table);

    class ns_post_add_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_replace_inherits_from;
    class ns_post_add_inherits_from;
    class ns_pre_replace_inherits_from;
    class ns_pre_cancel_inherits_from;
};

class NBXTable::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10001> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTable::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTable::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTable::ns_post_prop_set_not_inheritable final : public mark_rules_hook<10004> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTable::ns_validate final : public domain_hook<opf::validate_semantic, 10005> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTable::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 10006> {
public:
    bool do_it(opf::object* o) override;
};

class NBXTable::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10007> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXTable::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10008> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTable::ns_post_add_inherits_from final : public domain_hook<opf::post_add_inherits_from_semantic, 10009> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXTable::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10010> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTable::ns_pre_cancel_inherits_from final : public domain_hook<opf::pre_cancel_inherits_from_semantic, 10011> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::tables
