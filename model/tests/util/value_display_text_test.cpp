// The display text of one property value, by datatype.

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/property_translator.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace {

constexpr std::uint32_t table_type = 6;
constexpr std::uint32_t relation_type = 12;
constexpr std::uint32_t migrate_option = 545;

// A property of the type with the datatype and no translator.
const opf::meta_property* plainProperty(std::uint32_t type, std::uint32_t datatype) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    for (const opf::meta_property* p : meta->all_properties())
        if (p->datatype() == datatype && p->id() < 49995 &&
            nbx::NBXPropertyTranslator::instance().translator(type, p->id(), 0) == nullptr)
            return p;
    return nullptr;
}

class PropertyValueDisplayText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::domain_framework(); }
    std::string text(std::uint32_t type, std::uint32_t datatype, const opf::abstract_property& value) {
        const opf::meta_property* p = plainProperty(type, datatype);
        EXPECT_NE(p, nullptr) << "no plain property of datatype " << datatype;
        return p ? nbx::propertyValueDisplayText(*p, value, nullptr, type) : std::string("?");
    }
};

TEST_F(PropertyValueDisplayText, NumbersShowTheirSizeLetterAndMinusOneShowsNothing) {
    EXPECT_EQ(text(table_type, opf::datatype::integer, opf::int_property(1024)), "1K");
    EXPECT_EQ(text(table_type, opf::datatype::integer, opf::int_property(1000)), "1000");
    EXPECT_EQ(text(table_type, opf::datatype::integer, opf::int_property(-1)), "");
    EXPECT_EQ(text(table_type, opf::datatype::boolean, opf::bool_property(true)), "True");
    EXPECT_EQ(text(table_type, opf::datatype::boolean, opf::bool_property(false)), "False");
    EXPECT_EQ(text(table_type, opf::datatype::string, opf::string_property("x y")), "x y");
}

TEST_F(PropertyValueDisplayText, ATranslatedValueShowsItsDisplayText) {
    const opf::meta_property* p =
        opf::framework::instance().meta_model().meta_object(relation_type)->property(migrate_option);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nbx::propertyValueDisplayText(*p, opf::short_property(3), nullptr, relation_type), "Index");
    EXPECT_EQ(nbx::propertyValueDisplayText(*p, opf::short_property(42), nullptr, relation_type), "");
}

}  // namespace
