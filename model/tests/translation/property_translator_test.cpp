// The translator registry against its tables: every pair both ways, the
// database-specific translators and the choice lists.

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/property_translator.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "translation/translation_rows.h"

namespace {

using nbx::NBXPropertyTranslator;
using nbx::translation::value_kind;

class PropertyTranslator : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::domain_framework(); }
    const NBXPropertyTranslator& registry = NBXPropertyTranslator::instance();

    std::string text(std::uint32_t type, std::uint32_t property, const opf::abstract_property& value,
                     std::uint32_t kind = 0) {
        std::string t = "<untouched>";
        registry.getStringValue(type, property, t, &value, kind);
        return t;
    }
};

std::unique_ptr<opf::abstract_property> valueOf(value_kind kind, std::int32_t number) {
    switch (kind) {
    case value_kind::boolean: return std::make_unique<opf::bool_property>(number != 0);
    case value_kind::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(number));
    case value_kind::integer: return std::make_unique<opf::int_property>(number);
    }
    return nullptr;
}

// Reads the text back through the lookup of the property's own datatype.
bool readBack(const NBXPropertyTranslator& registry, value_kind kind, std::uint32_t type, std::uint32_t property,
              const std::string& text, std::uint32_t db, std::int32_t& number) {
    switch (kind) {
    case value_kind::boolean: {
        bool b = false;
        const bool found = registry.getBoolKeyValue(type, property, text, b, db);
        number = b;
        return found;
    }
    case value_kind::short_int: {
        std::int16_t s = 0;
        const bool found = registry.getShortKeyValue(type, property, text, s, db);
        number = s;
        return found;
    }
    case value_kind::integer: return registry.getIntKeyValue(type, property, text, number, db);
    }
    return false;
}

std::string flipCase(std::string text) {
    for (char& c : text)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return text;
}

TEST_F(PropertyTranslator, EveryPairOfEveryTableTranslatesBothWays) {
    std::size_t checked = 0;
    for (const auto& row : nbx::translation::translatorRows())
        for (const auto& r : row.registrations)
            for (const auto& pair : row.pairs) {
                const std::uint32_t db = row.database_kind;
                const std::string where = std::to_string(r.type) + "/" + std::to_string(r.property) + " kind " +
                                          std::to_string(db) + " value " + std::to_string(pair.value);
                EXPECT_EQ(text(r.type, r.property, *valueOf(row.kind, pair.value), db), pair.text) << where;
                std::int32_t number = -999;
                ASSERT_TRUE(readBack(registry, row.kind, r.type, r.property, std::string(pair.text), db, number))
                    << where;
                EXPECT_EQ(number, pair.value) << where;
                number = -999;
                EXPECT_TRUE(
                    readBack(registry, row.kind, r.type, r.property, flipCase(std::string(pair.text)), db, number));
                EXPECT_EQ(number, pair.value) << where << " (letter case flipped)";
                ++checked;
            }
    EXPECT_GT(checked, 600u);
}

TEST_F(PropertyTranslator, TextsReadBackIgnoringCase) {
    bool on = false;
    EXPECT_TRUE(registry.getBoolKeyValue(11, 690, "on", on, 0));
    EXPECT_TRUE(on);
    EXPECT_TRUE(registry.getBoolKeyValue(11, 690, "Off", on, 0));
    EXPECT_FALSE(on);
    std::int16_t option = 0;
    EXPECT_TRUE(registry.getShortKeyValue(12, 545, "user-defined", option, 0));
    EXPECT_EQ(option, 1);
    std::int16_t sort = 0;
    EXPECT_TRUE(registry.getShortKeyValue(25, 1003, "desc", sort, 0));
    EXPECT_EQ(sort, 1);
}

TEST_F(PropertyTranslator, ASpecificTranslatorComesFirstAndFallsBackToTheGenericOne) {
    std::int32_t level = 0;
    EXPECT_TRUE(registry.getIntKeyValue(13, 535, "EVENT", level, 216));
    EXPECT_EQ(level, 3);  // from the generic translator
    EXPECT_TRUE(registry.getIntKeyValue(13, 535, "EACH ROW", level, 361));
    EXPECT_EQ(level, 2);  // a later PostgreSQL version is served too
    EXPECT_EQ(text(37, 964, opf::short_property(2), 229), "LOB");
    EXPECT_EQ(text(37, 964, opf::short_property(3), 229), "SYSTEM TEMPORARY");
    EXPECT_EQ(text(37, 964, opf::short_property(2), 0), "REGULAR");
    std::int32_t storage = 0;
    EXPECT_TRUE(registry.getIntKeyValue(11, 604, "clustered", storage, 216));
    EXPECT_EQ(storage, 4);
    // A translator without a generic one answers only for its kinds.
    EXPECT_EQ(text(55, 923, opf::short_property(3), 216), "int4");
    EXPECT_EQ(text(55, 923, opf::short_property(3), 62), "<untouched>");
    EXPECT_EQ(text(17, 1084, opf::short_property(1), 62), "<untouched>");
}

TEST_F(PropertyTranslator, ChoiceListsFollowTheSpecificTranslator) {
    EXPECT_EQ(registry.choices(13, 535, 216), (std::vector<std::string>{"EACH STATEMENT", "EACH ROW"}));
    EXPECT_EQ(registry.choices(11, 604, 216), (std::vector<std::string>{"BTREE", "HASH", "GiST", "GIN"}));
    EXPECT_EQ(registry.choices(37, 964, 228),
              (std::vector<std::string>{"", "LARGE", "LOB", "REGULAR", "SYSTEM TEMPORARY", "USER TEMPORARY"}));
    EXPECT_EQ(registry.choices(37, 126, 0), (std::vector<std::string>{"PERMANENT", "TEMPORARY", "UNDO"}));
    EXPECT_EQ(registry.choices(65, 311, 62), (std::vector<std::string>{"Unique", "Primary"}));
}

TEST_F(PropertyTranslator, LoggingServesEveryTypeWithSegmentAttributes) {
    const opf::meta_model& application = opf::framework::instance().meta_model();
    for (const opf::meta_object* type : application.meta_object_list()) {
        const bool segment = type->has_property(395) || type->id() == 64 || type->id() == 37 || type->id() == 26;
        EXPECT_EQ(registry.translator(type->id(), 127, 0) != nullptr, segment) << type->id();
    }
}

// The quick answer a text read asks before it works out the object's
// database, against the registry asked property by property under every
// database kind: a translator of one kind alone (a later version's included)
// must answer true, and a property no kind translates false.
TEST_F(PropertyTranslator, TranslatesAnyAnswersForEveryDatabaseKind) {
    const opf::meta_model& application = opf::framework::instance().meta_model();
    std::vector<std::uint32_t> kinds{0};
    for (const opf::meta_object* type : application.meta_object_list())
        if (nbx::NBXDatabase::isDatabaseObject(type->id())) kinds.push_back(type->id());
    ASSERT_GT(kinds.size(), 2u);
    std::size_t translated = 0;
    std::size_t untranslated = 0;
    for (const opf::meta_object* type : application.meta_object_list()) {
        for (const opf::meta_property* property : type->all_properties()) {
            bool anyKind = false;
            for (const std::uint32_t kind : kinds)
                anyKind = anyKind || registry.translator(type->id(), property->id(), kind) != nullptr;
            EXPECT_EQ(registry.translatesAny(type->id(), property->id()), anyKind)
                << "type " << type->id() << ", property " << property->id();
            ++(anyKind ? translated : untranslated);
        }
    }
    EXPECT_GT(translated, 0u);
    EXPECT_GT(untranslated, translated);
    EXPECT_TRUE(registry.translatesAny(55, 923));  // a PostgreSQL translator alone
}

TEST_F(PropertyTranslator, WrongDatatypesAndUnknownKeysAreNotTranslated) {
    std::int32_t number = 77;
    EXPECT_FALSE(registry.getIntKeyValue(12, 545, "Key", number, 0));  // 545 is a Short
    EXPECT_EQ(number, 77);
    EXPECT_EQ(text(57, 38, opf::bool_property(true)), "<untouched>");  // not registered on Type Attribute
    EXPECT_EQ(text(1, 774, opf::int_property(0)), "<untouched>");      // no text for 0
    std::int32_t keys = 0;
    EXPECT_TRUE(registry.getIntKeyValue(6, 643, "1", keys, 0));
    EXPECT_EQ(keys, 2);
}

}  // namespace
