// The XML forms of the domain values and the domain's XML callbacks: what
// goes into a value element, what survives an XML file written and read
// again, and which damaged elements are read and which refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "nbx/nbx_qmxml.h"
#include "opf/qmxml.h"
#include "value_test_helpers.h"

namespace {

using namespace nbx;
using nbx_test::compact;
using nbx_test::through_xml_file;

class DomainValueXml : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }

    static std::string written(const opf::abstract_property& value) {
        opf::xml_document doc = opf::xml_document::create("value");
        value.write_xml(doc.root(), 0);
        return compact(doc);
    }

    // The value read from a value element given as XML text; null when refused.
    static std::unique_ptr<opf::abstract_property> read_from(std::uint32_t code, const std::string& xml) {
        std::string error;
        const opf::xml_document doc = opf::xml_document::parse(xml, error);
        EXPECT_TRUE(doc) << error;
        std::unique_ptr<opf::abstract_property> value(opf::framework::instance().create_property(code));
        opf::fixup_list fixups;
        if (!doc || !value->read_xml(doc.root(), 0, fixups, nullptr)) return nullptr;
        return value;
    }
};

struct xml_case {
    const char* what;
    std::function<opf::abstract_property*()> make;
    const char* element;
};

NBXObjectIdsFilter value_xml_forms_test_six_and_fourteen() {
    NBXObjectIdsFilter f;
    f.typeIds[6] = {10, 11};
    f.typeIds[14] = {};
    return f;
}

TEST_F(DomainValueXml, EachValueWritesItsElementContent) {
    const xml_case cases[] = {
        {"point",
         [] {
             return new point_property(OPFPoint{10, 20});
         },
         "<value>10,20</value>"},
        {"rectangle",
         [] {
             return new rect_property(OPFRect{0, -1, 2, 3});
         },
         "<value>0,-1,2,3</value>"},
        {"transform", [] { return new transform_property(); },
         "<value>1.000000,0.000000,0.000000,0.000000,1.000000,0.000000</value>"},
        {"type script",
         [] {
             return new type_script_property(NBXTypeScript{6, "X"});
         },
         "<value>(6,X) </value>"},
        {"obsolete unique-name option", [] { return new unique_name_option_obsolete_property(); },
         "<value>0,0,False,255,False,False,False</value>"},
        {"pre/post script element",
         [] {
             return new pre_post_script_element_property(NBXPrePostScriptElement{"a", 1});
         },
         "<value>1,a</value>"},
        {"object type", [] { return new object_type_property(4294967295u); }, "<value>-1</value>"},
        {"long string pair",
         [] {
             return new long_string_pair_property(NBXLongStringPair{7, "ab"});
         },
         "<value>7,ab</value>"},
        {"unique-name option", [] { return new unique_name_option_property(); },
         "<value>0,0,False,255,False,False,False,False</value>"},
        {"blob", [] { return new binary_property(NBXBinary(3, "abc")); }, "<value><![CDATA[YWJj]]></value>"},
        {"ids filter", [] { return new ids_filter_property(value_xml_forms_test_six_and_fourteen()); },
         "<value><item type=\"6\"><ids><id>10</id><id>11</id></ids></item><item type=\"14\"/></value>"},
        {"empty ids filter", [] { return new ids_filter_property(); }, "<value/>"},
        {"id map",
         [] {
             NBXObjectIdMap m;
             m.idMap.emplace(5, 7);
             m.idMap.emplace(5, 9);
             return new object_id_map_property(m);
         },
         "<value><item><src_id>5</src_id><tgt_id>7</tgt_id></item><item><src_id>5</src_id><tgt_id>9</tgt_id></item>"
         "</value>"},
        {"default meta datatype", [] { return new meta_datatype_property(); },
         "<value>,,False,False,0,0,0,False,False,0,0,False,False,0,0,False,True,False,(),(),()</value>"},
        {"meta filter", [] { return new meta_filter_property(); }, "<value><item type=\"0\"/></value>"},
    };
    for (const xml_case& c : cases) {
        const std::unique_ptr<opf::abstract_property> value(c.make());
        EXPECT_EQ(written(*value), c.element) << c.what;
    }
}

TEST_F(DomainValueXml, BlobsAreBase64OfTheProgramsAlphabet) {
    struct blob_case {
        std::string bytes;
        const char* text;
    };
    const blob_case cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI["}, {"a", "YQ[["}, {"\xFB\xFF", "*-8["}, {"", ""},
    };
    for (const blob_case& c : cases) {
        const binary_property value(NBXBinary(static_cast<std::int32_t>(c.bytes.size()), c.bytes.data()));
        opf::xml_document doc = opf::xml_document::create("value");
        value.write_xml(doc.root(), 0);
        std::string text;
        opf::get_xml_text(doc.root(), text, false);
        EXPECT_EQ(text, c.text);
        const std::unique_ptr<opf::abstract_property> read = through_xml_file(value);
        ASSERT_NE(read, nullptr) << c.text;
        EXPECT_TRUE(read->equals(&value)) << c.text;
    }
}

// Every value that has an XML form of its own survives an XML file written
// and read again, texts with commas and blanks at their ends included.
TEST_F(DomainValueXml, ValuesSurviveAnXmlFile) {
    const xml_case cases[] = {
        {"point",
         [] {
             return new point_property(OPFPoint{-7, 2147483647});
         },
         ""},
        {"rectangle",
         [] {
             return new rect_property(OPFRect{1, 2, 3, 4});
         },
         ""},
        {"transform",
         [] {
             NBXTransform t;
             t.setElement(2, 0, -12.5f);
             return new transform_property(t);
         },
         ""},
        {"type script",
         [] {
             return new type_script_property(NBXTypeScript{6, "X"});
         },
         ""},
        {"type script with commas and blanks",
         [] {
             return new type_script_property(NBXTypeScript{242, " CREATE TABLE t (a, b) ;\r\n"});
         },
         ""},
        {"empty type script", [] { return new type_script_property(); }, ""},
        {"type script ending as its form does",
         [] {
             return new type_script_property(NBXTypeScript{1, "f(x) "});
         },
         ""},
        {"pre/post element with commas",
         [] {
             return new pre_post_script_element_property(NBXPrePostScriptElement{"a, b,", -2});
         },
         ""},
        {"pre/post element with an empty text", [] { return new pre_post_script_element_property(); }, ""},
        {"long string pair with commas",
         [] {
             return new long_string_pair_property(NBXLongStringPair{3, "%Table%_%Column%, x "});
         },
         ""},
        {"object type", [] { return new object_type_property(3000000000u); }, ""},
        {"unique-name option",
         [] {
             return new unique_name_option_property(
                 NBXUniqueNameOption{6, NBXUniqueNameOption::Disallow, true, 30, true, false, true, true});
         },
         ""},
        {"obsolete unique-name option",
         [] {
             return new unique_name_option_obsolete_property(
                 NBXUniqueNameOption_Obsolete{9, NBXUniqueNameOption::Ask, false, 18, false, true, true});
         },
         ""},
        {"ids filter", [] { return new ids_filter_property(value_xml_forms_test_six_and_fourteen()); }, ""},
        {"id map with high ids",
         [] {
             NBXObjectIdMap m;
             m.idMap.emplace(4294967295u, 1);
             m.idMap.emplace(4294967295u, 2147483648u);
             return new object_id_map_property(m);
         },
         ""},
    };
    for (const xml_case& c : cases) {
        const std::unique_ptr<opf::abstract_property> value(c.make());
        const std::unique_ptr<opf::abstract_property> read = through_xml_file(*value);
        ASSERT_NE(read, nullptr) << c.what;
        if (std::string_view(c.what) == "ids filter") {
            // A type without ids is not carried.
            EXPECT_EQ(read->as_string(), "Ids Filter");
            const auto& ids = static_cast<const ids_filter_property&>(*read).value().typeIds;
            EXPECT_EQ(ids.size(), 1u);
            EXPECT_EQ(ids.at(6), (std::vector<std::uint32_t>{10, 11}));
            continue;
        }
        EXPECT_TRUE(read->equals(value.get())) << c.what << ": \"" << read->as_string() << '"';
    }
}

TEST_F(DomainValueXml, ReadersTakeTheFormsTheyMayMeet) {
    struct read_case {
        const char* what;
        std::uint32_t code;
        const char* xml;
        const char* text;  // of the value read
    };
    const read_case cases[] = {
        {"a bare type script", datatype::type_script, "<value>6,X</value>", "6,X"},
        {"an empty blob element", datatype::binary, "<value/>", ""},
        {"ids items without a type or without ids", datatype::ids_filter,
         "<value><item><ids><id>1</id></ids></item><item type=\"6\"/><item type=\"9\"><ids><id>4</id></ids></item>"
         "</value>",
         "Ids Filter"},
        {"id map items without both ids", datatype::id_map,
         "<value><item><src_id>1</src_id></item><item><tgt_id>2</tgt_id></item><item><src_id>3</src_id>"
         "<tgt_id>4</tgt_id></item></value>",
         "3,4"},
        {"a meta datatype", datatype::meta_datatype, "<value>VARCHAR,,True</value>",
         ",,False,False,0,0,0,False,False,0,0,False,False,0,0,False,True,False,(),(),()"},
    };
    for (const read_case& c : cases) {
        const std::unique_ptr<opf::abstract_property> value = read_from(c.code, c.xml);
        ASSERT_NE(value, nullptr) << c.what;
        EXPECT_EQ(value->as_string(), c.text) << c.what;
    }
    const auto ids = read_from(datatype::ids_filter, "<value><item type=\"9\"><ids><id>4</id></ids></item></value>");
    EXPECT_EQ(static_cast<const ids_filter_property&>(*ids).value().typeIds.at(9), (std::vector<std::uint32_t>{4}));
}

// What no writer writes: a value the type does not have is damage, never
// a default in its place.
TEST_F(DomainValueXml, DamagedElementsAreRefused) {
    const struct {
        const char* what;
        std::uint32_t code;
        const char* xml;
    } damaged[] = {
        {"a type script without a comma", datatype::type_script, "<value>(5) </value>"},
        {"an empty type script element", datatype::type_script, "<value/>"},
        {"a type script without a number", datatype::type_script, "<value>(x,X) </value>"},
        {"a pair without a comma", datatype::long_string_pair, "<value>7</value>"},
        {"a pre or post script without a number", datatype::pre_post_script_element, "<value>,text</value>"},
        {"a point with three parts", datatype::point, "<value>1,2,3</value>"},
        {"a point with a part that is no number", datatype::point, "<value>1,y</value>"},
        {"a rectangle with an empty part", datatype::rectangle, "<value>1,2,,4</value>"},
        {"an id that is no number", datatype::ids_filter,
         "<value><item type=\"9\"><ids><id>4x</id></ids></item></value>"},
        {"an id map id that is no number", datatype::id_map,
         "<value><item><src_id>3</src_id><tgt_id>-4</tgt_id></item></value>"},
        {"a unique-name option outside its enumeration", datatype::unique_name_option_obsolete,
         "<value>0,4,False,255,False,False,False</value>"},
        {"a unique-name option with a flag that is no flag", datatype::unique_name_option_obsolete,
         "<value>0,0,yes,255,False,False,False</value>"},
    };
    for (const auto& d : damaged) EXPECT_EQ(read_from(d.code, d.xml), nullptr) << d.what;
    EXPECT_EQ(read_from(datatype::binary, "<value>YW@j</value>"), nullptr);
    EXPECT_EQ(read_from(datatype::meta_filter, "<value/>"), nullptr);
    EXPECT_EQ(read_from(datatype::meta_filter, "<value><item type=\"1\"><props><prop/></props></item></value>"),
              nullptr);
}

TEST_F(DomainValueXml, TheCallbacksNameEachDomainDatatype) {
    const nbx_qmxml callbacks;
    struct name_case {
        std::uint32_t code;
        const char* name;
        bool base64_text;
        bool text_content;
    };
    const name_case cases[] = {
        {10, "point", false, true},
        {11, "rect", false, true},
        {12, "binary", true, true},
        {13, "transform", false, true},
        {14, "metadatatype", false, true},
        {15, "typescript", false, true},
        {16, "uniquenameoption_obsolete", false, true},
        {17, "pre_post_script_element", false, true},
        {18, "meta_type", false, true},
        {19, "long_string_pair", false, true},
        {20, "meta_filter", false, false},
        {21, "uniquenameoption", false, true},
        {22, "ids_filter", false, false},
        {23, "id_map", false, false},
        {24, "model", false, true},
    };
    for (const name_case& c : cases) {
        std::string name;
        bool first = !c.base64_text;
        bool second = !c.text_content;
        EXPECT_TRUE(callbacks.datatype_xml_name(c.code, name, first, second));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(first, c.base64_text) << c.name;
        EXPECT_EQ(second, c.text_content) << c.name;
        std::uint32_t code = 0;
        EXPECT_TRUE(callbacks.datatype_from_xml_name(c.name, code, first, second));
        EXPECT_EQ(code, c.code);
    }
    for (const char* other : {"Point", "points", "", "unknown"}) {
        std::uint32_t code = 99;
        bool first = true;
        bool second = false;
        EXPECT_FALSE(callbacks.datatype_from_xml_name(other, code, first, second)) << other;
        EXPECT_EQ(code, 0u);
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
    }
    for (const std::uint32_t other : {0u, 6u, 9u, 25u, 99u}) {
        std::string name;
        bool first = true;
        bool second = false;
        EXPECT_FALSE(callbacks.datatype_xml_name(other, name, first, second));
        EXPECT_EQ(name, "unknown");
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
    }
}

TEST_F(DomainValueXml, TheCallbacksTellWhichTextsAreEscaped) {
    const nbx_qmxml callbacks;
    for (const std::uint32_t script : {242u, 295u, 299u, 320u, 321u, 372u, 373u, 374u, 380u, 393u, 394u, 395u,
                                       403u, 494u, 495u, 574u, 656u, 787u, 788u, 789u, 825u, 834u, 868u}) {
        EXPECT_TRUE(callbacks.escape_text(script)) << script;
        EXPECT_TRUE(callbacks.special_text(script)) << script;
    }
    for (const std::uint32_t text : {2u, 167u, 181u, 191u, 339u, 647u, 651u, 652u, 1104u, 1109u}) {
        EXPECT_TRUE(callbacks.escape_text(text)) << text;
        EXPECT_FALSE(callbacks.special_text(text)) << text;
    }
    for (const std::uint32_t other : {0u, 1u, 39u, 241u, 243u, 869u, 1110u, 49999u}) {
        EXPECT_FALSE(callbacks.escape_text(other)) << other;
        EXPECT_FALSE(callbacks.special_text(other)) << other;
    }
    // The framework keeps a copy and asks it for String values.
    ASSERT_NE(opf::current_xml_callbacks(), nullptr);
    opf::xml_document doc = opf::xml_document::create("value");
    opf::string_property("a<b & \"c\"").write_xml(doc.root(), 191);
    std::string text;
    opf::get_xml_text(doc.root(), text, false);
    EXPECT_EQ(text, "a&lt;b &amp; &quot;c&quot;");
    const std::unique_ptr<opf::abstract_property> read = through_xml_file(opf::string_property("x\r\n<y>"), 242);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->as_string(), "x\r\n<y>");
}

// Seeds of the XML value fuzz target: a value element per case, its datatype
// code in the attribute "code", written only when the fuzz script asks.
TEST_F(DomainValueXml, WritesFuzzSeedsWhenAsked) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    const std::filesystem::path folder = std::filesystem::path(root) / "value_xml";
    std::filesystem::create_directories(folder);
    opf::framework& fw = opf::framework::instance();
    const std::function<opf::abstract_property*()> makers[] = {
        [] {
            return new point_property(OPFPoint{10, 20});
        },
        [] {
            return new rect_property(OPFRect{0, -1, 2, 3});
        },
        [] { return new binary_property(NBXBinary(3, "abc")); },
        [] { return new transform_property(); },
        [] { return new meta_datatype_property(); },
        [] {
            return new type_script_property(NBXTypeScript{6, "a, b"});
        },
        [] { return new unique_name_option_obsolete_property(); },
        [] {
            return new pre_post_script_element_property(NBXPrePostScriptElement{"a,b", 1});
        },
        [] { return new object_type_property(6); },
        [] {
            return new long_string_pair_property(NBXLongStringPair{7, "ab"});
        },
        [] { return new meta_filter_property(); },
        [] { return new unique_name_option_property(); },
        [] { return new ids_filter_property(value_xml_forms_test_six_and_fourteen()); },
        [] {
            NBXObjectIdMap m;
            m.idMap.emplace(5, 7);
            return new object_id_map_property(m);
        },
    };
    int n = 0;
    for (const auto& make : makers) {
        const std::unique_ptr<opf::abstract_property> value(make());
        opf::xml_document doc = opf::xml_document::create("value");
        opf::add_xml_att(doc.root(), "code", fw.datatype_code(*value));
        value->write_xml(doc.root(), 0);
        std::ofstream(folder / ("case_" + std::to_string(++n) + ".xml"), std::ios::binary) << doc.serialize();
    }
}

}  // namespace
