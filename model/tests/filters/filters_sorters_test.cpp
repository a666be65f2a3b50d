// Ready-made object filters and sorters, the narrowing of meta filters, and
// the orders of child types.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/model_subset.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

namespace type = meta_type;
namespace fs = NBXFiltersSorters;
constexpr std::uint32_t oracle_11g = 62;
constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t schema_property = 54;

TEST(FiltersSorters, AModelSubsetKeepsItsTablesAndEverythingThatIsNoTable) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* in = k.m.create(type::table, nullptr, "IN_SUBSET");
    opf::object* out = k.m.create(type::table, nullptr, "OUTSIDE");
    opf::object* column = k.m.create(type::column, out, "C");
    opf::object* view = k.m.create(type::view, nullptr, "V");
    opf::object* sequence = k.m.create(type::sequence, nullptr, "S");
    opf::object* subset = k.m.create(type::model_subset, nullptr, "Subset");
    ASSERT_TRUE(diagrams::NBXModelSubset::addObject(subset, in));
    k.m.commit();

    const fs::ObjectsInModelset filter(subset);
    EXPECT_EQ(filter.modelSubset(), subset);
    EXPECT_FALSE(filter.do_it(in));
    EXPECT_TRUE(filter.do_it(out));
    EXPECT_TRUE(filter.do_it(view)) << "views are attached like tables";
    EXPECT_FALSE(filter.do_it(column));
    EXPECT_FALSE(filter.do_it(sequence));
    const fs::ObjectsInModelset everything(nullptr);
    EXPECT_FALSE(everything.do_it(out));
}

TEST(FiltersSorters, ObjectsOfChosenSchemasAndTypesWithoutASchema) {
    nbx_test::kind_model k(sql_server_2012);
    opf::object* dbo = k.m.create(type::schema, nullptr, "dbo");
    opf::object* sales = k.m.create(type::schema, nullptr, "sales");
    opf::object* mine = k.m.create(type::table, nullptr, "MINE");
    ASSERT_TRUE(k.m.set(mine, schema_property, opf::reference_property(dbo)));
    opf::object* theirs = k.m.create(type::table, nullptr, "THEIRS");
    ASSERT_TRUE(k.m.set(theirs, schema_property, opf::reference_property(sales)));
    opf::object* unowned = k.m.create(type::table, nullptr, "UNOWNED");
    k.m.commit();

    const fs::ObjectsByDbOwners filter({dbo});
    EXPECT_FALSE(filter.do_it(mine));
    EXPECT_TRUE(filter.do_it(theirs));
    EXPECT_TRUE(filter.do_it(unowned)) << "a table without a schema is left out";
    EXPECT_FALSE(filter.do_it(dbo)) << "a schema has no schema of its own";

    const fs::ObjectByTypeNameDbOwner exact(type::table, "mine", "DBO");
    EXPECT_FALSE(exact.do_it(mine));
    EXPECT_TRUE(exact.do_it(theirs));
    EXPECT_TRUE(fs::ObjectByTypeNameDbOwner(type::view, "MINE", "dbo").do_it(mine));
}

// "sa.B" goes before "SB.a" ignoring case (as bytes it would not); a view
// "b" and a table "B" of one schema have keys equal but for case.
TEST(FiltersSorters, OwnerAndNameSortIgnoresCase) {
    nbx_test::kind_model k(sql_server_2012);
    opf::object* sa = k.m.create(type::schema, nullptr, "sa");
    opf::object* sb = k.m.create(type::schema, nullptr, "SB");
    opf::object* b = k.m.create(type::table, nullptr, "B");
    ASSERT_TRUE(k.m.set(b, schema_property, opf::reference_property(sa)));
    opf::object* a = k.m.create(type::table, nullptr, "a");
    ASSERT_TRUE(k.m.set(a, schema_property, opf::reference_property(sb)));
    opf::object* same = k.m.create(type::view, nullptr, "b");
    ASSERT_TRUE(k.m.set(same, schema_property, opf::reference_property(sa)));
    k.m.commit();
    ASSERT_EQ(opf::object_name(same), "b");

    const fs::DBOwnerAndNameSorter sorter;
    EXPECT_TRUE(sorter.do_it(b, a));
    EXPECT_FALSE(sorter.do_it(a, b));
    EXPECT_FALSE(sorter.do_it(b, same));
    EXPECT_FALSE(sorter.do_it(same, b)) << "keys that differ only in case are equal";
}

TEST(FiltersSorters, TypeNameSortPutsColumnsBeforeIndexesEachByName) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    std::vector<opf::object*> objects{
        k.m.create(type::index, table, "IX_a"),
        k.m.create(type::column, table, "a"),
        k.m.create(type::column, table, "B"),
        k.m.create(type::index, table, "IX_B"),
    };
    k.m.commit();
    std::sort(
        objects.begin(), objects.end(),
        [sorter = fs::SortByTypeName()](const opf::object* a, const opf::object* b) { return sorter.do_it(a, b); });
    std::vector<std::string> names;
    for (const opf::object* o : objects) names.push_back(opf::object_name(o));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "IX_B", "IX_a"}));
}

TEST(FiltersSorters, AConversionLeavesOutLogicalOnlyObjectsWhenAModelBecomesPhysical) {
    nbx_test::kind_model k(type::logical);
    opf::object* concept_table = k.m.create(type::table, nullptr, "CONCEPT");
    ASSERT_TRUE(k.m.set(concept_table, 1267, opf::bool_property(true)));
    k.m.commit();
    EXPECT_TRUE(fs::CanBeConvertedFilter(type::logical, oracle_11g).do_it(concept_table));
    EXPECT_FALSE(fs::CanBeConvertedFilter(type::logical, type::conceptual).do_it(concept_table));
    EXPECT_FALSE(fs::CanBeConvertedFilter().do_it(concept_table));
}

TEST(FiltersSorters, ColumnsByPrimaryKeyOrderPutUnlistedColumnsLast) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    opf::object* first = k.m.create(type::column, table, "A");
    opf::object* second = k.m.create(type::column, table, "B");
    k.m.commit();
    const fs::pk_non_pk_sort_order sorter;
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, 225, order);
    ASSERT_GE(order.size(), 2u) << "new columns join the table's order";
    EXPECT_EQ(sorter.do_it(first, second), order.front() == first);
    opf::object* other_table = k.m.create(type::table, nullptr, "U");
    opf::object* unlisted = k.m.create(type::column, other_table, "Z");
    ASSERT_TRUE(other_table->delete_property(225));
    k.m.commit();
    EXPECT_TRUE(sorter.do_it(first, unlisted));
    EXPECT_FALSE(sorter.do_it(unlisted, first));
}

// One sorter asked again after the order changed, about another table in
// between, and after an undo: each sort follows the order as it stands.
TEST(FiltersSorters, ColumnsByPrimaryKeyOrderFollowEveryChangeOfTheOrder) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    std::vector<opf::object*> columns;
    for (const char* name : {"A", "B", "C", "D"}) columns.push_back(k.m.create(type::column, table, name));
    opf::object* other = k.m.create(type::table, nullptr, "U");
    opf::object* elsewhere = k.m.create(type::column, other, "Z");
    k.m.commit();
    const fs::pk_non_pk_sort_order sorter;
    const auto sorted = [&sorter](std::vector<opf::object*> objects) {
        std::stable_sort(objects.begin(), objects.end(),
                         [&sorter](const opf::object* a, const opf::object* b) { return sorter.do_it(a, b); });
        std::string names;
        for (const opf::object* o : objects) names += opf::object_name(o);
        return names;
    };
    const auto listed = [table] {
        std::vector<opf::object*> order;
        getObjectVectorPropValue(table, 225, order);
        std::string names;
        for (const opf::object* o : order) names += opf::object_name(o);
        return names;
    };
    const std::vector<opf::object*> shuffled{columns[2], columns[0], columns[3], columns[1]};
    ASSERT_EQ(listed(), "ABCD");
    EXPECT_EQ(sorted(shuffled), "ABCD");
    k.m.begin();
    ASSERT_TRUE(columns::NBXTableOrViewColumn::setIsPk(columns[2], true));
    k.m.commit();
    ASSERT_EQ(listed(), "CABD") << "a key column comes first";
    // Another table's column asked about in between: its place in its own
    // table's order (the first) against A's in this one (the second).
    EXPECT_TRUE(sorter.do_it(elsewhere, columns[0]));
    EXPECT_EQ(sorted(shuffled), "CABD");
    k.m.model().undo();
    ASSERT_EQ(listed(), "ABCD");
    EXPECT_EQ(sorted(shuffled), "ABCD");
}

TEST(FiltersSorters, NarrowingWithEverythingKeptGivesTheBaseItself) {
    opf::meta_filter_ptr base = opf::factor(meta_attr::model_explorer_object, opf::bool_property(true));
    const opf::meta_filter* given = base.get();
    EXPECT_EQ(fs::addMiscFilters(std::move(base), true, true, true).get(), given);
    EXPECT_EQ(fs::addMiscFilters(nullptr, true, true, true), nullptr);
}

// A script type goes unless scripts are kept; a graphics type unless
// graphics are; a template type unless templates are, or it is also a
// model-explorer type.
TEST(FiltersSorters, NarrowingLeavesOutScriptGraphicsAndTemplateTypes) {
    nbx_test::kind_model k(oracle_11g);
    opf::meta_model& meta = k.m.model().meta_model();
    const auto typeWith = [&meta](std::uint32_t attribute, bool modelExplorer = false) -> const opf::meta_object* {
        for (const opf::meta_object* candidate : meta.meta_objects()) {
            const auto* flag = dynamic_cast<const opf::bool_property*>(candidate->find_attribute(attribute));
            const auto* explorer =
                dynamic_cast<const opf::bool_property*>(candidate->find_attribute(meta_attr::model_explorer_object));
            const bool isExplorer = explorer != nullptr && explorer->value();
            if (flag != nullptr && flag->value() && isExplorer == modelExplorer) return candidate;
        }
        return nullptr;
    };
    const opf::meta_object* script = typeWith(meta_attr::is_database_script);
    const opf::meta_object* graphic = typeWith(meta_attr::object_or_property_is_graphics_related);
    const opf::meta_object* table = meta.meta_object(type::table);
    ASSERT_TRUE(script && graphic && table);

    const auto keeps = [](const opf::meta_filter_ptr& filter, const opf::meta_object* t) {
        return filter->evaluate(*t);
    };
    const opf::meta_filter_ptr nothingKept = fs::addMiscFilters(nullptr, false, false, false);
    EXPECT_FALSE(keeps(nothingKept, script));
    EXPECT_FALSE(keeps(nothingKept, graphic));
    EXPECT_TRUE(keeps(nothingKept, table));
    const opf::meta_filter_ptr scriptsKept = fs::addMiscFilters(nullptr, true, false, true);
    EXPECT_TRUE(keeps(scriptsKept, script));
    EXPECT_FALSE(keeps(scriptsKept, graphic));
}

TEST(MetaSorting, OffersThreeOrdersAndSortsChildTypesByName) {
    std::vector<std::pair<NBXMetaSorting::SORTER_TYPE, std::string>> types;
    NBXMetaSorting::sortTypes(types);
    NBXMetaSorting::sortTypes(types);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].second, "Priority");
    EXPECT_EQ(types[1].second, types[2].second);

    nbx_test::kind_model k(oracle_11g);
    const opf::meta_object* table = k.m.model().meta_model().meta_object(type::table);
    std::vector<opf::meta_composition*> children = table->compositions();
    ASSERT_GT(children.size(), 2u);
    const auto sortedBy = [](const std::vector<opf::meta_composition*>& v, auto name, bool caseSensitive) {
        for (std::size_t i = 1; i < v.size(); ++i) {
            const std::string a = name(v[i - 1]);
            const std::string b = name(v[i]);
            if (caseSensitive ? b < a : opf::compare_no_case(b, a) < 0) return false;
        }
        return true;
    };
    const auto ownName = [](const opf::meta_composition* c) { return c->name(); };
    ASSERT_TRUE(NBXMetaSorting::sort(children, NBXMetaSorting::Priority, 0));
    EXPECT_TRUE(sortedBy(children, ownName, false)) << "Priority sorts by name, ignoring case";
    ASSERT_TRUE(NBXMetaSorting::sort(children, NBXMetaSorting::CaseInsensitive, oracle_11g));
    EXPECT_TRUE(sortedBy(
        children,
        [](const opf::meta_composition* c) { return NBXDatabase::metaName(oracle_11g, *c->child_meta_object()); },
        true))
        << "a database's names, as bytes";
}

}  // namespace
}  // namespace nbx
