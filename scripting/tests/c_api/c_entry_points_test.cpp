// The C entry points of the object model, called as a C host calls them:
// handles are addresses of the host's variables, texts are copied only into
// buffers large enough, collections count from 0, and what a host is handed
// it releases. The whole road of a C host is proven by a C program
// (c_host_program.c); here are the edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../models/recorded_messages.h"
#include "framework/script_framework.h"
#include "hooks/models/model_source.h"
#include "models/model_wrapper.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/guid.h"
#include "opf/message_history.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"
#include "script_test_model.h"
#include "tpx/c_entry_points.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using tpx_test::object_test_model;

constexpr std::uint32_t kCreateScript = 242;

// A handle variable the case owns; what is left in it is released.
struct Held {
    QM_ScriptObject* object = nullptr;
    Held() = default;
    explicit Held(DispatchPtr handed) : object(reinterpret_cast<QM_ScriptObject*>(handed.detach())) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Held& operator=(Held&& other) noexcept {
        std::swap(object, other.object);
        return *this;
    }
    ~Held() {
        if (object != nullptr) (void)QM_ObjectRelease(&object);
    }
    QM_ScriptObject** handle() { return &object; }
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(reinterpret_cast<qm::automation::Dispatch*>(object));
    }
};

Held heldModel(const opf::model& m) { return Held(DispatchPtr(TPXModel::Create(m.model_id()))); }
Held heldObject(const opf::object* o) { return Held(DispatchPtr(TPXObject::CreateForObject(o))); }

// The model a model handle names; null when it names none that is open.
opf::model* modelOf(const Held& model) {
    const TPXModel* wrapper = model.as<TPXModel>();
    return wrapper != nullptr ? wrapper->model() : nullptr;
}

// Closes what a case opened through the entry points, whatever it asserted.
struct ClosesHeldModel {
    Held model;
    ~ClosesHeldModel() {
        if (model.object != nullptr) (void)QM_Model_Close(model.handle());
    }
};

std::string copied(std::size_t (*copy)(QM_ScriptObject**, char*, std::size_t), Held& held, std::size_t length) {
    std::string buffer(length + 1, '#');
    EXPECT_EQ(copy(held.handle(), buffer.data(), buffer.size()), length + 1);
    EXPECT_EQ(buffer.back(), '\0');
    buffer.pop_back();
    return buffer;
}

TEST(CEntryPoints, TextsAreCopiedOnlyIntoBuffersTheyFitWhole) {
    object_test_model m;
    m.create(nbx::meta_type::table, nullptr, "Orders");
    ASSERT_TRUE(m.set(m.root(), opf::property_id::name, opf::string_property("Sales")));
    m.commit();
    Held model = heldModel(m.model());

    const std::size_t length = QM_ModelNameLen(model.handle());
    ASSERT_EQ(length, 5u);
    EXPECT_EQ(copied(QM_ModelName, model, length), "Sales");

    char small[5];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(QM_ModelName(model.handle(), small, sizeof small), 6u) << "the size the name needs";
    EXPECT_EQ(std::string(small, sizeof small), "xxxxx") << "nothing written into a buffer too small";
    EXPECT_EQ(QM_ModelName(model.handle(), nullptr, 0), 6u);
}

TEST(CEntryPoints, NullHandlesAndClosedModelsAnswerNothing) {
    QM_ScriptObject* none = nullptr;
    char buffer[8] = "kept";
    EXPECT_EQ(QM_ModelNameLen(nullptr), 0u);
    EXPECT_EQ(QM_ModelName(&none, buffer, sizeof buffer), 0u);
    EXPECT_EQ(QM_ObjectName(&none, buffer, sizeof buffer), 0u);
    EXPECT_FALSE(QM_ObjectRelease(&none));
    EXPECT_FALSE(QM_ObjectChildren(nullptr, "Table", &none));
    EXPECT_EQ(std::string(buffer), "kept");

    Held model;
    Held table;
    {
        object_test_model m;
        opf::object* t = m.create(nbx::meta_type::table, nullptr, "T");
        m.commit();
        model = heldModel(m.model());
        table = heldObject(t);
    }
    EXPECT_EQ(QM_ModelNameLen(model.handle()), 0u);
    EXPECT_EQ(QM_ModelName(model.handle(), buffer, sizeof buffer), 0u);
    EXPECT_EQ(QM_ObjectNameLen(table.handle()), 0u);
    EXPECT_EQ(QM_ObjectName(table.handle(), buffer, sizeof buffer), 0u);
    EXPECT_FALSE(QM_ObjectAddObserver(table.handle()));
    EXPECT_EQ(QM_Model_Data_Len(model.handle()), 0u);
    EXPECT_FALSE(QM_Model_Save(model.handle(), "never-written.nbx"));
    EXPECT_FALSE(std::filesystem::exists("never-written.nbx"));
    EXPECT_EQ(std::string(buffer), "kept");
}

TEST(CEntryPoints, CollectionItemsCountFromZero) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.create(nbx::meta_type::column, table, "First");
    m.create(nbx::meta_type::column, table, "Second");
    m.commit();
    Held wrapper = heldObject(table);
    Held columns;
    ASSERT_TRUE(QM_ObjectChildren(wrapper.handle(), "Column", &columns.object));
    ASSERT_NE(columns.object, nullptr);
    EXPECT_EQ(QM_ObjectCollectionCount(columns.handle()), 2);

    Held first;
    ASSERT_TRUE(QM_ObjectCollectionItem(columns.handle(), 0, &first.object));
    EXPECT_EQ(copied(QM_ObjectName, first, QM_ObjectNameLen(first.handle())), "First");
    for (const std::int32_t outside : {-1, 2, INT32_MAX}) {
        QM_ScriptObject* item = reinterpret_cast<QM_ScriptObject*>(&first);  // overwritten with null
        EXPECT_FALSE(QM_ObjectCollectionItem(columns.handle(), outside, &item)) << outside;
        EXPECT_EQ(item, nullptr) << outside;
    }

    Held none;
    EXPECT_TRUE(QM_ObjectChildren(wrapper.handle(), "Index", &none.object)) << "always true";
    EXPECT_EQ(QM_ObjectCollectionCount(none.handle()), 0);
}

TEST(CEntryPoints, PropertiesAndValuesAnswerTheirNamesTypesAndTexts) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "Orders");
    m.commit();
    Held wrapper = heldObject(table);

    Held value;
    ASSERT_TRUE(QM_ObjectProperty(wrapper.handle(), "Name", &value.object));
    ASSERT_NE(value.object, nullptr);
    EXPECT_EQ(QM_PropertyValue_StringLen(value.handle()), 6u);
    EXPECT_EQ(copied(QM_PropertyValue_AsString, value, 6), "Orders");
    Held none;
    EXPECT_TRUE(QM_ObjectProperty(wrapper.handle(), "No Such Property", &none.object)) << "always true";
    EXPECT_EQ(none.object, nullptr);

    // Property objects come in a collection of them.
    const tpx_test::MemberAnswer all = tpx_test::ask(*wrapper.as<TPXObject>(), "Properties");
    ASSERT_TRUE(all.value.isObject());
    Held properties(all.value.object());
    const std::int32_t count = QM_PropertyCollection_Count(properties.handle());
    ASSERT_GT(count, 0);
    bool foundName = false;
    for (std::int32_t i = 0; i < count; ++i) {
        Held property;
        ASSERT_TRUE(QM_PropertyCollection_Item(properties.handle(), i, &property.object));
        if (QM_Property_Type(property.handle()) != static_cast<std::int32_t>(opf::property_id::name)) continue;
        foundName = true;
        EXPECT_EQ(copied(QM_Property_Name, property, QM_Property_NameLen(property.handle())), "Name");
        Held nameValue;
        ASSERT_TRUE(QM_Property_Value(property.handle(), &nameValue.object));
        EXPECT_EQ(copied(QM_PropertyValue_AsString, nameValue, 6), "Orders");
        EXPECT_TRUE(QM_Property_Close(property.handle()));
        EXPECT_EQ(property.object, nullptr) << "a release empties the host's variable";
    }
    EXPECT_TRUE(foundName);
}

TEST(CEntryPoints, TheMetaModelIsReadByNamesAndIds) {
    object_test_model m;
    m.commit();
    Held model = heldModel(m.model());
    Held meta;
    ASSERT_TRUE(QM_Model_MetaModel(model.handle(), &meta.object));
    Held table;
    ASSERT_TRUE(
        QM_MetaModel_MetaObjectById(meta.handle(), static_cast<std::int32_t>(nbx::meta_type::table), &table.object));
    EXPECT_EQ(QM_MetaObject_Type(table.handle()), static_cast<std::int32_t>(nbx::meta_type::table));
    char name[32];
    EXPECT_EQ(QM_MetaObject_Name(table.handle(), name, sizeof name), 6u);
    EXPECT_STREQ(name, "Table");
    EXPECT_EQ(QM_MetaObject_Name(table.handle(), name, 3), 6u) << "only the size a short buffer needed";
    EXPECT_STREQ(name, "Table");

    Held childTypes;
    ASSERT_TRUE(QM_MetaObject_MetaObjects(table.handle(), &childTypes.object));
    EXPECT_GT(QM_MetaObjectCollection_Count(childTypes.handle()), 0);
    Held column;
    ASSERT_TRUE(QM_MetaObject_MetaObject(table.handle(), "Column", &column.object));
    Held byId;
    ASSERT_TRUE(QM_MetaObject_MetaPropertyById(column.handle(), 1, &byId.object));
    EXPECT_EQ(QM_MetaProperty_Type(byId.handle()), 1);
    EXPECT_EQ(QM_MetaProperty_Name(byId.handle(), name, sizeof name), 5u);
    EXPECT_STREQ(name, "Name");

    Held unknown;
    EXPECT_FALSE(QM_MetaModel_MetaObject(meta.handle(), "Spreadsheet", &unknown.object));
    EXPECT_EQ(unknown.object, nullptr);

    Held application;
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    ASSERT_TRUE(QM_Framework_MetaModel(framework.handle(), &application.object));
    Held all;
    ASSERT_TRUE(QM_MetaModel_MetaObjects(application.handle(), &all.object));
    EXPECT_GT(QM_MetaObjectCollection_Count(all.handle()), 100);
}

TEST(CEntryPoints, ModelsAreCreatedOnlyOfAKnownDatabaseType) {
    tpx_test::RecordedMessages messages;
    object_test_model started;  // the meta model is built
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    const std::size_t open = opf::framework::instance().models().size();

    Held none;
    EXPECT_FALSE(QM_Framework_CreateModel(framework.handle(), "Spreadsheet 2000", nullptr, &none.object));
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(messages.take(), std::vector<std::string>{"QM_Framework_CreateModel"});
    EXPECT_FALSE(QM_Framework_CreateModel(framework.handle(), "PostgreSQL 9.6", "no-such-source.nbx", &none.object))
        << "a file that cannot be read derives nothing";
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(opf::framework::instance().models().size(), open) << "nothing was created";

    const std::uint32_t savedDefault = nbx::NBXModel::m_defaultDatabaseType;
    ClosesHeldModel created;
    EXPECT_TRUE(QM_Framework_CreateModel(framework.handle(), "PostgreSQL 9.6", nullptr, &created.model.object));
    nbx::NBXModel::m_defaultDatabaseType = savedDefault;
    opf::model* m = modelOf(created.model);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(m), nbx::meta_type::postgresql_9_6);
    EXPECT_TRUE(messages.take().empty());
}

// With a source file, the new model is the file's model derived for the
// database type: converted, tied to the file by a Model Source, and the
// only model the call leaves open.
TEST(CEntryPoints, AModelIsDerivedFromASourceFileForTheDatabaseType) {
    tpx_test::RecordedMessages messages;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tpx-c-" + opf::guid::generate().to_string().substr(1, 8));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "orders.nbx").string();
    opf::guid sourceId;
    {
        tpx_test::kind_model k(nbx::meta_type::postgresql_9_6);
        k.m.create(nbx::meta_type::table, nullptr, "ORDERS");
        k.m.commit();
        sourceId = k.m.model().model_id();
        ASSERT_TRUE(nbx::NBXModel::saveFile(&k.m.model(), path, false, false));
    }
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    const std::vector<opf::model*> before = opf::framework::instance().models();
    const std::uint32_t savedDefault = nbx::NBXModel::m_defaultDatabaseType;
    // The models open now that were not before the call.
    const auto opened = [&before] {
        std::vector<opf::model*> added;
        for (opf::model* open : opf::framework::instance().models())
            if (std::find(before.begin(), before.end(), open) == before.end()) added.push_back(open);
        return added;
    };

    ClosesHeldModel derived;
    EXPECT_TRUE(QM_Framework_CreateModel(framework.handle(), "Oracle 19c", path.c_str(), &derived.model.object));
    EXPECT_EQ(nbx::NBXModel::m_defaultDatabaseType, nbx::meta_type::oracle_19c) << "the type of new models";
    nbx::NBXModel::m_defaultDatabaseType = savedDefault;
    opf::model* m = modelOf(derived.model);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(m), nbx::meta_type::oracle_19c);
    EXPECT_NE(m->model_id(), sourceId);
    EXPECT_NE(opf::child_by_name(m->as_object(), "ORDERS", nbx::meta_type::table, false), nullptr);
    const opf::object* link = m->as_object()->child_at(nbx::meta_type::model_source, 0);
    ASSERT_NE(link, nullptr) << "the derived model records where it came from";
    EXPECT_EQ(nbx::NBXObject::stringProp(link, 1251), path);  // File Location
    // Besides the new model only the two states its link keeps are open:
    // the model read from the file is closed.
    const std::vector<opf::model*> kept{m, nbx::models::NBXModelSource::prevTargetModel(link),
                                        nbx::models::NBXModelSource::prevSourceModel(link)};
    for (opf::model* open : opened())
        EXPECT_NE(std::find(kept.begin(), kept.end(), open), kept.end()) << "a model left open";
    EXPECT_EQ(opened().size(), 3u);
    EXPECT_TRUE(messages.take().empty());

    Held none;
    EXPECT_FALSE(QM_Framework_CreateModel(framework.handle(), "Spreadsheet 2000", path.c_str(), &none.object));
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(messages.take(), std::vector<std::string>{"QM_Framework_CreateModel"});
    EXPECT_EQ(opened().size(), 3u) << "nothing more was made";
    std::filesystem::remove_all(folder);
}

TEST(CEntryPoints, ALoadedModelIsAModelOfItsOwn) {
    object_test_model m;
    m.create(nbx::meta_type::table, nullptr, "Orders");
    m.commit();
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    Held model = heldModel(m.model());

    const std::size_t length = QM_Model_Data_Len(model.handle());
    ASSERT_GT(length, 0u);
    EXPECT_EQ(QM_Model_Data_Len(model.handle()), length) << "the same bytes again";
    std::string data(length, '\0');
    EXPECT_EQ(QM_Model_Data(model.handle(), data.data(), data.size()), length);
    EXPECT_EQ(data, m.bytes());

    ClosesHeldModel copy;
    ASSERT_TRUE(QM_Framework_LoadModelFromData(framework.handle(), data.data(), data.size(), &copy.model.object));
    opf::model* read = modelOf(copy.model);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, &m.model()) << "the copy's handle must not name the model it was read from";
    EXPECT_NE(read->model_id(), m.model().model_id());
    EXPECT_NE(opf::child_by_name(read->as_object(), "Orders", nbx::meta_type::table, false), nullptr);

    const std::size_t open = opf::framework::instance().models().size();
    Held damaged;
    EXPECT_FALSE(QM_Framework_LoadModelFromData(framework.handle(), data.data(), data.size() / 2, &damaged.object));
    EXPECT_EQ(damaged.object, nullptr);
    EXPECT_EQ(opf::framework::instance().models().size(), open) << "the model of damaged bytes is closed";

    Held missing;
    EXPECT_FALSE(QM_Framework_LoadModel(framework.handle(), "/nonexistent/folder/model.nbx", &missing.object));
    EXPECT_EQ(missing.object, nullptr);
}

TEST(CEntryPoints, TransactionsWrittenAsXmlAreCarriedOutOnTheModel) {
    object_test_model source;
    opf::object* table = source.create(nbx::meta_type::table, nullptr, "Orders");
    source.commit();
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    Held sourceModel = heldModel(source.model());
    std::string data(QM_Model_Data_Len(sourceModel.handle()), '\0');
    QM_Model_Data(sourceModel.handle(), data.data(), data.size());
    ClosesHeldModel copy;
    ASSERT_TRUE(QM_Framework_LoadModelFromData(framework.handle(), data.data(), data.size(), &copy.model.object));

    ASSERT_TRUE(QM_Model_BeginTransaction(sourceModel.handle(), "Rename"));
    ASSERT_TRUE(table->set_property(opf::property_id::name, opf::string_property("Invoices")));
    ASSERT_TRUE(QM_Model_EndTransaction(sourceModel.handle()));
    opf::xml_document record = opf::xml_document::create("message_history_impl");
    opf::binary_output unused;
    source.model().history().write_transactions(record.root(), unused, 1, true);

    EXPECT_TRUE(QM_Model_Apply_Transaction(copy.model.handle(), record.serialize().c_str()));
    opf::model* replayed = modelOf(copy.model);
    ASSERT_NE(replayed, nullptr);
    const opf::object* renamed = replayed->find_object(table->id());
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(opf::object_name(renamed), "Invoices");
    EXPECT_EQ(replayed->undo_name(), "Rename") << "the replay is recorded";

    EXPECT_FALSE(QM_Model_Apply_Transaction(copy.model.handle(), "<message_history_impl><transactions>"));
    EXPECT_FALSE(QM_Model_Apply_Transaction(copy.model.handle(), nullptr));
}

TEST(CEntryPoints, EvaluatedAndXmlTextsAreKeptUntilTheCopy) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, kCreateScript, opf::string_property("CREATE TABLE T;")));
    m.commit();
    Held wrapper = heldObject(table);
    char buffer[64] = "untouched";

    EXPECT_EQ(QM_ObjectEvaluateLen(wrapper.handle(), "No Such Script"), 0u);
    EXPECT_EQ(QM_ObjectEvaluateVal(wrapper.handle(), buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "untouched");
    ASSERT_EQ(QM_ObjectEvaluateLen(wrapper.handle(), "Create Script"), 15u);
    EXPECT_EQ(copied(QM_ObjectEvaluateVal, wrapper, 15), "CREATE TABLE T;");
    EXPECT_EQ(QM_Object_CreateStatementLen(wrapper.handle()), 15u);
    EXPECT_EQ(copied(QM_Object_CreateStatement, wrapper, 15), "CREATE TABLE T;");

    const std::size_t xmlLength = QM_ObjectXMLLen(wrapper.handle());
    ASSERT_GT(xmlLength, 0u);
    const std::string xml = copied(QM_ObjectXMLVal, wrapper, xmlLength);
    EXPECT_EQ(xml.rfind("<object id=\"" + std::to_string(table->id()) + "\"", 0), 0u) << xml;

    // Gone from the model, the table has no XML: the text kept stays.
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table));
    m.commit();
    EXPECT_EQ(QM_ObjectXMLLen(wrapper.handle()), xmlLength);
    EXPECT_EQ(copied(QM_ObjectXMLVal, wrapper, xmlLength), xml);
    EXPECT_EQ(QM_Object_CreateStatementLen(wrapper.handle()), 0u);
    EXPECT_EQ(QM_Object_CreateStatement(wrapper.handle(), buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "untouched");
}

TEST(CEntryPoints, AnObserverTieLastsAsLongAsItsWrapper) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    const std::size_t before = table->observers().size();
    {
        Held wrapper = heldObject(table);
        EXPECT_TRUE(QM_ObjectAddObserver(wrapper.handle()));
        EXPECT_EQ(table->observers().size(), before + 1);
        EXPECT_FALSE(QM_ObjectAddObserver(wrapper.handle())) << "tied already";
        // Changes reach the tie, which accepts them.
        m.begin();
        EXPECT_TRUE(table->set_property(opf::property_id::name, opf::string_property("Renamed")));
        m.commit();
    }
    EXPECT_EQ(table->observers().size(), before) << "the released wrapper left the list";

    // A wrapper released while its object is deleted (kept only for undo)
    // leaves that object's list too: undone, the object must not call it.
    {
        Held wrapper = heldObject(table);
        ASSERT_TRUE(QM_ObjectAddObserver(wrapper.handle()));
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(table));
        m.commit();
    }
    m.model().undo();
    ASSERT_EQ(m.model().find_object(table->id()), table);
    EXPECT_EQ(table->observers().size(), before);
    m.begin();
    EXPECT_TRUE(table->set_property(opf::property_id::name, opf::string_property("Again")));
    m.commit();

    // A wrapper that outlives its model lets go without touching it.
    Held survivor;
    {
        object_test_model other;
        opf::object* t = other.create(nbx::meta_type::table, nullptr, "T");
        other.commit();
        survivor = heldObject(t);
        ASSERT_TRUE(QM_ObjectAddObserver(survivor.handle()));
    }
    EXPECT_TRUE(QM_ObjectRelease(survivor.handle()));
}

TEST(CEntryPoints, ModelsAreSavedOutsideTransactionsOnly) {
    tpx_test::RecordedMessages messages;
    object_test_model m;
    m.create(nbx::meta_type::table, nullptr, "Orders");
    m.commit();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tpx-c-" + opf::guid::generate().to_string().substr(1, 8));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "saved.nbx").string();
    Held model = heldModel(m.model());
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));

    ASSERT_TRUE(QM_Model_BeginTransaction(model.handle(), "Open"));
    EXPECT_FALSE(QM_Model_Save(model.handle(), path.c_str()));
    EXPECT_FALSE(QM_Framework_SaveModel(framework.handle(), path.c_str(), model.handle()));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(QM_Model_RollbackTransaction(model.handle()));

    EXPECT_TRUE(QM_Model_Save(model.handle(), path.c_str()));
    ClosesHeldModel loaded;
    ASSERT_TRUE(QM_Framework_LoadModel(framework.handle(), path.c_str(), &loaded.model.object));
    ASSERT_NE(modelOf(loaded.model), nullptr);
    EXPECT_NE(opf::child_by_name(modelOf(loaded.model)->as_object(), "Orders", nbx::meta_type::table, false), nullptr);

    Held noModel;
    EXPECT_FALSE(QM_Framework_SaveModel(framework.handle(), path.c_str(), noModel.handle()));
    EXPECT_EQ(messages.take(), std::vector<std::string>{"No Model open to save"});
    std::filesystem::remove_all(folder);
}

TEST(CEntryPoints, TheFrameworkObjectKeepsTheHostsValueAndIsReleasedByClose) {
    Held framework;
    ASSERT_TRUE(QM_Framework_New(&framework.object));
    ASSERT_NE(framework.as<TPXScriptFramework>(), nullptr);
    EXPECT_TRUE(QM_Framework_SetFunction(framework.handle(), 0x1234));
    EXPECT_EQ(framework.as<TPXScriptFramework>()->hostCallback(), 0x1234u);
    EXPECT_TRUE(QM_Framework_Close(framework.handle()));
    EXPECT_EQ(framework.object, nullptr);
    EXPECT_FALSE(opf::framework::instance().logging_enabled());
}

}  // namespace
}  // namespace tpx
