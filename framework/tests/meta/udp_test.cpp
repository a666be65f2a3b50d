#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meta/udp_semantics.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "test_meta_model.h"

namespace {

using namespace opf;
namespace type = opf_test::type;

constexpr std::uint32_t first_udp = 50001;

vector_property type_list(std::initializer_list<std::uint32_t> types) {
    vector_property list;
    for (std::uint32_t t : types) list.push_back(new uint_property(t));
    return list;
}

vector_property text_list(std::initializer_list<const char*> texts) {
    vector_property list;
    for (const char* t : texts) list.push_back(new string_property(t));
    return list;
}

std::string text_of(const std::shared_ptr<abstract_property>& value) { return value ? value->as_string() : "<none>"; }

std::string attribute_text(const meta_property* p, std::uint32_t attribute_id) {
    const abstract_property* value = p ? p->find_attribute(attribute_id) : nullptr;
    return value ? value->as_string() : "<none>";
}

// One model with a "Container" holding a table; definitions live under the
// model. Every edit runs in a transaction of its own, as the program's edits
// do; a refused edit has already rolled its transaction back.
struct UdpTest : ::testing::Test {
    void SetUp() override {
        opf_test::ensure_test_framework();
        root = fw().create_object(meta_type::model, nullptr);
        ASSERT_NE(root, nullptr);
        m = root->model();
        ASSERT_TRUE(edit([&] {
            container = fw().create_object(type::container, root);
            table = fw().create_object(type::table, container);
            return container && table;
        }));
    }
    void TearDown() override {
        if (root) {
            EXPECT_TRUE(fw().delete_object(root));
        }
    }

    static framework& fw() { return framework::instance(); }

    bool edit(const std::function<bool()>& change) {
        m->begin_transaction("Edit");
        const bool ok = change();
        if (ok && m->in_transaction()) m->end_transaction();
        return ok;
    }

    object* new_definition() {
        object* definition = nullptr;
        edit([&] { return (definition = fw().create_object(meta_type::user_defined_property, root)) != nullptr; });
        return definition;
    }

    // A definition named `name` listing `types`, set in that order.
    object* complete_definition(const std::string& name, std::initializer_list<std::uint32_t> types) {
        object* definition = new_definition();
        EXPECT_TRUE(edit([&] { return definition->set_property(property_id::udp_object_types, type_list(types)); }));
        EXPECT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property(name)); }));
        return definition;
    }

    meta_object* instance_type(std::uint32_t id) const { return m->meta_model().meta_object(id); }
    meta_property* udp(std::uint32_t type_id, const std::string& name) const {
        meta_property* p = instance_type(type_id)->property_by_name(name);
        return p && p->id() > 49999 ? p : nullptr;
    }
    meta_object* application_type(std::uint32_t id) const { return fw().meta_model().meta_object(id); }

    object* root = nullptr;
    model* m = nullptr;
    object* container = nullptr;
    object* table = nullptr;
};

TEST_F(UdpTest, HooksAreRegisteredOnTheBuiltInTypes) {
    struct expected_hook {
        std::uint32_t type;
        int kind;
        int id;
    };
    const expected_hook hooks[] = {
        {meta_type::generic_object, semantic_kind::post_prop_get, 8},
        {meta_type::user_defined_property, semantic_kind::post_prop_set, 2},
        {meta_type::user_defined_property, semantic_kind::pre_prop_delete, 3},
        {meta_type::user_defined_property, semantic_kind::post_prop_insert_vecprop, 5},
        {meta_type::user_defined_property, semantic_kind::pre_prop_delete_vecprop, 4},
        {meta_type::user_defined_property, semantic_kind::post_prop_set_vecprop, 7},
        {meta_type::user_defined_property, semantic_kind::post_prop_change_vecprop_elem_order, 6},
    };
    for (const auto& h : hooks) {
        SCOPED_TRACE(h.kind);
        std::vector<semantic_ptr> list;
        ASSERT_TRUE(application_type(h.type)->semantics(h.kind, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->id(), h.id);
    }
    // Every type deriving from "Generic Object" inherits the default value.
    EXPECT_NE(application_type(type::column)->semantic(8), nullptr);
}

TEST_F(UdpTest, NamingACompleteDefinitionMakesOnePropertyIdOnEveryListedType) {
    object* definition = new_definition();
    ASSERT_TRUE(edit([&] {
        return definition->set_property(property_id::definition, string_property("Who looks after it")) &&
               definition->set_property(property_id::udp_default_value, string_property("nobody")) &&
               definition->set_property(property_id::udp_object_types, type_list({type::table, type::column}));
    }));
    EXPECT_EQ(udp(type::table, "Owner"), nullptr);

    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Owner")); }));
    meta_property* on_tables = udp(type::table, "Owner");
    meta_property* on_columns = udp(type::column, "Owner");
    ASSERT_NE(on_tables, nullptr);
    ASSERT_NE(on_columns, nullptr);
    EXPECT_EQ(on_tables->id(), first_udp);
    EXPECT_EQ(on_columns->id(), first_udp);
    EXPECT_EQ(text_of(definition->get_property(property_id::udp_id)), "50001");
    EXPECT_EQ(on_tables->datatype(), datatype::string);
    EXPECT_EQ(on_tables->definition(), "Who looks after it");
    EXPECT_EQ(attribute_text(on_columns, meta_attr::property_default_value), "nobody");
    EXPECT_EQ(attribute_text(on_tables, meta_attr::property_default_value_choices), "<none>");
    // Neither the application meta model nor an unlisted type changes.
    EXPECT_EQ(application_type(type::table)->property(first_udp), nullptr);
    EXPECT_EQ(instance_type(type::container)->property(first_udp), nullptr);
    // The whole naming is one undoable step.
    m->undo();
    EXPECT_EQ(udp(type::table, "Owner"), nullptr);
    EXPECT_EQ(udp(type::column, "Owner"), nullptr);
}

TEST_F(UdpTest, ListingTheFirstTypeOfANamedDefinitionMakesItsProperty) {
    object* definition = new_definition();
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Owner")); }));
    ASSERT_TRUE(edit(
        [&] { return definition->append_vecprop_element(property_id::udp_object_types, uint_property(type::table)); }));
    ASSERT_NE(udp(type::table, "Owner"), nullptr);

    // Another type later gets the same id; the others are left alone.
    ASSERT_TRUE(edit([&] {
        return definition->append_vecprop_element(property_id::udp_object_types, uint_property(type::column));
    }));
    ASSERT_NE(udp(type::column, "Owner"), nullptr);
    EXPECT_EQ(udp(type::column, "Owner")->id(), udp(type::table, "Owner")->id());
    EXPECT_EQ(udp(type::container, "Owner"), nullptr);

    // Listing a type that already has the property fails and changes nothing.
    EXPECT_FALSE(edit(
        [&] { return definition->append_vecprop_element(property_id::udp_object_types, uint_property(type::table)); }));
    EXPECT_EQ(text_of(definition->get_property(property_id::udp_object_types)), "11, 12");
}

TEST_F(UdpTest, NamingAfterAPropertyTheTypesHaveFailsAndRollsBack) {
    complete_definition("Owner", {type::table});
    struct clash {
        const char* label;
        const char* name;
    };
    for (const clash& c : {clash{"an application property", "Comment"}, clash{"another definition's", "Owner"}}) {
        SCOPED_TRACE(c.label);
        object* definition = new_definition();
        ASSERT_TRUE(
            edit([&] { return definition->set_property(property_id::udp_object_types, type_list({type::table})); }));
        EXPECT_FALSE(edit([&] { return definition->set_property(property_id::name, string_property(c.name)); }));
        EXPECT_FALSE(definition->has_local_property(property_id::name));
        EXPECT_FALSE(definition->has_local_property(property_id::udp_id));
    }
    EXPECT_EQ(application_type(type::table)->property(opf_test::prop::comment)->name(), "Comment");
}

TEST_F(UdpTest, RenamingRenamesTheMetaPropertiesOnly) {
    object* definition = complete_definition("Owner", {type::table, type::column});
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Steward")); }));
    EXPECT_EQ(udp(type::table, "Owner"), nullptr);
    ASSERT_NE(udp(type::table, "Steward"), nullptr);
    EXPECT_EQ(udp(type::column, "Steward")->id(), first_udp);

    // A name the application uses does not lead the hooks to the
    // application's property: renaming again renames only the model's.
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Comment")); }));
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Remark")); }));
    EXPECT_EQ(application_type(type::table)->property(opf_test::prop::comment)->name(), "Comment");
    EXPECT_EQ(instance_type(type::table)->property(opf_test::prop::comment)->name(), "Comment");
    EXPECT_EQ(instance_type(type::table)->property(first_udp)->name(), "Remark");
    EXPECT_EQ(instance_type(type::column)->property(first_udp)->name(), "Remark");
}

// A definition named after an application property, listing its type: no
// meta property is made, and no later edit may reach the application's
// property, which every model shares.
TEST_F(UdpTest, ApplicationPropertiesAreNeverTheDefinitionsOwn) {
    object* definition = new_definition();
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Comment")); }));
    ASSERT_TRUE(
        edit([&] { return definition->set_property(property_id::udp_object_types, type_list({type::table})); }));
    const meta_property* comment = application_type(type::table)->property(opf_test::prop::comment);
    EXPECT_EQ(instance_type(type::table)->property_by_name("Comment"), comment);

    EXPECT_FALSE(edit([&] { return definition->set_property(property_id::udp_default_value, string_property("X")); }));
    EXPECT_EQ(comment->find_attribute(meta_attr::property_default_value), nullptr);

    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Remark")); }));
    EXPECT_EQ(comment->name(), "Comment");
    ASSERT_NE(udp(type::table, "Remark"), nullptr);
}

TEST_F(UdpTest, DefinitionEditsReachTheMetaProperties) {
    object* definition = complete_definition("Owner", {type::table, type::column});
    struct mirrored {
        std::uint32_t property;
        std::shared_ptr<abstract_property> value;
        std::uint32_t attribute;
        std::string expected;
    };
    const mirrored cases[] = {
        {property_id::definition, std::make_shared<string_property>("Help"), meta_attr::definition, "Help"},
        {property_id::udp_default_value, std::make_shared<string_property>("Ann"), meta_attr::property_default_value,
         "Ann"},
        {property_id::udp_multiline_value, std::make_shared<bool_property>(true), meta_attr::multiline_property,
         "True"},
        {property_id::udp_default_value_choices, std::make_shared<vector_property>(text_list({"Ann", "Bob"})),
         meta_attr::property_default_value_choices, "Ann, Bob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        ASSERT_TRUE(edit([&] { return definition->set_property(c.property, *c.value); }));
        EXPECT_EQ(attribute_text(udp(type::table, "Owner"), c.attribute), c.expected);
        EXPECT_EQ(attribute_text(udp(type::column, "Owner"), c.attribute), c.expected);
    }
}

TEST_F(UdpTest, ChoicesBeforeADefaultGiveTheDefault) {
    object* definition = complete_definition("Owner", {type::table});
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::udp_multiline_value, bool_property(true)); }));
    ASSERT_TRUE(edit([&] {
        return definition->set_property(property_id::udp_default_value_choices, text_list({"Ann", "Bob"}));
    }));
    EXPECT_EQ(text_of(definition->get_property(property_id::udp_default_value)), "Ann");
    EXPECT_FALSE(definition->has_property(property_id::udp_multiline_value));
    EXPECT_EQ(attribute_text(udp(type::table, "Owner"), meta_attr::property_default_value), "Ann");
    EXPECT_EQ(attribute_text(udp(type::table, "Owner"), meta_attr::property_default_value_choices), "Ann, Bob");

    // The same for an incomplete definition, and for a first inserted choice.
    object* draft = new_definition();
    ASSERT_TRUE(edit(
        [&] { return draft->append_vecprop_element(property_id::udp_default_value_choices, string_property("Cy")); }));
    EXPECT_EQ(text_of(draft->get_property(property_id::udp_default_value)), "Cy");
}

TEST_F(UdpTest, ChoiceListEditsKeepTheMetaPropertiesInStep) {
    object* definition = complete_definition("Owner", {type::table});
    ASSERT_TRUE(edit([&] {
        return definition->set_property(property_id::udp_default_value_choices, text_list({"Ann", "Bob", "Cy"}));
    }));
    const std::vector<std::pair<const char*, std::function<bool()>>> edits{
        {"insert",
         [&] {
             return definition->insert_vecprop_element(property_id::udp_default_value_choices, string_property("Dee"),
                                                       1);
         }},
        {"replace",
         [&] {
             return definition->set_vecprop_element(property_id::udp_default_value_choices, string_property("Eve"), 0);
         }},
        {"move", [&] { return definition->move_vecprop_element(property_id::udp_default_value_choices, 0, 2); }},
        {"delete", [&] { return definition->delete_vecprop_element(property_id::udp_default_value_choices, 1); }},
    };
    for (const auto& [label, change] : edits) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(edit(change));
        EXPECT_EQ(attribute_text(udp(type::table, "Owner"), meta_attr::property_default_value_choices),
                  text_of(definition->get_property(property_id::udp_default_value_choices)));
    }
}

TEST_F(UdpTest, UnlistingATypeRemovesItsPropertyAndTheValues) {
    object* definition = complete_definition("Owner", {type::table, type::column});
    object* column = nullptr;
    ASSERT_TRUE(edit([&] {
        column = fw().create_object(type::column, table);
        return column && table->set_property(first_udp, string_property("Ann")) &&
               column->set_property(first_udp, string_property("Bob"));
    }));

    ASSERT_TRUE(edit([&] { return definition->delete_vecprop_element(property_id::udp_object_types, 0); }));
    EXPECT_EQ(udp(type::table, "Owner"), nullptr);
    EXPECT_FALSE(table->has_local_property(first_udp));
    ASSERT_NE(udp(type::column, "Owner"), nullptr);
    EXPECT_EQ(text_of(column->get_property(first_udp)), "Bob");

    // Undo brings the meta property and the value back.
    m->undo();
    ASSERT_NE(udp(type::table, "Owner"), nullptr);
    EXPECT_EQ(text_of(table->get_property(first_udp)), "Ann");
}

TEST_F(UdpTest, DeletingTheNameOrTheListRemovesEveryMetaProperty) {
    for (std::uint32_t deleted : {property_id::name, property_id::udp_object_types}) {
        SCOPED_TRACE(deleted);
        object* definition = complete_definition("Owner", {type::table, type::column});
        ASSERT_NE(udp(type::column, "Owner"), nullptr);
        ASSERT_TRUE(edit([&] { return definition->delete_property(deleted); }));
        EXPECT_EQ(udp(type::table, "Owner"), nullptr);
        EXPECT_EQ(udp(type::column, "Owner"), nullptr);
        ASSERT_TRUE(edit([&] { return fw().delete_object(definition); }));
    }
}

// A user-defined value is inherited while its property exists on the type,
// and no longer once the definition is withdrawn: no answer worked out for
// the property id outlives the property.
TEST_F(UdpTest, AUserDefinedValueIsInheritedOnlyWhileThePropertyExists) {
    object* copy = nullptr;
    ASSERT_TRUE(edit([&] {
        copy = fw().create_object(type::table, container);
        return copy && copy->add_inherits_from(table);
    }));
    EXPECT_FALSE(copy->has_inherited_property(first_udp, true));

    object* definition = complete_definition("Owner", {type::table});
    ASSERT_TRUE(edit([&] { return table->set_property(first_udp, string_property("Ann")); }));
    EXPECT_EQ(text_of(copy->get_property(first_udp)), "Ann");
    EXPECT_TRUE(copy->has_inherited_property(first_udp, true));

    ASSERT_TRUE(edit([&] { return definition->delete_property(property_id::name); }));
    ASSERT_EQ(udp(type::table, "Owner"), nullptr);
    EXPECT_EQ(text_of(copy->get_property(first_udp)), "<none>");
    EXPECT_FALSE(copy->has_inherited_property(first_udp, true));
}

TEST_F(UdpTest, ObjectsWithoutAValueReadTheDefault) {
    struct reading {
        const char* label;
        std::function<bool(object*)> setup;
        const char* expected;  // null: no value at all
    };
    const reading readings[] = {
        {"default value",
         [](object* d) { return d->set_property(property_id::udp_default_value, string_property("Ann")); }, "Ann"},
        {"first choice",
         [](object* d) {
             return d->set_property(property_id::udp_default_value, string_property("")) &&
                    d->set_property(property_id::udp_default_value_choices, text_list({"A", "B"}));
         },
         "A"},
        {"neither", [](object*) { return true; }, ""},
        {"an empty choice list",
         [](object* d) { return d->set_property(property_id::udp_default_value_choices, vector_property()); }, nullptr},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.label);
        object* definition = new_definition();
        ASSERT_TRUE(edit([&] { return r.setup(definition); }));
        ASSERT_TRUE(edit([&] {
            return definition->set_property(property_id::udp_object_types, type_list({type::table})) &&
                   definition->set_property(property_id::name, string_property(r.label));
        }));
        const std::uint32_t id = udp(type::table, r.label)->id();
        const auto value = table->get_property(id);
        if (r.expected) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->as_string(), r.expected);
        } else {
            EXPECT_EQ(value, nullptr);
        }
        EXPECT_FALSE(table->has_local_property(id));
        // Types without the property have no value for its id.
        EXPECT_EQ(container->get_property(id), nullptr);
    }
}

TEST_F(UdpTest, AnotherModelIsNotTouched) {
    object* other_root = fw().create_object(meta_type::model, nullptr);
    ASSERT_NE(other_root, nullptr);
    complete_definition("Owner", {type::table});
    ASSERT_NE(udp(type::table, "Owner"), nullptr);
    EXPECT_EQ(other_root->model()->meta_model().meta_object(type::table)->property(first_udp), nullptr);
    EXPECT_TRUE(fw().delete_object(other_root));
}

TEST_F(UdpTest, HelperOperationsOnIncompleteDefinitions) {
    object* definition = new_definition();
    std::vector<udp_meta_property> found;
    EXPECT_FALSE(udp_is_complete(*definition));
    EXPECT_FALSE(find_udp_meta_properties(*definition, "Owner", found));
    EXPECT_FALSE(make_udp_meta_properties(*definition));
    EXPECT_TRUE(update_udp_choices(*definition));
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::udp_object_types, vector_property()); }));
    ASSERT_TRUE(edit([&] { return definition->set_property(property_id::name, string_property("Owner")); }));
    EXPECT_FALSE(udp_is_complete(*definition));
    EXPECT_EQ(string_value_or_empty(nullptr), "");
}

}  // namespace
