#pragma once
// Models of one database kind for the tests of partitions, Oracle storage,
// LOB and overflow storage, clusters, datafiles and tablespaces, with the
// property ids and kinds these tests use and small helpers to edit and read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace storage_test {

namespace type = nbx::meta_type;

namespace kind {
inline constexpr std::uint32_t oracle_10g = 61;
inline constexpr std::uint32_t oracle_11g = 62;
inline constexpr std::uint32_t mysql = 166;
inline constexpr std::uint32_t db2_luw = 212;
inline constexpr std::uint32_t db2_zos = 229;
inline constexpr std::uint32_t sql_server = 306;
inline constexpr std::uint32_t postgresql = 275;
}  // namespace kind

namespace p {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t logging = 127;
inline constexpr std::uint32_t tablespace = 131;
inline constexpr std::uint32_t cluster = 144;
inline constexpr std::uint32_t pctfree = 145;
inline constexpr std::uint32_t pctused = 146;
inline constexpr std::uint32_t initrans = 147;
inline constexpr std::uint32_t maxtrans = 148;
inline constexpr std::uint32_t organization = 371;
inline constexpr std::uint32_t partitioning_type = 381;
inline constexpr std::uint32_t deprecated_key_columns = 382;
inline constexpr std::uint32_t subpartitioning_type = 383;
inline constexpr std::uint32_t range_values = 384;
inline constexpr std::uint32_t partitioning_key_column = 385;
inline constexpr std::uint32_t list_values = 386;
inline constexpr std::uint32_t partition_by_quantity = 387;
inline constexpr std::uint32_t partition_quantity = 388;
inline constexpr std::uint32_t associated_table_partition = 405;
inline constexpr std::uint32_t overflow = 434;
inline constexpr std::uint32_t key_compression = 189;
inline constexpr std::uint32_t engine = 597;
inline constexpr std::uint32_t data_directory = 638;
inline constexpr std::uint32_t index_directory = 639;
inline constexpr std::uint32_t node_group = 474;
inline constexpr std::uint32_t subpartition_quantity = 649;
inline constexpr std::uint32_t key_column = 882;
inline constexpr std::uint32_t range_end_values = 888;
inline constexpr std::uint32_t every = 891;
inline constexpr std::uint32_t duration = 892;
inline constexpr std::uint32_t generate_name = 117;
inline constexpr std::uint32_t temporary = 530;
inline constexpr std::uint32_t next = 793;
}  // namespace p

inline constexpr std::int16_t range = 1;
inline constexpr std::int16_t list = 2;
inline constexpr std::int16_t hash = 3;
inline constexpr std::int16_t key = 4;
inline constexpr std::int16_t size = 5;
inline constexpr std::int16_t heap = 1;
inline constexpr std::int16_t index_organized = 2;
inline constexpr std::int16_t clustered = 4;

// A model of the kind with one table T of three columns A, B and C.
class StorageModel {
public:
    explicit StorageModel(std::uint32_t kind) : k(kind) {
        table = m().create(type::table, nullptr, "T");
        for (const char* column_name : {"A", "B", "C"}) columns.push_back(m().create(type::column, table, column_name));
        m().commit();
    }

    nbx_test::object_test_model& m() { return k.m; }

    bool set(opf::object* o, std::uint32_t id, const opf::abstract_property& value) { return m().set(o, id, value); }
    bool setShort(opf::object* o, std::uint32_t id, std::int16_t value) {
        return set(o, id, opf::short_property(value));
    }
    bool setBool(opf::object* o, std::uint32_t id, bool value) { return set(o, id, opf::bool_property(value)); }
    bool setRef(opf::object* o, std::uint32_t id, opf::object* target) {
        return set(o, id, opf::reference_property(target));
    }
    bool remove(opf::object* o, std::uint32_t id) {
        m().begin();
        return o->delete_property(id);
    }
    bool destroy(opf::object* o) {
        m().begin();
        return opf::framework::instance().delete_object(o);
    }

    // A Partitioning Key Column of the owner for the column.
    opf::object* keyColumn(opf::object* owner, opf::object* column) {
        opf::object* entry = m().create(type::partitioning_key_column, owner);
        if (entry != nullptr && column != nullptr && !setRef(entry, p::key_column, column)) return nullptr;
        return entry;
    }

    std::vector<opf::object*> children(const opf::object* owner, std::uint32_t child_type) const {
        std::vector<opf::object*> out;
        opf::children_by_type(owner, out, child_type);
        return out;
    }

    static std::vector<std::string> strings(const opf::object* o, std::uint32_t id) {
        std::vector<std::string> out;
        const std::uint32_t n = opf::vector_prop_size(o, id);
        for (std::uint32_t i = 0; i < n; ++i) out.push_back(opf::string_at_vector_prop_pos(o, id, i));
        return out;
    }

    // Commits and checks that every validate hook of the model passes.
    void commitValid() {
        m().commit();
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m().model(), &report)) << report;
    }

    nbx_test::kind_model k;
    opf::object* table = nullptr;
    std::vector<opf::object*> columns;
};

}  // namespace storage_test
