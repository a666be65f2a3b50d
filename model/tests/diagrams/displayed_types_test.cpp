// Display entries: the settings they read without values of their own,
// their names, the display order they join, the look of scripts and
// top-level texts, and how a Displayed Property follows a change between
// physical and logical databases.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_filters.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDisplayedItem;
using nbx::diagrams::NBXDisplayedOption;
using nbx::diagrams::NBXDisplayedProp;
using nbx::diagrams::NBXDisplayedType;
using nbx::diagrams::NBXDisplayedTypeOwner;
namespace type = nbx::meta_type;

std::string text(const opf::object* o, std::uint32_t id) {
    const std::shared_ptr<opf::abstract_property> value = o->get_property(id);
    if (value == nullptr) return "<none>";
    std::string out;
    value->to_string(out);
    return out;
}

struct Entries : ::testing::Test {
    void SetUp() override {
        perspective = m.create(type::perspective_template, nullptr, "P");
        // Without the template a new one inherits its entries from, so that
        // the entries are the fixture's own.
        std::vector<opf::object*> parents;
        perspective->inherits_from_list(parents);
        for (opf::object* parent : parents) ASSERT_TRUE(perspective->cancel_inherits_from(parent));
        tables = m.create(type::displayed_child_type, perspective);
        ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
        columns = m.create(type::displayed_child_type, tables);
        ASSERT_TRUE(NBXDisplayedType::setObjType(columns, type::column));
    }
    opf::object* prop(opf::object* owner, std::uint32_t shown) {
        opf::object* p = m.create(type::displayed_property, owner);
        return p != nullptr && NBXDisplayedProp::setPropType(p, shown) ? p : nullptr;
    }

    nbx_test::object_test_model m;
    opf::object* perspective = nullptr;
    opf::object* tables = nullptr;
    opf::object* columns = nullptr;
};

struct SettingCase {
    std::uint32_t id;
    const char* top_level;
    const char* nested;
};

TEST_F(Entries, ADisplayedChildTypeReadsItsDefaultsWithoutValuesOfItsOwn) {
    const SettingCase cases[] = {
        {1154, "True", "True"}, {1155, "False", "False"}, {1156, "True", "True"}, {1157, "True", "False"},
        {1158, "True", "True"}, {1159, "True", "True"},   {1221, "True", "True"}, {1228, "True", "True"},
        {1280, "True", "True"}, {201, "0", "0"},          {1381, "0", "0"},       {780, "<none>", "<none>"},
    };
    for (const SettingCase& c : cases) {
        EXPECT_EQ(text(tables, c.id), c.top_level) << c.id;
        EXPECT_EQ(text(columns, c.id), c.nested) << c.id;
    }
    ASSERT_TRUE(m.set(columns, 1157, opf::bool_property(true)));
    EXPECT_EQ(text(columns, 1157), "True") << "a value of its own stands";
    EXPECT_TRUE(NBXDisplayedType::displayType(tables));
    EXPECT_TRUE(NBXDisplayedType::isTopLevel(tables));
    EXPECT_FALSE(NBXDisplayedType::isTopLevel(columns));
}

TEST_F(Entries, ADisplayedPropertyReadsItsDefaultsWithoutValuesOfItsOwn) {
    opf::object* datatype = prop(columns, 236);
    ASSERT_NE(datatype, nullptr);
    const std::pair<std::uint32_t, const char*> cases[] = {
        {1116, "200"},  {1147, "False"}, {1148, "1"},      {1151, "True"},
        {1152, "True"}, {1184, "True"},  {1179, "<none>"}, {1149, "<none>"},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(text(datatype, id), expected) << id;
    EXPECT_EQ(NBXDisplayedProp::objType(datatype), type::column);
    EXPECT_FALSE(NBXDisplayedProp::isTopLevel(datatype));
    EXPECT_FALSE(text(datatype, NBXDisplayedProp::label).empty());
    EXPECT_EQ(text(datatype, NBXDisplayedProp::label), text(datatype, 1)) << "label and name: the property's name";
}

TEST_F(Entries, NamesFollowTheTypeTheOptionAndTheProperty) {
    ASSERT_TRUE(m.set(tables, 1, opf::string_property("My tables")));
    EXPECT_EQ(text(tables, 1),
              nbx::NBXModel::metaNameObj(&m.model(), type::table, nbx::NBXModel::databaseType(&m.model())));
    opf::object* option = m.create(type::displayed_option, columns, "Stored");
    ASSERT_TRUE(NBXDisplayedOption::setType(option, NBXDisplayedOption::KeyDesignator));
    EXPECT_EQ(text(option, 1), "Key Designator");
    ASSERT_TRUE(NBXDisplayedOption::setType(option, 7));
    EXPECT_EQ(text(option, 1), "Stored") << "an option without a text keeps its stored name";
    EXPECT_EQ(NBXDisplayedOption::optionName(7), "<unknown>");
    EXPECT_EQ(NBXDisplayedOption::optionName(3), "Barker PK");
    opf::object* name = NBXDisplayedType::displayedProp(columns, 1);
    ASSERT_NE(name, nullptr) << "a new Displayed Child Type shows its objects' names";
    EXPECT_FALSE(name->has_local_property(1));
    EXPECT_EQ(text(name, NBXDisplayedProp::label), text(columns, 1)) << "the name's label is the type's name";
}

TEST_F(Entries, AnEntryJoinsTheDisplayOrderOnceItKnowsWhatItShows) {
    opf::object* pending = m.create(type::displayed_property, columns);
    opf::object* option = m.create(type::displayed_option, columns);
    ASSERT_TRUE(NBXDisplayedOption::setType(option, 1));
    std::vector<opf::object*> order;
    NBXDisplayedTypeOwner::displayedItems(columns, order);
    EXPECT_EQ(order, (std::vector<opf::object*>{NBXDisplayedType::displayedProp(columns, 1), option}));
    ASSERT_TRUE(NBXDisplayedProp::setPropType(pending, 38));
    NBXDisplayedTypeOwner::displayedItems(columns, order);
    EXPECT_EQ(order.back(), pending);
    NBXDisplayedTypeOwner::displayedItems(perspective, order);
    EXPECT_EQ(order, std::vector<opf::object*>{tables});
    EXPECT_TRUE(NBXDisplayedItem::hasType(pending));
    EXPECT_EQ(NBXDisplayedTypeOwner::matchingChildItem(columns, option), option);
    EXPECT_EQ(NBXDisplayedTypeOwner::displayedType(perspective, type::internal_table), tables);
}

TEST_F(Entries, ScriptsShowWithoutLabelAndTopLevelTextsWrap) {
    opf::object* script = prop(tables, 427);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(text(script, NBXDisplayedProp::min_width), "-1");
    EXPECT_EQ(text(script, NBXDisplayedProp::display_label), "False");
    opf::object* comment = prop(tables, 39);
    EXPECT_EQ(text(comment, NBXDisplayedProp::wrap_text), "True");
    opf::object* nested = prop(columns, 39);
    EXPECT_EQ(text(nested, NBXDisplayedProp::wrap_text), "<none>") << "only top-level texts wrap";
    for (const std::uint32_t id : {2u, 39u, 427u, 428u, 647u, 651u, 652u})
        EXPECT_TRUE(NBXDisplayedProp::isLongTextProp(id)) << id;
    EXPECT_FALSE(NBXDisplayedProp::isLongTextProp(236));
}

TEST_F(Entries, ObservingTheDisplayOrderVisitsEachEntryOnce) {
    opf::object* observer = m.create(type::table, nullptr, "Watcher");
    std::vector<opf::object*> observed;
    NBXDisplayedTypeOwner::observeDisplayedChildren(perspective, observer, observed, "ignored");
    EXPECT_EQ(observed.size(), 4u) << "tables, their name, columns and their name";
    NBXDisplayedTypeOwner::observeDisplayedChildren(perspective, observer, observed, "");
    EXPECT_EQ(observed.size(), 4u);
}

TEST(DisplayedPropDatabaseChange, CommentBecomesDefinitionInPlaceAndNNBecomesReq) {
    nbx_test::object_test_model m;
    const std::uint32_t physical = nbx::NBXModel::databaseType(&m.model());
    opf::object* t = m.create(type::perspective_template, nullptr, "P");
    opf::object* tables = m.create(type::displayed_child_type, t);
    ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
    opf::object* columns = m.create(type::displayed_child_type, tables);
    ASSERT_TRUE(NBXDisplayedType::setObjType(columns, type::column));
    opf::object* comment = m.create(type::displayed_property, columns);
    ASSERT_TRUE(NBXDisplayedProp::setPropType(comment, 39));
    opf::object* nn = m.create(type::displayed_property, columns);
    ASSERT_TRUE(NBXDisplayedProp::setPropType(nn, 38));
    ASSERT_TRUE(m.set(nn, NBXDisplayedProp::label, opf::string_property("NN")));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    const opf::meta_filter_ptr logical = nbx::NBXModel::shouldBeInModelFilter(type::logical);
    ASSERT_TRUE(NBXDisplayedProp::onDatabaseChanged(comment, type::logical, physical, logical.get()));
    ASSERT_TRUE(NBXDisplayedProp::onDatabaseChanged(nn, type::logical, physical, logical.get()));
    m.commit();
    opf::object* at = columns->child_at(type::displayed_property, 1);
    EXPECT_EQ(NBXDisplayedProp::propType(at), 2u) << "the definition stands where the comment stood";
    EXPECT_EQ(text(at, NBXDisplayedProp::display_label), "False");
    EXPECT_EQ(text(nn, NBXDisplayedProp::label), "Req");
    m.begin();
    ASSERT_TRUE(NBXDisplayedProp::onDatabaseChanged(at, physical, type::logical, nullptr));
    ASSERT_TRUE(NBXDisplayedProp::onDatabaseChanged(nn, physical, type::logical, nullptr));
    m.commit();
    EXPECT_EQ(NBXDisplayedProp::propType(columns->child_at(type::displayed_property, 1)), 39u);
    EXPECT_EQ(text(nn, NBXDisplayedProp::label), "NN");
    m.model().undo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST(DisplayedFkAttributes, ReadFalseInALogicalModelUnlessSet) {
    nbx_test::kind_model km(type::logical);
    opf::object* t = km.m.create(type::perspective_template, nullptr, "P");
    opf::object* tables = km.m.create(type::displayed_child_type, t);
    ASSERT_TRUE(NBXDisplayedType::setObjType(tables, type::table));
    EXPECT_EQ(text(tables, 1280), "False");
    ASSERT_TRUE(km.m.set(tables, 1280, opf::bool_property(true)));
    EXPECT_EQ(text(tables, 1280), "True");
}

}  // namespace
