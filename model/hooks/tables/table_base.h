#pragma once
// NBXTableBase: the navigation every table-like object shares (its columns,
// a column found by a dotted name, its relations and the tables at their
// ends), and the validation that tables or views, tables or materialized
// views and views or materialized views share.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace opf {
class model;
}

namespace nbx::tables {

class NBXTableBase {
public:
    NBXTableBase() = delete;

    // 6, 14, 41, 75, 222, 245, 246, 302; false for a null object.
    static bool isTableBase(std::uint32_t type);
    static bool isTableBase(const opf::object* o);
    // The column type of the table-or-view kinds; 42 Expression Column for
    // selects and common table expressions.
    static std::uint32_t columnType(std::uint32_t type);
    static std::uint32_t columnType(const opf::object* o);
    // Appends the object's columns in child order: the children of its
    // column type, or, for an object-typed column of an Oracle model, its
    // sub-columns.
    static void columns(const opf::object* o, std::vector<opf::object*>& out);
    // The column with that name (ignoring case, a quoted first part without
    // its quotes); a dotted name walks into the sub-columns unless
    // `first_level_only`. Null when none, or for an empty name.
    static opf::object* column(const opf::object* o, const std::string& name, const opf::object* excluded,
                               bool first_level_only);
    // True when the object has a column, or is a typed table on XMLTYPE;
    // otherwise false with the reason appended to `text` when given.
    static bool checkHasColumns(const opf::object* o, std::string* text);
    // The relation type a table-like type owns; 0 for any other type.
    static std::uint32_t relationType(std::uint32_t type);
    static void relations(const opf::object* o, std::vector<opf::object*>& out);
    static bool canOwnType(opf::model* m, std::uint32_t type);
    static bool canOwnType(opf::model* m, std::uint32_t owner_type, std::uint32_t type);
    // The relations in which the object is the child, in child order.
    static void allParentRelations(const opf::object* o, std::vector<opf::object*>& out);
    // The parents of those relations, duplicates kept; `first_only` stops at
    // the first parent found.
    static void allParentTables(const opf::object* o, std::vector<opf::object*>& out, bool first_only);
    // Appends the relations that refer to the table as their parent, each once.
    static void childRelations(const opf::object* table, std::vector<opf::object*>& in_out);

    class ns_validate;
};

// The shared handler; each hook class built on it answers its own id, and
// the handler runs the checks of the class whose id it answers.
class NBXTableBase::ns_validate : public opf::validate_semantic {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::tables
