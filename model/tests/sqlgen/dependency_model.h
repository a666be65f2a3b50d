#pragma once
// Models of tables and views for the generation-order tests: tables that
// reference other tables through relations, views that select from tables and
// views, and the SQL text a test writes for them in a given order.

#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace sqlgen_test {

namespace type = nbx::meta_type;
inline constexpr std::uint32_t parent_table = 57;
inline constexpr std::uint32_t view_dependency = 1384;

class dependency_model {
public:
    nbx_test::object_test_model m;

    opf::object* table(const std::string& name) { return m.create(type::table, nullptr, name); }
    opf::object* view(const std::string& name) { return m.create(type::view, nullptr, name); }

    // A relation owned by `child` whose parent table is `parent`.
    opf::object* relation(opf::object* parent, opf::object* child, std::uint32_t kind = type::relation) {
        opf::object* r = m.create(kind, child);
        return r != nullptr && m.set(r, parent_table, opf::reference_property(parent)) ? r : nullptr;
    }

    // A select-from of the view's first select (made when missing) reading `source`.
    opf::object* selectFrom(opf::object* view, opf::object* source) {
        opf::object* select = view->num_children_of_type(type::select) != 0 ? view->child_at(type::select, 0)
                                                                            : m.create(type::select, view);
        if (select == nullptr) return nullptr;
        opf::object* from = m.create(type::select_from, select);
        return from != nullptr && m.set(from, parent_table, opf::reference_property(source)) ? from : nullptr;
    }

    // What a view selects from, in the order its select-froms were made.
    static std::vector<opf::object*> sources(const opf::object* view) {
        std::vector<opf::object*> out;
        if (view->num_children_of_type(type::select) == 0) return out;
        const opf::object* select = view->child_at(type::select, 0);
        for (std::size_t i = 0; i < select->num_children_of_type(type::select_from); ++i)
            out.push_back(opf::value_of<opf::object*>(
                *select->child_at(type::select_from, static_cast<std::uint32_t>(i)), parent_table, nullptr));
        return out;
    }

    static std::vector<opf::object*> parents(const opf::object* table) {
        std::vector<opf::object*> out;
        for (std::size_t i = 0; i < table->num_children_of_type(type::relation); ++i)
            out.push_back(opf::value_of<opf::object*>(*table->child_at(type::relation, static_cast<std::uint32_t>(i)),
                                                      parent_table, nullptr));
        return out;
    }
};

inline std::vector<std::string> names(const std::vector<opf::object*>& objects) {
    std::vector<std::string> out;
    for (const opf::object* o : objects) out.push_back(opf::object_name(o));
    return out;
}

}  // namespace sqlgen_test
