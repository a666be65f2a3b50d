// What a run of rules keeps of a column's reads: a flag and the datatype
// are read once between two changes of the model, and every change in
// between (a set, a delete, a change of another object, an undo) is seen by
// the next read. A built-in Type's name is learnt once for the run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "catalog/object_queries.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/database_objects/type.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"

namespace rule_run_reads {

using nbx::columns::datatype_lookup::builtin_datatype;
using nbx::columns::datatype_lookup::known_name;
using nbx::NBXPropertyDependency::rule_run;
using nbx::NBXPropertyDependency::runDatabaseKind;
using nbx::NBXPropertyDependency::runDatatype;
using nbx::NBXPropertyDependency::runFlag;
namespace type = nbx::meta_type;

constexpr std::uint32_t memo_name = 1;
constexpr std::uint32_t memo_auto_increment = 599;
constexpr std::uint32_t memo_sql_server_2012 = 306;

int reads = 0;

bool countedFlag(const opf::object* o, std::uint32_t property_id) {
    ++reads;
    return nbx::NBXObject::boolProp(o, property_id, false);
}

opf::object* countedDatatype(const opf::object* o) {
    ++reads;
    return nbx::catalog::datatypeOf(o);
}

struct ColumnsOfATable : nbx_test::kind_model {
    ColumnsOfATable() : kind_model(memo_sql_server_2012) {
        EXPECT_TRUE(setType(column, "int"));
        EXPECT_TRUE(setType(other, "int"));
        m.commit();
    }
    bool flagNow() const { return nbx::NBXObject::boolProp(column, memo_auto_increment, false); }

    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
    opf::object* other = m.create(type::column, table, "B");
};

// The other column a varchar, so that the two columns have Types of their own.
struct ColumnsOfTwoTypes : ColumnsOfATable {
    ColumnsOfTwoTypes() {
        EXPECT_TRUE(setType(other, "varchar"));
        m.commit();
    }
};

struct between_reads {
    const char* what;
    std::function<bool(ColumnsOfATable&)> before;  // committed before the first read
    std::function<bool(ColumnsOfATable&)> change;  // between the two reads
    int reads_again;                               // of the flag and the datatype, by the second read
    bool changes_what_is_read;                     // the flag's or the datatype's value
};

bool nothing(ColumnsOfATable&) { return true; }
bool setFlag(ColumnsOfATable& t) { return t.m.set(t.column, memo_auto_increment, opf::bool_property(true)); }
bool setVarchar(ColumnsOfATable& t) { return t.setType(t.column, "varchar"); }
bool undo(ColumnsOfATable& t) {
    t.m.commit();
    t.m.model().undo();
    return true;
}

const between_reads steps[] = {
    {"nothing", nothing, nothing, 0, false},
    // The change's own rules read the column again at its new state, and
    // the marks they set after (of other properties) keep those reads.
    {"the flag set", nothing, setFlag, 1, true},
    {"the flag deleted", setFlag, [](ColumnsOfATable& t) { return t.column->delete_property(memo_auto_increment); }, 0,
     true},
    {"the datatype changed", nothing, setVarchar, 0, true},
    {"another column renamed", nothing,
     [](ColumnsOfATable& t) { return t.m.set(t.other, memo_name, opf::string_property("C")); }, 2, false},
    {"the flag's setting undone", setFlag, undo, 2, true},
    {"the datatype's change undone", setVarchar, undo, 2, true},
};

TEST(RuleRunReads, AReadBetweenTwoChangesIsMadeOnceAndEveryChangeIsSeen) {
    for (const between_reads& s : steps) {
        ColumnsOfATable t;
        ASSERT_TRUE(s.before(t)) << s.what;
        t.m.commit();
        const rule_run run;
        reads = 0;
        const bool flag_before = t.flagNow();
        opf::object* const datatype_before = nbx::catalog::datatypeOf(t.column);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), flag_before) << s.what;
            EXPECT_EQ(runDatatype(t.column, &countedDatatype), datatype_before) << s.what;
        }
        EXPECT_EQ(reads, 2) << s.what << ": kept until the model changes";
        ASSERT_TRUE(s.change(t)) << s.what;
        reads = 0;
        EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), t.flagNow()) << s.what;
        EXPECT_EQ(runDatatype(t.column, &countedDatatype), nbx::catalog::datatypeOf(t.column)) << s.what;
        EXPECT_EQ(reads, s.reads_again) << s.what;
        EXPECT_EQ(t.flagNow() != flag_before || nbx::catalog::datatypeOf(t.column) != datatype_before,
                  s.changes_what_is_read)
            << s.what;
    }
}

// A mark is a change that only its own property reads: after a mark of
// another property the flag's read stays, whether the rules ask that
// property or not (a mark of the flag itself: RuleRunAnswers), and a mark
// that is not the only change since keeps nothing. The marks are made without hooks here,
// so that each is the one change the memo is told of. (Is Unsigned is
// not marked on an int column of SQL Server: marking it is a change.)
TEST(RuleRunReads, AMarkKeepsTheReadsUnlessItsPropertyIsOneTheRulesRead) {
    constexpr std::uint32_t memo_is_unsigned = 600;
    constexpr std::uint32_t memo_zerofill = 602;
    struct mark_case {
        const char* what;
        std::uint32_t marked;
        bool mark;
        bool another_change_first;
        bool asked_first;  // once asked, asked for the thread's life: the last case
        bool flag_read_again;
    };
    const mark_case cases[] = {
        {"a property never asked", memo_is_unsigned, true, false, false, false},
        {"a property never asked, after another change", memo_is_unsigned, true, true, false, true},
        {"another flag asked", memo_zerofill, true, false, true, false},
    };
    for (const mark_case& c : cases) {
        ColumnsOfATable t;
        ASSERT_TRUE(t.m.set(t.column, memo_auto_increment, opf::bool_property(true))) << c.what;
        t.m.commit();
        ASSERT_FALSE(t.column->is_not_inheritable(memo_is_unsigned)) << c.what;
        const rule_run run;
        ASSERT_TRUE(runFlag(t.column, memo_auto_increment, &countedFlag)) << c.what;
        ASSERT_EQ(runDatatype(t.column, &countedDatatype), t.typeNamed("int")) << c.what;
        if (c.asked_first) {
            ASSERT_FALSE(runFlag(t.column, c.marked, &countedFlag)) << c.what;
        }
        const std::uint64_t stamp = t.m.model().change_stamp();
        {
            const opf::semantics_suspension no_hooks;
            if (c.another_change_first) {
                ASSERT_TRUE(t.other->set_property(memo_name, opf::string_property("C"))) << c.what;
            }
            ASSERT_TRUE(t.column->set_not_inheritable(c.marked, c.mark)) << c.what;
        }
        if (c.another_change_first) {
            ASSERT_GT(t.m.model().change_stamp(), stamp + 1) << c.what;
        } else {
            ASSERT_EQ(t.m.model().change_stamp(), stamp + 1) << c.what;
        }
        nbx::NBXPropertyDependency::runMarkChanged(t.column, c.marked);
        reads = 0;
        EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), t.flagNow()) << c.what;
        EXPECT_EQ(reads, c.flag_read_again ? 1 : 0) << c.what;
        EXPECT_EQ(runDatatype(t.column, &countedDatatype), nbx::catalog::datatypeOf(t.column)) << c.what;
    }
}

// A mark of a flag the run has read may change what the flag reads (a value
// the column inherited is blocked): that read goes, the column's other reads
// stay. What the flag reads is played by `markedFlag`, so that the mark can
// be the one change since the reads.
bool marked_flag_value = false;

bool markedFlag(const opf::object*, std::uint32_t) {
    ++reads;
    return marked_flag_value;
}

TEST(RuleRunReads, AMarkOfAFlagTheRunReadMakesItsNextReadRead) {
    constexpr std::uint32_t memo_zerofill = 602;
    for (const bool builtin_asked_first : {false, true}) {
        ColumnsOfATable t;
        const rule_run run;
        // As a column's decisions do: its built-in type asked, and the flags of
        // the same column after it.
        if (builtin_asked_first) {
            ASSERT_EQ(nbx::NBXPropertyDependency::runBuiltinTypeOf(t.column, &countedDatatype,
                                                                   &nbx::database_objects::NBXType::resolveBuiltinType),
                      t.typeNamed("int"));
        }
        marked_flag_value = true;
        ASSERT_TRUE(runFlag(t.column, memo_zerofill, &markedFlag));
        const bool other = runFlag(t.column, memo_auto_increment, &countedFlag);
        const std::uint64_t stamp = t.m.model().change_stamp();
        {
            const opf::semantics_suspension no_hooks;
            ASSERT_TRUE(t.column->set_not_inheritable(memo_zerofill, true));
        }
        ASSERT_EQ(t.m.model().change_stamp(), stamp + 1) << "the mark is the one change";
        nbx::NBXPropertyDependency::runMarkChanged(t.column, memo_zerofill);
        marked_flag_value = false;
        reads = 0;
        EXPECT_FALSE(runFlag(t.column, memo_zerofill, &markedFlag));
        EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), other);
        EXPECT_EQ(other, t.flagNow());
        EXPECT_EQ(reads, 1) << "the marked flag is read again, the other is kept";
    }
}

// A mark taken back at once, with nothing else changed, leaves the flag
// reading as before the mark: its read that the mark dropped is kept again.
// Any other change since, a read of it since, or another object's or
// property's mark taken back, keeps nothing, and the flag is read anew (what
// it reads is changed after the mark, so that a read kept wrongly shows).
TEST(RuleRunReads, AMarkTakenBackAtOnceKeepsTheReadItDropped) {
    constexpr std::uint32_t memo_zerofill = 602;
    constexpr std::uint32_t memo_binary = 601;
    struct taken_back_case {
        const char* what;
        std::function<bool(ColumnsOfATable&)> between;  // after the mark
        bool other_column;
        std::uint32_t taken_back;
        bool kept;
    };
    const taken_back_case cases[] = {
        {"taken back at once", nothing, false, memo_zerofill, true},
        {"another object changed first",
         [](ColumnsOfATable& t) {
             const opf::semantics_suspension no_hooks;
             return t.other->set_property(memo_name, opf::string_property("C"));
         },
         false, memo_zerofill, false},
        {"another property's mark taken back", nothing, false, memo_binary, false},
        {"another column's mark taken back", nothing, true, memo_zerofill, false},
    };
    for (const taken_back_case& c : cases) {
        ColumnsOfATable t;
        const rule_run run;
        marked_flag_value = true;
        ASSERT_TRUE(runFlag(t.column, memo_zerofill, &markedFlag)) << c.what;
        const std::uint64_t stamp = t.m.model().change_stamp();
        {
            const opf::semantics_suspension no_hooks;
            ASSERT_TRUE(t.column->set_not_inheritable(memo_zerofill, true)) << c.what;
        }
        ASSERT_EQ(t.m.model().change_stamp(), stamp + 1) << c.what << ": the mark is the one change";
        nbx::NBXPropertyDependency::runMarkChanged(t.column, memo_zerofill);
        ASSERT_TRUE(c.between(t)) << c.what;
        marked_flag_value = false;
        nbx::NBXPropertyDependency::runMarkTakenBack(c.other_column ? t.other : t.column, c.taken_back);
        reads = 0;
        EXPECT_EQ(runFlag(t.column, memo_zerofill, &markedFlag), c.kept) << c.what;
        EXPECT_EQ(reads, c.kept ? 0 : 1) << c.what;
    }
    // A read since the mark is the one the run keeps.
    ColumnsOfATable t;
    const rule_run run;
    marked_flag_value = true;
    ASSERT_TRUE(runFlag(t.column, memo_zerofill, &markedFlag));
    {
        const opf::semantics_suspension no_hooks;
        ASSERT_TRUE(t.column->set_not_inheritable(memo_zerofill, true));
    }
    nbx::NBXPropertyDependency::runMarkChanged(t.column, memo_zerofill);
    marked_flag_value = false;
    EXPECT_FALSE(runFlag(t.column, memo_zerofill, &markedFlag));
    nbx::NBXPropertyDependency::runMarkTakenBack(t.column, memo_zerofill);
    reads = 0;
    EXPECT_FALSE(runFlag(t.column, memo_zerofill, &markedFlag));
    EXPECT_EQ(reads, 0);
}

// Through the hooks: a column's mark of a property no rule asks keeps what
// the run read of the column.
TEST(RuleRunReads, AColumnsMarkOfAnUnaskedPropertyKeepsTheRunsReads) {
    constexpr std::uint32_t memo_is_unsigned = 600;
    ColumnsOfATable t;
    ASSERT_FALSE(t.column->is_not_inheritable(memo_is_unsigned));
    const rule_run run;
    const bool flag = runFlag(t.column, memo_auto_increment, &countedFlag);
    const std::uint64_t stamp = t.m.model().change_stamp();
    reads = 0;
    ASSERT_TRUE(t.column->set_not_inheritable(memo_is_unsigned, true));
    ASSERT_GT(t.m.model().change_stamp(), stamp);
    EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), flag);
    EXPECT_EQ(flag, t.flagNow());
    EXPECT_EQ(reads, 0);
}

// The built-in type behind a column's datatype, asked by each of a column's
// decisions, is kept for the column asked last only while the reads it came
// with stay: across a mark of another property, not across a mark of the
// datatype nor any other change, and never handed to another column.
TEST(RuleRunReads, TheBuiltinTypeOfTheColumnAskedLastIsKeptWhileItsReadsAre) {
    using nbx::database_objects::NBXType;
    using nbx::NBXPropertyDependency::runBuiltinTypeOf;
    constexpr std::uint32_t memo_is_unsigned = 600;
    constexpr std::uint32_t memo_datatype = 236;
    const auto markOnly = [](ColumnsOfATable& t, std::uint32_t property_id) {
        const std::uint64_t stamp = t.m.model().change_stamp();
        {
            const opf::semantics_suspension no_hooks;
            EXPECT_TRUE(t.column->set_not_inheritable(property_id, true));
        }
        EXPECT_EQ(t.m.model().change_stamp(), stamp + 1) << property_id << ": the mark is the one change";
        nbx::NBXPropertyDependency::runMarkChanged(t.column, property_id);
    };
    // The change (or, for a mark, the framework's read of the value before
    // it) may have read the datatype again already.
    constexpr int any = -1;
    struct builtin_case {
        const char* what;
        std::function<void(ColumnsOfATable&)> between;
        int reads_again;
    };
    const builtin_case cases[] = {
        {"nothing", [](ColumnsOfATable&) {}, 0},
        {"the other column asked",
         [](ColumnsOfATable& t) {
             EXPECT_EQ(runBuiltinTypeOf(t.other, &countedDatatype, &NBXType::resolveBuiltinType),
                       t.typeNamed("varchar"));
         },
         0},
        {"a mark of another property", [&](ColumnsOfATable& t) { markOnly(t, memo_is_unsigned); }, 0},
        {"a mark of the datatype", [&](ColumnsOfATable& t) { markOnly(t, memo_datatype); }, any},
        {"the datatype changed", [](ColumnsOfATable& t) { EXPECT_TRUE(setVarchar(t)); }, any},
        {"the flag set", [](ColumnsOfATable& t) { EXPECT_TRUE(setFlag(t)); }, any},
        {"the other column's datatype changed", [](ColumnsOfATable& t) { EXPECT_TRUE(t.setType(t.other, "bigint")); },
         any},
    };
    for (const builtin_case& c : cases) {
        ColumnsOfTwoTypes t;
        const rule_run run;
        EXPECT_EQ(runBuiltinTypeOf(t.column, &countedDatatype, &NBXType::resolveBuiltinType), t.typeNamed("int"))
            << c.what;
        // The flag and the model's kind are asked of the same column, as its
        // decisions do.
        EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), t.flagNow()) << c.what;
        EXPECT_EQ(runDatabaseKind(t.column, &nbx::NBXObject::databaseType), memo_sql_server_2012) << c.what;
        c.between(t);
        reads = 0;
        opf::object* const answered = runBuiltinTypeOf(t.column, &countedDatatype, &NBXType::resolveBuiltinType);
        if (c.reads_again != any) {
            EXPECT_EQ(reads, c.reads_again) << c.what;
        }
        // The datatype's read hooks may ask the memo themselves: the truth
        // is read after the answer.
        EXPECT_EQ(answered, NBXType::resolveBuiltinType(nbx::catalog::datatypeOf(t.column))) << c.what;
        EXPECT_EQ(runFlag(t.column, memo_auto_increment, &countedFlag), t.flagNow()) << c.what;
        EXPECT_EQ(runDatabaseKind(t.column, &nbx::NBXObject::databaseType), memo_sql_server_2012) << c.what;
        EXPECT_EQ(runBuiltinTypeOf(t.other, &countedDatatype, &NBXType::resolveBuiltinType),
                  NBXType::resolveBuiltinType(nbx::catalog::datatypeOf(t.other)))
            << c.what;
    }
}

TEST(RuleRunReads, TheColumnsOfATableAreKeptApartAndOutsideARunEveryReadReads) {
    ColumnsOfATable t;
    ASSERT_TRUE(t.m.set(t.column, memo_auto_increment, opf::bool_property(true)));
    ASSERT_TRUE(t.setType(t.other, "varchar"));
    {
        const rule_run run;
        EXPECT_TRUE(runFlag(t.column, memo_auto_increment, &countedFlag));
        EXPECT_FALSE(runFlag(t.other, memo_auto_increment, &countedFlag));
        EXPECT_EQ(runDatatype(t.column, &countedDatatype), t.typeNamed("int"));
        EXPECT_EQ(runDatatype(t.other, &countedDatatype), t.typeNamed("varchar"));
    }
    reads = 0;
    EXPECT_TRUE(runFlag(t.column, memo_auto_increment, &countedFlag));
    EXPECT_TRUE(runFlag(t.column, memo_auto_increment, &countedFlag));
    EXPECT_EQ(reads, 2);
}

// The rules never rename a built-in Type, so a run asks its name once; a
// rename seen only after the run is what that costs anyone who renames one
// while rules run.
// Each object's flags as `playedFlag` gives them: a value of its own for
// every object and property, so that an answer taken from another entry of
// the memo shows.
const opf::object* played_column = nullptr;

bool playedFlag(const opf::object* o, std::uint32_t property_id) {
    ++reads;
    return (property_id / 64 + property_id % 7 + (o == played_column ? 1u : 0u)) % 2 == 1;
}

// The memo looks first where it last found or kept a read of the property:
// reads of one property on two columns, of properties that share that place
// (ids 64 apart), more reads than it keeps (the oldest make room), and a
// mark that drops a property's reads and moves the rest must all still
// answer with their own object's and property's value.
TEST(RuleRunReads, EveryKeptReadAnswersForItsOwnObjectAndPropertyWhereverItWasKept) {
    ColumnsOfATable t;
    played_column = t.column;
    const std::uint32_t ids[] = {599, 663, 727, 600, 664, 601, 603, 604, 620, 621};
    struct read_step {
        const char* what;
        std::size_t first;  // of ids, both columns
        std::size_t last;
        bool reversed;
    };
    const read_step steps[] = {
        {"the first four, kept", 0, 4, false},
        {"the first four again", 0, 4, false},
        {"backwards", 0, 4, true},
        {"all ten, more than are kept", 0, 10, false},
        {"all ten backwards", 0, 10, true},
        {"the shared places again", 0, 3, false},
        {"the last ones, their places reused", 5, 10, true},
    };
    const rule_run run;
    for (const read_step& step : steps) {
        for (std::size_t n = step.first; n < step.last; ++n) {
            const std::uint32_t id = ids[step.reversed ? step.last - 1 - (n - step.first) : n];
            for (const opf::object* o : {t.column, t.other}) {
                EXPECT_EQ(runFlag(o, id, &playedFlag), playedFlag(o, id)) << step.what << ": " << id;
            }
        }
    }
    // A mark drops the reads of its property, of both columns, and moves the
    // entries after them; a read of a property sharing its place stays.
    constexpr std::uint32_t marked = 602;
    constexpr std::uint32_t sharing = marked + 64;
    for (const std::uint32_t id : {marked, sharing}) {
        ASSERT_EQ(runFlag(t.column, id, &playedFlag), playedFlag(t.column, id));
        ASSERT_EQ(runFlag(t.other, id, &playedFlag), playedFlag(t.other, id));
    }
    const bool expected[] = {playedFlag(t.other, sharing), playedFlag(t.column, sharing), playedFlag(t.other, marked),
                             playedFlag(t.column, marked)};
    const std::uint64_t stamp = t.m.model().change_stamp();
    {
        const opf::semantics_suspension no_hooks;
        ASSERT_TRUE(t.column->set_not_inheritable(marked, true));
    }
    ASSERT_EQ(t.m.model().change_stamp(), stamp + 1) << "the mark is the one change";
    nbx::NBXPropertyDependency::runMarkChanged(t.column, marked);
    reads = 0;
    EXPECT_EQ(runFlag(t.other, sharing, &playedFlag), expected[0]);
    EXPECT_EQ(runFlag(t.column, sharing, &playedFlag), expected[1]);
    EXPECT_EQ(reads, 0) << "kept across the mark of another property";
    EXPECT_EQ(runFlag(t.other, marked, &playedFlag), expected[2]);
    EXPECT_EQ(runFlag(t.column, marked, &playedFlag), expected[3]);
    EXPECT_EQ(reads, 2) << "the marked property is read again, of both columns";
    played_column = nullptr;
}

TEST(BuiltinDatatype, ARunOfRulesRemembersATypesNameUntilItEnds) {
    ColumnsOfATable t;
    opf::object* builtin = t.typeNamed("int");
    ASSERT_NE(builtin, nullptr);
    {
        const rule_run run;
        EXPECT_TRUE(builtin_datatype(t.column).nameIs("int"));
        ASSERT_TRUE(t.m.set(builtin, memo_name, opf::string_property("whole")));
        EXPECT_TRUE(builtin_datatype(t.column).nameIs("int")) << "learnt once for the run";
        EXPECT_TRUE(builtin_datatype(t.column).isIntegral());
    }
    EXPECT_TRUE(builtin_datatype(t.column).nameIs("whole"));
    EXPECT_FALSE(builtin_datatype(t.column).nameIs("int"));
    {
        const rule_run run;
        EXPECT_TRUE(builtin_datatype(t.column).nameIs("whole")) << "a new run learns it again";
    }
}

TEST(BuiltinDatatype, ARunOfRulesRemembersWhichKnownNameATypeHasUntilItEnds) {
    ColumnsOfATable t;
    opf::object* builtin = t.typeNamed("int");
    ASSERT_NE(builtin, nullptr);
    {
        const rule_run run;
        // Names no other Type of the model has, so that a rename keeps them.
        EXPECT_FALSE(builtin_datatype(t.column).nameIs(known_name::rowid));
        ASSERT_TRUE(t.m.set(builtin, memo_name, opf::string_property("ROWID")));
        EXPECT_FALSE(builtin_datatype(t.column).nameIs(known_name::rowid)) << "learnt once for the run";
    }
    EXPECT_TRUE(builtin_datatype(t.column).nameIs(known_name::rowid)) << "outside a run every question reads";
    {
        const rule_run run;
        EXPECT_TRUE(builtin_datatype(t.column).nameIsOneOf({known_name::graphic, known_name::rowid}))
            << "a new run learns it again";
        ASSERT_TRUE(t.m.set(builtin, memo_name, opf::string_property("Graphic")));
        EXPECT_FALSE(builtin_datatype(t.column).nameIs(known_name::graphic));
    }
    EXPECT_TRUE(builtin_datatype(t.column).nameIs(known_name::graphic));
}

// A decision about the column asked last reaches its Type's name and entry
// without a walk to the Type: every change that could give the column
// another Type (or give the question to another column) is seen.
TEST(BuiltinDatatype, AQuestionAboutTheColumnAskedLastAnswersForTheTypeItHasNow) {
    constexpr std::uint32_t memo_is_unsigned = 600;
    struct type_case {
        const char* what;
        std::function<bool(ColumnsOfATable&)> between;
        bool varchar_now;
    };
    const type_case cases[] = {
        {"nothing", nothing, false},
        {"the other column asked",
         [](ColumnsOfATable& t) { return builtin_datatype(t.other).nameIs(known_name::varchar); }, false},
        {"a mark of another property",
         [](ColumnsOfATable& t) {
             {
                 const opf::semantics_suspension no_hooks;
                 if (!t.column->set_not_inheritable(memo_is_unsigned, true)) return false;
             }
             nbx::NBXPropertyDependency::runMarkChanged(t.column, memo_is_unsigned);
             return true;
         },
         false},
        {"the datatype changed", setVarchar, true},
        {"the datatype changed, then the other column asked",
         [](ColumnsOfATable& t) { return setVarchar(t) && builtin_datatype(t.other).nameIs(known_name::varchar); },
         true},
        {"the datatype changed and the change undone", [](ColumnsOfATable& t) { return setVarchar(t) && undo(t); },
         false},
    };
    for (const type_case& c : cases) {
        ColumnsOfTwoTypes t;
        const rule_run run;
        // The column's Type learnt by the run, as a decision learns it.
        ASSERT_TRUE(builtin_datatype(t.column).nameIs(known_name::integer) || builtin_datatype(t.column).isIntegral())
            << c.what;
        ASSERT_TRUE(c.between(t)) << c.what;
        const builtin_datatype now(t.column);
        EXPECT_EQ(now.nameIs(known_name::varchar), c.varchar_now) << c.what;
        EXPECT_EQ(now.isCharacter(), c.varchar_now) << c.what;
        EXPECT_EQ(now.isIntegral(), !c.varchar_now) << c.what;
        EXPECT_EQ(now.type(), nbx::database_objects::NBXType::resolveBuiltinType(nbx::catalog::datatypeOf(t.column)))
            << c.what;
        const builtin_datatype other(t.other);
        EXPECT_TRUE(other.nameIs(known_name::varchar) && other.isCharacter()) << c.what;
    }
}

}  // namespace rule_run_reads
