// The compare set-up: the order of the compared types, objects found again
// across models by name, owner, id map or signature, and the installed
// property rules at work in a whole compare.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "datatype_conversion_stand_in.h"
#include "edit_services/compare_order_rules.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXCompare;
namespace type = nbx::meta_type;

class CompareSetup : public ::testing::Test {
protected:
    void kinds(std::uint32_t kind) {
        left = std::make_unique<nbx_test::kind_model>(kind);
        right = std::make_unique<nbx_test::kind_model>(kind);
    }
    std::shared_ptr<opf::compare> run(const NBXCompare::Options& options, NBXCompare::IdMap* ids = nullptr) {
        left->m.commit();
        right->m.commit();
        return NBXCompare::createCompare(&left->m.model(), &right->m.model(), opf::meta_types_filter(), options,
                                         nullptr, ids);
    }
    opf::object* leftTable(const std::string& name) { return left->m.create(type::table, nullptr, name); }
    opf::object* rightTable(const std::string& name) { return right->m.create(type::table, nullptr, name); }

    // Whether the pair's node shows the property as the same on both sides.
    static bool sameProperty(const opf::compare& engine, opf::object* l, opf::object* r, std::uint32_t property) {
        const opf::object_node* node = engine.find_node(l, r);
        if (node == nullptr) return false;
        std::vector<opf::property_node*> properties;
        node->property_nodes(properties);
        for (const opf::property_node* p : properties)
            if (p->property_id() == property) return p->is_same();
        return true;  // no node: nothing differs
    }

    std::unique_ptr<nbx_test::kind_model> left;
    std::unique_ptr<nbx_test::kind_model> right;
};

TEST_F(CompareSetup, TypesAreComparedInTheDomainsOrder) {
    const std::vector<std::uint32_t>& order = NBXCompare::metaObjectOrder();
    ASSERT_EQ(order.size(), 26u);
    EXPECT_EQ(order.front(), 37u) << "tablespaces first";
    const auto at = [&](std::uint32_t t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
    EXPECT_LT(at(9), at(55)) << "schemas before types";
    EXPECT_LT(at(97), at(6)) << "templates before tables";
    EXPECT_LT(at(6), at(7));
    EXPECT_LT(at(7), at(65));
    EXPECT_LT(at(65), at(11));
    EXPECT_LT(at(11), at(12));
    EXPECT_EQ(order.back(), 63u);
}

TEST_F(CompareSetup, TablesAreFoundByNameWhateverTheirCase) {
    kinds(62);
    opf::object* l = leftTable("ORDERS");
    rightTable("CUSTOMER");
    opf::object* r = rightTable("orders");
    const std::shared_ptr<opf::compare> engine = run(NBXCompare::Options{});
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->counterpart(l, true), r);
    EXPECT_FALSE(NBXCompare::modelToModelCompareRunning());
}

TEST_F(CompareSetup, WithOwnersATableIsFoundInItsLikeNamedSchema) {
    kinds(62);
    ASSERT_TRUE(nbx::NBXModel::objectTypeUsesSchema(&right->m.model(), type::table));
    opf::object* sales = left->m.create(type::schema, nullptr, "SALES");
    opf::object* l = leftTable("T");
    ASSERT_TRUE(left->m.set(l, 54, opf::reference_property(sales)));
    opf::object* hr = right->m.create(type::schema, nullptr, "HR");
    opf::object* rightSales = right->m.create(type::schema, nullptr, "SALES");
    opf::object* inHr = rightTable("T");
    ASSERT_TRUE(right->m.set(inHr, 54, opf::reference_property(hr)));
    opf::object* inSales = rightTable("T_");
    ASSERT_TRUE(right->m.set(inSales, 1, opf::string_property("T")));
    ASSERT_TRUE(right->m.set(inSales, 54, opf::reference_property(rightSales)));
    NBXCompare::Options options;
    options.matchUsingOwners = true;
    const std::shared_ptr<opf::compare> engine = run(options);
    EXPECT_EQ(engine->counterpart(l, true), inSales);
}

TEST_F(CompareSetup, AnIdMapPairsObjectsWhateverTheirNames) {
    kinds(62);
    opf::object* l = leftTable("ORDERS");
    opf::object* r = rightTable("PURCHASES");
    right->m.commit();
    NBXCompare::IdMap ids{{l->id(), r->id()}};
    const std::shared_ptr<opf::compare> engine = run(NBXCompare::Options{}, &ids);
    EXPECT_EQ(engine->counterpart(l, true), r);

    // The engine holds the map too: matched again after a rename (the table
    // rule alone goes by name), the pair stays.
    {
        opf::transaction_object rename(&left->m.model(), "Rename");
        ASSERT_TRUE(l->set_property(1, opf::string_property("SALES_ORDERS")));
        ASSERT_TRUE(rename.commit());
    }
    EXPECT_NE(engine->find_node(l, r), nullptr);
    EXPECT_EQ(engine->counterpart(l, true), r);
}

TEST_F(CompareSetup, ViewTextsCompareNormalisedWhenAsked) {
    kinds(62);
    opf::object* lv = left->m.create(type::view, nullptr, "V");
    opf::object* rv = right->m.create(type::view, nullptr, "V");
    ASSERT_TRUE(left->m.set(lv, 609, opf::string_property("select a,b from t")));
    ASSERT_TRUE(right->m.set(rv, 609, opf::string_property("SELECT A, B\n  FROM T")));
    NBXCompare::Options options;
    options.normalizeSqlText = true;
    std::shared_ptr<opf::compare> engine = run(options);
    ASSERT_EQ(engine->counterpart(lv, true), rv);
    EXPECT_TRUE(sameProperty(*engine, lv, rv, 609));
    engine = run(NBXCompare::Options{});
    EXPECT_FALSE(sameProperty(*engine, lv, rv, 609));
}

TEST_F(CompareSetup, FunctionsAreFoundByTheirSignature) {
    kinds(361);
    const opf::meta_object* function = nbx::NBXModel::metaObject(&left->m.model(), 18);
    ASSERT_NE(function, nullptr);
    ASSERT_NE(function->composition(241), nullptr) << "PostgreSQL functions own parameters";
    // A PostgreSQL function's parameter types list is derived from its parameters.
    const auto make = [](nbx_test::kind_model& side, std::initializer_list<const char*> types) {
        opf::object* f = side.m.create(18, nullptr, "AREA");
        for (const char* datatype : types) {
            opf::object* param = side.m.create(241, f);
            EXPECT_TRUE(param != nullptr && side.setType(param, datatype)) << datatype;
        }
        return f;
    };
    opf::object* l = make(*left, {"integer", "integer"});
    opf::object* other = make(*right, {"text"});
    opf::object* r = make(*right, {"integer", "integer"});
    ASSERT_NE(opf::value_of<std::string>(*l, 939, ""), opf::value_of<std::string>(*other, 939, ""));
    ASSERT_EQ(opf::value_of<std::string>(*other, 1), opf::value_of<std::string>(*r, 1)) << "two overloads";
    const std::shared_ptr<opf::compare> engine = run(NBXCompare::Options{});
    EXPECT_EQ(engine->counterpart(l, true), r);
}

TEST_F(CompareSetup, ADatabaseCompareLooksOnlyAtWhatTheDatabaseGivesBack) {
    kinds(361);
    opf::object* l = leftTable("T");
    opf::object* r = rightTable("t");
    const opf::meta_object* package = opf::framework::instance().meta_model().meta_object(54);
    const opf::meta_object* table = opf::framework::instance().meta_model().meta_object(type::table);
    ASSERT_TRUE(package != nullptr && table != nullptr);
    NBXCompare::Options database;
    database.compareWithDatabase = true;
    std::shared_ptr<opf::compare> engine = run(database);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->counterpart(l, true), r);
    const auto* impl = dynamic_cast<const opf::compare_impl*>(engine.get());
    ASSERT_NE(impl, nullptr);
    ASSERT_NE(impl->compared_meta_filter(), nullptr);
    EXPECT_TRUE(impl->compared_meta_filter()->evaluate(*table));
    EXPECT_FALSE(impl->compared_meta_filter()->evaluate(*package)) << "PostgreSQL has no packages";
    // A merge adds to the model only what belongs in a model of its kind.
    ASSERT_NE(impl->left_insert_filter(), nullptr);
    EXPECT_TRUE(impl->left_insert_filter()->evaluate(*table));
    EXPECT_FALSE(impl->left_insert_filter()->evaluate(*package));
    // Between two models everything the types filter holds is compared.
    engine = run(NBXCompare::Options{});
    impl = dynamic_cast<const opf::compare_impl*>(engine.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->compared_meta_filter(), nullptr);
    EXPECT_EQ(engine->counterpart(l, true), r);
}

TEST_F(CompareSetup, ADatabaseCompareWalksColumnsInGenerationOrder) {
    kinds(62);
    opf::object* t = leftTable("T");
    opf::object* a = left->m.create(type::column, t, "A");
    opf::object* b = left->m.create(type::column, t, "B");
    left->m.commit();
    nbx::compare_rules::NBXCompareGetChildrenInPhysicalLeafOrder rule;
    std::vector<opf::object*> children;
    rule.do_it(t, type::column, children, opf::obj_sort_order());
    std::vector<opf::object*> expected;
    if (const opf::vector_property* order = t->read_property(1220).as_vector())
        for (const opf::abstract_property* e : order->elements())
            expected.push_back(static_cast<const opf::reference_property*>(e)->value());
    EXPECT_EQ(children, expected);
    EXPECT_EQ(children, (std::vector<opf::object*>{a, b}));

    nbx::compare_rules::NBXDrawableSorterPredicate byTypeAndName;
    opf::object* z = leftTable("Z");
    opf::object* v = left->m.create(type::view, nullptr, "A_VIEW");
    EXPECT_TRUE(byTypeAndName.do_it(t, z));
    EXPECT_FALSE(byTypeAndName.do_it(z, t));
    EXPECT_TRUE(byTypeAndName.do_it(z, v)) << "the type decides first";
}

// A compare reads the scripts of every object. A database script that no
// file and no plug-in has is looked for once while a lookup run is open (as
// the compare keeps one), and a read after the compare looks afresh.
TEST_F(CompareSetup, AMissingDatabaseScriptIsLookedForOncePerRunAndAfreshAfterTheCompare) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / ("qm_compare_scripts_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder(folder.string()));
    kinds(type::oracle_11g);
    leftTable("T");
    rightTable("T");
    const opf::object* category = nbx::NBXScriptCat::findDbScriptCategory(&left->m.model(), type::table);
    ASSERT_NE(category, nullptr);
    const opf::object* script = category->child_at(type::script, 0);
    ASSERT_NE(script, nullptr);
    std::string path;
    nbx::NBXScript::path(script, path);
    std::string file;
    ASSERT_TRUE(nbx::NBXScript::scriptFilePath(path, file)) << path;
    ASSERT_EQ(nbx::NBXScript::text(script), "") << "no plug-in is loaded here";
    {
        const nbx::NBXScriptLookupRun lookup_run;
        EXPECT_EQ(nbx::NBXScript::text(script), "");
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << "from the file\n";
        EXPECT_EQ(nbx::NBXScript::text(script), "") << "looked for again in the same run";
    }
    fs::remove(file);
    ASSERT_NE(run(NBXCompare::Options{}), nullptr);
    std::ofstream(file, std::ios::binary) << "from the file\n";
    EXPECT_EQ(nbx::NBXScript::text(script), "from the file\n") << "the compare's run outlived it";
    fs::remove_all(folder);
}

// The text a compare shows for a datatype: between two models an alias
// Type shows by its own name, against a database (and outside any compare)
// as its base with the column's length.
TEST_F(CompareSetup, AnAliasDatatypeShowsByItsNameBetweenModelsAndAsItsBaseAgainstADatabase) {
    kinds(62);
    opf::object* columns[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side) {
        nbx_test::kind_model& k = side == 0 ? *left : *right;
        opf::object* alias = k.m.create(type::type, nullptr, "AMOUNT");
        ASSERT_NE(alias, nullptr);
        ASSERT_TRUE(k.m.set(alias, 227, opf::int_property(5)));
        ASSERT_TRUE(k.m.set(alias, 236, opf::reference_property(k.typeNamed("VARCHAR2"))));
        opf::object* t = k.m.create(type::table, nullptr, "T");
        columns[side] = k.m.create(type::column, t, "C");
        ASSERT_TRUE(k.m.set(columns[side], 236, opf::reference_property(alias)));
        ASSERT_TRUE(k.m.set(columns[side], 874, opf::long_long_property(20)));
    }
    const auto shownInCompare = [&](bool withDatabase) {
        NBXCompare::Options options;
        options.compareWithDatabase = withDatabase;
        const std::shared_ptr<opf::compare> engine = run(options);
        const opf::object_node* node = engine != nullptr ? engine->find_node(columns[0], columns[1]) : nullptr;
        if (node == nullptr) return std::string("(no node)");
        std::vector<opf::property_node*> properties;
        node->property_nodes(properties);
        for (const opf::property_node* p : properties)
            if (p->property_id() == 236) return p->left_text();
        return std::string("(no datatype)");
    };
    EXPECT_EQ(shownInCompare(false), "AMOUNT");
    EXPECT_EQ(shownInCompare(true), "VARCHAR2(20)");
    std::string outside;
    ASSERT_TRUE(columns[0]->get_property_as_string(236, outside));
    EXPECT_EQ(outside, "VARCHAR2(20)");
}

// A compare handed a model of another kind (as the program's compare with
// a model source of another database is) takes a datatype that comes back
// through that kind as the other side's for no difference.
TEST_F(CompareSetup, ADatatypeThatComesBackThroughTheConversionModelIsNoDifference) {
    kinds(62);
    const nbx_test::kind_model sqlServer(306);
    opf::object* l = left->m.create(type::column, leftTable("T"), "C");
    opf::object* r = right->m.create(type::column, rightTable("T"), "C");
    ASSERT_TRUE(left->setType(l, "LONG"));
    ASSERT_TRUE(right->setType(r, "CLOB"));
    left->m.commit();
    right->m.commit();
    ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler(edit_services_test::convertLongThroughText));
    for (const bool converted : {true, false}) {
        const std::shared_ptr<opf::compare> engine = NBXCompare::createCompare(
            &left->m.model(), &right->m.model(), opf::meta_types_filter(), NBXCompare::Options{}, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, converted ? &sqlServer.m.model() : nullptr);
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(engine->find_node(l, r), nullptr);
        EXPECT_EQ(sameProperty(*engine, l, r, 236), converted) << (converted ? "through SQL Server" : "as they are");
    }
    ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler({}));
}

}  // namespace
