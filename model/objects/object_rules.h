#pragma once
// Small questions about objects that several of the object services ask:
// the kinds of tables and columns, the model's built-in default templates,
// foreign-key columns. Internal to the library.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::object_rules {

// Property ids these rules read beside those of object_property_ids.h.
inline constexpr std::uint32_t column_rule = 202;
inline constexpr std::uint32_t relations = 306;
inline constexpr std::uint32_t organization = 371;
inline constexpr std::uint32_t organization_index = 2;  // an index-organized table
inline constexpr std::uint32_t auto_increment = 599;
inline constexpr std::uint32_t computed_default_value = 811;
inline constexpr std::uint32_t column_default = 814;
inline constexpr std::uint32_t temp_parent_column = 1233;
inline constexpr std::uint32_t catalog = 753;

// Tables, views, materialized views, internal tables and views, type tables
// and their templates: the owners that ownerTable looks for.
bool isTableOrViewDomain(std::uint32_t type);
// The table-like types: tables, views, selects, materialized views, common
// table expressions, internal tables and views, type tables.
bool isTableBase(std::uint32_t type);
bool isColumnKind(std::uint32_t type);
bool isTableKind(std::uint32_t type);

// A built-in template that the model root names as one of its default
// templates.
bool isModelDefaultTemplate(const opf::object* o);

// A column tied to a parent column: it holds a temporary parent column, it
// inherits from a column of a table that is not one of its table-inheritance
// parents, or it lists relations.
bool isForeignKeyColumn(const opf::object* o);
// While one lives on the calling thread, isForeignKeyColumn keeps its last
// answer for as long as the object's model records no change (its change
// stamp stays the same) and runs no undo, redo or rollback. A column's
// eight template-only rules each ask it of a column without a template
// yet, and mostly none of them changes anything.
class foreign_key_column_memo {
public:
    foreign_key_column_memo();
    ~foreign_key_column_memo();
    foreign_key_column_memo(const foreign_key_column_memo&) = delete;
    foreign_key_column_memo& operator=(const foreign_key_column_memo&) = delete;
};

// The storage properties of an Oracle table that an index-organized table
// keeps in its index rather than in its own segment.
bool isOracleSegmentProperty(std::uint32_t property_id);

}  // namespace nbx::object_rules
