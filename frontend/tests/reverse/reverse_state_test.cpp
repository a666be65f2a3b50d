// The engine's state: the object map built from an existing model, its keys
// (qualified names, compared ignoring case), the objects that existed before
// the run, and the schema services readers call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_reverse_engine.h"
#include "kind_model.h"
#include "object_test_model.h"
#include "opf/filters.h"
#include "opf/object_names.h"

namespace {

using reverse_test::fake_engine;
using reverse_test::fake_re_context;

class ReverseState : public ::testing::Test {
protected:
    explicit ReverseState(std::uint32_t kind = reverse_test::kind_postgresql) : kinds(kind) {
        context.target = &kinds.m.model();
        engine.kind = kind;
    }

    nbx_test::kind_model kinds;
    nbx_test::object_test_model& m = kinds.m;
    fake_re_context context;
    fake_engine engine;
};

TEST_F(ReverseState, AnExistingModelIsMappedByQualifiedNames) {
    opf::object* sales = m.create(9, nullptr, "Sales");
    opf::object* orders = m.create(6, nullptr, "Orders");
    ASSERT_TRUE(m.set(orders, 54, opf::reference_property(sales)));
    opf::object* emp = m.create(6, nullptr, "EMP");
    opf::object* empno = m.create(7, emp, "EMPNO");
    m.commit();

    engine.set_context(&context);
    EXPECT_EQ(engine.object_from_map(6, "SALES.ORDERS"), orders);
    EXPECT_EQ(engine.object_from_map(6, "EMP"), emp);
    EXPECT_EQ(engine.object_from_map(7, ".EMP.EMPNO"), empno);
    EXPECT_EQ(engine.object_from_map(9, "sales"), sales);
    EXPECT_EQ(engine.object_from_map(6, "ORDERS"), nullptr);
    EXPECT_TRUE(engine.original_object(emp));
    EXPECT_EQ(engine.map_types.size(), 12u);
    std::vector<opf::object*> all;
    m.model().all_objects(all);
    EXPECT_EQ(engine.existing_object_ids.size(), all.size());

    EXPECT_EQ(engine.is_object_in_model(m.root(), 6, "sales", "orders"), orders);
    EXPECT_EQ(engine.is_object_in_model(m.root(), 6, "", "orders"), nullptr);
    // A type outside the map is looked for among the owner's children.
    opf::object* sequence = m.create(36, nullptr, "SEQ");
    m.commit();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(engine.is_object_in_model(m.root(), 36, "", "seq"), sequence);
}

TEST_F(ReverseState, ANewModelMapsNothingAndFindsNothing) {
    m.create(6, nullptr, "EMP");
    m.commit();
    engine.set_context(&context);
    ASSERT_FALSE(engine.object_map.empty());

    context.new_model = true;
    engine.set_context(&context);
    EXPECT_TRUE(engine.object_map.empty());
    EXPECT_TRUE(engine.existing_object_ids.empty());
    EXPECT_EQ(engine.map_types.size(), 12u);  // what the earlier run built stays
    EXPECT_EQ(engine.is_object_in_model(m.root(), 6, "", "EMP"), nullptr);
    EXPECT_EQ(engine.is_object_in_model(m.root(), 36, "", "EMP"), nullptr);
}

TEST_F(ReverseState, MapEntriesAreReplacedRemovedAndFoundByExactName) {
    context.new_model = true;
    engine.set_context(&context);
    opf::object* first = m.create(6, nullptr, "A");
    opf::object* second = m.create(6, nullptr, "B");
    engine.add_object_to_map(6, "Sales.Emp", first);
    EXPECT_EQ(engine.object_from_map(6, "SALES.EMP"), first);
    engine.add_object_to_map(6, "SALES.EMP", second);
    EXPECT_EQ(engine.object_from_map(6, "sales.emp"), second);
    EXPECT_EQ(engine.object_map.size(), 1u);
    EXPECT_TRUE(engine.is_object_in_map(6, "Sales.EMP"));
    EXPECT_FALSE(engine.is_object_in_map(14, "Sales.EMP"));

    engine.add_object_to_map(14, "emp", first);
    EXPECT_EQ(engine.find_in_map_by_id("EMP"), nullptr);
    EXPECT_EQ(engine.find_in_map_by_id("emp"), first);
    engine.remove_object_from_map(14, "EMP");
    engine.remove_object_from_map(14, "EMP");
    EXPECT_EQ(engine.find_in_map_by_id("emp"), nullptr);

    engine.pending_relations.push_back({});
    engine.pending_relations.back().relation = second;
    EXPECT_EQ(engine.find_rel_info(second), &engine.pending_relations.back());
    EXPECT_EQ(engine.find_rel_info(first), nullptr);

    engine.reset();
    EXPECT_TRUE(engine.object_map.empty());
    EXPECT_TRUE(engine.pending_relations.empty());
}

TEST_F(ReverseState, FilteredChildrenEnterWithoutReplacingEntries) {
    engine.set_context(&context);
    opf::object* a = m.create(6, nullptr, "A");
    opf::object* b = m.create(6, nullptr, "B");
    opf::object* claimed = m.create(14, nullptr, "V");
    engine.add_object_to_map(6, "a", claimed);
    opf::obj_filter_type tables(6, false);
    engine.add_filtered_objects_to_map(m.root(), tables);
    EXPECT_EQ(engine.object_from_map(6, "A"), claimed);
    EXPECT_EQ(engine.object_from_map(6, "B"), b);
    EXPECT_NE(a, nullptr);
}

TEST_F(ReverseState, SchemasReadFromTheDatabase) {
    context.new_model = true;
    engine.set_context(&context);
    m.begin();
    opf::object* system = engine.add_schema(reverse_test::kind_postgresql, "pg_temp_1");
    std::string name = "sales";
    opf::object* sales = engine.add_schema(reverse_test::kind_postgresql, name);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(sales, nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*system, 76, true));

    EXPECT_FALSE(sales->has_local_property(76));
    EXPECT_EQ(engine.object_from_map(9, "PG_TEMP_1"), system);

    opf::object* table = m.create(6, nullptr, "T");
    std::string none;
    EXPECT_TRUE(engine.set_schema(none, table));
    EXPECT_FALSE(table->has_local_property(54));
    EXPECT_TRUE(engine.set_schema(name, table));
    EXPECT_EQ(opf::value_of<opf::object*>(*table, 54, nullptr), sales);
    std::string hr = "HR";
    EXPECT_TRUE(engine.set_schema(hr, table));
    opf::object* made = engine.object_from_map(9, "HR");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(opf::object_name(made), "HR");
    EXPECT_EQ(opf::value_of<opf::object*>(*table, 54, nullptr), made);
}

TEST_F(ReverseState, TheBaseOffersNoObjectNames) {
    std::vector<std::string> names = {"kept"};
    EXPECT_TRUE(engine.query_object_type_names(m.root(), 6, names));
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

class OdbcState : public ReverseState {
protected:
    OdbcState() : ReverseState(reverse_test::kind_odbc) {}
};

// Catalog and name joined by a character no name holds: db1 + T and db + 1T
// are two keys, not one.
TEST_F(OdbcState, CatalogKeysStayApart) {
    EXPECT_NE(fake_engine::odbc_catalog_key("db1", "T"), fake_engine::odbc_catalog_key("db", "1T"));
    engine.set_context(&context);
    opf::object* t = m.create(6, nullptr, "T");
    engine.add_object_to_map(6, fake_engine::odbc_catalog_key("db1", "T"), t);
    EXPECT_EQ(engine.object_from_map(6, fake_engine::odbc_catalog_key("DB1", "t")), t);
    EXPECT_EQ(engine.object_from_map(6, fake_engine::odbc_catalog_key("db", "1T")), nullptr);
    // Tables carry a schema: their key is catalog.schema.name.
    engine.add_object_to_map(6, "db1.dbo.T", t);
    EXPECT_EQ(engine.is_object_in_model(m.root(), 6, "db1", "dbo", "t"), t);
    EXPECT_EQ(engine.is_object_in_model(m.root(), 6, "db2", "dbo", "t"), nullptr);
}

}  // namespace
