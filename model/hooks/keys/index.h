#pragma once
// NBXIndex: an index (11) orders some columns of a table-like object through
// its members (25). An index either stands alone or implements a key: a key
// constraint or a foreign-key relation (313). An index that implements a key
// follows it: its name reads as the key's, its members follow the key's
// columns and, unless 310 says otherwise, their order.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Index (11).
class NBXIndex {
public:
    NBXIndex() = delete;

    static bool isIndex(const opf::object* o);
    // 313: the key constraint or relation the index implements, or null.
    static opf::object* keyConstraint(const opf::object* index);
    // False when 310 is true.
    static bool syncMemberOrderWithKeyConstraint(const opf::object* index);
    static bool generatedByKeyConstraint(const opf::object* index);
    static bool isFKIndex(const opf::object* index);
    static bool isFunctionBased(const opf::object* index);
    // The owner is a table kind whose 366 Object Identifier Index is this index.
    static bool isObjectIdIndex(const opf::object* index);
    static constexpr std::uint32_t not_found = 0xFFFFFFFFu;
    // The column's place in 688 Included Columns; not_found when absent.
    static std::uint32_t includedNonKeyColumnPosition(const opf::object* index, const opf::object* column);
    // False only for 313 of an FK index: which relation an FK index serves
    // is not compared between models.
    static bool allowPropToBeCompared(const opf::object* index, std::uint32_t property_id);
    static void indexMembers(const opf::object* index, std::vector<opf::object*>& out);
    // The first member whose column is the column, or null.
    static opf::object* usesColumn(const opf::object* index, const opf::object* column);
    static opf::object* containsCol(const opf::object* index, const opf::object* column) {
        return usesColumn(index, column);
    }
    // Appends the members' columns in member order; answers the new size.
    static std::size_t columns(const opf::object* index, std::vector<opf::object*>& out);
    static bool hasSameColumns(const opf::object* index, const std::vector<opf::object*>& columns);
    static bool isContainedAsLeadingPrefix(const opf::object* a, const opf::object* b);
    // A new member for the column; null when refused.
    static opf::object* addColumn(opf::object* index, opf::object* column);
    static opf::object* addIndexMemberTrans(opf::object* index, opf::object* column);
    // Deletes the column's member; without one refreshes the column's designator.
    [[nodiscard]] static bool removeIndexColumn(opf::object* index, opf::object* column);
    // Moves the members of the listed columns to the front, in list order.
    [[nodiscard]] static bool orderMembersByColumns(opf::object* index, const std::vector<opf::object*>& columns);
    // Every listed column has a member, the i-th one standing at position i.
    static bool membersFollowColumnOrder(const opf::object* index, const std::vector<opf::object*>& columns);
    // "C", "P", "U2", "F1", "Q1", "I1", joined by ",".
    static std::string indexDesignator(const opf::object* index);
    [[nodiscard]] static bool refreshIndexDesignators(opf::object* index);
    // When 35 DDL Needs Parsing is set: parses every member expression; the
    // mark is deleted only once all of them parsed. False with the parser's
    // message in `error` when one did not.
    [[nodiscard]] static bool parseIndex(opf::object* index, std::string* error = nullptr);
    static bool indexComplete(const opf::object* index, std::string* reasons);
    // 342 Is IOT Index.
    static bool isIndexOrgIndex(const opf::object* index);
    // The per-database rule of an index: the partitioning rule and the rule
    // of indexes and templates, then the index's own table.
    static bool allowsPropToBeSet(const opf::object* index, std::uint32_t property_id);
    // The datatype name of the column of an index's only member; "" otherwise.
    static std::string soleIndexMemberDatatype(const opf::object* index);

    class ns_post_add_child;
    class ns_pre_add_child;
    class ns_post_set_child_order;
    class ns_pre_remove_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_obj_pre_delete;
    class ns_update;
    class ns_validate;
    class ns_post_prop_get;
    class ns_pre_prop_set;
};

class NBXIndex::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 11501> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 11502> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 11503> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXIndex::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 11504> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndex::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndex::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 11506> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXIndex::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 11507> {
public:
    bool do_it(opf::object* o) override;
};

class NBXIndex::ns_update final : public domain_hook<opf::update_semantic, 11508> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXIndex::ns_validate final : public domain_hook<opf::validate_semantic, 11509> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXIndex::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11510> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXIndex::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 11511> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::keys
