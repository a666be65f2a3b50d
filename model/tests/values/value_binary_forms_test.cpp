// The stored (binary) forms of the domain values: the exact bytes, reading
// them back, and damaged input: cut short, or counts that claim more than
// the input holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "value_test_helpers.h"

namespace {

using namespace nbx;
using nbx_test::hex;
using nbx_test::read_stored;
using nbx_test::stored_form;

struct stored_case {
    const char* what;
    std::function<opf::abstract_property*()> make;
    const char* bytes;
};

NBXObjectIdsFilter six_and_fourteen() {
    NBXObjectIdsFilter f;
    f.typeIds[6] = {10, 11};
    f.typeIds[14] = {};
    return f;
}

NBXMetaDatatype varchar2() {
    NBXMetaDatatype d(nullptr, "VARCHAR2", "SYS", true, true, 1, 2, 4000, false, false, 0, 0, false, false, 0, 0,
                      false);
    d.addAltName("VARCHAR");
    d.addLenQualifier("BYTE");
    d.represents().emplace_back(3, 0);
    return d;
}

std::vector<stored_case> stored_cases() {
    NBXTransform scaled;
    scaled.setElement(2, 1, 0.5f);
    return {
        {"point",
         [] {
             return new point_property(OPFPoint{3, -1});
         },
         "03000000 FFFFFFFF"},
        {"rectangle",
         [] {
             return new rect_property(OPFRect{1, 2, 3, -4});
         },
         "01000000 02000000 03000000 FCFFFFFF"},
        {"empty blob", [] { return new binary_property(); }, "00000000"},
        {"blob", [] { return new binary_property(NBXBinary(3, "abc")); }, "03000000 616263"},
        {"identity transform", [] { return new transform_property(); },
         "0000803F 00000000 00000000 00000000 0000803F 00000000"},
        {"translated transform", [scaled] { return new transform_property(scaled); },
         "0000803F 00000000 00000000 00000000 0000803F 0000003F"},
        {"type script",
         [] {
             return new type_script_property(NBXTypeScript{6, "X"});
         },
         "06000000 01000000 58"},
        {"default obsolete unique-name option", [] { return new unique_name_option_obsolete_property(); },
         "00000000 00000000 00 FF000000 00 00 00"},
        {"obsolete unique-name option",
         [] {
             return new unique_name_option_obsolete_property(
                 NBXUniqueNameOption_Obsolete{6, NBXUniqueNameOption::Ask, true, 30, false, true, false});
         },
         "06000000 02000000 01 1E000000 00 01 00"},
        {"pre/post script element",
         [] {
             return new pre_post_script_element_property(NBXPrePostScriptElement{"ab", 7});
         },
         "07000000 02000000 6162"},
        {"object type", [] { return new object_type_property(0xFFFFFFFE); }, "FEFFFFFF"},
        {"long string pair",
         [] {
             return new long_string_pair_property(NBXLongStringPair{7, "ab"});
         },
         "07000000 02000000 6162"},
        {"empty meta filter", [] { return new meta_filter_property(); }, "00000000 00000000 00000000"},
        {"default unique-name option", [] { return new unique_name_option_property(); },
         "00000000 00000000 00 FF000000 00 00 00 00"},
        {"global unique-name option",
         [] {
             return new unique_name_option_property(
                 NBXUniqueNameOption{14, NBXUniqueNameOption::AutoRename, false, 128, true, false, true, true});
         },
         "0E000000 03000000 00 80000000 01 00 01 01"},
        {"ids filter", [] { return new ids_filter_property(six_and_fourteen()); },
         "02000000 06000000 02000000 0A000000 0B000000 0E000000 00000000"},
        {"id map",
         [] {
             NBXObjectIdMap m;
             m.idMap.emplace(3, 10);
             m.idMap.emplace(4, 12);
             m.idMap.emplace(3, 11);
             return new object_id_map_property(m);
         },
         "03000000 03000000 0A000000 03000000 0B000000 04000000 0C000000"},
        {"default meta datatype", [] { return new meta_datatype_property(); },
         "00000000 00000000 00 00 00000000 00000000 0000000000000000 00 00 00000000 00000000 00 00 00000000 00000000 "
         "00 01 00 00000000 00000000 00000000"},
        {"meta datatype", [] { return new meta_datatype_property(varchar2()); },
         "08000000 5641524348415232 03000000 535953 01 01 01000000 02000000 A00F000000000000 00 00 00000000 00000000 "
         "00 00 00000000 00000000 00 01 00 01000000 07000000 56415243484152 01000000 04000000 42595445 "
         "01000000 03000000 00000000"},
    };
}

class DomainValueStoredForms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
};

TEST_F(DomainValueStoredForms, WriteTheirExactBytesAndReadThemBack) {
    opf::framework& fw = opf::framework::instance();
    for (const stored_case& c : stored_cases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<opf::abstract_property> value(c.make());
        const std::string bytes = stored_form(*value);
        EXPECT_EQ(bytes, hex(c.bytes));

        std::size_t left_over = 1;
        const std::unique_ptr<opf::abstract_property> read = read_stored(fw.datatype_code(*value), bytes, &left_over);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(left_over, 0u);
        EXPECT_TRUE(read->equals(value.get()));
        EXPECT_EQ(stored_form(*read), bytes);
    }
}

TEST_F(DomainValueStoredForms, AFormCutShortIsRefused) {
    opf::framework& fw = opf::framework::instance();
    for (const stored_case& c : stored_cases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<opf::abstract_property> value(c.make());
        const std::string bytes = stored_form(*value);
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_EQ(read_stored(fw.datatype_code(*value), bytes.substr(0, cut)), nullptr) << cut << " bytes";
    }
}

// A count or length read from a file must never decide an allocation before
// it is checked against what the input still holds.
TEST_F(DomainValueStoredForms, CountsBeyondTheInputAreRefusedBeforeAnythingIsAllocated) {
    struct count_case {
        const char* what;
        std::uint32_t code;
        const char* bytes;
    };
    const count_case cases[] = {
        {"blob length", datatype::binary, "FFFFFF7F 616263"},
        {"blob length above the signed range", datatype::binary, "FFFFFFFF 616263"},
        {"ids filter entries", datatype::ids_filter, "FFFFFFFF 06000000 00000000"},
        {"ids of one entry", datatype::ids_filter, "01000000 06000000 FFFFFF3F 0A000000"},
        {"id map pairs", datatype::id_map, "FFFFFF1F 03000000 0A000000"},
        {"type script text", datatype::type_script, "06000000 FFFFFFFF 58"},
        {"meta datatype name", datatype::meta_datatype, "FFFFFF7F 41"},
        {"meta datatype alternative names", datatype::meta_datatype,
         "00000000 00000000 00 00 00000000 00000000 0000000000000000 00 00 00000000 00000000 00 00 00000000 00000000 "
         "00 01 00 FFFFFFFF 00000000 00000000"},
        {"meta datatype neutral datatypes", datatype::meta_datatype,
         "00000000 00000000 00 00 00000000 00000000 0000000000000000 00 00 00000000 00000000 00 00 00000000 00000000 "
         "00 01 00 00000000 00000000 FFFFFF0F 01000000 00000000"},
        {"meta filter properties", datatype::meta_filter, "01000000 FFFFFFFF 00000000"},
    };
    for (const count_case& c : cases) EXPECT_EQ(read_stored(c.code, hex(c.bytes)), nullptr) << c.what;
}

TEST_F(DomainValueStoredForms, AnIdsFilterReadReplacesTheListsOfTheTypesItNames) {
    NBXObjectIdsFilter held;
    held.typeIds[6] = {1};
    held.typeIds[9] = {2, 3};
    ids_filter_property value(held);
    const std::string bytes = hex("02000000 06000000 01000000 0A000000 06000000 01000000 0B000000");
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(value.read(in, nullptr, nullptr));
    // Type 6 appears twice: its later list is kept; type 9 is not named and stays.
    EXPECT_EQ(value.value().typeIds.at(6), (std::vector<std::uint32_t>{11}));
    EXPECT_EQ(value.value().typeIds.at(9), (std::vector<std::uint32_t>{2, 3}));
}

TEST_F(DomainValueStoredForms, AnIdMapReadAddsToThePairsItHolds) {
    NBXObjectIdMap held;
    held.idMap.emplace(5, 7);
    object_id_map_property value(held);
    const std::string bytes = hex("02000000 05000000 09000000 01000000 02000000");
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(value.read(in, nullptr, nullptr));
    const std::vector<std::pair<const std::uint32_t, std::uint32_t>> pairs(value.value().idMap.begin(),
                                                                           value.value().idMap.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<const std::uint32_t, std::uint32_t>>{{1, 2}, {5, 7}, {5, 9}}));
}

TEST_F(DomainValueStoredForms, AMetaDatatypeReadAppendsItsListsAndKeepsItsMetaType) {
    const NBXMetaDatatype source = varchar2();
    NBXMetaDatatype held(reinterpret_cast<const opf::meta_object*>(&source));
    held.addAltName("STRING");
    meta_datatype_property value(held);
    const std::string bytes = stored_form(meta_datatype_property(source));
    opf::binary_input in(std::string_view{bytes});
    ASSERT_TRUE(value.read(in, nullptr, nullptr));
    const NBXMetaDatatype& read = value.value();
    EXPECT_EQ(read.name(), "VARCHAR2");
    EXPECT_EQ(read.maxLen(), 4000);
    EXPECT_EQ(read.altNames(), (std::vector<std::string>{"STRING", "VARCHAR"}));
    EXPECT_EQ(read.metaObj(), held.metaObj());
}

TEST_F(DomainValueStoredForms, ALongMaximumLengthSurvivesTheStoredForm) {
    const NBXMetaDatatype big(nullptr, "CLOB", "", false, false, 0, 0, 4294967296LL * 4, false, false, 0, 0, false,
                              false, 0, 0, false);
    const std::unique_ptr<opf::abstract_property> read =
        read_stored(datatype::meta_datatype, stored_form(meta_datatype_property(big)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<const meta_datatype_property&>(*read).value().maxLen(), 4294967296LL * 4);
}

// Seeds of the binary value fuzz target: each case's datatype code followed
// by its stored form, written only when the fuzz script asks.
TEST_F(DomainValueStoredForms, WritesFuzzSeedsWhenAsked) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    const std::filesystem::path folder = std::filesystem::path(root) / "value_binary";
    std::filesystem::create_directories(folder);
    opf::framework& fw = opf::framework::instance();
    int n = 0;
    for (const stored_case& c : stored_cases()) {
        const std::unique_ptr<opf::abstract_property> value(c.make());
        opf::binary_output out;
        out.write_uint32(fw.datatype_code(*value));
        value->write(out);
        std::ofstream(folder / ("case_" + std::to_string(++n)), std::ios::binary) << out.bytes();
    }
}

}  // namespace
