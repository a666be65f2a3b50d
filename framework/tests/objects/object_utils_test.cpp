// The object helpers used across the system: vectors of objects, names and
// paths, ids, vector properties, child searches, meta questions, and the
// name cache of the compare engine.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = opf_test::type;
namespace prop = opf_test::prop;
using opf::not_found;
using opf::object;
using objects = std::vector<object*>;

// A model with a container "Box" holding a table "T" with a column "C",
// and a table "ORDERS" with the columns "ID" and "Orders" under the root.
class ObjectUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        box_ = make(type::container, root_, "Box");
        t_ = make(type::table, box_, "T");
        c_ = make(type::column, t_, "C");
        orders_ = make(type::table, root_, "ORDERS");
        id_ = make(type::column, orders_, "ID");
        orders_col_ = make(type::column, orders_, "Orders");
        ASSERT_TRUE(box_ && t_ && c_ && orders_ && id_ && orders_col_);
    }

    void TearDown() override { EXPECT_TRUE(tx_.commit()); }

    object* make(std::uint32_t t, object* owner, const std::string& name) { return scratch_.create(t, owner, name); }

    opf_test::scratch_model scratch_;
    object* root_ = &scratch_.root();
    opf::model* model_ = &scratch_.model();
    opf::transaction_object tx_{model_, "Edit"};  // for the tests' own edits
    object* box_ = nullptr;
    object* t_ = nullptr;
    object* c_ = nullptr;
    object* orders_ = nullptr;
    object* id_ = nullptr;
    object* orders_col_ = nullptr;
};

TEST_F(ObjectUtilsTest, TypeSelectionOverVectors) {
    const objects mixed{t_, c_, nullptr, orders_, id_};
    objects out{box_};
    opf::append_objects_with_type(out, mixed, type::column);
    EXPECT_EQ(out, (objects{box_, c_, id_}));
    EXPECT_EQ(opf::contains_object_type(mixed, type::table), 2u);
    EXPECT_EQ(opf::contains_object_type(mixed, type::view), 0u);
    EXPECT_EQ(opf::remove_object_type(mixed, type::table), (objects{c_, nullptr, id_}));
}

TEST_F(ObjectUtilsTest, PositionsAndMembership) {
    const objects list{t_, c_, t_};
    EXPECT_EQ(opf::object_position(list, t_), 0u);
    EXPECT_EQ(opf::object_position(list, c_), 1u);
    EXPECT_EQ(opf::object_position(list, id_), not_found);
    EXPECT_EQ(opf::object_position({}, t_), 0xFFFFFFFFu);
    EXPECT_TRUE(opf::container_contains_object(list, c_));
    EXPECT_FALSE(opf::container_contains_object(list, id_));
}

TEST_F(ObjectUtilsTest, ReferenceSearchPassesOverObjectsWithoutTheValue) {
    ASSERT_TRUE(t_->set_property(prop::buddy, opf::reference_property(box_)));
    ASSERT_TRUE(orders_->set_property(prop::buddy, opf::reference_property(id_)));
    const objects list{nullptr, c_, t_, orders_};
    EXPECT_EQ(opf::container_contains_object_reference(list, prop::buddy, id_), orders_);
    EXPECT_EQ(opf::container_contains_object_reference(list, prop::buddy, box_), t_);
    EXPECT_EQ(opf::container_contains_object_reference(list, prop::buddy, c_), nullptr);
    EXPECT_EQ(opf::container_contains_object_reference(list, prop::buddy, nullptr), nullptr);
}

TEST_F(ObjectUtilsTest, IsOwnedFollowsTheWholeOwnerChain) {
    EXPECT_TRUE(opf::is_owned(c_, t_));
    EXPECT_TRUE(opf::is_owned(c_, box_));
    EXPECT_TRUE(opf::is_owned(c_, root_));
    EXPECT_FALSE(opf::is_owned(c_, c_));
    EXPECT_FALSE(opf::is_owned(t_, c_));
    EXPECT_FALSE(opf::is_owned(c_, orders_));
    EXPECT_FALSE(opf::is_owned(nullptr, root_));
    EXPECT_FALSE(opf::is_owned(c_, nullptr));
}

TEST_F(ObjectUtilsTest, Homogenous) {
    struct homogenous_case {
        objects list;
        std::uint32_t result;
    };
    const homogenous_case cases[] = {
        {{t_, c_, orders_, id_}, type::table},  // columns tolerated
        {{c_, t_}, 0},                          // a column first fixes the column type
        {{c_, id_}, type::column},
        {{}, 0},
        {{t_, nullptr}, 0},
        {{nullptr}, 0},
        {{t_, box_}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(opf::homogenous(c.list, type::column), c.result);
}

TEST_F(ObjectUtilsTest, SetObjectOrder) {
    struct order_case {
        objects before;
        object* moved;
        std::uint32_t position;
        bool result;
        objects after;
    };
    object* a = t_;
    object* b = c_;
    object* c = id_;
    const order_case cases[] = {
        {{a, b, c}, a, 0, true, {a, b, c}},
        {{a, b, c}, a, 2, true, {b, c, a}},
        {{a, b, c}, c, 0, true, {c, a, b}},
        {{a, b}, c, 2, true, {a, b, c}},
        {{a, b}, c, 1, true, {a, c, b}},
        {{a, b, c}, a, 3, false, {b, c}},  // beyond the end: taken out, not put back
        {{a, b}, c, 5, false, {a, b}},
    };
    for (const auto& oc : cases) {
        objects list = oc.before;
        EXPECT_EQ(opf::set_object_order(list, oc.moved, oc.position), oc.result);
        EXPECT_EQ(list, oc.after);
    }
}

TEST_F(ObjectUtilsTest, FullPathNames) {
    EXPECT_EQ(opf::object_full_path_name(id_), "ORDERS.ID");
    EXPECT_EQ(opf::object_full_path_name(id_, nullptr, true), "\"ORDERS\".\"ID\"");
    EXPECT_EQ(opf::object_full_path_name(c_), "Box.T.C");
    EXPECT_EQ(opf::object_full_path_name(c_, box_), "T.C");
    EXPECT_EQ(opf::object_full_path_name(c_, t_), "C");
    EXPECT_EQ(opf::object_full_path_name(c_, c_), "");
    EXPECT_EQ(opf::object_full_path_name(root_), "");
    EXPECT_EQ(opf::object_full_path_name(nullptr), "");

    // An unnamed outermost level leaves no leading ".".
    ASSERT_TRUE(box_->delete_property(opf::property_id::name));
    EXPECT_EQ(opf::object_full_path_name(c_), "T.C");
    EXPECT_EQ(opf::object_full_path_name(c_, nullptr, true), "\"\".\"T\".\"C\"");
}

TEST_F(ObjectUtilsTest, DefinitionAndTypeNames) {
    EXPECT_EQ(opf::object_definition(t_), "");
    ASSERT_TRUE(t_->set_property(opf::property_id::definition, opf::string_property("Holds rows")));
    EXPECT_EQ(opf::object_definition(t_), "Holds rows");
    EXPECT_EQ(opf::object_definition(nullptr), "");

    EXPECT_EQ(opf::object_type_as_string(t_), "Table");
    EXPECT_EQ(opf::object_type_as_string(nullptr), "");
    EXPECT_EQ(opf::object_type_as_string(type::column), "Column");
    EXPECT_EQ(opf::object_type_as_string(9999u), "");
    EXPECT_EQ(opf::meta_name(c_), "Column");
    EXPECT_EQ(opf::meta_name(nullptr), "");

    EXPECT_EQ(opf::property_name(type::table, prop::comment, nullptr), "Comment");
    EXPECT_EQ(opf::property_name(type::view, prop::comment, model_), "Comment");  // inherited
    EXPECT_EQ(opf::property_name(type::column, prop::comment, model_), "");
    EXPECT_EQ(opf::property_name(9999, prop::comment, nullptr), "");
}

TEST_F(ObjectUtilsTest, IdsAndHexText) {
    std::vector<std::uint32_t> ids{77};
    opf::objs_to_ids({t_, nullptr, c_}, ids);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{77, t_->id(), 0, c_->id()}));

    objects found{box_};
    opf::ids_to_objs(model_, {c_->id(), 0, 0xFFFFFFF0u, t_->id()}, found);
    EXPECT_EQ(found, (objects{box_, c_, t_}));
    opf::ids_to_objs(nullptr, {c_->id()}, found);
    EXPECT_EQ(found.size(), 3u);

    EXPECT_EQ(opf::object_id_to_hex_string(255), "000000FF");
    EXPECT_EQ(opf::object_id_to_hex_string(0xFFFFFFFEu), "FFFFFFFE");
    const std::pair<std::string, std::uint32_t> hex[] = {
        {"ff", 255},
        {"zz", 0},
        {"000000FF", 255},
        {"  1a", 26},
        {"0x1A", 26},
        {"12g4", 0x12},
        {"FFFFFFFFF", 0xFFFFFFFFu},
        {"-1", 0xFFFFFFFFu},
        {"", 0},
        {"0x", 0},
        {"+10", 16},
    };
    for (const auto& [text, value] : hex) EXPECT_EQ(opf::hex_string_to_object_id(text), value) << text;
}

TEST_F(ObjectUtilsTest, VectorPropertyElements) {
    EXPECT_EQ(opf::vector_prop_size(t_, prop::tags), 0u);
    EXPECT_EQ(opf::object_at_vector_prop_pos(t_, prop::tags, 0), nullptr);
    EXPECT_EQ(opf::string_at_vector_prop_pos(t_, prop::tags, 0), "");
    EXPECT_EQ(opf::vector_prop_object_position(t_, c_, prop::tags), not_found);

    ASSERT_TRUE(t_->append_vecprop_element(prop::tags, opf::string_property("12")));
    ASSERT_TRUE(t_->append_vecprop_element(prop::tags, opf::reference_property(c_)));
    ASSERT_TRUE(t_->append_vecprop_element(prop::tags, opf::int_property(12)));
    ASSERT_TRUE(t_->append_vecprop_element(prop::tags, opf::reference_property(id_)));

    EXPECT_EQ(opf::vector_prop_size(t_, prop::tags), 4u);
    EXPECT_EQ(opf::object_at_vector_prop_pos(t_, prop::tags, 1), c_);
    EXPECT_EQ(opf::object_at_vector_prop_pos(t_, prop::tags, 0), nullptr);  // not a reference
    EXPECT_EQ(opf::object_at_vector_prop_pos(t_, prop::tags, 4), nullptr);
    EXPECT_EQ(opf::string_at_vector_prop_pos(t_, prop::tags, 0), "12");
    EXPECT_EQ(opf::string_at_vector_prop_pos(t_, prop::tags, 4), "");
    EXPECT_EQ(opf::vector_prop_object_position(t_, id_, prop::tags), 3u);
    EXPECT_EQ(opf::vector_prop_object_position(t_, orders_, prop::tags), not_found);
    EXPECT_EQ(opf::vector_prop_object_position(t_, nullptr, prop::tags), not_found);

    // Only elements of the value's own datatype are compared.
    EXPECT_EQ(opf::vector_prop_position(t_, opf::int_property(12), prop::tags), 2u);
    EXPECT_EQ(opf::vector_prop_position(t_, opf::string_property("12"), prop::tags), 0u);
    EXPECT_EQ(opf::vector_prop_position(t_, opf::reference_property(id_), prop::tags), 3u);
    EXPECT_EQ(opf::vector_prop_position(t_, opf::int_property(13), prop::tags), not_found);
    EXPECT_EQ(opf::vector_prop_position(c_, opf::int_property(12), prop::tags), not_found);
}

TEST_F(ObjectUtilsTest, ChildByName) {
    object* upper = make(type::table, root_, "Orders");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(opf::child_by_name(root_, "Orders"), upper);
    EXPECT_EQ(opf::child_by_name(root_, "ORDERS"), orders_);
    EXPECT_EQ(opf::child_by_name(root_, "orders", 0, true), orders_);  // the first in child order
    EXPECT_EQ(opf::child_by_name(root_, "orders"), nullptr);
    EXPECT_EQ(opf::child_by_name(orders_, "orders", type::column, true), orders_col_);
    EXPECT_EQ(opf::child_by_name(orders_, "ID", type::table), nullptr);
    EXPECT_EQ(opf::child_by_name(nullptr, "ID"), nullptr);
}

TEST_F(ObjectUtilsTest, TypeAndFilterAreJoinedDifferentlyByTheChildQueries) {
    object* view = make(type::view, box_, "V");
    ASSERT_NE(view, nullptr);
    const opf::obj_filter_name_and_type named_v(type::view, "V");  // keeps only the view

    // children_by_type: both must keep a child.
    objects out;
    opf::children_by_type(box_, out, type::table);
    EXPECT_EQ(out, (objects{t_}));
    out.clear();
    opf::children_by_type(box_, out, type::table, &named_v);
    EXPECT_TRUE(out.empty());

    // num_children_of_type and has_children_of_type: either may keep it.
    EXPECT_EQ(opf::num_children_of_type(box_, type::table), 1);
    EXPECT_EQ(opf::num_children_of_type(box_, type::table, &named_v), 2);
    EXPECT_EQ(opf::num_children_of_type(box_, type::column), 0);
    EXPECT_FALSE(opf::has_children_of_type(box_, type::column));
    EXPECT_TRUE(opf::has_children_of_type(box_, type::column, &named_v));
    EXPECT_EQ(opf::num_children_of_type(nullptr, type::column), 0);
}

TEST_F(ObjectUtilsTest, InheritanceSearches) {
    object* base = make(type::table, root_, "Base");
    object* other_base = make(type::table, root_, "Other");
    object* heir = make(type::table, root_, "Heir");
    object* heir_of_heir = make(type::table, root_, "Heir2");
    ASSERT_TRUE(base && other_base && heir && heir_of_heir);
    ASSERT_TRUE(heir->add_inherits_from(other_base));
    ASSERT_TRUE(heir->add_inherits_from(base));
    ASSERT_TRUE(heir_of_heir->add_inherits_from(heir));
    ASSERT_TRUE(orders_->add_inherits_from(base));

    objects out;
    opf::children_that_inherit_from(root_, base, out);
    EXPECT_EQ(out, (objects{orders_, heir}));  // directly only, in child order
    out.clear();
    opf::children_that_inherit_from(root_, base, out, type::column);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(opf::inherit_from_same_object(heir, orders_), base);
    EXPECT_EQ(opf::inherit_from_same_object(heir, heir_of_heir), nullptr);
    EXPECT_EQ(opf::inherit_from_same_object(heir, nullptr), nullptr);

    ASSERT_TRUE(base->set_property(prop::comment, opf::string_property("from the base")));
    EXPECT_TRUE(opf::defines_property(heir_of_heir, prop::comment));  // through the chain
    EXPECT_FALSE(opf::defines_property(heir_of_heir, prop::width));
    EXPECT_FALSE(opf::defines_property(nullptr, prop::comment));
}

TEST_F(ObjectUtilsTest, AllowProperty) {
    ASSERT_TRUE(t_->set_property(prop::comment, opf::string_property("local")));
    EXPECT_TRUE(opf::allow_property(t_, prop::comment, false, false));
    EXPECT_FALSE(t_->has_local_property(prop::comment));
    EXPECT_TRUE(t_->is_not_inheritable(prop::comment));

    EXPECT_TRUE(opf::allow_property(t_, prop::comment, true, false));
    EXPECT_TRUE(t_->is_not_inheritable(prop::comment));  // not lifted
    EXPECT_TRUE(opf::allow_property(t_, prop::comment, true, true));
    EXPECT_FALSE(t_->is_not_inheritable(prop::comment));
    EXPECT_FALSE(opf::allow_property(nullptr, prop::comment, true, true));
}

TEST_F(ObjectUtilsTest, MetaQuestions) {
    EXPECT_TRUE(opf::bool_meta_attribute(t_, opf_test::attr_reportable, false));
    object* view = make(type::view, box_, "V");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(opf::bool_meta_attribute(view, opf_test::attr_reportable, false));  // inherited
    EXPECT_TRUE(opf::bool_meta_attribute(nullptr, opf_test::attr_reportable, true));

    const auto value = opf::meta_att(t_, opf_test::attr_reportable);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->as_string(), opf::bool_property(true).as_string());
    EXPECT_EQ(opf::meta_att(nullptr, opf_test::attr_reportable), nullptr);

    const opf::meta_model& mm = opf::framework::instance().meta_model();
    EXPECT_TRUE(opf::property_can_be_inherited(type::table, prop::comment, mm));
    EXPECT_FALSE(opf::property_can_be_inherited(type::table, prop::local_note, mm));
    EXPECT_FALSE(opf::property_can_be_inherited(type::view, prop::local_note, mm));  // inherited mark
    EXPECT_FALSE(opf::property_can_be_inherited(type::column, prop::comment, mm));
    EXPECT_FALSE(opf::property_can_be_inherited(9999, prop::comment, mm));
}

TEST_F(ObjectUtilsTest, NameCacheAnswersCachedNamesWhileOn) {
    opf::cached_names names;
    names.refresh(root_);
    ASSERT_TRUE(c_->set_property(opf::property_id::name, opf::string_property("Renamed")));
    EXPECT_EQ(opf::object_name(c_), "Renamed");
    {
        const opf::name_cache_scope on(names);
        EXPECT_EQ(opf::object_name(c_), "C");
        EXPECT_EQ(opf::fast_unsafe_object_name(t_), "T");
        EXPECT_EQ(opf::object_full_path_name(c_), "Box.T.C");
        EXPECT_EQ(opf::object_name(nullptr), "");
        // An object whose name the list did not take has none while the list answers.
        opf::object* later = make(type::column, t_, "Later");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(opf::object_name(later), "");
    }
    EXPECT_FALSE(opf::name_cache_enabled());
    EXPECT_EQ(opf::cached_name_list(), nullptr);
    EXPECT_EQ(opf::object_name(c_), "Renamed");
    {
        // Switched on without a list, names are read as usual.
        const opf::name_cache_scope on;
        EXPECT_EQ(opf::object_name(c_), "Renamed");
    }
}

TEST_F(ObjectUtilsTest, NameCacheSwitchIsRestoredWhenAnOperationThrows) {
    ASSERT_FALSE(opf::name_cache_enabled());
    try {
        const opf::name_cache_scope on;
        ASSERT_TRUE(opf::name_cache_enabled());
        throw std::runtime_error("compare failed");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(opf::name_cache_enabled());

    // Nested scopes restore what they found, not simply "off".
    {
        const opf::name_cache_scope outer;
        {
            const opf::name_cache_scope inner(false);
            EXPECT_FALSE(opf::name_cache_enabled());
        }
        EXPECT_TRUE(opf::name_cache_enabled());
    }
    EXPECT_FALSE(opf::name_cache_enabled());
}

TEST_F(ObjectUtilsTest, TheSharedNameBufferIsOverwrittenByTheNextCall) {
    const std::string& first = opf::fast_unsafe_object_name(t_);
    EXPECT_EQ(first, "T");
    opf::fast_unsafe_object_name(id_);
    EXPECT_EQ(first, "ID");  // the same buffer: callers copy
    EXPECT_EQ(opf::fast_unsafe_object_name(nullptr), "");
    EXPECT_EQ(opf::object_name(box_), "Box");
}

}  // namespace
