// The object wrapper's property members on live objects: reading by name (a
// product's own names included) and by id, the defaults of "Generate" and
// Boolean properties, testing for values of the object's own or inherited,
// and setting and deleting inside the model's transaction through its hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/script_classes.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"
#include "values/property_value.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::kind_model;
using tpx_test::object_test_model;

constexpr std::uint32_t kComment = 39;
constexpr std::uint32_t kNotNull = 38;          // Boolean, inherited by a new column, shown as "NULL"
constexpr std::uint32_t kTableType = 304;       // Short with a meta default, shown as "Relational"
constexpr std::uint32_t kIsNested = 166;        // Boolean without any value
constexpr std::uint32_t kDefinition = 2;        // text without any value
constexpr std::uint32_t kClusterColumns = 431;  // a list of columns

Variant text(const char* value) { return Variant::ofString(value); }

Variant valueHolding(opf::abstract_property* value) {
    return Variant::ofObject(
        TPXPropertyValue::Create(std::uint32_t{0}, opf::guid{}, std::shared_ptr<opf::abstract_property>(value)));
}

struct PropertyModel {
    PropertyModel() {
        table = m.create(nbx::meta_type::table, nullptr, "T");
        column = m.create(nbx::meta_type::column, table, "C");
        other = m.create(nbx::meta_type::column, table, "D");
        m.set(column, kComment, opf::string_property("said"));
        m.commit();
        tableWrapper = TPXObject::CreateForObject(table);
        columnWrapper = TPXObject::CreateForObject(column);
    }
    std::string textOf(qm::automation::Dispatch& object, const char* member, const char* name) {
        const auto answer = ask(object, member, {text(name)});
        if (answer.status != S_OK) return "<" + std::to_string(answer.status) + ">";
        return ask(*answer.value.object(), "AsString").value.string();
    }

    object_test_model m;
    opf::object* table = nullptr;
    opf::object* column = nullptr;
    opf::object* other = nullptr;
    qm::automation::Ref<TPXObject> tableWrapper;
    qm::automation::Ref<TPXObject> columnWrapper;
};

TEST(ObjectProperties, ReadsByNameWithTheObjectsTextAndDefaults) {
    PropertyModel p;
    struct Case {
        const char* name;
        const char* text;  // "<1>": S_FALSE with Nothing
        bool isNull;
    };
    const Case cases[] = {
        {"Name", "C", false},
        {"name", "<1>", false},  // names are exact
        {"Comment", "said", false},
        {"Not Null", "NULL", false},  // the meta default, as the object shows it
        {"Generate", "True", false},  // the meta default
        {"Definition", "", true},     // no value: an empty value, still answered
        {"No Such Property", "<1>", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.textOf(*p.columnWrapper, "Property", c.name), c.text) << c.name;
        const auto answer = ask(*p.columnWrapper, "Property", {text(c.name)});
        if (answer.status == S_OK) {
            EXPECT_EQ(ask(*answer.value.object(), "IsNull").value.boolean(), c.isNull) << c.name;
        }
    }
    // A Boolean property without a value reads as False.
    EXPECT_EQ(p.textOf(*p.tableWrapper, "Property", "Is Nested"), "False");
    const auto nested = ask(*p.tableWrapper, "Property", {text("Is Nested")});
    EXPECT_FALSE(ask(*nested.value.object(), "AsBoolean").value.boolean());
    EXPECT_EQ(ask(*nested.value.object(), "AsBoolean").status, S_OK);
    // The value's own text differs from the object's presentation.
    const auto notNull = ask(*p.columnWrapper, "Property", {text("Not Null")});
    EXPECT_FALSE(ask(*notNull.value.object(), "AsBoolean").value.boolean());
    const DispatchPtr fresh = newEmptyPropertyValue(opf::datatype::boolean);
    ask(*fresh, "FromBoolean", {Variant::ofBoolean(false)});
    EXPECT_EQ(ask(*fresh, "AsString").value.string(), "False");
}

TEST(ObjectProperties, ReadsByIdOnlyWhatHasAValue) {
    PropertyModel p;
    const auto name = ask(*p.columnWrapper, "PropertyById", {Variant::ofLong(1)});
    ASSERT_EQ(name.status, S_OK);
    EXPECT_EQ(ask(*name.value.object(), "AsString").value.string(), "C");
    EXPECT_EQ(ask(*ask(*p.columnWrapper, "PropertyById", {Variant::ofLong(kNotNull)}).value.object(), "AsString")
                  .value.string(),
              "NULL");
    for (const std::int32_t id :
         {static_cast<std::int32_t>(kIsNested), static_cast<std::int32_t>(kDefinition), -1, 0, 123456}) {
        const auto answer = ask(*p.tableWrapper, "PropertyById", {Variant::ofLong(id)});
        EXPECT_EQ(answer.status, S_FALSE) << id;
        EXPECT_TRUE(answer.value.isNothing()) << id;
    }
}

// A value a read hands out is the script's own: the model edited afterwards
// leaves it as it was read, and the next read shows the edit. Wrappers and
// values are made again and again from recycled memory, so the values held
// are read back after other reads were made and dropped in between.
TEST(ObjectProperties, AValueReadKeepsItsValueAndTheNextReadShowsTheEdit) {
    PropertyModel p;
    struct Case {
        opf::object* PropertyModel::*object;
        const char* name;
        std::uint32_t id;
        const opf::abstract_property& edit;
        const char* before;
        const char* after;
    };
    const opf::string_property edited("edited");
    const opf::bool_property yes(true);
    const Case cases[] = {
        {&PropertyModel::column, "Comment", kComment, edited, "said", "edited"},
        {&PropertyModel::column, "Not Null", kNotNull, yes, "NULL", "NOT NULL"},  // a translated text
        {&PropertyModel::table, "Is Nested", kIsNested, yes, "False", "True"},    // read without a value
    };
    auto wrapperOf = [&p](const Case& c) -> qm::automation::Dispatch& {
        return c.object == &PropertyModel::table ? *p.tableWrapper : *p.columnWrapper;
    };
    std::vector<DispatchPtr> held;
    for (const Case& c : cases) {
        const auto answer = ask(wrapperOf(c), "Property", {text(c.name)});
        ASSERT_EQ(answer.status, S_OK) << c.name;
        held.push_back(answer.value.object());
    }
    p.m.begin();
    for (const Case& c : cases) ASSERT_TRUE((p.*c.object)->set_property(c.id, c.edit)) << c.name;
    p.m.commit();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            EXPECT_EQ(p.textOf(wrapperOf(c), "Property", c.name), c.after) << c.name;
            EXPECT_EQ(ask(*held[i], "AsString").value.string(), c.before) << c.name;
        }
        // Reads in between, of other values and of a default read as true.
        EXPECT_EQ(p.textOf(*p.tableWrapper, "Property", "Generate"), "True");
        EXPECT_EQ(p.textOf(*TPXObject::CreateForObject(p.other), "Property", "Comment"), "");
        // The held values, not only their texts, are what was read.
        EXPECT_EQ(ask(*held[1], "AsBoolean").value.boolean(), false);
        EXPECT_EQ(ask(*held[2], "AsBoolean").value.boolean(), false);
    }
    EXPECT_EQ(ask(*ask(*p.tableWrapper, "Property", {text("Is Nested")}).value.object(), "AsBoolean").value.boolean(),
              true);
}

TEST(ObjectProperties, AMetaDefaultIsNoValueOfTheObject) {
    PropertyModel p;
    struct Case {
        const char* name;
        std::int32_t id;
        bool has;
    };
    const Case cases[] = {
        {"Name", 1, true},       {"Type", kTableType, false},  // Property answers its default all the same
        {"Generate", 76, false}, {"Definition", kDefinition, false}, {"No Such Property", 123456, false},
    };
    for (const Case& c : cases) {
        for (const char* member : {"HasProperty", "HasLocalProperty"}) {
            const auto answer = ask(*p.tableWrapper, member, {text(c.name)});
            EXPECT_EQ(answer.status, S_OK) << c.name;
            EXPECT_EQ(answer.value.boolean(), c.has) << member << " " << c.name;
        }
        for (const char* member : {"HasPropertyById", "HasLocalPropertyById"}) {
            EXPECT_EQ(ask(*p.tableWrapper, member, {Variant::ofLong(c.id)}).value.boolean(), c.has)
                << member << " " << c.name;
        }
    }
    // The default, read through Property: the object's text of it, and its number.
    const auto type = ask(*p.tableWrapper, "Property", {text("Type")});
    ASSERT_EQ(type.status, S_OK);
    EXPECT_EQ(ask(*type.value.object(), "AsString").value.string(), "Relational");
    const std::int32_t relational = ask(*type.value.object(), "AsInteger").value.longValue();
    const DispatchPtr fresh = newEmptyPropertyValue(opf::datatype::short_int);
    ask(*fresh, "FromInteger", {Variant::ofLong(relational)});
    EXPECT_EQ(ask(*fresh, "AsString").value.string(), std::to_string(relational));

    ASSERT_TRUE(p.m.set(p.table, kTableType, opf::short_property(static_cast<std::int16_t>(relational))));
    p.m.commit();
    EXPECT_TRUE(ask(*p.tableWrapper, "HasProperty", {text("Type")}).value.boolean());
    EXPECT_TRUE(ask(*p.tableWrapper, "HasLocalPropertyById", {Variant::ofLong(kTableType)}).value.boolean());
}

TEST(ObjectProperties, TellsAnInheritedValueFromTheObjectsOwn) {
    PropertyModel p;
    opf::object* domain = p.m.create(nbx::meta_type::column_template, nullptr, "Money");
    ASSERT_NE(domain, nullptr);
    ASSERT_TRUE(p.m.set(domain, kComment, opf::string_property("from the domain")));
    p.m.begin();
    ASSERT_TRUE(p.other->add_inherits_from(domain));
    p.m.commit();
    const auto inheriting = TPXObject::CreateForObject(p.other);
    EXPECT_TRUE(ask(*inheriting, "HasProperty", {text("Comment")}).value.boolean());
    EXPECT_FALSE(ask(*inheriting, "HasLocalProperty", {text("Comment")}).value.boolean());
    EXPECT_TRUE(ask(*inheriting, "HasPropertyById", {Variant::ofLong(kComment)}).value.boolean());
    EXPECT_FALSE(ask(*inheriting, "HasLocalPropertyById", {Variant::ofLong(kComment)}).value.boolean());
    EXPECT_EQ(p.textOf(*inheriting, "Property", "Comment"), "from the domain");
}

TEST(ObjectProperties, NamesAPropertyAsTheModelsProductDoes) {
    {
        // The logical model calls "Not Null" "Required".
        kind_model logical(321);
        opf::object* table = logical.m.create(nbx::meta_type::table, nullptr, "T");
        opf::object* column = logical.m.create(nbx::meta_type::column, table, "C");
        ASSERT_TRUE(logical.m.set(column, kNotNull, opf::bool_property(true)));
        logical.m.commit();
        const auto wrapper = TPXObject::CreateForObject(column);
        const auto required = ask(*wrapper, "Property", {text("Required")});
        ASSERT_EQ(required.status, S_OK);
        EXPECT_TRUE(ask(*required.value.object(), "AsBoolean").value.boolean());
        EXPECT_TRUE(ask(*wrapper, "HasLocalProperty", {text("Required")}).value.boolean());
        EXPECT_TRUE(ask(*wrapper, "HasLocalProperty", {text("Not Null")}).value.boolean());
    }
    PropertyModel physical;
    EXPECT_EQ(ask(*physical.columnWrapper, "Property", {text("Required")}).status, S_FALSE);
}

// Names are looked up once and kept by type: the same wrappers, asked again
// after the model's meta model changed under them, answer what it holds now.
// The same name on two types names two properties of their own kinds; a
// property added, renamed or taken away is found, or not, at the next ask.
TEST(ObjectProperties, NamesAnswerTheMetaModelAsItIsNow) {
    PropertyModel p;
    const char* const team = "Owner Team";
    struct Ask {
        qm::automation::Ref<TPXObject> wrapper;
        const char* name;
        const char* text;  // "<1>": S_FALSE with Nothing
        const char* kindMember;
        bool has;
    };
    auto check = [&p](const char* step, std::initializer_list<Ask> asks) {
        for (const Ask& a : asks) {
            // Twice: the second ask answers from what the first one kept.
            for (int round = 0; round < 2; ++round) {
                EXPECT_EQ(p.textOf(*a.wrapper, "Property", a.name), a.text) << step << " " << a.name;
                EXPECT_EQ(ask(*a.wrapper, "HasProperty", {text(a.name)}).value.boolean(), a.has)
                    << step << " " << a.name;
                const auto value = ask(*a.wrapper, "Property", {text(a.name)});
                if (a.kindMember == nullptr) {
                    EXPECT_TRUE(value.value.isNothing()) << step << " " << a.name;
                } else {
                    ASSERT_EQ(value.status, S_OK) << step << " " << a.name;
                    EXPECT_TRUE(ask(*value.value.object(), a.kindMember).value.boolean()) << step << " " << a.name;
                }
            }
        }
    };
    check("before", {{p.tableWrapper, team, "<1>", nullptr, false},
                     {p.columnWrapper, team, "<1>", nullptr, false},
                     {p.columnWrapper, "Comment", "said", "IsStringProperty", true}});

    opf::meta_property* ofTable = p.m.model().add_udp(nbx::meta_type::table, team, opf::datatype::string, "");
    opf::meta_property* ofColumn = p.m.model().add_udp(nbx::meta_type::column, team, opf::datatype::integer, "");
    ASSERT_NE(ofTable, nullptr);
    ASSERT_NE(ofColumn, nullptr);
    ASSERT_TRUE(p.m.set(p.table, ofTable->id(), opf::string_property("data")));
    ASSERT_TRUE(p.m.set(p.column, ofColumn->id(), opf::int_property(7)));
    // Longer than the names kept: searched every time.
    const char* const longName = "A Property Named At Length Past The Names Kept In Place";
    opf::meta_property* ofLongName = p.m.model().add_udp(nbx::meta_type::table, longName, opf::datatype::string, "");
    ASSERT_NE(ofLongName, nullptr);
    ASSERT_TRUE(p.m.set(p.table, ofLongName->id(), opf::string_property("long")));
    p.m.commit();
    check("added", {{p.tableWrapper, team, "data", "IsStringProperty", true},
                    {p.tableWrapper, longName, "long", "IsStringProperty", true},
                    {p.columnWrapper, longName, "<1>", nullptr, false},
                    {p.columnWrapper, team, "7", "IsIntegerProperty", true},
                    {p.columnWrapper, "Comment", "said", "IsStringProperty", true}});

    opf::meta_object* columnType = p.m.model().meta_model().meta_object(nbx::meta_type::column);
    ASSERT_NE(columnType, nullptr);
    p.m.begin();
    ASSERT_TRUE(p.m.model().set_udp_attribute(columnType, ofColumn, opf::meta_attr::name,
                                              opf::string_property("Team Of Owners")));
    p.m.commit();
    check("renamed", {{p.columnWrapper, team, "<1>", nullptr, false},
                      {p.columnWrapper, "Team Of Owners", "7", "IsIntegerProperty", true},
                      {p.tableWrapper, team, "data", "IsStringProperty", true}});

    p.m.begin();
    ASSERT_TRUE(p.m.model().remove_udp(nbx::meta_type::table, ofTable->id()));
    p.m.commit();
    check("removed", {{p.tableWrapper, team, "<1>", nullptr, false},
                      {p.columnWrapper, "Team Of Owners", "7", "IsIntegerProperty", true},
                      {p.tableWrapper, "Name", "T", "IsStringProperty", true}});
}

// A kept name is told from another of its type by its length, its first and
// last bytes, and past 16 bytes by its middle: names of each length that
// differ in one byte only, wherever it is, each read their own property,
// asked in turn and again.
TEST(ObjectProperties, NamesDifferingInOneByteReadTheirOwnProperties) {
    PropertyModel p;
    struct Named {
        std::string name;
        std::string value;
    };
    std::vector<Named> names;
    auto differAt = [](std::size_t length) {
        std::vector<std::size_t> at;
        if (length <= 18) {
            for (std::size_t i = 0; i < length; ++i) at.push_back(i);
        } else {
            at = {0, 7, 8, length / 2, length - 9, length - 8, length - 1};
        }
        return at;
    };
    for (const std::size_t length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 18, 24, 31, 46}) {
        for (const std::size_t at : differAt(length)) {
            for (const char differing : {'a', 'b'}) {
                std::string name(length, 'q');
                name[at] = differing;
                if (std::any_of(names.begin(), names.end(), [&](const Named& n) { return n.name == name; })) continue;
                names.push_back({name, std::to_string(length) + "@" + std::to_string(at) + differing});
            }
        }
    }
    for (const Named& named : names) {
        opf::meta_property* property =
            p.m.model().add_udp(nbx::meta_type::table, named.name, opf::datatype::string, "");
        ASSERT_NE(property, nullptr) << named.name;
        ASSERT_TRUE(p.m.set(p.table, property->id(), opf::string_property(named.value))) << named.name;
    }
    p.m.commit();
    for (int round = 0; round < 2; ++round) {
        for (const Named& named : names) {
            EXPECT_EQ(p.textOf(*p.tableWrapper, "Property", named.name.c_str()), named.value) << named.name;
            EXPECT_TRUE(ask(*p.tableWrapper, "HasProperty", {text(named.name.c_str())}).value.boolean())
                << named.name;
        }
    }
    // Of another type, the same names name nothing.
    for (const Named& named : names) {
        EXPECT_EQ(p.textOf(*p.columnWrapper, "Property", named.name.c_str()), "<1>") << named.name;
    }
}

TEST(ObjectProperties, SetsOnlyInsideATransactionThroughTheHooks) {
    PropertyModel p;
    const Variant comment = valueHolding(new opf::string_property("new"));
    // Outside a transaction nothing is written.
    const auto outside = ask(*p.columnWrapper, "SetProperty", {text("Comment"), comment});
    EXPECT_EQ(outside.status, S_FALSE);
    EXPECT_FALSE(outside.value.boolean());
    EXPECT_EQ(opf::value_of<std::string>(*p.column, kComment), "said");

    p.m.begin();
    const auto set = ask(*p.columnWrapper, "SetProperty", {text("Comment"), comment});
    EXPECT_EQ(set.status, S_OK);
    EXPECT_TRUE(set.value.boolean());
    EXPECT_EQ(opf::value_of<std::string>(*p.column, kComment), "new");
    EXPECT_TRUE(ask(*p.columnWrapper, "SetPropertyById",
                    {Variant::ofLong(kComment), valueHolding(new opf::string_property("by id"))})
                    .value.boolean());
    EXPECT_EQ(opf::value_of<std::string>(*p.column, kComment), "by id");

    // What the call cannot use is no value to set.
    const Variant unusable[] = {
        text("plain text"), Variant::nothing(), Variant::ofObject(p.tableWrapper),
        Variant::ofObject(qm::automation::ClassRegistry::global().create("TPX.QMPropertyValue"))};
    for (const Variant& argument : unusable) {
        const auto refused = ask(*p.columnWrapper, "SetProperty", {text("Comment"), argument});
        EXPECT_EQ(refused.status, S_FALSE);
        EXPECT_FALSE(refused.value.boolean());
    }
    EXPECT_EQ(ask(*p.columnWrapper, "SetProperty", {text("No Such Property"), comment}).status, S_FALSE);
    // A value of another datatype would leave the Name a number.
    EXPECT_FALSE(
        ask(*p.columnWrapper, "SetProperty", {text("Name"), valueHolding(new opf::int_property(3))}).value.boolean());
    EXPECT_EQ(opf::object_name(p.column), "C");
    p.m.commit();

    // A hook's refusal answers false: a column's name is unique in its table.
    p.m.begin();
    const auto duplicate = ask(*p.tableWrapper, "Property", {text("Name")});  // any text value will do as the carrier
    ask(*duplicate.value.object(), "FromString", {text("C")});
    const auto otherWrapper = TPXObject::CreateForObject(p.other);
    const auto refused = ask(*otherWrapper, "SetProperty", {text("Name"), duplicate.value});
    EXPECT_EQ(refused.status, S_OK);
    EXPECT_FALSE(refused.value.boolean());
    EXPECT_EQ(opf::object_name(p.other), "D");
}

TEST(ObjectProperties, SetPropertyAppendsToAListAndSetPropertyByIdReplacesIt) {
    PropertyModel p;
    p.m.begin();
    const Variant first = valueHolding(new opf::reference_property(p.column));
    const Variant second = valueHolding(new opf::reference_property(p.other));
    EXPECT_TRUE(ask(*p.tableWrapper, "SetProperty", {text("Cluster Columns"), first}).value.boolean());
    EXPECT_TRUE(ask(*p.tableWrapper, "SetProperty", {text("Cluster Columns"), second}).value.boolean());
    auto list = std::dynamic_pointer_cast<opf::vector_property>(p.table->get_property(kClusterColumns));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);

    auto* replacement = new opf::vector_property();
    replacement->push_back(new opf::reference_property(p.other));
    EXPECT_TRUE(ask(*p.tableWrapper, "SetPropertyById", {Variant::ofLong(kClusterColumns), valueHolding(replacement)})
                    .value.boolean());
    list = std::dynamic_pointer_cast<opf::vector_property>(p.table->get_property(kClusterColumns));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 1u);
    // By id the value replaces the list, so it must be a list.
    EXPECT_FALSE(ask(*p.tableWrapper, "SetPropertyById", {Variant::ofLong(kClusterColumns), first}).value.boolean());
    p.m.commit();

    // Read back, the list's items name the columns.
    const auto read = ask(*p.tableWrapper, "Property", {text("Cluster Columns")});
    const DispatchPtr items = ask(*read.value.object(), "AsVector").value.object();
    ASSERT_EQ(ask(*items, "Count").value.longValue(), 1);
    const auto item = ask(*items, "Item", {Variant::ofLong(1)});
    EXPECT_EQ(TPXObject::fromVariant(ask(*item.value.object(), "AsObject").value)->LiveObject(), p.other);
}

TEST(ObjectProperties, DeletesTheObjectsOwnValueOnly) {
    PropertyModel p;
    EXPECT_EQ(ask(*p.columnWrapper, "DeleteProperty", {text("Comment")}).status, S_FALSE);  // no transaction
    p.m.begin();
    const auto deleted = ask(*p.columnWrapper, "DeleteProperty", {text("Comment")});
    EXPECT_EQ(deleted.status, S_OK);
    EXPECT_TRUE(deleted.value.boolean());
    EXPECT_FALSE(p.column->has_local_property(kComment));
    EXPECT_FALSE(ask(*p.columnWrapper, "DeletePropertyById", {Variant::ofLong(kComment)}).value.boolean());
    EXPECT_EQ(ask(*p.columnWrapper, "DeletePropertyById", {Variant::ofLong(123456)}).status, S_FALSE);
    p.m.commit();
}

std::vector<std::uint32_t> idsListedBy(TPXObject& wrapper, const opf::object* object) {
    const auto answer = ask(wrapper, "Properties");
    EXPECT_EQ(answer.status, S_OK);
    const DispatchPtr properties = answer.value.object();
    std::vector<std::uint32_t> listed;
    const std::int32_t count = ask(*properties, "Count").value.longValue();
    for (std::int32_t i = 1; i <= count; ++i) {
        const DispatchPtr property = ask(*properties, "Item", {Variant::ofLong(i)}).value.object();
        listed.push_back(static_cast<std::uint32_t>(ask(*property, "Type").value.longValue()));
    }
    std::vector<std::uint32_t> expected;
    for (const opf::meta_property* meta : wrapper.metaObject()->properties()) {
        if (object->has_local_property(meta->id()) || object->has_inherited_property(meta->id(), true)) {
            expected.push_back(meta->id());
        }
    }
    EXPECT_EQ(listed, expected);
    return listed;
}

TEST(ObjectProperties, ListsThePropertiesTheObjectHasInMetaOrder) {
    PropertyModel p;
    const std::vector<std::uint32_t> ofTable = idsListedBy(*p.tableWrapper, p.table);
    EXPECT_NE(std::find(ofTable.begin(), ofTable.end(), 1u), ofTable.end());
    EXPECT_EQ(std::find(ofTable.begin(), ofTable.end(), kTableType), ofTable.end());
    EXPECT_EQ(std::find(ofTable.begin(), ofTable.end(), 76u), ofTable.end());

    const std::vector<std::uint32_t> ofColumn = idsListedBy(*p.columnWrapper, p.column);
    const auto comment = std::find(ofColumn.begin(), ofColumn.end(), kComment);
    ASSERT_NE(comment, ofColumn.end());
    const DispatchPtr properties = ask(*p.columnWrapper, "Properties").value.object();
    const auto position = static_cast<std::int32_t>(comment - ofColumn.begin()) + 1;
    const DispatchPtr property = ask(*properties, "Item", {Variant::ofLong(position)}).value.object();
    EXPECT_EQ(ask(*property, "Name").value.string(), "Comment");
    EXPECT_EQ(ask(*ask(*property, "Value").value.object(), "AsString").value.string(), "said");
}

TEST(ObjectProperties, AnUnboundOrVanishedWrapperAnswersNothing) {
    const auto unbound = TPXObject::CreateUnbound();
    EXPECT_EQ(ask(*unbound, "Property", {text("Name")}).status, S_FALSE);
    EXPECT_EQ(ask(*unbound, "HasProperty", {text("Name")}).status, S_FALSE);
    EXPECT_EQ(ask(*unbound, "Properties").status, S_FALSE);
    qm::automation::Ref<TPXObject> closed;
    {
        PropertyModel p;
        closed = p.columnWrapper;
    }
    EXPECT_EQ(ask(*closed, "Property", {text("Name")}).status, S_FALSE);
    EXPECT_FALSE(ask(*closed, "HasProperty", {text("Name")}).value.boolean());
    EXPECT_EQ(ask(*closed, "SetProperty", {text("Name"), valueHolding(new opf::string_property("x"))}).status, S_FALSE);
}

}  // namespace
}  // namespace tpx
