// A value type from outside the framework kept in property<T> through the
// public codec protocol, as the domain library keeps its own: every member
// of the class reaches the codec, and once the type is registered the
// framework's containers carry its values in all their forms.

#include "opf/property_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/number_text.h"
#include "opf/value_read.h"
#include "opf/xml_document.h"

namespace {

// A temperature in tenths of a degree, with a text form of its own.
struct tenths {
    std::int32_t value = 0;
};

}  // namespace

namespace opf::detail {

template <>
struct value_codec<tenths> {
    static bool equal(const tenths& a, const tenths& b) { return a.value == b.value; }
    static void to_text(const tenths& v, std::string& out) { out = format_int(v.value) + "dC"; }
    static void from_text(tenths& v, std::string_view text, const model*) { v.value = parse_int32_prefix(text); }
    static void write_xml(const tenths& v, xml_element* element, std::uint32_t) { add_xml_att(element, "t", v.value); }
    static bool read_xml(tenths& v, const xml_element* element, std::uint32_t, read_target) {
        return element->has_attribute("t") && get_xml_att(element, "t", v.value);
    }
    static void write(const tenths& v, binary_output& out) { out.write_int32(v.value); }
    static bool read(tenths& v, binary_input& in, read_target) { return in.read_int32(v.value); }
};

}  // namespace opf::detail

template class opf::property<tenths>;

namespace {

using namespace opf;
using tenths_property = property<tenths>;

// Free of every code the framework and the tests' meta model use.
constexpr std::uint32_t tenths_code = 9001;

class PropertyCodec : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        register_framework_datatypes();
        datatype_registry::instance().add(
            tenths_code, typeid(tenths_property), [] { return new tenths_property; }, "Tenths");
    }
};

TEST_F(PropertyCodec, EveryMemberReachesTheCodec) {
    const tenths_property hot(tenths{415});
    const std::unique_ptr<abstract_property> copy(hot.clone());
    EXPECT_TRUE(hot.equals(copy.get()));
    EXPECT_FALSE(hot.equals(nullptr));
    const tenths_property cooler(tenths{414});
    EXPECT_FALSE(hot.equals(&cooler));
    EXPECT_FALSE(hot.equals(std::make_unique<int_property>(415).get()));
    EXPECT_EQ(hot.as_string(), "415dC");

    tenths_property from_text;
    from_text.from_string("-12dC");
    EXPECT_EQ(from_text.value().value, -12);

    binary_output out;
    hot.write(out);
    EXPECT_EQ(out.bytes(), std::string("\x9F\x01\x00\x00", 4));
    tenths_property from_bytes;
    binary_input in(std::string_view{out.bytes()});
    ASSERT_TRUE(from_bytes.read(in, nullptr, nullptr));
    EXPECT_TRUE(from_bytes.equals(&hot));

    xml_document doc = xml_document::create("value");
    hot.write_xml(doc.root(), 0);
    EXPECT_EQ(doc.root()->attribute("t"), "415");
    tenths_property from_xml;
    fixup_list fixups;
    ASSERT_TRUE(from_xml.read_xml(doc.root(), 0, fixups, nullptr));
    EXPECT_TRUE(from_xml.equals(&hot));
}

TEST_F(PropertyCodec, AFailedReadOfTheCodecIsTheValuesAnswer) {
    tenths_property v;
    binary_input short_input(std::string_view("\x01\x02", 2));
    EXPECT_FALSE(v.read(short_input, nullptr, nullptr));
    EXPECT_TRUE(short_input.failed());

    xml_document doc = xml_document::create("value");
    fixup_list fixups;
    EXPECT_FALSE(v.read_xml(doc.root(), 0, fixups, nullptr));
}

TEST_F(PropertyCodec, RegisteredValuesTravelInsideVectors) {
    EXPECT_EQ(datatype_registry::instance().code_of(tenths_property(tenths{1})), tenths_code);

    vector_property list;
    list.push_back(new tenths_property(tenths{7}));
    list.push_back(new int_property(8));

    binary_output out;
    list.write(out);
    vector_property from_bytes;
    binary_input in(std::string_view{out.bytes()});
    ASSERT_TRUE(from_bytes.read(in, nullptr, nullptr));
    EXPECT_TRUE(from_bytes.equals(&list));

    xml_document doc = xml_document::create("value");
    list.write_xml(doc.root(), 0);
    vector_property from_xml;
    fixup_list fixups;
    ASSERT_TRUE(from_xml.read_xml(doc.root(), 0, fixups, nullptr));
    EXPECT_TRUE(from_xml.equals(&list));

    const value_ref first(from_xml.element_at(0));
    ASSERT_NE(first.as<tenths>(), nullptr);
    EXPECT_EQ(first.as<tenths>()->value, 7);
    EXPECT_EQ(value_ref(from_xml.element_at(1)).as<tenths>(), nullptr);
}

}  // namespace
