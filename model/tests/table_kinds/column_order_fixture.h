#pragma once
// A table T with the columns A, B, C, D and helpers that read its two column
// orders and change its primary key the way the key semantics do: by the
// key's 312 Columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace table_kinds_test {

namespace type = nbx::meta_type;
using nbx::tables::NBXTableOrViewDomain;

inline constexpr std::uint32_t sync_option = 58;
inline constexpr std::uint32_t logical_order = 225;
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t key_columns = 312;
inline constexpr std::uint32_t relations = 306;
inline constexpr std::uint32_t relation_type = 1254;
inline constexpr std::uint32_t datatype = 236;

using names = std::vector<std::string>;

class column_order_fixture {
public:
    column_order_fixture() {
        a = column("A");
        b = column("B");
        c = column("C");
        d = column("D");
    }

    // A column of the built-in type int, which may be a key member.
    opf::object* column(const std::string& name, opf::object* owner = nullptr) {
        opf::object* created = m.create(type::column, owner != nullptr ? owner : table, name);
        opf::object* int_type = opf::child_by_name(m.root(), "int", type::type, true);
        if (created != nullptr && int_type != nullptr)
            (void)m.set(created, datatype, opf::reference_property(int_type));
        return created;
    }

    // The same model file, but for the id counter (bytes 16 to 19): undo
    // gives back every object and value while the counter keeps counting.
    static ::testing::AssertionResult sameModel(const std::string& now, const std::string& before) {
        if (now.size() == before.size() && now.substr(0, 16) == before.substr(0, 16) &&
            now.substr(20) == before.substr(20)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the model files differ";
    }

    names logical() const {
        std::vector<opf::object*> order;
        const std::uint32_t size = opf::vector_prop_size(table, logical_order);
        for (std::uint32_t i = 0; i < size; ++i)
            order.push_back(opf::object_at_vector_prop_pos(table, logical_order, i));
        return namesOf(order);
    }
    names physical() const {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, type::column);
        return namesOf(columns);
    }
    names keyOrder() const {
        std::vector<opf::object*> columns;
        const opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
        const std::uint32_t size = key != nullptr ? opf::vector_prop_size(key, key_columns) : 0;
        for (std::uint32_t i = 0; i < size; ++i) columns.push_back(opf::object_at_vector_prop_pos(key, key_columns, i));
        return namesOf(columns);
    }

    opf::object* key() {
        m.begin();
        opf::object* existing = NBXTableOrViewDomain::pkConstraint(table);
        return existing != nullptr ? existing : NBXTableOrViewDomain::createPkConstraint(table);
    }
    bool joinKey(opf::object* column) {
        opf::object* k = key();
        return k != nullptr && k->append_vecprop_element(key_columns, opf::reference_property(column));
    }
    bool leaveKey(opf::object* column) {
        opf::object* k = key();
        const std::uint32_t position = opf::vector_prop_object_position(k, column, key_columns);
        return k->delete_vecprop_element(key_columns, position);
    }
    bool setSync(bool on) { return m.set(table, sync_option, opf::bool_property(on)); }
    bool hide(opf::object* column) { return m.set(column, not_displayed, opf::bool_property(true)); }
    // Makes the column the foreign key of an identifying relation of the table.
    opf::object* identifyingFk(opf::object* column) {
        opf::object* relation = m.create(type::relation, table);
        if (relation == nullptr || !m.set(relation, relation_type, opf::short_property(2))) return nullptr;
        return column->append_vecprop_element(relations, opf::reference_property(relation)) ? relation : nullptr;
    }

    static names namesOf(const std::vector<opf::object*>& objects) {
        names out;
        for (const opf::object* o : objects) out.push_back(o != nullptr ? opf::object_name(o) : "<null>");
        return out;
    }

    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* a = nullptr;
    opf::object* b = nullptr;
    opf::object* c = nullptr;
    opf::object* d = nullptr;
};

}  // namespace table_kinds_test
