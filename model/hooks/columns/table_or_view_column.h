#pragma once
// The hook classes of NBXTableOrViewColumn. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

// column keys and foreign-key lineage
#include <string>
#include <vector>

namespace nbx::columns {

// Hooks of Column Or View Column (109).
class NBXTableOrViewColumn {
public:
    NBXTableOrViewColumn() = delete;

    // Column keys and foreign-key lineage: what keys and relations ask of a
    // column, and making it a key member (table_or_view_column_keys*.cpp).
    static bool isTableOrViewColumn(const opf::object* o);
    static bool isFK(const opf::object* column);
    static bool isFK(const std::vector<opf::object*>& columns);
    static bool isPK(const opf::object* column);
    static bool isAK(const opf::object* column);
    // The first relation of 306 Relations that is identifying or a subtype relation.
    static opf::object* idRelation(const opf::object* column);
    static bool mustBePk(const opf::object* column);
    static bool mustBePk(const std::vector<opf::object*>& columns);
    // Whether the column must be NOT NULL; the reason replaces the text given.
    static bool mustBeNotNull(const opf::object* column, std::string* reason = nullptr);
    static bool mustBeNotNull(const std::vector<opf::object*>& columns);
    [[nodiscard]] static bool setIsPk(opf::object* column, bool add);
    [[nodiscard]] static bool setIsAk(opf::object* column, bool add);
    static void relations(const opf::object* column, std::vector<opf::object*>& out);
    static bool usesRelation(const opf::object* column, const opf::object* relation);
    // The parent columns of the relations that migrate into the column.
    static unsigned parentColumns(const opf::object* column, std::vector<opf::object*>& out);
    // Whether the candidate is a parent column of the column (deep: through
    // a chain of relations). The walk visits each relation once.
    static bool hasParentColumn(const opf::object* column, const opf::object* candidate, bool deep);
    // One level of lineage, without duplicates; first_only stops at the first hit.
    static void allParentColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    static void allChildColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    static void allChildRelations(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    // Takes the relation out of the column's FK bookkeeping; a column left
    // without relations becomes an ordinary column that keeps what it showed.
    [[nodiscard]] static bool removeChildColumnRelation(opf::object* column, opf::object* relation,
                                                        const std::string* new_name = nullptr);
    // Renames an FK column through every relation that migrates into it.
    [[nodiscard]] static bool renameFKChildColumn(opf::object* column, const std::string& new_name);

    // Key and index membership, the relations that start or end at a column,
    // and the texts pages show (table_or_view_column_keys_queries.cpp).
    static bool canBeKeyMember(const opf::object* column);
    static bool canBeKeyMember(const std::vector<opf::object*>& columns);
    static bool canBeIndexMember(const opf::object* column);
    // A column whose datatype is an object type counts as its attribute columns.
    static bool isOrHasPKCol(const opf::object* column, const opf::object* key = nullptr);
    static bool isOrHasNonPKCol(const opf::object* column, const opf::object* key = nullptr);
    // The relations from the column's table whose first pair has the column as parent column.
    static void firstParentColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out);
    // The relations into the column's table whose first pair has the column as child column.
    static void firstChildColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out);
    static opf::object* refRelation(const opf::object* column);
    [[nodiscard]] static bool setRefRelation(opf::object* column, opf::object* relation);
    // The text of the column's datatype, or of the template it takes it from; "<none>".
    static std::string datatypeDomain(const opf::object* column);
    static opf::object* datatypeDomainObj(const opf::object* column);
    // Tells the column's relations their parent optionality: mandatory when
    // none of their FK columns allows NULLs (normal model state only).
    [[nodiscard]] static bool syncRelationOptionality(opf::object* column);

    class ns_post_prop_get_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_pre_prop_set;
};

class NBXTableOrViewColumn::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 15501> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTableOrViewColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15503> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewColumn::ns_update final : public domain_hook<opf::update_semantic, 15504> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrViewColumn::ns_validate final : public domain_hook<opf::validate_semantic, 15505> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewColumn::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15506> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::columns
