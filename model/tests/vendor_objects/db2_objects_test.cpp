// DB2 objects: dimensions, key sequences and partition ranges named after
// what they hold; z/OS databases showing the model's defaults, the work-file
// rule and bufferpools and catalogs typed by name; the USING clause rule and
// its defaults on indexes, tablespaces and partitions.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/db2_dimension.h"
#include "hooks/database_objects/db2_key_sequence.h"
#include "hooks/database_objects/db2_zos_database.h"
#include "hooks/database_objects/db2_zos_sto_group.h"
#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;
using namespace nbx::database_objects;
using Using = NBXDB2zOSUsingFreeGBPCache;

constexpr std::uint32_t db2_luw_97 = 252;
constexpr std::uint32_t db2_9_zos = 230;
constexpr std::uint32_t oracle_11g = 62;

constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t dimension_columns = 312;
constexpr std::uint32_t key_column = 882;
constexpr std::uint32_t starting_from = 883;
constexpr std::uint32_t ending_at = 884;
constexpr std::uint32_t encoding_scheme = 901;
constexpr std::uint32_t bufferpool = 951;
constexpr std::uint32_t using_kind = 990;
constexpr std::uint32_t catalog = 991;
constexpr std::uint32_t storage_group = 992;
constexpr std::uint32_t priqty = 993;
constexpr std::uint32_t secqty = 994;
constexpr std::uint32_t erase = 995;
constexpr std::uint32_t freepage = 996;
constexpr std::uint32_t gbpcache = 997;
constexpr std::uint32_t workfile = 1042;
constexpr std::uint32_t member_name = 1043;
constexpr std::uint32_t bpname = 1086;
constexpr std::uint32_t catalog_name = 1091;

std::string nameOf(const opf::object* o) {
    std::string text;
    return o->get_property_as_string(opf::property_id::name, text) ? text : "<none>";
}

std::string shown(const opf::object* o, std::uint32_t id) {
    std::string text;
    return o->get_property_as_string(id, text) ? text : "<none>";
}

struct db2_model : nbx_test::kind_model {
    explicit db2_model(std::uint32_t kind) : kind_model(kind) {
        table = m.create(type::table, nullptr, "T");
        a = m.create(type::column, table, "A");
        b = m.create(type::column, table, "B");
        m.commit();
    }
    bool setText(opf::object* o, std::uint32_t id, const char* text) {
        return m.set(o, id, opf::string_property(text));
    }
    bool setShort(opf::object* o, std::uint32_t id, std::int16_t v) { return m.set(o, id, opf::short_property(v)); }
    opf::object* table = nullptr;
    opf::object* a = nullptr;
    opf::object* b = nullptr;
};

TEST(DB2Dimension, NamedAfterItsColumnsAndIncompleteWithoutThem) {
    db2_model s(db2_luw_97);
    opf::object* d = s.m.create(type::dimension, s.table, "stored");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(nameOf(d), "<empty>");
    std::string text;
    EXPECT_FALSE(NBXObject::isComplete(d, &text, false));
    EXPECT_EQ(text, "Dimension T.<empty> has not been assigned any Columns");
    opf::vector_property columns;
    columns.push_back(new opf::reference_property(s.a));
    columns.push_back(new opf::reference_property(s.b));
    ASSERT_TRUE(s.m.set(d, dimension_columns, columns));
    EXPECT_EQ(nameOf(d), "A, B");
    EXPECT_TRUE(NBXDB2Dimension::isComplete(d, nullptr));
}

TEST(DB2KeySequence, NamedByColumnAndBoundsStartingFromOne) {
    db2_model s(db2_luw_97);
    opf::object* k = s.m.create(type::key_sequence, s.table);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(shown(k, starting_from), "1");
    std::string text;
    EXPECT_FALSE(NBXObject::isComplete(k, &text, false));
    EXPECT_EQ(text,
              "Key Sequence T. STARTING FROM 1 has not been assigned a Column\n"
              "Key Sequence T. STARTING FROM 1 does not have an Ending At value.");
    ASSERT_TRUE(s.m.set(k, key_column, opf::reference_property(s.a)));
    ASSERT_TRUE(s.setText(k, ending_at, "100"));
    EXPECT_EQ(nameOf(k), "A STARTING FROM 1 ENDING AT 100");
    EXPECT_TRUE(NBXDB2KeySequence::usesColumn(k, s.a));
    EXPECT_FALSE(NBXDB2KeySequence::usesColumn(k, s.b));
    EXPECT_TRUE(NBXDB2KeySequence::isComplete(k, nullptr));
    ASSERT_TRUE(s.setText(k, starting_from, "5"));
    EXPECT_EQ(nameOf(k), "A STARTING FROM 5 ENDING AT 100");
}

TEST(DB2zOSDatabase, ShowsTheModelsDefaultsAndKeepsTheWorkfileRule) {
    db2_model s(db2_9_zos);
    opf::object* db = s.m.create(type::database, nullptr, "DB");
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(s.m.set(s.m.root(), encoding_scheme, opf::int_property(3)));
    EXPECT_FALSE(db->has_local_property(encoding_scheme));
    EXPECT_EQ(NBXObject::intProp(db, encoding_scheme), 3);
    ASSERT_TRUE(s.m.set(db, encoding_scheme, opf::int_property(2)));
    EXPECT_FALSE(NBXDB2zOSDatabase::allowsPropToBeSet(db, member_name));
    ASSERT_TRUE(s.m.set(db, workfile, opf::bool_property(true)));
    EXPECT_FALSE(db->has_local_property(encoding_scheme)) << "a work-file database takes no encoding scheme";
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(db, encoding_scheme));
    ASSERT_TRUE(s.setText(db, member_name, "M1"));
    ASSERT_TRUE(s.m.set(db, workfile, opf::bool_property(false)));
    EXPECT_FALSE(db->has_local_property(member_name));
}

TEST(DB2zOSDatabase, ABufferpoolTypedByNameBecomesAReference) {
    db2_model s(db2_9_zos);
    opf::object* db = s.m.create(type::database, nullptr, "DB");
    opf::object* bp0 = s.m.create(type::bufferpool, nullptr, "BPX0");
    const auto pools = [&s] { return s.m.root()->num_children_of_type(type::bufferpool); };
    const std::size_t at_start = pools();
    ASSERT_TRUE(s.setText(db, bpname, "bpx0"));
    EXPECT_EQ(NBXObject::referenceProp(db, bufferpool), bp0) << "found in another letter case";
    EXPECT_FALSE(db->has_local_property(bpname));
    EXPECT_EQ(shown(db, bpname), "BPX0");
    EXPECT_EQ(pools(), at_start);
    ASSERT_TRUE(s.setText(db, bpname, "BPX0"));
    EXPECT_TRUE(db->has_local_property(bpname)) << "the name of the pool referred to changes nothing";
    ASSERT_TRUE(s.setText(db, bpname, "BPX8K1"));
    opf::object* made = NBXObject::referenceProp(db, bufferpool);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(opf::object_name(made), "BPX8K1");
    EXPECT_EQ(made->owner(), s.m.root());
    EXPECT_EQ(pools(), at_start + 1);
}

TEST(DB2zOSStoGroup, ACatalogTypedByNameBecomesAReference) {
    db2_model s(db2_9_zos);
    opf::object* sg = s.m.create(type::storage_group, nullptr, "SG");
    ASSERT_NE(sg, nullptr);
    ASSERT_TRUE(s.setText(sg, catalog_name, "CAT1"));
    opf::object* cat = NBXObject::referenceProp(sg, catalog);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->type(), type::catalog);
    EXPECT_FALSE(sg->has_local_property(catalog_name));
    EXPECT_EQ(shown(sg, catalog_name), "CAT1");
    ASSERT_TRUE(s.setText(sg, catalog_name, "cat1"));
    EXPECT_EQ(NBXObject::referenceProp(sg, catalog), cat);
}

TEST(DB2zOSUsing, TheUsingKindDecidesItsOptions) {
    db2_model s(db2_9_zos);
    opf::object* ts = s.m.create(type::tablespace, nullptr, "TS");
    struct row {
        std::int16_t using_value;
        std::uint32_t property;
        bool allowed;
    };
    const row rows[] = {
        {Using::UsingNone, catalog, false},
        {Using::UsingNone, storage_group, false},
        {Using::VCAT, catalog, true},
        {Using::VCAT, storage_group, false},
        {Using::VCAT, priqty, false},
        {Using::VCAT, secqty, false},
        {Using::VCAT, erase, false},
        {Using::STOGROUP, catalog, false},
        {Using::STOGROUP, storage_group, true},
        {Using::STOGROUP, priqty, true},
        {Using::STOGROUP, secqty, true},
        {Using::STOGROUP, erase, true},
        {Using::VCAT, freepage, true},
    };
    for (const row& r : rows) {
        ASSERT_TRUE(s.setShort(ts, using_kind, r.using_value));
        EXPECT_EQ(Using::allowsPropToBeSet(ts, r.property), r.allowed) << r.using_value << " " << r.property;
    }
    ASSERT_TRUE(s.setShort(ts, using_kind, Using::STOGROUP));
    ASSERT_TRUE(s.m.set(ts, priqty, opf::long_property(opf::long_int(48))));
    ASSERT_TRUE(s.m.set(ts, erase, opf::bool_property(true)));
    ASSERT_TRUE(s.setShort(ts, using_kind, Using::VCAT));
    EXPECT_FALSE(ts->has_local_property(priqty));
    EXPECT_FALSE(ts->has_local_property(erase));
    EXPECT_EQ(Using::db2ZOSUsing(ts), Using::VCAT);
}

// Tablespaces show PCTFREE and the storage group by their own defaults, and
// indexes PCTFREE by theirs; the other options show the clause's.
TEST(DB2zOSUsing, DefaultsByObjectAndFamily) {
    struct row {
        std::uint32_t kind;
        bool index;
        const char* priqty_shown;
    };
    for (const row r : {row{db2_9_zos, true, "12"}, row{db2_9_zos, false, "-1"}, row{oracle_11g, false, "-1"}}) {
        db2_model s(r.kind);
        opf::object* o = r.index ? s.m.create(type::index, s.table, "IX") : s.m.create(type::tablespace, nullptr, "TS");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(shown(o, priqty), r.priqty_shown) << r.kind << r.index;
        EXPECT_EQ(shown(o, secqty), "-1");
        EXPECT_EQ(shown(o, freepage), "0");
        EXPECT_FALSE(NBXObject::boolProp(o, erase, true));
        EXPECT_EQ(NBXObject::shortProp(o, gbpcache, 9), 0);
        EXPECT_FALSE(o->has_property(catalog));
    }
}

// A partition of a table shows the clause's PCTFREE in DB2 for z/OS only.
TEST(DB2zOSUsing, PctfreeOfAPartitionByFamily) {
    struct row {
        std::uint32_t kind;
        const char* pctfree_shown;
    };
    for (const row r : {row{db2_9_zos, "0"}, row{db2_luw_97, "<none>"}}) {
        db2_model s(r.kind);
        opf::object* partition = s.m.create(type::partition, s.table);
        ASSERT_NE(partition, nullptr) << r.kind;
        EXPECT_EQ(shown(partition, pctfree), r.pctfree_shown) << r.kind;
        EXPECT_EQ(shown(partition, priqty), "-1") << r.kind;
    }
}

TEST(DB2zOSUsing, APartitionShowsItsIndexsValue) {
    db2_model s(db2_9_zos);
    opf::object* index = s.m.create(type::index, s.table, "IX");
    opf::object* partition = s.m.create(type::partition, index);
    ASSERT_NE(partition, nullptr);
    EXPECT_EQ(NBXObject::shortProp(partition, freepage, 9), 0);
    EXPECT_EQ(shown(partition, priqty), "12") << "the index's default";
    ASSERT_TRUE(s.setShort(index, freepage, 7));
    EXPECT_EQ(NBXObject::shortProp(partition, freepage, 9), 7);
    ASSERT_TRUE(s.setShort(partition, freepage, 3));
    EXPECT_EQ(NBXObject::shortProp(partition, freepage, 9), 3);
}

}  // namespace
