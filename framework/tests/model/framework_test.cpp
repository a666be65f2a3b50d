#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_model_builder.h"
#include "opf/property.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

struct counting_builder : meta_model_builder {
    int calls = 0;
    void register_property_types() override { ++calls; }
    void register_meta_attributes() override { ++calls; }
    void register_meta_objects() override { ++calls; }
};

TEST(Framework, InitializeRunsOnce) {
    opf_test::ensure_test_framework();
    counting_builder again;
    framework::instance().initialize(again);
    EXPECT_EQ(again.calls, 0);
    EXPECT_TRUE(framework::instance().initialized());
}

TEST(Framework, MetaAttributesOfTheFramework) {
    opf_test::ensure_test_framework();
    std::vector<std::uint32_t> ids;
    framework::instance().meta_attributes(ids);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t id = 0; id <= 17; ++id) expected.push_back(id);
    expected.push_back(19);
    expected.push_back(opf_test::attr_reportable);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(framework::instance().meta_attribute(18), nullptr);

    struct row {
        std::uint32_t id;
        const char* name;
        const char* default_text;  // null: no default value
        bool inherited;
    };
    const row rows[] = {
        {0, "Name", "No Name!", true},
        {1, "Definition", "", true},
        {2, "Property Class", "0", true},
        {5, "Non Persistent Object/Property", "True", true},
        {7, "Property Default Value", nullptr, true},
        {8, "Property Default Value Choices", nullptr, true},
        {11, "Alternative Name", "No Name!", false},
        {12, "Skip in Transaction Summary", "False", true},
        {15, "Deprecated", "False", false},
        {16, "Use in compare even if is incomplete", "False", false},
        {17, "Multiline Property", "False", false},
        {19, "Skip in Compare Other", "False", true},
    };
    for (const row& r : rows) {
        const meta_attribute* a = framework::instance().meta_attribute(r.id);
        ASSERT_NE(a, nullptr) << r.id;
        EXPECT_EQ(a->name(), r.name);
        EXPECT_EQ(a->is_inherited(), r.inherited) << r.name;
        if (r.default_text) {
            ASSERT_NE(a->default_value(), nullptr) << r.name;
            EXPECT_EQ(a->default_value()->as_string(), r.default_text) << r.name;
        } else {
            EXPECT_EQ(a->default_value(), nullptr) << r.name;
        }
    }
    // "Property Class" holds a value class that has no datatype code.
    EXPECT_EQ(framework::instance().datatype_code(*framework::instance().meta_attribute(2)->default_value()), 0u);
    EXPECT_EQ(framework::instance().add_meta_attribute(0, "Again", true), nullptr);
}

TEST(Framework, BuiltInMetaTypes) {
    opf_test::ensure_test_framework();
    meta_model& mm = framework::instance().meta_model();
    EXPECT_EQ(mm.name(), "Application Meta Model");
    const std::vector<meta_object*> all = mm.meta_objects();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0]->id(), meta_type::model);
    EXPECT_EQ(all[1]->id(), meta_type::library);
    EXPECT_EQ(all[2]->id(), meta_type::generic_object);
    EXPECT_EQ(all.back()->id(), meta_type::user_defined_property);

    const meta_object& generic = *mm.meta_object(meta_type::generic_object);
    EXPECT_TRUE(generic.is_abstract());
    EXPECT_EQ(generic.name(), "Generic Object");
    for (std::uint32_t id : {meta_type::model, meta_type::library, meta_type::user_defined_property}) {
        const meta_object& m = *mm.meta_object(id);
        EXPECT_FALSE(m.is_abstract());
        EXPECT_TRUE(m.inherits_from(meta_type::generic_object, false));
        EXPECT_EQ(m.property(property_id::name)->name(), "Name");
        EXPECT_EQ(m.property(property_id::definition)->datatype(), datatype::string);
    }
    EXPECT_TRUE(mm.meta_object(meta_type::model)->has_child_type(meta_type::user_defined_property));
    EXPECT_TRUE(mm.meta_object(meta_type::library)->has_child_type(meta_type::user_defined_property));

    const meta_object& udp = *mm.meta_object(meta_type::user_defined_property);
    struct row {
        std::uint32_t id;
        const char* name;
        std::uint32_t datatype;
    };
    const row rows[] = {{49999, "Default Value", datatype::string},
                        {49998, "Object Types", datatype::vector},
                        {49997, "Default Value Choices", datatype::vector},
                        {49996, "User Defined Property Id", datatype::integer},
                        {49995, "Multiline Value", datatype::boolean}};
    for (const row& r : rows) {
        const meta_property* p = udp.property(r.id);
        ASSERT_NE(p, nullptr) << r.id;
        EXPECT_EQ(p->name(), r.name);
        EXPECT_EQ(p->datatype(), r.datatype) << r.name;
        EXPECT_TRUE(p->is_user_defined());
    }
}

TEST(Framework, DatatypeRegistryThroughTheFramework) {
    opf_test::ensure_test_framework();
    framework& fw = framework::instance();
    struct row {
        std::uint32_t code;
        const char* name;
    };
    const row rows[] = {{1, "Vector"},       {2, "Boolean"},     {3, "Short"},    {4, "Integer"},
                        {5, "Long"},         {6, "String"},      {7, "Double"},   {8, "Object Reference"},
                        {1001, "Long Long"}, {1002, "Model Id"}, {1003, "Id Map"}};
    for (const row& r : rows) {
        EXPECT_EQ(fw.datatype_name(r.code), r.name);
        std::unique_ptr<abstract_property> value(fw.create_property(r.code));
        ASSERT_NE(value, nullptr) << r.name;
        EXPECT_EQ(fw.datatype_code(*value), r.code) << r.name;
    }
    EXPECT_EQ(fw.create_property(9999), nullptr);
    EXPECT_EQ(fw.datatype_name(9999), "");
}

TEST(Framework, SemanticsSuspensionRestoresOnEveryWayOut) {
    framework& fw = framework::instance();
    fw.set_semantics_suspended(false);
    try {
        semantics_suspension guard;
        EXPECT_TRUE(fw.semantics_suspended());
        throw std::runtime_error("hook failed");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(fw.semantics_suspended());
    fw.set_semantics_suspended(true);
    {
        semantics_suspension guard(false);
        EXPECT_FALSE(fw.semantics_suspended());
    }
    EXPECT_TRUE(fw.semantics_suspended());
    fw.set_semantics_suspended(false);
}

TEST(Framework, LoggingOffWritesNothing) {
    framework& fw = framework::instance();
    EXPECT_FALSE(fw.logging_enabled());
    EXPECT_EQ(fw.logger(), nullptr);
    fw.log("nothing %s", "here");  // must not crash or create anything
}

TEST(Framework, ThrowingBuilderLeavesFrameworkUninitialised) {
    // Runs in its own process (one test program per file), but the test meta
    // model may already be built by another test of this file: only check when
    // it is not.
    if (framework::instance().initialized()) GTEST_SKIP() << "framework already initialised in this process";
    struct throwing_builder : meta_model_builder {
        void register_property_types() override { throw std::runtime_error("broken domain"); }
        void register_meta_attributes() override {}
        void register_meta_objects() override {}
    } broken;
    EXPECT_THROW(framework::instance().initialize(broken), std::runtime_error);
    EXPECT_FALSE(framework::instance().initialized());
    opf_test::ensure_test_framework();
    EXPECT_TRUE(framework::instance().initialized());
}

}  // namespace
