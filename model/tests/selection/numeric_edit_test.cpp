// Setting numbers typed as text: size letters, limits, allowed values and
// the numbers that do not fit.

#include <gtest/gtest.h>

#include <memory>

#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "selection_model.h"
#include "services/object_facts.h"

namespace {

using nbx::NBXObjects;
constexpr std::int64_t none = NBXObjects::no_limit;

// A property of tables with the datatype and no translator.
std::uint32_t tableProperty(std::uint32_t datatype) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(nbx_test::table_type);
    for (const opf::meta_property* p : meta->all_properties())
        if (p->datatype() == datatype && p->id() > 1 && p->id() < 49995 &&
            nbx::NBXPropertyTranslator::instance().translator(nbx_test::table_type, p->id(), 0) == nullptr)
            return p->id();
    return 0;
}

class NumericEdit : public ::testing::Test {
protected:
    nbx_test::selection_model m;
    opf::object* t = m.table("T");
    opf::object* u = m.table("U");
    nbx_test::warning_collector host;
    std::uint32_t integer = tableProperty(opf::datatype::integer);
    std::string subject = nbx::services::metaName(t) + " " +
                          opf::framework::instance().meta_model().meta_object(6)->property(integer)->name();

    bool set(std::string text, std::int64_t hi = none, std::int64_t lo = none, std::vector<std::int64_t> allowed = {},
             bool modifier = true) {
        return NBXObjects::setNumericPropFromString({t, u}, integer, text, modifier, hi, lo, allowed.data(),
                                                    static_cast<int>(allowed.size()), 0, nullptr);
    }
    std::int32_t value() { return opf::value_of<std::int32_t>(*t, integer, -77); }
};

TEST_F(NumericEdit, SizeLettersMultiplyAndTheCallersTextIsCut) {
    ASSERT_NE(integer, 0u);
    std::string text = "2M";
    ASSERT_TRUE(NBXObjects::setNumericPropFromString({t, u}, integer, text, true, none, none, nullptr, 0, 0, nullptr));
    EXPECT_EQ(text, "2");
    EXPECT_EQ(value(), 2 * 1024 * 1024);
    EXPECT_EQ(opf::value_of<std::int32_t>(*u, integer, -77), 2 * 1024 * 1024);
    EXPECT_EQ(m.model()->undo_name(), "Change " + opf::property_name(6, integer, nullptr));
    ASSERT_TRUE(set("1.5K"));
    EXPECT_EQ(value(), 1024);
    ASSERT_TRUE(set("2k"));
    EXPECT_EQ(value(), 2);
    ASSERT_TRUE(set(""));
    EXPECT_FALSE(t->has_local_property(integer));
    EXPECT_TRUE(host.texts.empty());
}

struct refused_case {
    const char* text;
    std::int64_t hi;
    std::int64_t lo;
    std::vector<std::int64_t> allowed;
    const char* message_end;
};

TEST_F(NumericEdit, RefusedNumbersChangeNothingAndTellTheUserWhy) {
    ASSERT_TRUE(set("100"));
    const std::string before = m.bytes();
    const std::vector<refused_case> cases = {
        {"9000", 8192, 0, {}, " must be between 0 and 8192"},
        {"9000", 8192, none, {}, " must be less than or equal to 8192"},
        // The minimum is enforced as well as the maximum.
        {"-5", 8192, 0, {}, " must be between 0 and 8192"},
        {"-5", none, 0, {}, " must be greater than or equal to 0"},
        {"3", none, none, {1, 2, 4}, " must be one of 1, 2 or 4."},
        {"3", none, none, {5}, " must be one of 5."},
        // Too large for the property (32 bits), or for 64 bits after the letter.
        {"3G", none, none, {}, " is too large."},
        {"8388608T", none, none, {}, " is too large."},
        {"99999999999999999999", none, none, {}, " is too large."},
    };
    for (const refused_case& c : cases) {
        host.texts.clear();
        EXPECT_FALSE(set(c.text, c.hi, c.lo, c.allowed)) << c.text;
        EXPECT_EQ(host.texts, std::vector<std::string>{"The value for " + subject + c.message_end}) << c.text;
    }
    EXPECT_EQ(value(), 100);
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

TEST_F(NumericEdit, NumbersWithinTheLimitsAndAnEmptyTextPass) {
    EXPECT_TRUE(set("8192", 8192, 0));
    EXPECT_TRUE(set("0", 8192, 0));
    EXPECT_TRUE(set("4", none, none, {1, 2, 4}));
    EXPECT_EQ(value(), 4);
    EXPECT_TRUE(set("", 8192, 0));
    EXPECT_TRUE(host.texts.empty());
}

TEST_F(NumericEdit, LongLongAndDoublePropertiesAndTheBuiltValue) {
    const std::uint32_t big = tableProperty(opf::datatype::long_long);
    const std::uint32_t real = tableProperty(opf::datatype::real);
    if (big != 0) {
        std::string text = "3T";
        ASSERT_TRUE(NBXObjects::setNumericPropFromString({t}, big, text, true, none, none, nullptr, 0, 0, nullptr));
        EXPECT_EQ(opf::value_of<std::int64_t>(*t, big, 0), 3LL << 40);
    }
    if (real != 0) {
        std::string text = "2K";
        ASSERT_TRUE(NBXObjects::setNumericPropFromString({t}, real, text, true, none, none, nullptr, 0, 0, nullptr));
        EXPECT_EQ(opf::value_of<double>(*t, real, 0), 2.0);
    }
    const std::string before = m.bytes();
    std::unique_ptr<opf::abstract_property> built;
    std::string text = "4K";
    ASSERT_TRUE(NBXObjects::setNumericPropFromString({t}, integer, text, true, none, none, nullptr, 0, 0, &built));
    const auto* typed = dynamic_cast<const opf::int_property*>(built.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->value(), 4096);
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

}  // namespace
