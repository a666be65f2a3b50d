// The value wrapper's conversions, for every datatype of the framework and
// the domain, and the list, property and collection wrappers around it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "com/script_classes.h"
#include "domain_framework.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"
#include "values/property.h"
#include "values/property_value.h"
#include "values/vector_property_value.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;

constexpr std::uint32_t kFrameworkCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 1001, 1002, 1003};
constexpr std::uint32_t kDomainCodes[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

std::vector<std::uint32_t> everyDatatypeCode() {
    std::vector<std::uint32_t> codes(std::begin(kFrameworkCodes), std::end(kFrameworkCodes));
    codes.insert(codes.end(), std::begin(kDomainCodes), std::end(kDomainCodes));
    return codes;
}

// What the model wrapper's CreatePropertyValue answers.
DispatchPtr newValue(std::uint32_t datatypeCode) {
    nbx_test::domain_framework();  // registers the domain's datatypes
    return newEmptyPropertyValue(datatypeCode);
}

TPXPropertyValue& valueOf(const DispatchPtr& object) {
    TPXPropertyValue* value = TPXPropertyValue::fromVariant(Variant::ofObject(object));
    if (value == nullptr) throw std::logic_error("not a property value");
    return *value;
}

Ref<TPXPropertyValue> holding(opf::abstract_property* value, std::optional<std::string> text = std::nullopt) {
    return TPXPropertyValue::Create(std::uint32_t{0}, opf::guid{}, std::shared_ptr<opf::abstract_property>(value),
                                    std::move(text));
}

std::string textOf(qm::automation::Dispatch& value) { return ask(value, "AsString").value.string(); }

// Which of the readers and tests answer for each datatype: the Is* tests say
// true and the As* readers S_OK exactly for their own datatypes.
TEST(PropertyValue, ReadsAndTestsEachDatatypeAsItsOwn) {
    struct Reader {
        const char* is;
        const char* as;
        std::vector<std::uint32_t> codes;
    };
    const Reader readers[] = {
        {"IsStringProperty", nullptr, {6}},
        {"IsBooleanProperty", "AsBoolean", {2}},
        {"IsIntegerProperty", "AsInteger", {3, 4, 5, 1001}},
        {"IsDoubleProperty", "AsDouble", {7}},
        {"IsObjectProperty", nullptr, {8}},
        {"IsVectorProperty", "AsVector", {1}},
    };
    for (const std::uint32_t code : everyDatatypeCode()) {
        const DispatchPtr created = newValue(code);
        ASSERT_TRUE(created) << code;
        TPXPropertyValue& value = valueOf(created);
        EXPECT_EQ(value.datatypeCode(), code);
        EXPECT_FALSE(ask(value, "IsNull").value.boolean()) << code;
        for (const Reader& reader : readers) {
            const bool own = std::find(reader.codes.begin(), reader.codes.end(), code) != reader.codes.end();
            EXPECT_EQ(ask(value, reader.is).value.boolean(), own) << reader.is << " " << code;
            if (reader.as != nullptr) {
                EXPECT_EQ(ask(value, reader.as).status, own ? S_OK : S_FALSE) << reader.as << code;
            }
        }
        // An empty reference names no object.
        EXPECT_EQ(ask(value, "AsObject").status, S_FALSE) << code;
        // Every datatype has a text, which it reads back.
        std::string text;
        value.value()->to_string(text);
        const auto asText = ask(value, "AsString");
        EXPECT_EQ(asText.status, S_OK) << code;
        EXPECT_EQ(asText.value.string(), text) << code;
        EXPECT_EQ(ask(value, "FromString", {Variant::ofString(text)}).status, S_OK) << code;
        EXPECT_EQ(textOf(value), text) << code;
    }
    EXPECT_FALSE(newValue(9));
    EXPECT_FALSE(newValue(99999));
}

TEST(PropertyValue, ConvertsNumbersAsEachDatatypeHoldsThem) {
    struct Case {
        std::uint32_t code;
        const char* writer;
        Variant argument;
        HResult written;
        std::int32_t asInteger;
        const char* asString;
    };
    const Case cases[] = {
        // A Short keeps the low 16 bits.
        {3, "FromInteger", Variant::ofLong(70000), S_OK, 4464, "4464"},
        {3, "FromInteger", Variant::ofLong(-70000), S_OK, -4464, "-4464"},
        {4, "FromInteger", Variant::ofLong(70000), S_OK, 70000, "70000"},
        {5, "FromInteger", Variant::ofLong(-70000), S_OK, -70000, "-70000"},
        // A Long Long takes the value sign-extended and answers its low 32 bits.
        {1001, "FromInteger", Variant::ofLong(-1), S_OK, -1, "-1"},
        {1001, "FromString", Variant::ofString("4294967301"), S_OK, 5, "4294967301"},
        {1001, "FromString", Variant::ofString("-4294967297"), S_OK, -1, "-4294967297"},
        // A script's Integer and text arrive converted to the Long taken.
        {4, "FromInteger", Variant::ofInteger(-3), S_OK, -3, "-3"},
        {4, "FromInteger", Variant::ofString("12"), S_OK, 12, "12"},
        {4, "FromString", Variant::ofString("77"), S_OK, 77, "77"},
        // Writers of other datatypes leave the value as it is.
        {4, "FromDouble", Variant::ofDouble(2.5), S_FALSE, 0, "0"},
        {4, "FromBoolean", Variant::ofBoolean(true), S_FALSE, 0, "0"},
        {6, "FromInteger", Variant::ofLong(5), S_FALSE, 0, ""},
        {2, "FromInteger", Variant::ofLong(-1), S_FALSE, 0, "False"},
        {18, "FromInteger", Variant::ofLong(6), S_FALSE, 0, "0"},
    };
    for (const Case& c : cases) {
        const DispatchPtr value = newValue(c.code);
        const std::string label = std::to_string(c.code) + " " + c.writer;
        EXPECT_EQ(ask(*value, c.writer, {c.argument}).status, c.written) << label;
        EXPECT_EQ(ask(*value, "AsInteger").value.longValue(), c.asInteger) << label;
        EXPECT_EQ(textOf(*value), c.asString) << label;
    }
}

TEST(PropertyValue, ConvertsBooleansDoublesAndTexts) {
    const DispatchPtr flag = newValue(opf::datatype::boolean);
    EXPECT_EQ(ask(*flag, "FromBoolean", {Variant::ofBoolean(true)}).status, S_OK);
    EXPECT_TRUE(ask(*flag, "AsBoolean").value.boolean());
    EXPECT_EQ(textOf(*flag), "True");
    ask(*flag, "FromBoolean", {Variant::ofBoolean(false)});
    EXPECT_FALSE(ask(*flag, "AsBoolean").value.boolean());
    ask(*flag, "FromString", {Variant::ofString("True")});
    EXPECT_TRUE(ask(*flag, "AsBoolean").value.boolean());

    const DispatchPtr real = newValue(opf::datatype::real);
    EXPECT_EQ(ask(*real, "FromDouble", {Variant::ofDouble(2.5)}).status, S_OK);
    EXPECT_EQ(ask(*real, "AsDouble").value.doubleValue(), 2.5);
    EXPECT_EQ(ask(*real, "AsInteger").status, S_FALSE);
    EXPECT_EQ(ask(*real, "AsBoolean").status, S_FALSE);

    const DispatchPtr text = newValue(opf::datatype::string);
    ask(*text, "FromString", {Variant::ofString("naïve")});
    EXPECT_EQ(textOf(*text), "naïve");
    EXPECT_EQ(ask(*text, "AsDouble").status, S_FALSE);
    EXPECT_EQ(ask(*text, "AsDouble").value.doubleValue(), 0.0);

    // A domain value reads and writes its text form.
    const DispatchPtr point = newValue(nbx::datatype::point);
    std::string pointText;
    nbx::point_property(nbx::OPFPoint{3, 4}).to_string(pointText);
    ask(*point, "FromString", {Variant::ofString(pointText)});
    EXPECT_EQ(textOf(*point), pointText);
    EXPECT_TRUE(valueOf(point).value()->equals(std::make_unique<nbx::point_property>(nbx::OPFPoint{3, 4}).get()));
}

TEST(PropertyValue, ANullValueAnswersNothingAndTakesNothing) {
    for (const char* progId : {"TPX.QMPropertyValue", "TPX.QMPropertyValue.1"}) {
        const DispatchPtr created = qm::automation::ClassRegistry::global().create(progId);
        ASSERT_NE(TPXPropertyValue::fromVariant(Variant::ofObject(created)), nullptr);
        EXPECT_TRUE(ask(*created, "IsNull").value.boolean());
        for (const char* test : {"IsStringProperty", "IsBooleanProperty", "IsIntegerProperty", "IsDoubleProperty",
                                 "IsObjectProperty", "IsVectorProperty"}) {
            EXPECT_FALSE(ask(*created, test).value.boolean()) << test;
        }
        for (const char* reader : {"AsString", "AsBoolean", "AsInteger", "AsDouble", "AsObject", "AsVector"}) {
            EXPECT_EQ(ask(*created, reader).status, S_FALSE) << reader;
        }
        EXPECT_EQ(textOf(*created), "");
        EXPECT_EQ(ask(*created, "FromString", {Variant::ofString("x")}).status, S_FALSE);
        EXPECT_EQ(ask(*created, "FromInteger", {Variant::ofLong(1)}).status, S_FALSE);
        EXPECT_TRUE(ask(*created, "IsNull").value.boolean());
    }
}

TEST(PropertyValue, AnswersTheTextItWasReadWithWhateverItsValueBecomes) {
    auto value = holding(new opf::short_property(1), "Relational");
    EXPECT_EQ(textOf(*value), "Relational");
    EXPECT_EQ(ask(*value, "AsInteger").value.longValue(), 1);
    ask(*value, "FromInteger", {Variant::ofLong(2)});
    EXPECT_EQ(ask(*value, "AsInteger").value.longValue(), 2);
    EXPECT_EQ(textOf(*value), "Relational");
}

TEST(PropertyValue, AScriptErrorForAnArgumentThatIsNoNumber) {
    const DispatchPtr value = newValue(opf::datatype::integer);
    EXPECT_EQ(ask(*value, "FromInteger", {Variant::ofString("many")}).scriptError, 13);
    EXPECT_EQ(ask(*value, "AsInteger").value.longValue(), 0);
}

TEST(PropertyValue, KeepsThePublishedDispatchIds) {
    const DispatchPtr value = newValue(opf::datatype::integer);
    const char* members[] = {"AsString",         "AsBoolean",         "AsInteger",
                             "AsDouble",         "AsObject",          "AsVector",
                             "IsStringProperty", "IsBooleanProperty", "IsIntegerProperty",
                             "IsDoubleProperty", "IsObjectProperty",  "IsVectorProperty",
                             "IsNull",           "FromString",        "FromBoolean",
                             "FromInteger",      "FromDouble",        "FromObject"};
    for (qm::automation::DispId id = 1; id <= 18; ++id) {
        qm::automation::DispId found = qm::automation::kDispIdUnknown;
        EXPECT_EQ(value->memberId(members[id - 1], found), S_OK);
        EXPECT_EQ(found, id) << members[id - 1];
    }
    const auto list = TPXVectorPropertyValue::Create(std::uint32_t{0}, opf::guid{}, nullptr);
    const std::pair<const char*, qm::automation::DispId> listMembers[] = {{"Item", 0}, {"Count", 1}, {"AddValue", 2}};
    for (const auto& [name, id] : listMembers) {
        qm::automation::DispId found = qm::automation::kDispIdUnknown;
        EXPECT_EQ(list->memberId(name, found), S_OK);
        EXPECT_EQ(found, id) << name;
    }
    const auto property = TPXProperty::CreateEmpty();
    const std::pair<const char*, qm::automation::DispId> propertyMembers[] = {{"type", 1}, {"Name", 2}, {"Value", 3}};
    for (const auto& [name, id] : propertyMembers) {
        qm::automation::DispId found = qm::automation::kDispIdUnknown;
        EXPECT_EQ(property->memberId(name, found), S_OK);
        EXPECT_EQ(found, id) << name;
    }
}

TEST(PropertyValue, EveryWrapperClassIsCreatableByItsProgId) {
    for (const char* progId :
         {"TPX.QMPropertyValue", "TPX.QMVectorPropertyValue.1", "TPX.QMProperty", "TPX.QMPropertyCollection.1"}) {
        EXPECT_TRUE(qm::automation::ClassRegistry::global().create(progId)) << progId;
    }
    const DispatchPtr property = qm::automation::ClassRegistry::global().create("TPX.QMProperty");
    EXPECT_EQ(ask(*property, "Type").status, S_FALSE);
    EXPECT_EQ(ask(*property, "Name").value.string(), "");
    EXPECT_TRUE(ask(*property, "Value").value.isNothing());
    const DispatchPtr properties = qm::automation::ClassRegistry::global().create("TPX.QMPropertyCollection");
    EXPECT_EQ(ask(*properties, "Count").value.longValue(), 0);
}

// A list read as items: one value per element, taken once; AddValue appends
// to the list the wrapper holds, not to its items.
TEST(VectorPropertyValue, ListsTheElementsAndAppendsToItsOwnCopy) {
    auto* list = new opf::vector_property();
    list->push_back(new opf::int_property(7));
    list->push_back(new opf::string_property("x"));
    const auto value = holding(list);
    const auto asVector = ask(*value, "AsVector");
    ASSERT_EQ(asVector.status, S_OK);
    const DispatchPtr items = asVector.value.object();
    auto* vectorValue = dynamic_cast<TPXVectorPropertyValue*>(items.get());
    ASSERT_NE(vectorValue, nullptr);
    ASSERT_EQ(ask(*items, "Count").value.longValue(), 2);
    const DispatchPtr first = ask(*items, "Item", {Variant::ofLong(1)}).value.object();
    EXPECT_EQ(ask(*first, "AsInteger").value.longValue(), 7);
    EXPECT_EQ(textOf(*ask(*items, "Item", {Variant::ofLong(2)}).value.object()), "x");
    EXPECT_EQ(ask(*items, "Item", {Variant::ofLong(3)}).scriptError, 9);

    EXPECT_EQ(ask(*items, "AddValue", {Variant::ofObject(first)}).status, S_OK);
    EXPECT_EQ(ask(*items, "Count").value.longValue(), 2);
    EXPECT_EQ(vectorValue->vector()->size(), 3u);
    // The value it was made from is not changed.
    EXPECT_EQ(list->size(), 2u);

    // Only a value wrapper with a value is added.
    const DispatchPtr nullValue = qm::automation::ClassRegistry::global().create("TPX.QMPropertyValue");
    EXPECT_EQ(ask(*items, "AddValue", {Variant::ofObject(nullValue)}).status, S_FALSE);
    EXPECT_EQ(ask(*items, "AddValue", {Variant::ofObject(TPXObject::CreateUnbound())}).status, S_FALSE);
    EXPECT_EQ(ask(*items, "AddValue", {Variant::nothing()}).status, S_FALSE);
    EXPECT_EQ(ask(*items, "AddValue", {Variant::ofLong(3)}).status, S_FALSE);
    EXPECT_EQ(vectorValue->vector()->size(), 3u);

    const DispatchPtr unheld = qm::automation::ClassRegistry::global().create("TPX.QMVectorPropertyValue");
    EXPECT_EQ(ask(*unheld, "AddValue", {Variant::ofObject(first)}).status, S_FALSE);
}

// Each item holds a copy of its element of its own: changing one through the
// item changes neither the list nor the other items, a null element is a
// null item, and an item outlives the list wrapper and the thread that
// walked it.
TEST(VectorPropertyValue, EachItemHoldsItsOwnCopyOfItsElement) {
    auto* list = new opf::vector_property();
    list->push_back(new opf::int_property(7));
    list->push_back(nullptr);
    list->push_back(new opf::string_property("x"));
    list->push_back(new opf::int_property(7));
    const auto value = holding(list);
    std::vector<DispatchPtr> items;
    std::thread walker([&] {
        const DispatchPtr vector = ask(*value, "AsVector").value.object();
        const std::int32_t count = ask(*vector, "Count").value.longValue();
        for (std::int32_t i = 1; i <= count; ++i) items.push_back(ask(*vector, "Item", {Variant::ofLong(i)}).value.object());
    });
    walker.join();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(ask(*items[0], "FromInteger", {Variant::ofLong(8)}).status, S_OK);
    const struct {
        std::size_t item;
        bool isNull;
        std::string text;
    } expected[] = {{0, false, "8"}, {1, true, ""}, {2, false, "x"}, {3, false, "7"}};
    for (const auto& e : expected) {
        EXPECT_EQ(qm::automation::toBoolean(ask(*items[e.item], "IsNull").value), e.isNull) << e.item;
        EXPECT_EQ(textOf(*items[e.item]), e.text) << e.item;
    }
    EXPECT_EQ(list->elements()[0]->as_string(), "7");
    std::thread([held = std::move(items)]() mutable { held.clear(); }).join();
}

TEST(PropertyValue, NamesTheLiveObjectOfAReference) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* other = m.create(nbx::meta_type::table, nullptr, "U");
    m.commit();
    const opf::guid model = m.model().model_id();

    const auto reference = TPXPropertyValue::Create(
        table->id(), model, std::make_shared<opf::reference_property>(static_cast<opf::object*>(nullptr)));
    EXPECT_EQ(ask(*reference, "AsObject").status, S_FALSE);
    EXPECT_EQ(ask(*reference, "FromObject", {Variant::ofObject(TPXObject::CreateForObject(other))}).status, S_OK);
    const auto found = ask(*reference, "AsObject");
    ASSERT_EQ(found.status, S_OK);
    const TPXObject* wrapper = TPXObject::fromVariant(found.value);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->LiveObject(), other);

    // Anything but a live object's wrapper leaves the reference as it is.
    const Variant others[] = {Variant::nothing(), Variant::ofObject(TPXObject::CreateUnbound()),
                              Variant::ofObject(newValue(opf::datatype::object_reference)),
                              Variant::ofLong(static_cast<std::int32_t>(table->id()))};
    for (const Variant& argument : others) {
        EXPECT_EQ(ask(*reference, "FromObject", {argument}).status, S_FALSE);
    }
    EXPECT_EQ(TPXObject::fromVariant(ask(*reference, "AsObject").value)->LiveObject(), other);

    // Without an open model the value cannot name its object, until it is
    // given one of an open model.
    const auto unowned = holding(new opf::reference_property(table));
    EXPECT_EQ(ask(*unowned, "AsObject").status, S_FALSE);
    EXPECT_TRUE(ask(*unowned, "AsObject").value.isNothing());
    EXPECT_EQ(ask(*unowned, "FromObject", {Variant::ofObject(TPXObject::CreateForObject(other))}).status, S_OK);
    EXPECT_EQ(TPXObject::fromVariant(ask(*unowned, "AsObject").value)->LiveObject(), other);
    EXPECT_EQ(ask(*unowned, "AsString").value.string(), "U");
}

TEST(PropertyValue, AReferenceOfAClosedModelHasNoText) {
    DispatchPtr reference;
    {
        object_test_model m;
        opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
        m.commit();
        reference = newValue(opf::datatype::object_reference);
        ask(*reference, "FromObject", {Variant::ofObject(TPXObject::CreateForObject(table))});
        EXPECT_EQ(ask(*reference, "AsString").value.string(), "T");
    }
    const auto text = ask(*reference, "AsString");
    EXPECT_EQ(text.status, S_FALSE);
    EXPECT_EQ(text.value.string(), "");
    EXPECT_TRUE(ask(*reference, "AsObject").value.isNothing());
}

}  // namespace
}  // namespace tpx
