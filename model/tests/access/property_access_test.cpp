// Typed property access: the getters' answers and untouched outputs, values
// of another class than asked for, the factories, the null-safe references,
// and the small queries and filters shared by the domain.

#include "nbx/property_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain_test_framework.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"

namespace {

using namespace nbx;
namespace type = nbx_test::type;
namespace prop = nbx_test::prop;

class PropertyAccess : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
    nbx_test::scratch_model m;
    opf::object* table = m.create(type::table);
};

TEST_F(PropertyAccess, ANullObjectOrAMissingValueLeavesTheOutputAlone) {
    bool flag = true;
    EXPECT_FALSE(getBoolPropValue(nullptr, prop::not_displayed, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(getBoolPropValue(table, prop::not_displayed, flag));
    EXPECT_TRUE(flag);
    std::string text = "preset";
    EXPECT_FALSE(getStringProperty(table, prop::comment, text));
    EXPECT_EQ(text, "preset");
}

TEST_F(PropertyAccess, LocalInheritedAndDefaultValuesAreRead) {
    bool flagged = false;
    EXPECT_TRUE(getBoolPropValue(table, prop::flagged, flagged));  // the meta property's default
    EXPECT_TRUE(flagged);

    ASSERT_TRUE(m.set(table, prop::comment, opf::string_property("local")));
    std::string comment;
    EXPECT_TRUE(getStringProperty(table, prop::comment, comment));
    EXPECT_EQ(comment, "local");

    opf::object* heir = m.create(type::table);
    {
        opf::transaction_object t(m.get(), "Inherit");
        ASSERT_TRUE(heir->add_inherits_from(table));
        ASSERT_TRUE(t.commit());
    }
    comment.clear();
    EXPECT_TRUE(getStringProperty(heir, prop::comment, comment));
    EXPECT_EQ(comment, "local");

    ASSERT_TRUE(m.set(table, prop::width, opf::short_property(-3)));
    ASSERT_TRUE(m.set(table, prop::big, opf::long_long_property(-1)));
    ASSERT_TRUE(m.set(table, prop::top_left_point, point_property(OPFPoint{4, 5})));
    std::int16_t width = 0;
    std::int64_t big = 0;
    std::uint64_t unsigned_big = 0;
    OPFPoint point;
    EXPECT_TRUE(getShortPropValue(table, prop::width, width));
    EXPECT_TRUE(getLongLongPropValue(table, prop::big, big));
    EXPECT_TRUE(getUInt64Property(table, prop::big, unsigned_big));
    EXPECT_TRUE(getPropValue(table, prop::top_left_point, point));
    EXPECT_EQ(width, -3);
    EXPECT_EQ(big, -1);
    EXPECT_EQ(unsigned_big, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(point, (OPFPoint{4, 5}));
}

// A file may hold a value of any class under any property: a getter that
// reads another class answers as if there were no value.
TEST_F(PropertyAccess, AValueOfAnotherClassIsNoValue) {
    ASSERT_TRUE(m.set(table, prop::not_displayed, opf::string_property("True")));
    ASSERT_TRUE(m.set(table, prop::schema, opf::int_property(9)));
    ASSERT_TRUE(m.set(table, prop::big, opf::int_property(5)));
    bool flag = true;
    EXPECT_FALSE(getBoolPropValue(table, prop::not_displayed, flag));
    EXPECT_TRUE(flag);
    auto* marker = reinterpret_cast<opf::object*>(&flag);
    opf::object* owner = marker;
    EXPECT_FALSE(getObjectPropValue(table, prop::schema, owner));
    EXPECT_EQ(owner, marker);
    EXPECT_EQ(dbOwner(table), nullptr);
    std::uint64_t big = 7;
    EXPECT_FALSE(getUInt64Property(table, prop::big, big));
    EXPECT_EQ(big, 7u);
    EXPECT_FALSE(displayed_children_filter_type(type::table).do_it(table));

    std::vector<opf::object*> none;
    getObjectVectorPropValue(table, prop::comment, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PropertyAccess, VectorsOfReferencesAppendTheirObjects) {
    opf::object* schema = m.create(type::schema);
    opf::vector_property refs;
    refs.push_back(new opf::reference_property(schema));
    refs.push_back(new opf::string_property("not a reference"));
    refs.push_back(new opf::reference_property(table));
    ASSERT_TRUE(m.set(table, prop::references, refs));
    std::vector<opf::object*> found;
    getObjectVectorPropValue(table, prop::references, found);
    getObjectVectorPropValue(table, prop::references, found);
    EXPECT_EQ(found, (std::vector<opf::object*>{schema, table, schema, table}));
    getObjectVectorPropValue(nullptr, prop::references, found);
    getObjectVectorPropValue(table, prop::elements, found);
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(PropertyAccess, FactoriesMakeValuesTheCallerOwns) {
    EXPECT_TRUE(newBoolProperty(true)->value());
    EXPECT_EQ(newShortProperty(-2)->value(), -2);
    EXPECT_EQ(newIntProperty(7)->value(), 7);
    EXPECT_EQ(newLongLongProperty(1LL << 40)->value(), 1LL << 40);
    EXPECT_EQ(newDoubleProperty(0.5)->value(), 0.5);
    EXPECT_EQ(newObjectRefProperty(table)->value(), table);
    EXPECT_EQ(makeStringProperty("x")->value(), "x");
    opf::vector_property catalog;
    catalog.push_back(newMetaDatatypeProperty(NBXMetaDatatype(nullptr, "INT", "", false, false, 0, 0, 0, false, false,
                                                              0, 0, false, false, 0, 0, false))
                          .release());
    EXPECT_EQ(opf::framework::instance().datatype_code(*catalog.element_at(0)), datatype::meta_datatype);
    ASSERT_TRUE(m.set(table, prop::comment, *makeStringProperty("set")));
    EXPECT_EQ(table->get_property(prop::comment)->as_string(), "set");
}

TEST_F(PropertyAccess, NullSafeReferencesForgetWhatIsWrittenThroughTheirDefault) {
    boolPropValueRef(nullptr) = true;
    EXPECT_FALSE(boolPropValueRef(nullptr));
    intPropValueRef(nullptr) = 5;
    EXPECT_EQ(intPropValueRef(nullptr), 0);
    objectPropValueRef(nullptr) = table;
    EXPECT_EQ(objectPropValueRef(nullptr), nullptr);
    longStringPairPropValueRef(nullptr) = NBXLongStringPair{3, "x"};
    EXPECT_EQ(longStringPairPropValueRef(nullptr), NBXLongStringPair{});

    opf::bool_property flag(false);
    boolPropValueRef(&flag) = true;
    EXPECT_TRUE(flag.value());
    long_string_pair_property pair;
    longStringPairPropValueRef(&pair).text = "kept";
    EXPECT_EQ(pair.value().text, "kept");
}

TEST_F(PropertyAccess, TextAndShortReferencesReachTheValueOrAForgetfulDefault) {
    stringPropertyValue(nullptr) = "lost";
    EXPECT_EQ(stringPropertyValue(nullptr), "");
    shortValueRef(nullptr) = 3;
    EXPECT_EQ(shortValueRef(nullptr), 0);

    opf::string_property text("held");
    EXPECT_EQ(stringPropertyValue(&text), "held");
    stringPropertyValue(&text) += " and changed";
    EXPECT_EQ(text.value(), "held and changed");
    opf::short_property number(7);
    ++shortValueRef(&number);
    EXPECT_EQ(number.value(), 8);
}

TEST_F(PropertyAccess, TheSchemaOfAnObject) {
    EXPECT_EQ(dbOwner(table), nullptr);
    EXPECT_EQ(dbOwner(nullptr), nullptr);
    opf::object* schema = m.create(type::schema);
    ASSERT_TRUE(m.set(table, prop::schema, opf::reference_property(schema)));
    EXPECT_EQ(dbOwner(table), schema);
    EXPECT_EQ(nbx::schema(table), schema);
}

TEST_F(PropertyAccess, TheDisplayedChildrenFilterKeepsDisplayedObjectsOfItsType) {
    const displayed_children_filter_type tables(type::table);
    const displayed_children_filter_type copy(tables);
    opf::object* hidden = m.create(type::table);
    opf::object* shown = m.create(type::table);
    opf::object* column = m.create(type::column, table);
    ASSERT_TRUE(m.set(hidden, prop::not_displayed, opf::bool_property(true)));
    ASSERT_TRUE(m.set(shown, prop::not_displayed, opf::bool_property(false)));
    ASSERT_TRUE(m.set(column, prop::not_displayed, opf::bool_property(false)));
    EXPECT_FALSE(copy.do_it(table));  // unset counts as displayed
    EXPECT_FALSE(copy.do_it(shown));
    EXPECT_TRUE(copy.do_it(hidden));
    EXPECT_TRUE(copy.do_it(column));
    EXPECT_TRUE(copy.do_it(nullptr));
}

TEST(FileIO, TheDomainsPartOfAFileIsEmpty) {
    NBXFileIO& io = NBXFileIO::instance();
    EXPECT_EQ(&io, &NBXFileIO::instance());
    opf::binary_output out;
    EXPECT_TRUE(io.write(out, opf::guid{}));
    EXPECT_EQ(out.size(), 0u);
    const std::string bytes = "xyz";
    opf::binary_input in(std::string_view{bytes});
    EXPECT_TRUE(io.read(in));
    EXPECT_EQ(in.position(), 0u);
}

}  // namespace
