// XML forms of the value classes: the nodes written, reading them back,
// through a serialised document as well, and refusals of unreadable vectors.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/qmxml.h"
#include "opf/xml.h"
#include "opf/xml_document.h"
#include "values/property_test_objects.h"

namespace {

using namespace opf;

// Real objects with the ids the tests give them, in one model per program,
// one object per id.
opf::object& property_xml_test_object_with_id(std::uint32_t id) {
    static opf_test::id_model objects;
    static std::map<std::uint32_t, opf::object*> made;
    opf::object*& o = made[id];
    if (o == nullptr) o = &objects.add(id);
    return *o;
}

// Escapes the string properties with id 42 only.
class escaping_callbacks : public qmxml {
public:
    qmxml* clone() const override { return new escaping_callbacks(*this); }
    bool datatype_xml_name(std::uint32_t, std::string&, bool&, bool&) const override { return false; }
    bool datatype_from_xml_name(const std::string&, std::uint32_t&, bool&, bool&) const override { return false; }
    bool escape_text(std::uint32_t property_id) const override { return property_id == escaped_property; }
    bool special_text(std::uint32_t) const override { return false; }
    static constexpr std::uint32_t escaped_property = 42;
};

// The texts of an element's child nodes, in order ("#elem" for elements).
std::vector<std::string> child_texts(const xml_element* element) {
    std::vector<std::string> texts;
    for (const xml_node* child = element->first_child(); child != nullptr; child = child->next_sibling()) {
        if (child->is_element())
            texts.push_back("#elem");
        else
            texts.push_back(std::string(child->value()));
    }
    return texts;
}

class PropertyXml : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_framework_datatypes(); }
    void SetUp() override {
        doc_ = xml_document::create("root");
        value_ = add_xml_elem(doc_.root(), "value");
    }
    void TearDown() override { set_current_xml_callbacks(nullptr); }

    // The value element after a write and a serialise/parse round trip, as a
    // file would give it back.
    xml_element* reparsed() {
        std::string error;
        reparsed_ = xml_document::parse(doc_.serialize(), error);
        EXPECT_TRUE(reparsed_) << error;
        return get_xml_elem(reparsed_.root(), "value");
    }

    xml_document doc_;
    xml_document reparsed_;
    xml_element* value_ = nullptr;
    fixup_list fixups_;
};

struct xml_case {
    const char* what;
    std::function<abstract_property*()> make;
    std::vector<std::string> nodes;  // the child nodes written
};

TEST_F(PropertyXml, ScalarsWriteOneTextNodeAndReadItBack) {
    guid g;
    g.data1 = 0xABCDEF01;
    g.data4[0] = 0x80;
    const xml_case cases[] = {
        {"Boolean", [] { return new bool_property(true); }, {"True"}},
        {"Boolean false", [] { return new bool_property(false); }, {"False"}},
        {"Short", [] { return new short_property(-32768); }, {"-32768"}},
        {"Integer", [] { return new int_property(12); }, {"12"}},
        {"Long", [] { return new long_property(-2147483647 - 1); }, {"-2147483648"}},
        {"unsigned int", [] { return new uint_property(0xFFFFFFFEu); }, {"-2"}},
        {"Long Long", [] { return new long_long_property(-5); }, {"-5"}},
        {"Long Long big", [] { return new long_long_property(1234567890123456789); }, {"1234567890123456789"}},
        {"Double", [] { return new double_property(0.1234567); }, {"0.1234567"}},
        {"Double large", [] { return new double_property(1e300); }, {"1e+300"}},
        {"String", [] { return new string_property("a<b & \"c\"\r\n"); }, {"a<b & \"c\"\r\n"}},
        {"String empty", [] { return new string_property(""); }, {}},
        {"Model Id", [g] { return new model_id_property(g); }, {"{ABCDEF01-0000-0000-8000-000000000000}"}},
    };
    for (const auto& c : cases) {
        SetUp();
        const std::unique_ptr<abstract_property> value(c.make());
        value->write_xml(value_, 7);
        EXPECT_EQ(child_texts(value_), c.nodes) << c.what;

        const std::unique_ptr<abstract_property> read(
            datatype_registry::instance().create(datatype_registry::instance().code_of(*value)));
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_TRUE(read->read_xml(reparsed(), 7, fixups_, nullptr)) << c.what;
        EXPECT_TRUE(read->equals(value.get())) << c.what;
    }
}

// A NaN that the binary form carries with a payload reads as the NaN of its
// sign, which is what its XML form gives back: a model read from either form
// of one file must write the same bytes.
TEST_F(PropertyXml, ANaNReadFromTheBinaryFormIsTheOneItsXmlFormGivesBack) {
    for (const std::uint64_t bits :
         {0xFFFFFFDBB8F8DA72ull, 0x7FF0000000000001ull, 0x7FF8000000000000ull, 0xFFF8000000000000ull}) {
        SetUp();
        SCOPED_TRACE(bits);
        binary_output out;
        out.write_uint64(bits);
        const std::string bytes = out.take();
        binary_input in(bytes);
        double_property from_binary;
        ASSERT_TRUE(from_binary.read(in, &fixups_, nullptr));
        ASSERT_TRUE(std::isnan(from_binary.value()));
        EXPECT_EQ(std::signbit(from_binary.value()), (bits >> 63) != 0);
        from_binary.write_xml(value_, 0);
        double_property from_xml;
        ASSERT_TRUE(from_xml.read_xml(reparsed(), 0, fixups_, nullptr));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(from_xml.value()), std::bit_cast<std::uint64_t>(from_binary.value()));
    }
}

TEST_F(PropertyXml, DoubleKeepsEveryBitAndStillReadsSixDigitText) {
    for (const double v : {0.1234567, 1.0 / 3.0, -2.2250738585072014e-308, 123456789.123456789}) {
        SetUp();
        double_property(v).write_xml(value_, 0);
        double_property read;
        ASSERT_TRUE(read.read_xml(reparsed(), 0, fixups_, nullptr));
        EXPECT_EQ(read.value(), v);
    }
    SetUp();
    add_xml_text(value_, "0.123457");
    double_property old_text;
    ASSERT_TRUE(old_text.read_xml(value_, 0, fixups_, nullptr));
    EXPECT_EQ(old_text.value(), 0.123457);
}

// A text keeps its value, or is the empty text; a flag or a number is
// always written with its text, so an element without one is damage, and
// the value stays as it was (never a False or a 0).
TEST_F(PropertyXml, ElementWithoutTextIsAnEmptyTextOrDamage) {
    struct empty_case {
        const char* what;
        std::function<abstract_property*()> make;
        bool reads;
        const char* expected_text;
    };
    guid g;
    g.data2 = 9;
    const empty_case cases[] = {
        {"Boolean", [] { return new bool_property(true); }, false, "True"},
        {"Integer", [] { return new int_property(5); }, false, "5"},
        {"Long Long", [] { return new long_long_property(5); }, false, "5"},
        {"Double", [] { return new double_property(5); }, false, "5"},
        {"String keeps its value", [] { return new string_property("kept"); }, true, "kept"},
        {"Model Id keeps its value", [g] { return new model_id_property(g); }, true,
         "{00000000-0009-0000-0000-000000000000}"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<abstract_property> value(c.make());
        EXPECT_EQ(value->read_xml(value_, 0, fixups_, nullptr), c.reads) << c.what;
        EXPECT_EQ(value->as_string(), c.expected_text) << c.what;
    }
}

TEST_F(PropertyXml, StringEscapingFollowsTheCallbacks) {
    const std::string text = "a<b&c\r\n";
    escaping_callbacks callbacks;

    // No callbacks installed: written as it is.
    string_property(text).write_xml(value_, escaping_callbacks::escaped_property);
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{text});

    set_current_xml_callbacks(&callbacks);
    SetUp();
    string_property(text).write_xml(value_, escaping_callbacks::escaped_property);
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{"a&lt;b&amp;c&#13&#10"});
    string_property read;
    ASSERT_TRUE(read.read_xml(reparsed(), escaping_callbacks::escaped_property, fixups_, nullptr));
    EXPECT_EQ(read.value(), text);

    // Another property is neither escaped nor un-escaped.
    SetUp();
    string_property("x&lt;y").write_xml(value_, 7);
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{"x&lt;y"});
    ASSERT_TRUE(read.read_xml(reparsed(), 7, fixups_, nullptr));
    EXPECT_EQ(read.value(), "x&lt;y");
}

TEST_F(PropertyXml, StringsRoundTripAsUtf8) {
    const std::string text =
        "Stra\xC3\x9F"
        "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    string_property(text).write_xml(value_, 0);
    string_property read;
    ASSERT_TRUE(read.read_xml(reparsed(), 0, fixups_, nullptr));
    EXPECT_EQ(read.value(), text);
}

struct text_case {
    std::string what;
    std::string text;
};

// Strings that XML 1.0 cannot hold as they are: control characters, the
// two non-characters, bytes that are not UTF-8. Each comes back from a file
// exactly as the binary form keeps it, escaped or not by the callbacks.
std::vector<text_case> texts_xml_cannot_hold() {
    std::vector<text_case> cases;
    for (int c = 0; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r')
            cases.push_back(
                {"control character " + std::to_string(c), "a" + std::string(1, static_cast<char>(c)) + "b"});
    const text_case more[] = {
        {"U+FFFE", "\xEF\xBF\xBE"},
        {"U+FFFF", "x\xEF\xBF\xBF"},
        {"a lone continuation byte", "\x80"},
        {"a byte no UTF-8 has", "\xFF"},
        {"Latin-1", "Gr\xF6\xDF\x65"},
        {"an overlong NUL", "\xC0\x80"},
        {"half a surrogate pair", "\xED\xA0\x80z"},
        {"a cut sequence", "\xE8\xA1"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"the escape character and text that looks like an escape", "C:\\dir\\x01\x01"},
        {"escape characters around a form feed", "\\\\\x0C\\"},
        {"escapes written out beside the character", "\x0B\\x0B\\\\x0B"},
        {"entities around", "a<&>\"'\r\n\t\x01 &amp; &#13"},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    return cases;
}

// Strings that XML holds: they are written as before, text for text.
const text_case texts_xml_holds[] = {
    {"looks like an escape", "\\x01"},
    {"the escape character alone", "\\"},
    {"a path", "C:\\new\\x41\\\\"},
    {"white space", "\t\n\r"},
    {"DEL, NEL, line separator (XML 1.0 holds them)", "\x7F\xC2\x85\xE2\x80\xA8"},
    {"U+FFFD itself", "\xEF\xBF\xBD"},
    {"four-byte UTF-8", "\xF0\x9F\x98\x80"},
};

std::string binary_round_trip(const std::string& text) {
    binary_output out;
    string_property(text).write(out);
    binary_input in(out.bytes());
    string_property read;
    EXPECT_TRUE(read.read(in, nullptr, nullptr));
    return read.value();
}

TEST_F(PropertyXml, EveryStringComesBackFromAFileAsTheBinaryFormKeepsIt) {
    escaping_callbacks callbacks;
    set_current_xml_callbacks(&callbacks);
    for (const std::uint32_t property_id : {7u, escaping_callbacks::escaped_property}) {
        for (const text_case& c : texts_xml_cannot_hold()) {
            SCOPED_TRACE("property " + std::to_string(property_id) + ", " + c.what);
            SetUp();
            string_property(c.text).write_xml(value_, property_id);
            string_property read;
            ASSERT_TRUE(read.read_xml(reparsed(), property_id, fixups_, nullptr));
            EXPECT_EQ(read.value(), binary_round_trip(c.text));
            EXPECT_EQ(read.value(), c.text);
        }
    }
}

TEST_F(PropertyXml, StringsXmlHoldsAreWrittenAsBefore) {
    for (const text_case& c : texts_xml_holds) {
        SCOPED_TRACE(c.what);
        SetUp();
        string_property(c.text).write_xml(value_, 7);
        EXPECT_EQ(child_texts(value_), std::vector<std::string>{c.text});
        EXPECT_EQ(value_->attribute_count(), 0u);
        string_property read;
        ASSERT_TRUE(read.read_xml(reparsed(), 7, fixups_, nullptr));
        EXPECT_EQ(read.value(), c.text);
    }
}

// The escaped form: the element marked, each byte XML cannot hold as \xHH,
// the escape character doubled, every other character as it is.
TEST_F(PropertyXml, AStringXmlCannotHoldIsWrittenInTheEscapedForm) {
    string_property(std::string("\\a\x01\xFF\xC3\xA4\0", 7)).write_xml(value_, 7);
    EXPECT_EQ(value_->attribute("escapes"), "1");
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{"\\\\a\\x01\\xFF\xC3\xA4\\x00"});
}

TEST_F(PropertyXml, EscapedStringsReadBackAndDamagedOnesAreRefused) {
    struct read_case {
        const char* xml;
        bool readable;
        std::string value;
    };
    const read_case cases[] = {
        {R"(<value escapes="1">a\x0c\x0Cb\\</value>)", true, "a\x0C\x0C\x62\\"},
        {R"(<value escapes="1">plain</value>)", true, "plain"},
        {R"(<value>a\x01b\\</value>)", true, "a\\x01b\\\\"},  // unmarked: as it stands, as always
        {R"(<value escapes="1">a\qb</value>)", false, ""},
        {R"(<value escapes="1">a\x4</value>)", false, ""},
        {R"(<value escapes="1">a\xG0</value>)", false, ""},
        {R"(<value escapes="1">a\</value>)", false, ""},
        {R"(<value escapes="2">a</value>)", false, ""},  // a form this program does not know
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        const xml_document doc = xml_document::parse(c.xml, error);
        ASSERT_TRUE(doc) << error;
        string_property read("before");
        EXPECT_EQ(read.read_xml(doc.root(), 7, fixups_, nullptr), c.readable);
        if (c.readable) {
            EXPECT_EQ(read.value(), c.value);
        }
    }
}

TEST_F(PropertyXml, ReferenceWritesTheIdAndReadsAFixup) {
    object& target = property_xml_test_object_with_id(3000000001u);
    object& owner = property_xml_test_object_with_id(9);
    reference_property(&target).write_xml(value_, 0);
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{"3000000001"});

    reference_property read(&owner);
    ASSERT_TRUE(read.read_xml(reparsed(), 0, fixups_, &owner));
    EXPECT_EQ(read.value(), nullptr);
    ASSERT_EQ(fixups_.size(), 1u);
    EXPECT_EQ(fixups_[0].value, &read);
    EXPECT_EQ(fixups_[0].target_id, 3000000001u);
    EXPECT_EQ(fixups_[0].owner, &owner);
    EXPECT_FALSE(fixups_[0].from_message);
}

TEST_F(PropertyXml, EmptyReferenceWritesNothingAndReadsAsNone) {
    object& other = property_xml_test_object_with_id(4);
    reference_property(nullptr).write_xml(value_, 0);
    EXPECT_TRUE(child_texts(value_).empty());
    reference_property read(&other);
    ASSERT_TRUE(read.read_xml(value_, 0, fixups_, nullptr));
    EXPECT_EQ(read.value(), nullptr);
    EXPECT_TRUE(fixups_.empty());
}

TEST_F(PropertyXml, IdMapWritesAPlaceholderAndReadsNothing) {
    id_map_property(id_map{{1, 2}}).write_xml(value_, 0);
    EXPECT_EQ(child_texts(value_), std::vector<std::string>{"TO DO"});
    id_map_property read(id_map{{3, 4}});
    ASSERT_TRUE(read.read_xml(value_, 0, fixups_, nullptr));
    EXPECT_EQ(read.value(), (id_map{{3, 4}}));
}

TEST_F(PropertyXml, VectorWritesElemDatatypeValue) {
    vector_property v;
    v.push_back(new int_property(12));
    v.push_back(new string_property("abc"));
    v.write_xml(value_, 0);

    std::vector<xml_element*> elems;
    get_child_elems_by_name(value_, "elem", elems);
    ASSERT_EQ(elems.size(), 2u);
    EXPECT_EQ(child_texts(value_), (std::vector<std::string>{"#elem", "#elem"}));
    const std::pair<const char*, const char*> expected[] = {{"4", "12"}, {"6", "abc"}};
    for (std::size_t i = 0; i < elems.size(); ++i) {
        EXPECT_EQ(child_texts(elems[i]), (std::vector<std::string>{"#elem", "#elem"}));
        xml_element* datatype_elem = get_xml_elem(elems[i], "datatype");
        xml_element* value_elem = get_xml_elem(elems[i], "value");
        ASSERT_NE(datatype_elem, nullptr);
        ASSERT_NE(value_elem, nullptr);
        EXPECT_EQ(datatype_elem->next_sibling(), value_elem);  // datatype first
        EXPECT_EQ(child_texts(datatype_elem), std::vector<std::string>{expected[i].first});
        EXPECT_EQ(child_texts(value_elem), std::vector<std::string>{expected[i].second});
    }

    vector_property read;
    read.push_back(new int_property(99));
    ASSERT_TRUE(read.read_xml(reparsed(), 0, fixups_, nullptr));
    EXPECT_TRUE(read.equals(&v));
}

TEST_F(PropertyXml, EmptyVectorWritesNoChildren) {
    vector_property().write_xml(value_, 0);
    EXPECT_TRUE(child_texts(value_).empty());
    vector_property read;
    read.push_back(new int_property(1));
    ASSERT_TRUE(read.read_xml(value_, 0, fixups_, nullptr));
    EXPECT_TRUE(read.empty());
}

TEST_F(PropertyXml, VectorPassesPropertyIdFixupsAndOwnerToElements) {
    escaping_callbacks callbacks;
    set_current_xml_callbacks(&callbacks);
    object& target = property_xml_test_object_with_id(17);
    object& owner = property_xml_test_object_with_id(2);
    vector_property v;
    v.push_back(new reference_property(&target));
    v.push_back(new string_property("<"));
    v.push_back(new uint_property(0x80000000u));
    v.write_xml(value_, escaping_callbacks::escaped_property);

    std::vector<xml_element*> elems;
    get_child_elems_by_name(value_, "elem", elems);
    ASSERT_EQ(elems.size(), 3u);
    EXPECT_EQ(child_texts(get_xml_elem(elems[1], "value")), std::vector<std::string>{"&lt;"});
    EXPECT_EQ(child_texts(get_xml_elem(elems[2], "datatype")), std::vector<std::string>{"0"});

    vector_property read;
    ASSERT_TRUE(read.read_xml(reparsed(), escaping_callbacks::escaped_property, fixups_, &owner));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.element_at(1)->as_string(), "<");
    ASSERT_NE(dynamic_cast<uint_property*>(read.element_at(2)), nullptr);
    EXPECT_EQ(dynamic_cast<uint_property*>(read.element_at(2))->value(), 0x80000000u);
    ASSERT_EQ(fixups_.size(), 1u);
    EXPECT_EQ(fixups_[0].value, read.element_at(0));
    EXPECT_EQ(fixups_[0].target_id, 17u);
    EXPECT_EQ(fixups_[0].owner, &owner);
}

TEST_F(PropertyXml, UnreadableVectorElementsRefuseTheVector) {
    struct bad_case {
        const char* what;
        std::function<void(xml_element* elem)> build;  // fills the second "elem"
    };
    const bad_case cases[] = {
        {"no datatype", [](xml_element* elem) { add_xml_text(add_xml_elem(elem, "value"), "1"); }},
        {"datatype without text",
         [](xml_element* elem) {
             add_xml_elem(elem, "datatype");
             add_xml_text(add_xml_elem(elem, "value"), "1");
         }},
        {"unknown datatype",
         [](xml_element* elem) {
             add_xml_datatype(elem, 9999);
             add_xml_text(add_xml_elem(elem, "value"), "1");
         }},
        {"inner vector refuses",
         [](xml_element* elem) {
             add_xml_datatype(elem, datatype::vector);
             add_xml_elem(add_xml_elem(elem, "value"), "elem");
         }},
    };
    object& owner = property_xml_test_object_with_id(1);
    for (const auto& c : cases) {
        SetUp();
        // A good reference element first: its fixup must not survive.
        xml_element* good = add_xml_elem(value_, "elem");
        add_xml_datatype(good, datatype::object_reference);
        add_xml_text(add_xml_elem(good, "value"), "5");
        c.build(add_xml_elem(value_, "elem"));

        vector_property v;
        v.push_back(new int_property(42));
        fixup_list fixups{reference_fixup{nullptr, nullptr, 77, false}};
        EXPECT_FALSE(v.read_xml(value_, 0, fixups, &owner)) << c.what;
        EXPECT_EQ(v.as_string(), "42") << c.what;
        ASSERT_EQ(fixups.size(), 1u) << c.what;
        EXPECT_EQ(fixups[0].target_id, 77u) << c.what;
    }
}

TEST_F(PropertyXml, VectorElemWithoutValueKeepsTheInitialValue) {
    xml_element* elem = add_xml_elem(value_, "elem");
    add_xml_datatype(elem, datatype::integer);
    vector_property v;
    ASSERT_TRUE(v.read_xml(value_, 0, fixups_, nullptr));
    EXPECT_EQ(v.as_string(), "0");
}

}  // namespace
