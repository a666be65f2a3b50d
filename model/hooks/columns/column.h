#pragma once
// NBXColumn: a column of a table (7) or of a materialized view (119). What
// other parts ask of a column (its LOB storage, its Not Null Constraint, the
// keys and indexes that hold it), which of its properties may be set, and
// the hooks that keep it consistent when its nullability, inheritance,
// period or sequence properties change and when it becomes or stops being a
// foreign-key column.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/columns_to_delete.h"

namespace nbx::columns {

// Hooks of Column (7); its list of columns to repair is public (nbx/columns_to_delete.h).
class NBXColumn : public NBXColumnsToDelete {
public:
    NBXColumn() = delete;

    static bool isColumn(std::uint32_t type);
    static bool isColumn(const opf::object* o);
    // False for an empty vector; else every element is a column.
    static bool isColumn(const std::vector<opf::object*>& objects);
    // Inherited through table inheritance, or a column of a nested table.
    static bool isExistenceDependent(const opf::object* column);
    // The first LOB storage (64) of a column whose datatype is a LOB or a
    // VARRAY; null otherwise and for column templates.
    static opf::object* lobStorage(const opf::object* column);
    static bool isLobItem(const opf::object* column);
    static opf::object* notNullConstraint(const opf::object* column);
    // The existing Not Null Constraint, else a new one whose name is not
    // generated; null when either step is refused.
    static opf::object* createNotNullConstraint(opf::object* column);
    // The indexes (keys) of the column's table that hold the column; nothing
    // for a column whose owner is not a table kind.
    static void indexes(const opf::object* column, std::vector<opf::object*>& out);
    static void keys(const opf::object* column, std::vector<opf::object*>& out);
    static bool canBeDB2DimensionColumn(const opf::object* column);
    static bool canBeTriggerUpdateColumn(const opf::object* column);
    static bool canBeInDB2KeySequence(const opf::object* column);
    static bool canBeIncludedInDB2DistributionKey(const opf::object* column);
    static bool allowsPropToBeSet(const opf::object* column, std::uint32_t property_id);
    // The template-only rules of the column rule table, in table order.
    [[nodiscard]] static bool applyTemplateOnlyRules(opf::object* column);
    // The column's part of a datatype change (D is the new datatype, or
    // none): LOB storages in Oracle, the follow-ups, NOT NULL datatypes.
    [[nodiscard]] static bool onDatatypeSet(opf::object* column, opf::object* datatype);
    // An Oracle table's column that holds a LOB or a VARRAY has its LOB
    // storage: made when the column has none. Asked when its datatype is set
    // and when the user-defined Type it names becomes another kind or takes
    // another base type, which can make the column one without a change of
    // its own.
    [[nodiscard]] static bool keepLobStorage(opf::object* column);
    // What a new datatype takes away: key and index membership (after
    // asking), and the product-specific follow-ups. Normal model state only.
    [[nodiscard]] static bool afterDatatypeChange(opf::object* column);
    // A foreign-key column of a PostgreSQL serial parent takes the plain integer type.
    [[nodiscard]] static bool replaceSerialDatatype(opf::object* column);
    // Whether a column that can no longer be an index member may leave its
    // keys and indexes, and takes it out of them. Without a host handler the
    // column stays where it is and the change is refused.
    [[nodiscard]] static bool confirmRemovalFromKeys(opf::object* column);
    // The question asked before, with the text that names the column.
    static std::string removalFromKeysQuestion(const opf::object* column);
    // Everything DDL generation needs: a complete datatype, a default among
    // the valid values, a complete computed expression, and the SQL Server
    // and MySQL rules; the reasons go to `reasons` when given.
    static bool isComplete(const opf::object* column, std::string* reasons);
    // After the column took a new inherits-from entry.
    [[nodiscard]] static bool onInheritsFromAdded(opf::object* column, opf::object* entry);

    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_insert_vecprop;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get_semantic;
    class ns_pre_add_inherits_from;
};

class NBXColumn::ns_pre_prop_delete_vecprop final : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 10201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXColumn::ns_post_prop_insert_vecprop final : public domain_hook<opf::post_prop_insert_vecprop_semantic, 10202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXColumn::ns_post_add_inherits_from final : public domain_hook<opf::post_add_inherits_from_semantic, 10203> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXColumn::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10204> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumn::ns_validate final : public domain_hook<opf::validate_semantic, 10205> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10207> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumn::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10208> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumn::ns_post_prop_set_not_inheritable final : public mark_rules_hook<10209> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumn::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 10210> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXColumn::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 10211> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
