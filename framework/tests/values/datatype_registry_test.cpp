#include "opf/datatype_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "opf/property.h"

namespace {

using namespace opf;

class DatatypeRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_framework_datatypes(); }
    datatype_registry& registry = datatype_registry::instance();
};

struct builtin_case {
    std::uint32_t code;
    const char* name;
    const std::type_info& value_class;
    const char* initial_text;
};

TEST_F(DatatypeRegistry, FrameworkDatatypes) {
    const builtin_case cases[] = {
        {1, "Vector", typeid(vector_property), ""},
        {2, "Boolean", typeid(bool_property), "False"},
        {3, "Short", typeid(short_property), "0"},
        {4, "Integer", typeid(int_property), "0"},
        {5, "Long", typeid(long_property), "0"},
        {6, "String", typeid(string_property), ""},
        {7, "Double", typeid(double_property), "0"},
        {8, "Object Reference", typeid(reference_property), ""},
        {1001, "Long Long", typeid(long_long_property), "0"},
        {1002, "Model Id", typeid(model_id_property), "{00000000-0000-0000-0000-000000000000}"},
        {1003, "Id Map", typeid(id_map_property), "TO DO"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(registry.contains(c.code)) << c.name;
        EXPECT_EQ(registry.name_of(c.code), c.name);
        const std::unique_ptr<abstract_property> value(registry.create(c.code));
        ASSERT_NE(value, nullptr) << c.name;
        const abstract_property& value_value = *value;  // typeid of the value, not of the pointer

        EXPECT_EQ(typeid(value_value), c.value_class) << c.name;
        EXPECT_EQ(value->as_string(), c.initial_text) << c.name;
        EXPECT_EQ(registry.code_of(*value), c.code) << c.name;
    }
    // Each call makes a new value.
    const std::unique_ptr<abstract_property> a(registry.create(datatype::integer));
    const std::unique_ptr<abstract_property> b(registry.create(datatype::integer));
    EXPECT_NE(a.get(), b.get());
}

TEST_F(DatatypeRegistry, IntegerAndLongStayApart) {
    EXPECT_EQ(registry.code_of(int_property(1)), datatype::integer);
    EXPECT_EQ(registry.code_of(long_property(1)), datatype::long_int);
}

TEST_F(DatatypeRegistry, UnsignedIntHasCodeZeroAndIsMadeByIt) {
    EXPECT_EQ(registry.code_of(uint_property(3)), datatype::none);
    const std::unique_ptr<abstract_property> value(registry.create(datatype::none));
    ASSERT_NE(value, nullptr);
    const abstract_property& value_value = *value;  // typeid of the value, not of the pointer

    EXPECT_EQ(typeid(value_value), typeid(uint_property));
    EXPECT_EQ(registry.name_of(datatype::none), "");
    EXPECT_FALSE(registry.contains(datatype::none));
}

TEST_F(DatatypeRegistry, UnknownCodes) {
    for (const std::uint32_t code : {9u, 10u, 999u, 1004u, 0xFFFFFFFFu}) {
        EXPECT_EQ(registry.create(code), nullptr) << code;
        EXPECT_EQ(registry.name_of(code), "") << code;
        EXPECT_FALSE(registry.contains(code)) << code;
    }
}

// A value class of another library, registered the same way.
class domain_value : public abstract_property {
public:
    abstract_property* clone() const override { return new domain_value; }
    bool equals(const abstract_property* other) const override { return other != nullptr; }
    void to_string(std::string& out) const override { out = "domain"; }
    void from_string(const std::string&) override {}
    void write_xml(xml_element*, std::uint32_t) const override {}
    bool read_xml(const xml_element*, std::uint32_t, fixup_list&, object*) override { return true; }
    void write(binary_output&) const override {}
    bool read(binary_input&, fixup_list*, object*) override { return true; }
};

TEST_F(DatatypeRegistry, LaterRegistrationsAndDuplicates) {
    registry.add(
        24, typeid(domain_value), [] { return new domain_value; }, "Domain");
    // A second registration of a code keeps the first.
    registry.add(
        24, typeid(int_property), [] { return new int_property; }, "Other");
    EXPECT_EQ(registry.name_of(24), "Domain");
    const std::unique_ptr<abstract_property> made(registry.create(24));
    const abstract_property& made_value = *made;  // typeid of the value, not of the pointer

    EXPECT_EQ(typeid(made_value), typeid(domain_value));
    EXPECT_EQ(registry.code_of(domain_value()), 24u);

    // The same class under a higher code still answers its lowest code.
    registry.add(
        2000, typeid(domain_value), [] { return new domain_value; }, "Domain again");
    EXPECT_EQ(registry.code_of(domain_value()), 24u);
    // ...and under a lower one, the lower one.
    registry.add(
        23, typeid(domain_value), [] { return new domain_value; }, "Domain first");
    EXPECT_EQ(registry.code_of(domain_value()), 23u);

    // Code 0 is reserved.
    registry.add(
        0, typeid(domain_value), [] { return new domain_value; }, "Zero");
    EXPECT_FALSE(registry.contains(0));
    const std::unique_ptr<abstract_property> zero(registry.create(0));
    const abstract_property& zero_value = *zero;  // typeid of the value, not of the pointer

    EXPECT_EQ(typeid(zero_value), typeid(uint_property));

    // Registering the framework's types again changes nothing.
    register_framework_datatypes();
    EXPECT_EQ(registry.name_of(datatype::boolean), "Boolean");

    const auto codes = registry.codes();
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codes.front(), 1u);
}

// Small codes find their factory by index, larger ones in the ordered
// table: a code on either side of the border, and every code left out
// between registered ones, must answer as the table says.
TEST_F(DatatypeRegistry, CodesAroundTheIndexedOnesAreMadeOrRefusedAsRegistered) {
    for (const std::uint32_t code : {200u, 255u, 256u})
        registry.add(
            code, typeid(domain_value), [] { return new domain_value; }, "Border");
    registry.add(210, typeid(domain_value), nullptr, "No factory");
    struct code_case {
        std::uint32_t code;
        bool made;
    };
    const code_case cases[] = {{199, false}, {200, true}, {201, false}, {210, false},
                               {254, false}, {255, true}, {256, true},  {257, false}};
    for (const code_case& c : cases) {
        const std::unique_ptr<abstract_property> made(registry.create(c.code));
        EXPECT_EQ(made != nullptr, c.made) << c.code;
    }
}

}  // namespace
