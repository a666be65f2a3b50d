#pragma once
// A model with one table and a few columns, and helpers to build keys and
// indexes on it and to read what they hold, for the key and index tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/keys/index.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_constraint.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace keys_test {

using nbx::keys::NBXIndex;
using nbx::keys::NBXIndexMember;
using nbx::keys::NBXKeyConstraint;
namespace type = nbx::meta_type;

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t unique = 65;
inline constexpr std::uint32_t key_index = 308;
inline constexpr std::uint32_t dont_sync_key_member_order = 310;
inline constexpr std::uint32_t key_type = 311;
inline constexpr std::uint32_t key_columns = 312;
inline constexpr std::uint32_t index_key = 313;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t auto_generated_by_key = 325;
inline constexpr std::uint32_t clustered = 689;
inline constexpr std::uint32_t designator = 1199;

inline constexpr std::uint32_t sql_server = 306;
inline constexpr std::uint32_t oracle = 62;
inline constexpr std::uint32_t mysql = 166;
inline constexpr std::uint32_t db2 = 210;
inline constexpr std::uint32_t logical = 321;

// Two binary model files hold the same model. The object id counter after
// the model's GUID is left out: ids are never handed out twice, so undoing
// a creation does not give its id back.
inline bool sameModelBytes(const std::string& a, const std::string& b) {
    constexpr std::size_t counter_at = 16;
    constexpr std::size_t counter_size = 4;
    if (a.size() != b.size() || a.size() < counter_at + counter_size) return false;
    return a.compare(0, counter_at, b, 0, counter_at) == 0 &&
           a.compare(counter_at + counter_size, std::string::npos, b, counter_at + counter_size) == 0;
}

class KeysTest : public ::testing::Test {
protected:
    // A table T with columns A, B and C.
    void SetUp() override {
        table = m.create(type::table, nullptr, "T");
        a = m.create(type::column, table, "A");
        b = m.create(type::column, table, "B");
        c = m.create(type::column, table, "C");
        ASSERT_NE(c, nullptr);
    }

    opf::object* key(NBXKeyConstraint::TYPE kind, std::vector<opf::object*> columns, const std::string& key_name = {}) {
        opf::object* k = m.create(type::key_constraint, table, key_name);
        if (k == nullptr) return nullptr;
        if (kind == NBXKeyConstraint::Primary && !m.set(k, key_type, opf::short_property(kind))) return nullptr;
        for (opf::object* column : columns) {
            if (!NBXKeyConstraint::addColumn(k, column)) return nullptr;
        }
        return k;
    }

    opf::object* plainIndex(std::vector<opf::object*> columns, bool is_unique = false) {
        opf::object* index = m.create(type::index, table);
        if (index == nullptr) return nullptr;
        if (is_unique && !m.set(index, unique, opf::bool_property(true))) return nullptr;
        for (opf::object* column : columns) {
            if (NBXIndex::addColumn(index, column) == nullptr) return nullptr;
        }
        return index;
    }

    static std::vector<opf::object*> keyColumns(const opf::object* k) {
        std::vector<opf::object*> out;
        NBXKeyConstraint::columns(k, out);
        return out;
    }

    static std::vector<opf::object*> memberColumns(const opf::object* index) {
        std::vector<opf::object*> out;
        NBXIndex::columns(index, out);
        return out;
    }

    void expectValid() {
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
    }

    nbx_test::object_test_model m;
    opf::object* table = nullptr;
    opf::object* a = nullptr;
    opf::object* b = nullptr;
    opf::object* c = nullptr;
};

}  // namespace keys_test
