// The text forms of the domain values: the exact text of each, and which
// texts set a value and which leave it as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"

namespace {

using namespace nbx;

class DomainValueTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
};

struct text_case {
    const char* what;
    std::function<opf::abstract_property*()> make;
    std::string text;
};

TEST_F(DomainValueTexts, EachValueHasItsExactText) {
    NBXObjectIdMap two_pairs;
    two_pairs.idMap.emplace(4, 12);
    two_pairs.idMap.emplace(3, 10);
    NBXObjectIdMap high_ids;
    high_ids.idMap.emplace(4294967295u, 2147483648u);
    const text_case cases[] = {
        {"point",
         [] {
             return new point_property(OPFPoint{10, -20});
         },
         "10,-20"},
        {"rectangle",
         [] {
             return new rect_property(OPFRect{1, 2, 3, 4});
         },
         "1,2,3,4"},
        {"identity transform", [] { return new transform_property(); },
         "1.000000,0.000000,0.000000,0.000000,1.000000,0.000000"},
        {"transform, column by column",
         [] {
             NBXTransform t;
             t.setElement(1, 0, -0.5f);
             t.setElement(2, 1, 1234.25f);
             return new transform_property(t);
         },
         "1.000000,-0.500000,0.000000,0.000000,1.000000,1234.250000"},
        {"type script",
         [] {
             return new type_script_property(NBXTypeScript{6, "X"});
         },
         "6,X"},
        {"default obsolete unique-name option", [] { return new unique_name_option_obsolete_property(); },
         "0,0,False,255,False,False,False"},
        {"pre/post script element",
         [] {
             return new pre_post_script_element_property(NBXPrePostScriptElement{"go", -3});
         },
         "-3,go"},
        {"object type above the signed range", [] { return new object_type_property(4294967295u); }, "-1"},
        {"long string pair",
         [] {
             return new long_string_pair_property(NBXLongStringPair{7, "abc"});
         },
         "7,abc"},
        {"meta filter", [] { return new meta_filter_property(); }, "filter_types"},
        {"default unique-name option", [] { return new unique_name_option_property(); },
         "0,0,False,255,False,False,False,False"},
        {"unique-name option",
         [] {
             return new unique_name_option_property(
                 NBXUniqueNameOption{6, NBXUniqueNameOption::Ask, true, 30, false, true, false, true});
         },
         "6,2,True,30,False,True,False,True"},
        {"ids filter", [] { return new ids_filter_property(); }, "Ids Filter"},
        {"id map", [two_pairs] { return new object_id_map_property(two_pairs); }, "3,10\n4,12"},
        {"id map of high ids", [high_ids] { return new object_id_map_property(high_ids); }, "4294967295,2147483648"},
        {"empty id map", [] { return new object_id_map_property(); }, ""},
        {"model", [] { return new model_property(); }, "model"},
        {"blob", [] { return new binary_property(NBXBinary(3, "a\0b")); }, std::string("a\0b", 3)},
    };
    for (const text_case& c : cases) {
        const std::unique_ptr<opf::abstract_property> value(c.make());
        EXPECT_EQ(value->as_string(), c.text) << c.what;
    }
}

TEST_F(DomainValueTexts, BlobsTypeScriptsAndIdMapsAppendToTheText) {
    std::string text = "> ";
    binary_property(NBXBinary(2, "ab")).to_string(text);
    EXPECT_EQ(text, "> ab");
    text = "> ";
    type_script_property(NBXTypeScript{6, "X"}).to_string(text);
    EXPECT_EQ(text, "> 6,X");
    NBXObjectIdMap m;
    m.idMap.emplace(1, 2);
    text = "> ";
    object_id_map_property(m).to_string(text);
    EXPECT_EQ(text, "> 1,2");
    text = "> ";
    point_property(OPFPoint{1, 2}).to_string(text);
    EXPECT_EQ(text, "1,2");
}

TEST_F(DomainValueTexts, APointIsSetOnlyByExactlyTwoParts) {
    struct point_text {
        const char* text;
        OPFPoint expected;
    };
    const point_text cases[] = {
        {"10,20", {10, 20}},
        {" 10 , 20 ", {10, 20}},
        {"10,,20", {10, 20}},
        {",10,20,", {10, 20}},
        {"10,20,30", {-1, -1}},
        {"10", {-1, -1}},
        {"", {-1, -1}},
        {"x,7", {0, 7}},
        {"\t5\r\n,\n6", {5, 6}},
        {"3abc,4.9", {3, 4}},
        {"99999999999,1", {2147483647, 1}},
    };
    for (const point_text& c : cases) {
        point_property value(OPFPoint{-1, -1});
        value.from_string(c.text);
        EXPECT_EQ(value.value(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(DomainValueTexts, PairsAndOptionsAreSetOnlyByTheirExactPartCount) {
    long_string_pair_property pair(NBXLongStringPair{1, "old"});
    pair.from_string("7,abc");
    EXPECT_EQ(pair.value(), (NBXLongStringPair{7, "abc"}));
    pair.from_string("7,a,b");  // a text with a comma cannot be set from text
    EXPECT_EQ(pair.value(), (NBXLongStringPair{7, "abc"}));

    pre_post_script_element_property element;
    element.from_string("12, text ");
    EXPECT_EQ(element.value(), (NBXPrePostScriptElement{"text", 12}));

    type_script_property script;
    script.from_string("(6,X) ");  // the XML text is not the text form
    EXPECT_EQ(script.value(), (NBXTypeScript{0, "X)"}));

    unique_name_option_property option;
    option.from_string("6,2,true,30,TRUE,yes,1,True");
    EXPECT_EQ(option.value(), (NBXUniqueNameOption{6, 2, true, 30, true, false, false, true}));
    option.from_string("1,1,True,1,True,True,True");  // seven parts: the obsolete form
    EXPECT_EQ(option.value().objectType, 6u);

    unique_name_option_obsolete_property obsolete;
    obsolete.from_string("-1,3,False,64,False,True,False");
    EXPECT_EQ(obsolete.value(), (NBXUniqueNameOption_Obsolete{4294967295u, 3, false, 64, false, true, false}));
}

TEST_F(DomainValueTexts, ATransformIsReadFromSixNumbers) {
    transform_property value;
    value.from_string("2,0,0,0,2,0");
    EXPECT_EQ(value.value().element(0, 0), 2.0f);
    EXPECT_EQ(value.value().element(1, 1), 2.0f);
    value.from_string("1,2,3,4,5");
    EXPECT_EQ(value.value().element(0, 0), 2.0f);
    value.from_string("1e39,-1e39,0.25,0,0,0");  // beyond the float range: infinity of that sign
    EXPECT_EQ(value.value().element(0, 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(value.value().element(1, 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(value.value().element(2, 0), 0.25f);
}

TEST_F(DomainValueTexts, FixedWordValuesKeepTheirContent) {
    NBXObjectIdsFilter filter;
    filter.typeIds[6] = {1};
    ids_filter_property ids(filter);
    ids.from_string("anything");
    EXPECT_EQ(ids.value(), filter);

    meta_filter_property meta;
    const NBXMetaFilter before = meta.value();
    meta.from_string("1,2");
    EXPECT_EQ(meta.value(), before);

    nbx_test::scratch_model m;
    model_property model(NBXModelProp{m.get()});
    model.from_string("model");
    EXPECT_EQ(model.value().model, m.get());

    meta_datatype_property datatype(
        NBXMetaDatatype(nullptr, "INT", "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0, false));
    datatype.from_string(",,False");
    EXPECT_EQ(datatype.value().name(), "INT");
}

TEST_F(DomainValueTexts, IdMapTextsAddTheirPairs) {
    object_id_map_property value;
    value.from_string("3,10\n4,12");
    value.from_string("3,10\n4,12");
    EXPECT_EQ(value.value().idMap.size(), 4u);
    EXPECT_EQ(value.value().idMap.count(3), 2u);

    object_id_map_property odd;
    odd.from_string("7\n 8 , 9 , 10 \n\n4294967295,1");  // a lone number is passed over, extra parts ignored
    const std::vector<std::pair<const std::uint32_t, std::uint32_t>> pairs(odd.value().idMap.begin(),
                                                                           odd.value().idMap.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<const std::uint32_t, std::uint32_t>>{{8, 9}, {4294967295u, 1}}));
}

TEST_F(DomainValueTexts, ABlobIsTheTextsBytes) {
    binary_property value(NBXBinary(2, "xy"));
    value.from_string("hello");
    EXPECT_EQ(value.value(), NBXBinary(5, "hello"));
    value.from_string("");
    EXPECT_EQ(value.value().len(), 0);
    EXPECT_EQ(value.value().data(), nullptr);
}

TEST_F(DomainValueTexts, AnObjectTypeReadsItsTextAsASignedNumber) {
    object_type_property value;
    value.from_string("-2");
    EXPECT_EQ(value.value(), 4294967294u);
    value.from_string("42abc");
    EXPECT_EQ(value.value(), 42u);
}

}  // namespace
