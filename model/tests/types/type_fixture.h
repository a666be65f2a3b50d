#pragma once
// A model of one database kind with helpers that make user-defined Types,
// tables and columns and set their datatype properties.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"

namespace nbx_test {

namespace type_ids {
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t type_kind = 227;
inline constexpr std::uint32_t final_type = 229;
inline constexpr std::uint32_t precision = 232;
inline constexpr std::uint32_t scale = 233;
inline constexpr std::uint32_t meta_datatype = 235;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t extends_type = 239;
inline constexpr std::uint32_t varray_length = 240;
inline constexpr std::uint32_t reference_type = 301;
inline constexpr std::uint32_t ref_constraint = 302;
inline constexpr std::uint32_t ref_scope_table = 303;
inline constexpr std::uint32_t internal = 362;
inline constexpr std::uint32_t generate_as = 711;
inline constexpr std::uint32_t assembly = 714;
inline constexpr std::uint32_t char_semantics = 781;
inline constexpr std::uint32_t for_data = 853;
inline constexpr std::uint32_t compact = 857;
inline constexpr std::uint32_t logged = 858;
inline constexpr std::uint32_t length = 874;
inline constexpr std::uint32_t enum_values = 916;
inline constexpr std::uint32_t dimensions = 917;
inline constexpr std::uint32_t input_function = 918;
inline constexpr std::uint32_t output_function = 919;
inline constexpr std::uint32_t dimension_values = 1029;
}  // namespace type_ids

struct type_model : kind_model {
    explicit type_model(std::uint32_t kind) : kind_model(kind) {}

    opf::object* userType(const char* name, std::int32_t kind) {
        opf::object* t = m.create(nbx::meta_type::type, nullptr, name);
        if (t != nullptr && !m.set(t, type_ids::type_kind, opf::int_property(kind))) return nullptr;
        return t;
    }
    opf::object* alias(const char* name, opf::object* base) {
        opf::object* t = userType(name, 5);
        if (t != nullptr && base != nullptr && !m.set(t, type_ids::datatype, opf::reference_property(base)))
            return nullptr;
        return t;
    }
    opf::object* attribute(opf::object* type, const char* name) {
        return m.create(nbx::meta_type::type_attribute, type, name);
    }
    opf::object* table(const char* name) { return m.create(nbx::meta_type::table, nullptr, name); }
    opf::object* column(opf::object* table, const char* name) { return m.create(nbx::meta_type::column, table, name); }
    bool use(opf::object* user, opf::object* type) {
        return m.set(user, type_ids::datatype, opf::reference_property(type));
    }
    bool setEnum(opf::object* type, const std::vector<std::string>& values) {
        opf::vector_property list;
        for (const std::string& v : values) list.push_back(new opf::string_property(v));
        return m.set(type, type_ids::enum_values, list);
    }
    std::string text(const opf::object* o, std::uint32_t property_id) const {
        std::string shown;
        o->get_property_as_string(property_id, shown);
        return shown;
    }
};

// Each Type of the model taken in turn by two columns of one table: one
// outside a run of rules, then `outside(column, datatype)` is called, still
// outside; the other inside a run, right after the Type before it (what the
// run learnt of that one must not answer for this one), then
// `inside(column, datatype)` is called while the run lasts. The answer is how
// many Types both columns took.
template <class Outside, class Inside>
int takeEachTypeInAndOutsideARun(type_model& t, Outside outside, Inside inside) {
    opf::object* table = t.table("T");
    std::vector<opf::object*> types;
    opf::children_by_type(t.m.root(), types, nbx::meta_type::type);
    opf::object* out_of_run = t.column(table, "OUTSIDE");
    opf::object* in_run = t.column(table, "INSIDE");
    int compared = 0;
    opf::object* previous = nullptr;
    for (opf::object* datatype : types) {
        if (!t.use(out_of_run, datatype)) continue;
        outside(static_cast<const opf::object*>(out_of_run), static_cast<const opf::object*>(datatype));
        const nbx::NBXPropertyDependency::rule_run run;
        if ((previous != nullptr && !t.use(in_run, previous)) || !t.use(in_run, datatype)) {
            ADD_FAILURE() << "a column refused " << opf::object_name(datatype) << " in a run";
            return compared;
        }
        inside(static_cast<const opf::object*>(in_run), static_cast<const opf::object*>(datatype));
        previous = datatype;
        ++compared;
    }
    return compared;
}

}  // namespace nbx_test
