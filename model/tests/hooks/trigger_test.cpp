// Triggers: which types and levels each family allows, the event list as
// text in both directions, UPDATE OF lists, the event codes of old models,
// defaults, the three exclusive ways of holding the body, the body a
// template makes through the installed evaluator, and completeness.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/database_objects/trigger.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "nbx/trigger_queries.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::database_objects::NBXTrigger;
namespace type = nbx::meta_type;

constexpr std::uint32_t trigger_type = 169;
constexpr std::uint32_t deprecated_event = 170;
constexpr std::uint32_t triggering_event = 171;
constexpr std::uint32_t update_columns = 175;
constexpr std::uint32_t body_text = 176;
constexpr std::uint32_t body_script = 338;
constexpr std::uint32_t script_text = 339;
constexpr std::uint32_t body_script_ref = 475;
constexpr std::uint32_t trigger_level = 535;
constexpr std::uint32_t parameters = 629;
constexpr std::uint32_t scope = 747;
constexpr std::uint32_t old_as = 942;
constexpr std::uint32_t new_as = 943;
constexpr std::uint32_t old_table_as = 944;
constexpr std::uint32_t function = 969;
constexpr std::uint32_t generate_at_end = 1200;
constexpr std::uint32_t is_constraint = 1393;

constexpr std::uint32_t oracle = type::oracle_11g;
constexpr std::uint32_t sql_server = type::sql_server_2012;
constexpr std::uint32_t postgresql = type::postgresql_9_3;
constexpr std::uint32_t db2 = type::db2_luw_9_7;
constexpr std::uint32_t trigger_test_mysql = type::mysql_5_7;

using events = std::vector<std::string>;

opf::vector_property eventVector(const events& names) {
    opf::vector_property v;
    for (const std::string& n : names) v.push_back(new opf::string_property(n));
    return v;
}

events eventsOf(const opf::object* trigger) {
    events names;
    const opf::value_ref value = trigger->read_property(triggering_event);
    if (const opf::vector_property* list = value.as_vector())
        for (const opf::abstract_property* e : list->elements())
            names.push_back(static_cast<const opf::string_property*>(e)->value());
    return names;
}

TEST(TriggerKinds, TypesByFamilyAndBase) {
    struct type_case {
        std::uint32_t kind;
        std::int32_t type;
        std::int32_t base;
        bool valid;
    };
    const type_case cases[] = {
        {sql_server, NBXTrigger::BEFORE, 1, false},     {sql_server, NBXTrigger::BEFORE, 3, false},
        {sql_server, NBXTrigger::AFTER, 3, true},       {sql_server, NBXTrigger::AFTER, 0, true},
        {sql_server, NBXTrigger::INSTEAD_OF, 1, true},  {sql_server, NBXTrigger::INSTEAD_OF, 2, true},
        {sql_server, NBXTrigger::INSTEAD_OF, 3, false}, {oracle, NBXTrigger::INSTEAD_OF, 2, true},
        {oracle, NBXTrigger::INSTEAD_OF, 1, false},     {oracle, NBXTrigger::INSTEAD_OF, 3, false},
        {oracle, NBXTrigger::BEFORE, 3, true},          {postgresql, NBXTrigger::BEFORE, 0, true},
        {postgresql, NBXTrigger::AFTER, 0, true},       {postgresql, NBXTrigger::INSTEAD_OF, 0, false},
        {db2, NBXTrigger::INSTEAD_OF, 2, true},         {oracle, 4, 1, false},
    };
    for (const type_case& c : cases)
        EXPECT_EQ(NBXTrigger::triggerTypeValid(c.type, c.base, c.kind), c.valid)
            << c.kind << " type " << c.type << " base " << c.base;
}

TEST(TriggerKinds, LevelsByFamilyAndBase) {
    struct level_case {
        std::uint32_t kind;
        std::int32_t level;
        std::int32_t base;
        bool valid;
    };
    const level_case cases[] = {
        {oracle, NBXTrigger::EVENT_LEVEL, 3, true},         {type::postgresql_8_2, NBXTrigger::EVENT_LEVEL, 3, false},
        {postgresql, NBXTrigger::EVENT_LEVEL, 3, false},    {oracle, NBXTrigger::EVENT_LEVEL, 1, false},
        {oracle, NBXTrigger::EVENT_LEVEL, 0, false},        {oracle, NBXTrigger::ROW_LEVEL, 3, false},
        {sql_server, NBXTrigger::ROW_LEVEL, 3, false},      {postgresql, NBXTrigger::ROW_LEVEL, 3, false},
        {oracle, NBXTrigger::ROW_LEVEL, 0, true},           {oracle, NBXTrigger::ROW_LEVEL, 2, true},
        {postgresql, NBXTrigger::STATEMENT_LEVEL, 3, true}, {oracle, NBXTrigger::STATEMENT_LEVEL, 0, true},
    };
    for (const level_case& c : cases)
        EXPECT_EQ(NBXTrigger::triggerLevelValid(c.level, c.base, c.kind), c.valid)
            << c.kind << " level " << c.level << " base " << c.base;
    std::vector<std::int32_t> types = {9};
    NBXTrigger::triggerTypes(types);
    EXPECT_EQ(types, (std::vector<std::int32_t>{9, 1, 2, 3}));
}

TEST(TriggerKinds, TheBaseIsTheOwnersKind) {
    nbx_test::kind_model k(oracle);
    const struct {
        std::uint32_t owner_type;  // 0: the model root
        std::int32_t base;
    } cases[] = {{type::table, 1}, {type::table_template, 1}, {type::view, 2}, {type::materialized_view, 2}, {0, 3}};
    for (const auto& c : cases) {
        opf::object* owner = c.owner_type == 0 ? k.m.root() : k.m.create(c.owner_type, nullptr, "O");
        ASSERT_NE(owner, nullptr) << c.owner_type;
        opf::object* trigger = k.m.create(type::trigger, owner, "TR");
        ASSERT_NE(trigger, nullptr) << c.owner_type;
        EXPECT_EQ(NBXTrigger::baseObjectType(trigger), c.base) << c.owner_type;
        EXPECT_TRUE(NBXTrigger::isTrigger(trigger));
    }
    EXPECT_EQ(NBXTrigger::baseObjectType(nullptr), NBXTrigger::NO_BASE);
    EXPECT_FALSE(NBXTrigger::isTrigger(k.m.root()));
}

TEST(TriggerEvents, TheVocabularies) {
    events out = {"left over"};
    NBXTrigger::dmlEvents(out);
    EXPECT_EQ(out, (events{"INSERT", "UPDATE", "DELETE"}));
    NBXTrigger::ddlEvents(out);
    ASSERT_EQ(out.size(), 14u);
    EXPECT_EQ(out.front(), "CREATE");
    EXPECT_EQ(out.back(), "DDL");
    events database;
    NBXTrigger::databaseEvents(database);
    ASSERT_EQ(database.size(), 20u);
    EXPECT_EQ(database[3], "SUSPEND");
    EXPECT_TRUE(std::equal(out.begin(), out.end(), database.begin() + 6));
    const struct {
        const char* event;
        bool database;
    } cases[] = {{"CREATE", true},  {"LOGON", true},     {"DDL", true}, {"create", false},
                 {"INSERT", false}, {"SUSUPEND", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NBXTrigger::isDatabaseEvent(c.event), c.database) << c.event;
    }
}

// The events a trigger is offered are its database's own: Oracle's DDL and
// system events go to no other database.
TEST(TriggerEvents, EachDatabaseOffersItsOwnEvents) {
    events ddl;
    NBXTrigger::ddlEvents(ddl);
    events database;
    NBXTrigger::databaseEvents(database);
    events oracleTable = {"INSERT", "UPDATE", "DELETE"};
    oracleTable.insert(oracleTable.end(), ddl.begin(), ddl.end());
    const events dml = {"INSERT", "UPDATE", "DELETE"};
    const struct {
        std::uint32_t kind;
        bool onModel;  // a database trigger, else a table's
        events offered;
    } cases[] = {
        {oracle, false, oracleTable},     {oracle, true, database},
        {trigger_test_mysql, false, dml}, {trigger_test_mysql, true, {}},
        {postgresql, false, dml},         {db2, false, dml},
        {sql_server, false, dml},         {type::db2_9_for_zos, false, dml},
    };
    for (const auto& c : cases) {
        nbx_test::kind_model k(c.kind);
        opf::object* owner = c.onModel ? k.m.root() : k.m.create(type::table, nullptr, "T");
        ASSERT_NE(owner, nullptr);
        opf::object* trigger = k.m.create(type::trigger, owner, "TR");
        ASSERT_NE(trigger, nullptr) << c.kind;
        EXPECT_EQ(nbx::NBXTriggerQueries::eventChoices(trigger, c.kind), c.offered) << c.kind << " " << c.onModel;
    }
}

// The event list as each family writes it, and back.
TEST(TriggerEvents, TheEventTextPerFamilyBothWays) {
    struct text_case {
        std::uint32_t kind;  // 0: a model without a database
        events list;
        const char* text;
    };
    const text_case cases[] = {
        {oracle, {"INSERT", "UPDATE", "DELETE"}, "INSERT OR DELETE OR UPDATE"},
        {oracle, {"UPDATE", "UPDATE", "INSERT"}, "INSERT OR UPDATE"},
        {oracle, {"UPDATE"}, "UPDATE"},
        {oracle, {"INSERT", "DELETE"}, "INSERT OR DELETE"},
        {postgresql, {"INSERT", "UPDATE", "DELETE"}, "INSERT OR UPDATE OR DELETE"},
        {type::postgresql_8_2, {"UPDATE", "INSERT"}, "UPDATE OR INSERT"},
        {sql_server, {"INSERT", "UPDATE", "DELETE"}, "INSERT, UPDATE, DELETE"},
        {trigger_test_mysql, {"INSERT", "UPDATE"}, "INSERT, UPDATE"},
        {db2, {"DELETE"}, "DELETE"},
        {0, {"INSERT", "UPDATE"}, "INSERT, UPDATE"},
        {oracle, {}, ""},
    };
    for (const text_case& c : cases) {
        nbx_test::kind_model k(c.kind == 0 ? oracle : c.kind);
        if (c.kind == 0) {
            ASSERT_TRUE(k.m.dropDatabase());
        }
        opf::object* trigger = k.m.create(type::trigger, k.m.create(type::table, nullptr, "T"), "TR");
        const std::string text = NBXTrigger::triggeringEventAsString(trigger, c.list);
        EXPECT_EQ(text, c.text) << c.kind;
        // Read back, the text names the same events (Oracle moves UPDATE last, once).
        events back = NBXTrigger::triggeringEventFromString(text);
        events expected = c.list;
        if (c.kind == oracle) {
            const bool update = std::count(expected.begin(), expected.end(), "UPDATE") > 0;
            expected.erase(std::remove(expected.begin(), expected.end(), "UPDATE"), expected.end());
            if (update) expected.emplace_back("UPDATE");
        }
        EXPECT_EQ(back, expected) << c.text;

        // The property's display text is the same text.
        if (c.list.empty()) continue;
        ASSERT_TRUE(k.m.set(trigger, triggering_event, eventVector(c.list)));
        std::string shown;
        ASSERT_TRUE(trigger->get_property_as_string(triggering_event, shown));
        EXPECT_EQ(shown, c.text) << c.kind;
    }
}

TEST(TriggerEvents, ReadingAnEventText) {
    const struct {
        const char* text;
        events names;
    } cases[] = {
        {"INSERT OR UPDATE", {"INSERT", "UPDATE"}},
        {"INSERT, UPDATE", {"INSERT", "UPDATE"}},
        {"insert or Update", {"insert", "Update"}},
        {"  DELETE\tor\nINSERT ", {"DELETE", "INSERT"}},
        {"ASSOCIATE_STATISTICS", {"ASSOCIATE", "_", "STATISTICS"}},
        {"A;B", {"A", ";", "B"}},
        {"ORDER OR", {"ORDER"}},
        {"", {}},
        {",,, OR ,", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NBXTrigger::triggeringEventFromString(c.text), c.names) << c.text;
    }
}

TEST(TriggerEvents, UpdateColumnsOfADescription) {
    const struct {
        const char* description;
        events before;
        events after;
        std::size_t answer;
    } cases[] = {
        {"Before Update Of A, B On T", {}, {"A", "B"}, 2},
        {"AFTER INSERT ON T", {"X"}, {"X"}, 0},
        {"after update of a", {"X"}, {"X", "a"}, 2},
        {"UPDATE OF  A ,B,\tC\nON T", {}, {"A", "B", "C"}, 3},
        {"UPDATE OF on T", {"X"}, {"X"}, 1},
        {"UPDATE OF ", {}, {}, 0},
        {"UPDATE OF", {"X"}, {"X"}, 0},
        {"INSERT OR UPDATE OF COL1 ON T FOR EACH ROW", {}, {"COL1"}, 1},
        {"UPDATE OF A ONE, B on T", {}, {"A", "ONE", "B"}, 3},
    };
    for (const auto& c : cases) {
        events columns = c.before;
        EXPECT_EQ(NBXTrigger::parseTriggerDescriptionForUpdateColumns(c.description, columns), c.answer)
            << c.description;
        EXPECT_EQ(columns, c.after) << c.description;
    }
}

// Every old code names an event the vocabularies hold, so an upgraded
// trigger's events can be generated and checked.
TEST(TriggerEvents, EveryOldEventCodeUpgradesIntoAVocabularyEvent) {
    events vocabulary;
    NBXTrigger::databaseEvents(vocabulary);
    events dml;
    NBXTrigger::dmlEvents(dml);
    vocabulary.insert(vocabulary.end(), dml.begin(), dml.end());
    for (std::int32_t code = 0; code < 23; ++code) {
        const std::string name = NBXTrigger::deprecatedEventName(code);
        EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), name), vocabulary.end()) << code << " " << name;
        EXPECT_EQ(NBXTrigger::deprecatedEventCode(name), code) << name;
    }
    const struct {
        std::int32_t code;
        const char* name;
    } cases[] = {{0, "DELETE"},
                 {1, "INSERT"},
                 {2, "UPDATE"},
                 {14, "ASSOCIATE_STATISTICS"},
                 {15, "DIASSOCIATE_STATISTICS"},
                 {20, "SUSPEND"},
                 {22, "LOGOFF"},
                 {23, ""},
                 {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(NBXTrigger::deprecatedEventName(c.code), c.name) << c.code;
    }
    // The spellings old models wrote still find their codes.
    EXPECT_EQ(NBXTrigger::deprecatedEventCode("SUSUPEND"), 20);
    EXPECT_EQ(NBXTrigger::deprecatedEventCode("ASSOCIATE STATISTICS"), 14);
    EXPECT_EQ(NBXTrigger::deprecatedEventCode("DISASSOCIATE STATISTICS"), 15);
    EXPECT_EQ(NBXTrigger::deprecatedEventCode("insert"), -1);
}

TEST(TriggerEvents, AnOldTriggersCodesBecomeEventNames) {
    nbx_test::kind_model k(oracle);
    opf::object* trigger = k.m.create(type::trigger, k.m.root(), "TR");
    EXPECT_FALSE(NBXTrigger::convertDeprecatedTriggeringEvent(trigger));
    opf::vector_property codes;
    for (std::int32_t code : {1, 2, 20, 23, 14}) codes.push_back(new opf::int_property(code));
    ASSERT_TRUE(k.m.set(trigger, deprecated_event, codes));
    ASSERT_TRUE(NBXTrigger::convertDeprecatedTriggeringEvent(trigger));
    EXPECT_EQ(eventsOf(trigger), (events{"INSERT", "UPDATE", "SUSPEND", "ASSOCIATE_STATISTICS"}));
    EXPECT_FALSE(trigger->has_local_property(deprecated_event));
    EXPECT_FALSE(NBXTrigger::convertDeprecatedTriggeringEvent(nullptr));
}

TEST(TriggerDefaults, ANewTriggerReadsItsFamilysDefaults) {
    struct default_case {
        std::uint32_t kind;
        std::uint32_t owner_type;
        std::int32_t type;
        std::int32_t level;
    };
    const default_case cases[] = {
        {oracle, type::table, NBXTrigger::AFTER, NBXTrigger::ROW_LEVEL},
        {db2, type::table, NBXTrigger::BEFORE, NBXTrigger::ROW_LEVEL},
        {postgresql, type::table, NBXTrigger::AFTER, NBXTrigger::STATEMENT_LEVEL},
        {sql_server, type::table, NBXTrigger::AFTER, NBXTrigger::ROW_LEVEL},
        {sql_server, type::view, NBXTrigger::INSTEAD_OF, NBXTrigger::ROW_LEVEL},
        {oracle, type::view, NBXTrigger::AFTER, NBXTrigger::ROW_LEVEL},
    };
    for (const default_case& c : cases) {
        nbx_test::kind_model k(c.kind);
        opf::object* trigger = k.m.create(type::trigger, k.m.create(c.owner_type, nullptr, "T"), "TR");
        EXPECT_EQ(nbx::NBXObject::intProp(trigger, trigger_type), c.type) << c.kind << " " << c.owner_type;
        EXPECT_EQ(nbx::NBXObject::intProp(trigger, trigger_level), c.level) << c.kind;
        EXPECT_EQ(eventsOf(trigger), events{"INSERT"});
        EXPECT_EQ(opf::value_of<std::string>(*trigger, old_as), "OLD");
        EXPECT_EQ(opf::value_of<std::string>(*trigger, new_as), "NEW");
        EXPECT_EQ(opf::value_of<std::int16_t>(*trigger, scope, 9), 0);
        EXPECT_EQ(NBXTrigger::scope(trigger), NBXTrigger::DATABASE_SCOPE);
        EXPECT_FALSE(opf::value_of<bool>(*trigger, generate_at_end, true));
        EXPECT_FALSE(trigger->has_property(parameters));
        EXPECT_FALSE(trigger->has_property(body_script));
    }
}

TEST(TriggerDefaults, ParametersAreTheParamNames) {
    for (const auto& [kind, expected] :
         {std::pair<std::uint32_t, const char*>{oracle, "a, b, c"}, {postgresql, "'a', 'b', 'c'"}}) {
        nbx_test::kind_model k(kind);
        opf::object* trigger = k.m.create(type::trigger, k.m.create(type::table, nullptr, "T"), "TR");
        for (const char* name : {"a", "b", "c"}) {
            ASSERT_NE(k.m.create(type::param, trigger, name), nullptr);
        }
        EXPECT_EQ(opf::value_of<std::string>(*trigger, parameters), expected) << kind;
    }
}

class Triggers : public testing::Test {
protected:
    explicit Triggers(std::uint32_t kind = oracle) : k(kind) {}

    nbx_test::kind_model k;
    opf::object* table = k.m.create(type::table, nullptr, "T");
    opf::object* column = k.m.create(type::column, table, "C");
    opf::object* trigger = k.m.create(type::trigger, table, "TR");

    opf::object* bodyScript(const std::string& text) {
        opf::object* category = NBXTrigger::triggerBodiesCategory(&k.m.model());
        EXPECT_NE(category, nullptr);
        if (category == nullptr) return nullptr;
        opf::object* script = k.m.create(type::script, category, "Body");
        EXPECT_TRUE(k.m.set(script, script_text, opf::string_property(text)));
        return script;
    }
};

TEST_F(Triggers, TheBodyIsHeldOneWayOnly) {
    opf::object* script = bodyScript("BEGIN NULL; END;");
    ASSERT_NE(script, nullptr);
    std::vector<opf::object*> bodies = {nullptr};
    EXPECT_EQ(NBXTrigger::triggerBodies(&k.m.model(), bodies), 2u);
    EXPECT_EQ(bodies.back(), script);

    ASSERT_TRUE(k.m.set(trigger, body_script_ref, opf::reference_property(script)));
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_script), "BEGIN NULL; END;");
    ASSERT_TRUE(k.m.set(trigger, body_text, opf::string_property("BEGIN x; END;")));
    EXPECT_FALSE(trigger->has_local_property(body_script_ref));
    EXPECT_FALSE(trigger->has_property(body_script));

    ASSERT_TRUE(k.m.set(trigger, body_script, opf::string_property("<%= 1 %>")));
    EXPECT_FALSE(trigger->has_local_property(body_text));
    ASSERT_TRUE(k.m.set(trigger, body_script_ref, opf::reference_property(script)));
    EXPECT_FALSE(trigger->has_local_property(body_script));
    ASSERT_TRUE(k.m.set(trigger, body_text, opf::string_property("BEGIN y; END;")));
    ASSERT_TRUE(k.m.set(trigger, body_script_ref, opf::reference_property(script)));
    EXPECT_FALSE(trigger->has_local_property(body_text));
}

TEST_F(Triggers, UpdateColumnsBelongToTheTriggersTable) {
    opf::object* other = k.m.create(type::table, nullptr, "O");
    opf::object* foreign = k.m.create(type::column, other, "F");
    k.m.commit();
    opf::vector_property own;
    own.push_back(new opf::reference_property(column));
    opf::vector_property mixed;
    mixed.push_back(new opf::reference_property(column));
    mixed.push_back(new opf::reference_property(foreign));
    k.m.begin();
    EXPECT_FALSE(trigger->set_property(update_columns, mixed));
    k.m.commit();
    EXPECT_FALSE(trigger->has_local_property(update_columns));
    ASSERT_TRUE(k.m.set(trigger, triggering_event, eventVector({"UPDATE"})));
    ASSERT_TRUE(k.m.set(trigger, update_columns, own));
    EXPECT_EQ(NBXTrigger::updateColumnPosition(trigger, column), 0);
    EXPECT_EQ(NBXTrigger::updateColumnPosition(trigger, foreign), -1);
    EXPECT_EQ(NBXTrigger::triggeringEventPosition(trigger, "UPDATE"), 0);
    EXPECT_EQ(NBXTrigger::triggeringEventPosition(trigger, "update"), -1);
    EXPECT_EQ(NBXTrigger::whenExpression(trigger), nullptr);
    opf::object* when = k.m.create(type::when_expression, trigger);
    EXPECT_EQ(NBXTrigger::whenExpression(trigger), when);
}

TEST(TriggerRulesOfSetting, WhatMayBeSet) {
    struct allow_case {
        std::uint32_t kind;
        bool constraint;
        bool deferrable;
        std::int32_t type;  // 0: unset
        events list;
        std::uint32_t property;
        bool allowed;
    };
    const allow_case cases[] = {
        {postgresql, true, false, 0, {"INSERT"}, trigger_type, false},
        {postgresql, false, false, 0, {"INSERT"}, trigger_level, true},
        {oracle, true, false, 0, {"INSERT"}, trigger_type, true},
        {postgresql, false, false, 0, {"INSERT"}, 198, false},
        {postgresql, true, false, 0, {"INSERT"}, 198, true},
        {postgresql, true, false, 0, {"INSERT"}, 199, false},
        {postgresql, true, true, 0, {"INSERT"}, 199, true},
        {oracle, false, false, 0, {"INSERT"}, 199, true},
        {oracle, false, false, 0, {"INSERT"}, update_columns, false},
        {oracle, false, false, 0, {"INSERT", "UPDATE"}, update_columns, true},
        {oracle, false, false, 0, {"update"}, update_columns, false},
        {oracle, false, false, NBXTrigger::BEFORE, {"INSERT"}, old_table_as, false},
        {oracle, false, false, NBXTrigger::INSTEAD_OF, {"INSERT"}, old_table_as, true},
        {oracle, false, false, 0, {"INSERT"}, old_table_as, true},  // AFTER by default
        {oracle, false, false, 0, {"INSERT"}, body_text, true},
    };
    for (const allow_case& c : cases) {
        nbx_test::kind_model k(c.kind);
        opf::object* trigger = k.m.create(type::trigger, k.m.create(type::table, nullptr, "T"), "TR");
        if (c.type != 0) {
            ASSERT_TRUE(k.m.set(trigger, trigger_type, opf::int_property(c.type)));
        }
        if (c.constraint) {
            ASSERT_TRUE(k.m.set(trigger, is_constraint, opf::bool_property(true)));
        }
        if (c.deferrable) {
            ASSERT_TRUE(k.m.set(trigger, 198, opf::bool_property(true)));
        }
        ASSERT_TRUE(k.m.set(trigger, triggering_event, eventVector(c.list)));
        EXPECT_EQ(NBXTrigger::allowsPropToBeSet(trigger, c.property), c.allowed)
            << c.kind << " property " << c.property << " constraint " << c.constraint;
        EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(trigger, c.property), c.allowed) << c.property;
    }
}

TEST(TriggerCompleteness, TheFirstFailingCheckIsReported) {
    struct complete_case {
        std::uint32_t kind;
        std::uint32_t owner_type;  // 0: the model root
        bool body;
        std::int32_t level;  // 0: the default
        std::int32_t type;   // 0: the default
        events list;         // empty: the default
        bool update_columns;
        const char* sentence;  // null: complete
    };
    const complete_case cases[] = {
        {oracle, type::table, true, 0, 0, {}, false, nullptr},
        {oracle, type::table, false, 0, 0, {}, false, " has no body defined."},
        {sql_server, type::table, false, 0, 0, {}, false, " has no body defined."},
        {postgresql, type::table, true, 0, 0, {}, false, " has no trigger function."},
        {oracle, 0, true, NBXTrigger::ROW_LEVEL, 0, {"LOGON"}, false, " mismatched level defined."},
        {oracle, type::table, true, NBXTrigger::EVENT_LEVEL, 0, {}, false, " mismatched level defined."},
        {oracle, type::table, true, 0, NBXTrigger::INSTEAD_OF, {}, false, " mismatched type defined."},
        {oracle, type::view, true, 0, NBXTrigger::INSTEAD_OF, {}, false, nullptr},
        {oracle, type::table, true, 0, 0, {"LOGON"}, false, " mismatched triggering event defined."},
        {oracle, 0, true, NBXTrigger::EVENT_LEVEL, 0, {"INSERT"}, false, " mismatched triggering event defined."},
        {oracle, 0, true, NBXTrigger::EVENT_LEVEL, 0, {"LOGON", "DDL"}, false, nullptr},
        {oracle,
         0,
         true,
         NBXTrigger::EVENT_LEVEL,
         0,
         {"LOGON"},
         true,
         " has update columns defined and the wrong type and/or event."},
        {oracle, type::table, true, 0, 0, {"UPDATE"}, true, nullptr},
        {sql_server, type::table, true, NBXTrigger::EVENT_LEVEL, NBXTrigger::BEFORE, {"LOGON"}, false, nullptr},
    };
    for (const complete_case& c : cases) {
        nbx_test::kind_model k(c.kind);
        opf::object* owner = c.owner_type == 0 ? k.m.root() : k.m.create(c.owner_type, nullptr, "T");
        opf::object* trigger = k.m.create(type::trigger, owner, "TR");
        opf::object* column = c.owner_type == type::table ? k.m.create(type::column, owner, "C") : nullptr;
        if (c.body) {
            ASSERT_TRUE(k.m.set(trigger, body_text, opf::string_property("BEGIN NULL; END;")));
        }
        if (c.level != 0) {
            ASSERT_TRUE(k.m.set(trigger, trigger_level, opf::int_property(c.level)));
        }
        if (c.type != 0) {
            ASSERT_TRUE(k.m.set(trigger, trigger_type, opf::int_property(c.type)));
        }
        if (!c.list.empty()) {
            ASSERT_TRUE(k.m.set(trigger, triggering_event, eventVector(c.list)));
        }
        if (c.update_columns) {
            // A database trigger's list is refused as being another table's, so it is written directly.
            opf::vector_property list;
            if (column != nullptr) list.push_back(new opf::reference_property(column));
            ASSERT_TRUE(k.m.set(trigger, update_columns, list));
        }
        std::string reasons;
        EXPECT_EQ(NBXTrigger::complete(trigger, &reasons), c.sentence == nullptr) << reasons;
        EXPECT_EQ(NBXTrigger::complete(trigger, nullptr), c.sentence == nullptr);
        if (c.sentence == nullptr) {
            EXPECT_EQ(reasons, "");
            continue;
        }
        const std::string line =
            nbx::NBXObject::metaName(trigger) + " " + opf::object_full_path_name(trigger) + c.sentence;
        EXPECT_EQ(reasons, line);
        EXPECT_FALSE(NBXTrigger::complete(trigger, &reasons));
        EXPECT_EQ(reasons, line + "\n" + line);
        EXPECT_FALSE(nbx::NBXObject::isComplete(trigger, nullptr, false));
    }
}

TEST(TriggerCompleteness, APostgreSQLTriggerWithItsFunctionIsComplete) {
    nbx_test::kind_model k(postgresql);
    opf::object* function_object = k.m.create(type::function, nullptr, "F");
    opf::object* trigger = k.m.create(type::trigger, k.m.create(type::table, nullptr, "T"), "TR");
    ASSERT_NE(function_object, nullptr);
    ASSERT_TRUE(k.m.set(trigger, function, opf::reference_property(function_object)));
    EXPECT_TRUE(NBXTrigger::complete(trigger, nullptr));
}

// The test double of the script engine: the output is the template's text
// with the trigger's name in front, or whatever `inner` makes of the object.
class template_double final : public nbx::NBXScriptEvaluator {
public:
    bool evaluateStandAloneScript(opf::object* o, std::string_view script, bool literal_only,
                                  const nbx::NBXScriptRunLimits& limits, std::string& result,
                                  std::string& error) override {
        ++runs;
        seen_literal_only = literal_only;
        seen_limits = limits;
        if (fail) {
            error = "failed on purpose";
            return false;
        }
        if (read_own_body) {
            inner_has_body = o->has_property(body_text);
            result = opf::value_of<std::string>(*o, body_text, "no inner body");
            return true;
        }
        result = opf::object_name(o) + ":" + std::string(script);
        return true;
    }

    int runs = 0;
    bool fail = false;
    bool read_own_body = false;
    bool inner_has_body = true;
    bool seen_literal_only = true;
    nbx::NBXScriptRunLimits seen_limits{std::chrono::milliseconds(0), 0};
};

class installed_double {
public:
    installed_double() { nbx::setScriptEvaluator(&evaluator); }
    ~installed_double() { nbx::setScriptEvaluator(nullptr); }
    installed_double(const installed_double&) = delete;
    installed_double& operator=(const installed_double&) = delete;
    template_double evaluator;
};

TEST_F(Triggers, WithoutAnEngineTheStoredBodyIsRead) {
    ASSERT_EQ(nbx::scriptEvaluator(), nullptr);
    ASSERT_TRUE(k.m.set(trigger, body_text, opf::string_property("BEGIN stored; END;")));
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_text), "BEGIN stored; END;");
    ASSERT_TRUE(k.m.set(trigger, body_script, opf::string_property("<%= x %>")));
    EXPECT_FALSE(trigger->has_property(body_text));
}

TEST_F(Triggers, ATemplateMakesTheBodyOnEveryRead) {
    installed_double engine;
    EXPECT_FALSE(trigger->has_property(body_text));
    ASSERT_TRUE(k.m.set(trigger, body_script, opf::string_property("<%= x %>")));
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_text), "TR:<%= x %>");
    ASSERT_TRUE(k.m.set(trigger, opf::property_id::name, opf::string_property("TR2")));
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_text), "TR2:<%= x %>");
    EXPECT_EQ(engine.evaluator.runs, 2);
    EXPECT_FALSE(engine.evaluator.seen_literal_only);
    EXPECT_GT(engine.evaluator.seen_limits.time.count(), 0);
    EXPECT_GT(engine.evaluator.seen_limits.call_depth, 0u);
    EXPECT_FALSE(trigger->has_local_property(body_text));  // never written back

    opf::object* script = bodyScript("<%= y %>");
    ASSERT_TRUE(k.m.set(trigger, body_script_ref, opf::reference_property(script)));
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_text), "TR2:<%= y %>");
}

TEST_F(Triggers, AFailedRunLeavesTheStoredBody) {
    installed_double engine;
    engine.evaluator.fail = true;
    ASSERT_TRUE(k.m.set(trigger, body_script, opf::string_property("<%= x %>")));
    EXPECT_FALSE(trigger->has_property(body_text));
    EXPECT_EQ(nbx::lastEvaluationError(), "failed on purpose");
}

// A template that reads the body it makes gets an error at once instead of
// running itself again without end.
TEST_F(Triggers, ATemplateReadingItsOwnBodyGetsAnError) {
    installed_double engine;
    engine.evaluator.read_own_body = true;
    ASSERT_TRUE(k.m.set(trigger, body_script, opf::string_property("<%= Object.Body %>")));
    EXPECT_FALSE(trigger->has_property(body_text));
    EXPECT_EQ(engine.evaluator.runs, 1);
    EXPECT_FALSE(engine.evaluator.inner_has_body);
    EXPECT_NE(nbx::lastEvaluationError().find("reads its own text"), std::string::npos) << nbx::lastEvaluationError();

    engine.evaluator.read_own_body = false;
    EXPECT_EQ(opf::value_of<std::string>(*trigger, body_text), "TR:<%= Object.Body %>");
    EXPECT_EQ(nbx::lastEvaluationError(), "");
}

}  // namespace
