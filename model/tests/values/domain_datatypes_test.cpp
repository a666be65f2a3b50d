// The registration of the domain datatypes with the framework: every code
// with its name, value class and new value, checked row by row against the
// datatype table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/framework.h"
#include "opf/qmxml.h"
#include "values/domain_datatypes.h"

namespace {

using namespace nbx;

class DomainDatatypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
};

struct registered_case {
    std::uint32_t code;
    const char* name;
    const std::type_info& value_class;
    const char* new_value_text;
};

TEST_F(DomainDatatypes, EveryCodeIsRegisteredWithItsNameClassAndNewValue) {
    const registered_case cases[] = {
        {10, "Point", typeid(point_property), "0,0"},
        {11, "Rectangle", typeid(rect_property), "0,0,0,0"},
        {12, "Binary", typeid(binary_property), ""},
        {13, "Transform", typeid(transform_property), "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000"},
        {14, "Meta Datatype", typeid(meta_datatype_property),
         ",,False,False,0,0,0,False,False,0,0,False,False,0,0,False,True,False,(),(),()"},
        {15, "Type Script", typeid(type_script_property), "0,"},
        {16, "", typeid(unique_name_option_obsolete_property), "0,0,False,255,False,False,False"},
        {17, "Pre/Post Script Element", typeid(pre_post_script_element_property), "0,"},
        {18, "Object Type", typeid(object_type_property), "0"},
        {19, "Long String Pair", typeid(long_string_pair_property), "0,"},
        {20, "Meta Filter", typeid(meta_filter_property), "filter_types"},
        {21, "Unique Name Option", typeid(unique_name_option_property), "0,0,False,255,False,False,False,False"},
        {22, "Ids Filter", typeid(ids_filter_property), "Ids Filter"},
        {23, "Id Map", typeid(object_id_map_property), ""},
        {24, "Model", typeid(model_property), "model"},
    };
    opf::framework& fw = opf::framework::instance();
    const opf::datatype_registry& registry = opf::datatype_registry::instance();
    for (const registered_case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(registry.contains(c.code));
        EXPECT_EQ(fw.datatype_name(c.code), c.name);
        const std::unique_ptr<opf::abstract_property> value(fw.create_property(c.code));
        ASSERT_NE(value, nullptr);
        const opf::abstract_property& made = *value;
        EXPECT_EQ(typeid(made), c.value_class);
        EXPECT_EQ(fw.datatype_code(made), c.code);
        EXPECT_EQ(made.as_string(), c.new_value_text);
    }
    // Fifteen codes and no more between the framework's and the next ones.
    for (const std::uint32_t other : {9u, 25u, 26u}) EXPECT_FALSE(registry.contains(other)) << other;
    EXPECT_EQ(static_cast<const model_property&>(*std::unique_ptr<opf::abstract_property>(fw.create_property(24)))
                  .value()
                  .model,
              nullptr);
}

// Values of the unsigned-int class were stored with code 0 before the
// domain gave that class code 18: both codes read as the same class.
TEST_F(DomainDatatypes, CodeZeroStillReadsAsAnObjectType) {
    opf::framework& fw = opf::framework::instance();
    const std::unique_ptr<opf::abstract_property> old_form(fw.create_property(opf::datatype::none));
    ASSERT_NE(old_form, nullptr);
    const opf::abstract_property& made = *old_form;
    EXPECT_EQ(typeid(made), typeid(object_type_property));
    EXPECT_EQ(fw.datatype_code(made), datatype::object_type);

    opf::vector_property list;
    list.push_back(new object_type_property(6));
    opf::binary_input old_bytes(std::string_view("\x01\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00\x00", 12));
    opf::vector_property read;
    ASSERT_TRUE(read.read(old_bytes, nullptr, nullptr));
    EXPECT_TRUE(read.equals(&list));
}

TEST_F(DomainDatatypes, RegisteringAgainChangesNothing) {
    opf::framework& fw = opf::framework::instance();
    const opf::qmxml* installed = opf::current_xml_callbacks();
    ASSERT_NE(installed, nullptr);
    registerDomainDatatypes();
    EXPECT_EQ(fw.datatype_name(16), "");
    EXPECT_EQ(fw.datatype_code(point_property()), datatype::point);
    EXPECT_NE(opf::current_xml_callbacks(), nullptr);
}

}  // namespace
