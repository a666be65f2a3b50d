// What every database object shows on a read: comments cut to the database's
// limit on a character boundary and escaped for an SQL literal of its family,
// the Generate flag, evaluated templates through the installed evaluator, and
// readable size texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "hooks/database_objects/comment_text.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "nbx/scripts.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
namespace comment_text = nbx::database_objects::comment_text;

constexpr std::uint32_t oracle_11g = 62;
constexpr std::uint32_t mysql_51 = 167;
constexpr std::uint32_t mysql_57 = 196;
constexpr std::uint32_t postgres_96 = 354;
constexpr std::uint32_t postgres_10 = 355;

constexpr std::uint32_t definition = 2;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t not_displayed = 77;
constexpr std::uint32_t escaped_comment = 655;
constexpr std::uint32_t rtf_note = 651;
constexpr std::uint32_t evaluated_rtf_note = 1111;

std::string textOf(const opf::object* o, std::uint32_t id) {
    const opf::value_ref v = o->read_property(id);
    const std::string* s = v.as<std::string>();
    return s != nullptr ? *s : "<none>";
}

std::string shownText(const opf::object* o, std::uint32_t id) {
    std::string text;
    if (!o->get_property_as_string(id, text)) return "<none>";
    return text;
}

TEST(CommentText, CutsOnCharacterBoundariesAndCountsCharacters) {
    const std::string e_acute = "\xC3\xA9";        // two bytes
    const std::string euro = "\xE2\x82\xAC";       // three bytes
    const std::string emoji = "\xF0\x9F\x98\x80";  // four bytes
    struct row {
        std::string text;
        std::uint32_t limit;
        std::string expected;
    };
    const row rows[] = {
        {"abcdef", 0, "abcdef"},
        {"abcdef", 3, "abc"},
        {"ab" + e_acute + "cd", 3, "ab" + e_acute},
        {"ab" + e_acute + "cd", 2, "ab"},
        {euro + euro + euro, 2, euro + euro},
        {"a" + emoji + "b", 2, "a" + emoji},
        {"a\xC3"
         "b",
         2, "a\xC3"},               // a broken sequence counts byte by byte
        {"a\xE2\x82", 2, "a\xE2"},  // so does a truncated one at the end
        {"short", 60, "short"},
    };
    for (const row& r : rows) EXPECT_EQ(comment_text::cutToCharacters(r.text, r.limit), r.expected) << r.text;
}

TEST(CommentText, EscapesQuotesAlwaysAndBackslashesWhereTheFamilyReadsThem) {
    EXPECT_EQ(comment_text::escapedForLiteral("It's", false), "It''s");
    EXPECT_EQ(comment_text::escapedForLiteral("''", false), "''''");
    EXPECT_EQ(comment_text::escapedForLiteral("C:\\dir\\", false), "C:\\dir\\");
    EXPECT_EQ(comment_text::escapedForLiteral("C:\\dir\\", true), "C:\\\\dir\\\\");
    EXPECT_EQ(comment_text::escapedForLiteral("It's\\", true), "It''s\\\\");
}

TEST(GenericPhysicalObject, CommentIsCutToTheLimitOfTheKindAndType) {
    const std::string e_acute = "\xC3\xA9";
    struct row {
        std::uint32_t kind;
        std::size_t limit;  // characters of a table's comment
    };
    // MySQL 5.1 keeps 60 characters of a table's comment, 5.5 and later 2048.
    for (const row& r : {row{mysql_51, 60}, row{mysql_57, 2048}}) {
        nbx_test::kind_model k(r.kind);
        opf::object* table = k.m.create(type::table, nullptr, "T");
        const std::string long_comment = std::string(r.limit - 1, 'a') + e_acute + "bc";
        ASSERT_TRUE(k.m.set(table, comment, opf::string_property(long_comment)));
        EXPECT_EQ(textOf(table, comment), std::string(r.limit - 1, 'a') + e_acute) << r.kind;
        EXPECT_EQ(table->get_local_property(comment) != nullptr, true) << "the stored comment stays whole";
        const std::string whole = std::string(r.limit - 1, 'a') + e_acute;
        ASSERT_TRUE(k.m.set(table, comment, opf::string_property(whole)));
        EXPECT_EQ(textOf(table, comment), whole) << r.kind;
    }
}

TEST(GenericPhysicalObject, DefinitionStandsInForAMissingComment) {
    nbx_test::kind_model k(postgres_10);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    EXPECT_EQ(textOf(table, comment), "<none>");
    ASSERT_TRUE(k.m.set(table, definition, opf::string_property("abc  \r\n")));
    EXPECT_EQ(textOf(table, comment), "abc");
    ASSERT_TRUE(k.m.set(table, comment, opf::string_property("own")));
    EXPECT_EQ(textOf(table, comment), "own");
}

TEST(GenericPhysicalObject, EscapedCommentPerFamilyAndReadOnly) {
    struct row {
        std::uint32_t kind;
        const char* comment;
        const char* escaped;
    };
    const row rows[] = {
        {oracle_11g, "It's", "It''s"},
        {postgres_10, "ends in \\", "ends in \\"},
        {mysql_57, "ends in \\", "ends in \\\\"},
        {mysql_57, "It's \\'", "It''s \\\\''"},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k(r.kind);
        opf::object* table = k.m.create(type::table, nullptr, "T");
        EXPECT_EQ(textOf(table, escaped_comment), "<none>");
        ASSERT_TRUE(k.m.set(table, comment, opf::string_property(r.comment)));
        EXPECT_EQ(textOf(table, escaped_comment), r.escaped) << r.kind;
        EXPECT_FALSE(k.m.set(table, escaped_comment, opf::string_property("x"))) << "read-only";
    }
}

TEST(GenericPhysicalObject, GenerateFollowsDisplayedUnlessSet) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    EXPECT_TRUE(nbx::NBXObject::boolProp(table, generate, false));
    ASSERT_TRUE(k.m.set(table, not_displayed, opf::bool_property(true)));
    EXPECT_FALSE(nbx::NBXObject::boolProp(table, generate, true));
    ASSERT_TRUE(k.m.set(table, generate, opf::bool_property(true)));
    EXPECT_TRUE(nbx::NBXObject::boolProp(table, generate, false));
}

// A test double of the script engine: answers the template it was given, or
// reads the evaluated property it is producing, as a hostile template would.
class double_evaluator final : public nbx::NBXScriptEvaluator {
public:
    bool evaluateStandAloneScript(opf::object* o, std::string_view script, bool literal_only,
                                  const nbx::NBXScriptRunLimits&, std::string& result, std::string& error) override {
        ++runs;
        seen_literal_only = literal_only;
        if (fail) {
            error = "failed on purpose";
            return false;
        }
        if (read_own_result) {
            inner_read = textOf(o, evaluated_rtf_note);
            result = "outer";
            return true;
        }
        result = "evaluated " + std::string(script);
        return true;
    }
    int runs = 0;
    bool fail = false;
    bool read_own_result = false;
    bool seen_literal_only = true;
    std::string inner_read;
};

struct installed_evaluator {
    explicit installed_evaluator(nbx::NBXScriptEvaluator* e) : previous(nbx::scriptEvaluator()) {
        nbx::setScriptEvaluator(e);
    }
    ~installed_evaluator() { nbx::setScriptEvaluator(previous); }
    installed_evaluator(const installed_evaluator&) = delete;
    installed_evaluator& operator=(const installed_evaluator&) = delete;
    nbx::NBXScriptEvaluator* previous;
};

TEST(GenericPhysicalObject, EvaluatedTextsRunThroughTheInstalledEvaluator) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(k.m.set(table, rtf_note, opf::string_property("<%= 1 %>")));
    EXPECT_EQ(textOf(table, evaluated_rtf_note), "<none>") << "without an engine nothing runs";
    double_evaluator evaluator;
    installed_evaluator installed(&evaluator);
    EXPECT_EQ(textOf(table, evaluated_rtf_note), "evaluated <%= 1 %>");
    EXPECT_EQ(evaluator.runs, 1);
    EXPECT_FALSE(evaluator.seen_literal_only);
    evaluator.fail = true;
    EXPECT_EQ(textOf(table, evaluated_rtf_note), "<none>") << "a failed run makes nothing";
    EXPECT_EQ(evaluator.runs, 2);
}

TEST(GenericPhysicalObject, ATemplateReadingItsOwnResultGetsNoValueInsteadOfRecursing) {
    nbx_test::kind_model k(oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(k.m.set(table, rtf_note, opf::string_property("<% x %>")));
    double_evaluator evaluator;
    evaluator.read_own_result = true;
    installed_evaluator installed(&evaluator);
    // The inner read is refused, and the outer run, which depended on it, fails.
    EXPECT_EQ(textOf(table, evaluated_rtf_note), "<none>");
    EXPECT_EQ(evaluator.runs, 1);
    EXPECT_EQ(evaluator.inner_read, "<none>");
    EXPECT_FALSE(nbx::lastEvaluationError().empty());
}

TEST(GenericPhysicalObject, SizeTextsShowWordsAndModifiers) {
    nbx_test::kind_model k(postgres_96);
    opf::object* s = k.m.create(type::pgsql_sequence, nullptr, "S");
    struct row {
        std::uint32_t id;
        std::int64_t value;
        const char* shown;
    };
    for (const row& r : {row{907, 5, "5"}, row{908, std::numeric_limits<std::int64_t>::max(), "NO MAXVALUE"},
                         row{907, -std::numeric_limits<std::int64_t>::max(), "NO MINVALUE"}, row{908, 8192, "8192"}}) {
        ASSERT_TRUE(k.m.set(s, r.id, opf::long_long_property(r.value)));
        EXPECT_EQ(shownText(s, r.id), r.shown) << r.value;
    }
    nbx_test::kind_model ten(postgres_10);
    opf::object* descending = ten.m.create(type::pgsql_sequence, nullptr, "D");
    ASSERT_TRUE(ten.m.set(descending, 909, opf::long_long_property(-1)));
    EXPECT_EQ(shownText(descending, 907), "NO MINVALUE") << "the server's own lowest minimum";

    nbx_test::kind_model oracle(oracle_11g);
    opf::object* tablespace = oracle.m.create(type::tablespace, nullptr, "TS");
    opf::object* datafile = oracle.m.create(type::datafile, tablespace, "F");
    ASSERT_NE(datafile, nullptr);
    for (const row& r : {row{790, -1, "UNLIMITED"}, row{790, 34359721984, "UNLIMITED"}, row{790, 2048, "2K"},
                         row{791, 3 * 1024 * 1024, "3M"}, row{791, 1000, "1000"}}) {
        ASSERT_TRUE(oracle.m.set(datafile, r.id, opf::long_long_property(r.value))) << r.id;
        EXPECT_EQ(shownText(datafile, r.id), r.shown) << r.id << " " << r.value;
    }
}

TEST(GenericPhysicalObject, ScriptsComeFromTheDatabaseScriptsUnlessTypedOrPasting) {
    nbx_test::kind_model k(mysql_57);
    constexpr std::uint32_t create_script = 242;
    opf::object* script = nbx::NBXScript::findDbScriptByProperty(&k.m.model(), type::table, create_script);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(nbx::NBXScript::setText(script, "CREATE <%= name %>"));
    opf::object* table = k.m.create(type::table, nullptr, "T");
    EXPECT_EQ(textOf(table, create_script), "CREATE <%= name %>");
    (void)nbx::NBXModel::setModelState(&k.m.model(), nbx::NBXModel::DragDropOrPaste);
    EXPECT_EQ(textOf(table, create_script), "<none>") << "nothing is filled in while pasting";
    (void)nbx::NBXModel::setModelState(&k.m.model(), nbx::NBXModel::Normal);
    ASSERT_TRUE(k.m.set(table, create_script, opf::string_property("typed")));
    EXPECT_EQ(textOf(table, create_script), "typed");
}

}  // namespace
