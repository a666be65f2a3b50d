#pragma once
// What the explorer's tests share: rows of a tree in failure messages as
// text, and the tables of their small fixture models.

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

inline void PrintTo(const QStringList& rows, std::ostream* out) { *out << '{' << rows.join(", ").toStdString() << '}'; }

namespace qm::shell::testing {

// The object, given that name in the caller's transaction (a null object fails the case).
inline opf::object* namedObject(opf::object* object, const std::string& name) {
    EXPECT_NE(object, nullptr);
    if (object != nullptr) {
        EXPECT_TRUE(object->set_property(1, opf::string_property(name)));
    }
    return object;
}

// A table of that name with columns of those names, made in the caller's transaction.
inline opf::object* addTableWithColumns(opf::object* root, const std::string& name,
                                        const std::vector<std::string>& columns) {
    opf::framework& fw = opf::framework::instance();
    opf::object* table = fw.create_object(nbx::meta_type::table, root);
    EXPECT_NE(table, nullptr);
    if (table == nullptr) return nullptr;
    EXPECT_TRUE(table->set_property(1, opf::string_property(name)));
    for (const std::string& c : columns) {
        opf::object* column = fw.create_object(nbx::meta_type::column, table);
        EXPECT_NE(column, nullptr);
        if (column != nullptr) {
            EXPECT_TRUE(column->set_property(1, opf::string_property(c)));
        }
    }
    return table;
}

// The owner's first child of the type with that name; null when none.
inline opf::object* namedChild(const opf::object* owner, std::uint32_t type, const std::string& name) {
    for (std::size_t i = 0; i < owner->num_children_of_type(type); ++i)
        if (opf::object* c = owner->child_at(type, static_cast<std::uint32_t>(i)); opf::object_name(c) == name) return c;
    return nullptr;
}

}  // namespace qm::shell::testing
