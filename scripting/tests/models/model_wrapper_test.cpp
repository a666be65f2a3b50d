// The model wrapper: names and ids, the transactions a script opens through
// it, undo and redo, the eight messages of its refusals, and a wrapper that
// outlives its model.

#include <gtest/gtest.h>

#include "models/model_collection.h"
#include "models/model_wrapper.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "recorded_messages.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;
using tpx_test::RecordedMessages;
using Texts = std::vector<std::string>;

DispatchPtr wrapModel(const opf::model& m) { return DispatchPtr(TPXModel::Create(m.model_id())); }

// The number of tables of the model.
std::size_t tablesOf(object_test_model& m) {
    std::vector<opf::object*> children;
    m.root()->children(children);
    std::size_t tables = 0;
    for (const opf::object* child : children) tables += child->type() == nbx::meta_type::table ? 1 : 0;
    return tables;
}

// A table made through a transaction of the wrapper.
opf::object* addTable(object_test_model& m, const char* name) {
    opf::object* table = opf::framework::instance().create_object(nbx::meta_type::table, m.root());
    if (table != nullptr && !table->set_property(opf::property_id::name, opf::string_property(name))) return nullptr;
    return table;
}

TEST(ModelWrapper, NamesTheModelByItsRootAndGuid) {
    object_test_model m;
    ASSERT_TRUE(m.set(m.root(), opf::property_id::name, opf::string_property("Sales")));
    m.commit();
    const DispatchPtr model = wrapModel(m.model());

    EXPECT_EQ(ask(*model, "Name").value.string(), "Sales");
    const std::string id = ask(*model, "Id").value.string();
    EXPECT_EQ(id.size(), 38u);
    EXPECT_EQ(id.front(), '{');
    EXPECT_EQ(opf::guid::parse(id), m.model().model_id());
    EXPECT_EQ(id, m.model().model_id().to_string()) << "upper-case digits";

    const auto root = ask(*model, "AsObject");
    ASSERT_EQ(root.status, S_OK);
    ASSERT_NE(TPXObject::fromVariant(root.value), nullptr);
    EXPECT_EQ(TPXObject::fromVariant(root.value)->LiveObject(), m.root());
}

TEST(ModelWrapper, NestedTransactionsCommitInnerThenOuter) {
    object_test_model m;
    m.commit();
    RecordedMessages messages;
    const DispatchPtr model = wrapModel(m.model());

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Outer")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Inner")}).status, S_OK);
    ASSERT_NE(addTable(m, "T2"), nullptr);

    EXPECT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_TRUE(m.model().in_transaction()) << "the outer one is still open";
    EXPECT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(m.model().undo_name(), "Outer");
    EXPECT_EQ(tablesOf(m), 2u);

    EXPECT_EQ(ask(*model, "EndTransaction").status, S_FALSE);
    EXPECT_EQ(messages.take(), Texts{"No transaction to commit!"});
}

TEST(ModelWrapper, RollbackUndoesWhatTheTransactionMade) {
    object_test_model m;
    m.commit();
    RecordedMessages messages;
    const DispatchPtr model = wrapModel(m.model());

    EXPECT_EQ(ask(*model, "RollbackTransaction").status, S_FALSE);
    EXPECT_EQ(messages.take(), Texts{"No transaction to roll-back!"});

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Add")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    EXPECT_EQ(ask(*model, "RollbackTransaction").status, S_OK);
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(tablesOf(m), 0u);
    EXPECT_TRUE(messages.texts.empty());
}

// A commit looks at what its transaction touched; a table that came in from
// another model outside this model's id map is entered in it as a look at
// the whole model would enter it, and every commit succeeds.
TEST(ModelWrapper, EndTransactionEntersObjectsBroughtInFromAnotherModel) {
    object_test_model m;
    object_test_model other;
    m.commit();
    // Ids the first model has not given yet.
    for (int i = 0; i < 8; ++i) (void)other.create(nbx::meta_type::table);
    opf::object* incoming = other.create(nbx::meta_type::table, nullptr, "INCOMING");
    other.commit();
    const DispatchPtr model = wrapModel(m.model());

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Add T1")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    ASSERT_EQ(ask(*model, "EndTransaction").status, S_OK);

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Take")}).status, S_OK);
    other.begin();
    ASSERT_TRUE(incoming->set_owner(m.root()));
    other.commit();
    ASSERT_EQ(m.model().find_object(incoming->id()), nullptr);
    EXPECT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_EQ(m.model().find_object(incoming->id()), incoming);

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Add T2")}).status, S_OK);
    ASSERT_NE(addTable(m, "T2"), nullptr);
    EXPECT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(tablesOf(m), 3u);
}

TEST(ModelWrapper, UndoAndRedoWaitForTheWrappersOwnTransactions) {
    object_test_model m;
    m.commit();
    RecordedMessages messages;
    const DispatchPtr model = wrapModel(m.model());
    const DispatchPtr other = wrapModel(m.model());

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Add T1")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    ASSERT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_TRUE(ask(*model, "CanUndo").value.boolean());
    EXPECT_FALSE(ask(*model, "CanRedo").value.boolean());

    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Add T2")}).status, S_OK);
    EXPECT_FALSE(ask(*model, "CanUndo").value.boolean()) << "its own transaction is open";
    EXPECT_EQ(ask(*model, "Undo").status, S_FALSE);
    EXPECT_EQ(ask(*model, "Redo").status, S_FALSE);
    EXPECT_EQ(messages.take(), (Texts{"There are outstanding open transactions! Cannot undo...!",
                                      "There are outstanding open transactions! Cannot redo...!"}));

    // Another wrapper has none of its own: it is not refused with a message,
    // the model just cannot undo inside a transaction.
    EXPECT_EQ(ask(*other, "Undo").status, S_FALSE);
    EXPECT_TRUE(messages.texts.empty());

    ASSERT_EQ(ask(*model, "RollbackTransaction").status, S_OK);
    EXPECT_EQ(ask(*other, "Undo").status, S_OK);
    EXPECT_EQ(tablesOf(m), 0u);
    EXPECT_TRUE(ask(*model, "CanRedo").value.boolean());
    EXPECT_EQ(ask(*model, "Redo").status, S_OK);
    EXPECT_EQ(tablesOf(m), 1u);
    EXPECT_EQ(ask(*model, "Redo").status, S_FALSE) << "nothing left to redo";
    EXPECT_TRUE(messages.texts.empty());
}

// Calls the wrapper's transaction members from inside the model's undo, as
// a script run by an observer would.
class TransactionsDuringUndo final : public opf::observer {
public:
    TransactionsDuringUndo(TPXModel& wrapper, opf::model& m) : wrapper_(wrapper), model_(m) {}
    bool notify(opf::subject&, const opf::message&) override {
        if (model_.in_undo() && !asked_) {
            asked_ = true;
            answers.push_back(wrapper_.BeginTransaction("During undo"));
            answers.push_back(wrapper_.EndTransaction());
            answers.push_back(wrapper_.RollbackTransaction());
        }
        return true;
    }
    std::vector<bool> answers;

private:
    TPXModel& wrapper_;
    opf::model& model_;
    bool asked_ = false;
};

TEST(ModelWrapper, RefusesTransactionsWhileTheModelUndoes) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    ASSERT_TRUE(m.set(table, opf::property_id::name, opf::string_property("RENAMED")));
    m.commit();
    RecordedMessages messages;
    auto wrapper = TPXModel::Create(m.model().model_id());
    TransactionsDuringUndo observer(*wrapper, m.model());
    ASSERT_TRUE(table->attach(&observer));

    ASSERT_TRUE(wrapper->Undo());
    ASSERT_TRUE(table->detach(&observer));
    EXPECT_EQ(opf::object_name(table), "T");
    EXPECT_EQ(observer.answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(messages.take(), (Texts{"A Undo/Redo/Rollback operation in progress. Cannot start a new transaction!",
                                      "A Undo/Redo/Rollback operation in progress. Cannot end a transaction!",
                                      "A Undo/Redo/Rollback operation in progress. Cannot rollback a transaction!"}));
    EXPECT_EQ(wrapper->openTransactionCount(), 0u);
}

TEST(ModelWrapper, EndsOnlyTheModelsCurrentTransaction) {
    object_test_model m;
    m.commit();
    RecordedMessages messages;
    const DispatchPtr first = wrapModel(m.model());
    const DispatchPtr second = wrapModel(m.model());

    ASSERT_EQ(ask(*first, "BeginTransaction", {Variant::ofString("Outer")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    ASSERT_EQ(ask(*second, "BeginTransaction", {Variant::ofString("Inner")}).status, S_OK);
    ASSERT_NE(addTable(m, "T2"), nullptr);
    EXPECT_EQ(ask(*first, "EndTransaction").status, S_FALSE) << "the inner one is still open";
    EXPECT_EQ(ask(*first, "RollbackTransaction").status, S_FALSE);
    EXPECT_EQ(ask(*second, "EndTransaction").status, S_OK);
    EXPECT_EQ(ask(*first, "EndTransaction").status, S_OK);
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(tablesOf(m), 2u);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ModelWrapper, ForgetsTransactionsTheModelEndedWithoutIt) {
    object_test_model m;
    m.commit();
    const DispatchPtr model = wrapModel(m.model());
    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Left open")}).status, S_OK);
    ASSERT_NE(addTable(m, "T1"), nullptr);
    m.model().rollback_all_transactions();  // as a run does with what its script left open

    EXPECT_EQ(TPXModel::fromVariant(Variant::ofObject(model))->openTransactionCount(), 0u);
    EXPECT_EQ(tablesOf(m), 0u);
    ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Again")}).status, S_OK);
    ASSERT_NE(addTable(m, "T2"), nullptr);
    EXPECT_EQ(ask(*model, "EndTransaction").status, S_OK);
    EXPECT_EQ(tablesOf(m), 1u);
}

TEST(ModelWrapper, ReleasingTheWrapperRollsItsOpenTransactionsBack) {
    object_test_model m;
    m.commit();
    {
        const DispatchPtr model = wrapModel(m.model());
        ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Outer")}).status, S_OK);
        ASSERT_NE(addTable(m, "T1"), nullptr);
        ASSERT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("Inner")}).status, S_OK);
        ASSERT_NE(addTable(m, "T2"), nullptr);
    }
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(tablesOf(m), 0u);
}

TEST(ModelWrapper, OutlivesItsModel) {
    DispatchPtr model;
    DispatchPtr withOpenTransaction;
    {
        object_test_model m;
        m.commit();
        model = wrapModel(m.model());
        withOpenTransaction = wrapModel(m.model());
        ASSERT_EQ(ask(*withOpenTransaction, "BeginTransaction", {Variant::ofString("Left open")}).status, S_OK);
    }
    for (const char* member : {"Name", "Id"}) {
        const auto answer = ask(*model, member);
        EXPECT_EQ(answer.status, S_FALSE) << member;
        EXPECT_EQ(answer.value.string(), "") << member;
    }
    for (const char* member : {"AsObject", "MetaModel"}) {
        const auto answer = ask(*model, member);
        EXPECT_EQ(answer.status, S_FALSE) << member;
        EXPECT_TRUE(answer.value.isNothing()) << member;
    }
    const auto value = ask(*model, "CreatePropertyValue", {Variant::ofString("Table"), Variant::ofString("Name")});
    EXPECT_EQ(value.status, S_FALSE);
    EXPECT_TRUE(value.value.isNothing());
    RecordedMessages messages;
    for (const char* member : {"EndTransaction", "RollbackTransaction", "Undo", "Redo"}) {
        EXPECT_EQ(ask(*withOpenTransaction, member).status, S_FALSE) << member;
    }
    EXPECT_FALSE(ask(*withOpenTransaction, "CanUndo").value.boolean());
    EXPECT_EQ(ask(*withOpenTransaction, "BeginTransaction", {Variant::ofString("T")}).status, S_FALSE);
    EXPECT_TRUE(messages.texts.empty()) << "a closed model refuses silently";
    withOpenTransaction = nullptr;  // its handle of the closed model is forgotten, not rolled back
}

TEST(ModelWrapper, AScriptCreatesOneOfNoModel) {
    const DispatchPtr model = qm::automation::ClassRegistry::global().create("TPX.QMModel");
    ASSERT_NE(TPXModel::fromVariant(Variant::ofObject(model)), nullptr);
    EXPECT_EQ(ask(*model, "Name").status, S_FALSE);
    EXPECT_EQ(ask(*model, "BeginTransaction", {Variant::ofString("T")}).status, S_FALSE);
}

TEST(ModelCollection, ListsTheOpenModelsInOrderAsASnapshot) {
    const std::size_t before = opf::framework::instance().models().size();
    object_test_model first;
    object_test_model second;
    auto collection = TPXModelCollection::OfOpenModels();
    ASSERT_EQ(ask(*collection, "Count").value.longValue(), static_cast<std::int32_t>(before + 2));
    const auto last = ask(*collection, "Item", {Variant::ofLong(static_cast<std::int32_t>(before + 2))});
    ASSERT_NE(TPXModel::fromVariant(last.value), nullptr);
    EXPECT_EQ(TPXModel::fromVariant(last.value)->modelId(), second.model().model_id());
    const auto previous = ask(*collection, "Item", {Variant::ofLong(static_cast<std::int32_t>(before + 1))});
    EXPECT_EQ(TPXModel::fromVariant(previous.value)->modelId(), first.model().model_id());
    EXPECT_EQ(ask(*collection, "Item", {Variant::ofLong(0)}).scriptError, 9);
    EXPECT_EQ(ask(*collection, "Item", {Variant::ofLong(static_cast<std::int32_t>(before + 3))}).scriptError, 9);

    object_test_model third;
    EXPECT_EQ(ask(*collection, "Count").value.longValue(), static_cast<std::int32_t>(before + 2)) << "a snapshot";
}

TEST(ModelWrapper, AnswersItsModelsMetaModelAndNewValues) {
    object_test_model m;
    m.commit();
    const opf::meta_property* udp = m.model().add_udp(nbx::meta_type::table, "Owner Team", 6, "");
    ASSERT_NE(udp, nullptr);
    const DispatchPtr model = wrapModel(m.model());

    const auto meta = ask(*model, "MetaModel");
    ASSERT_EQ(meta.status, S_OK);
    EXPECT_EQ(meta.value.object()->typeName(), "QMMetaModel");

    struct Case {
        const char* type;
        const char* property;
        bool found;
    };
    const Case cases[] = {
        {"Table", "Name", true},  {"Table", "Owner Team", true},  // the model's own property
        {"table", "Name", false},                                 // names compare exactly
        {"Table", "name", false}, {"Table", "No Such Property", false}, {"No Such Type", "Name", false},
    };
    for (const Case& c : cases) {
        const auto value =
            ask(*model, "CreatePropertyValue", {Variant::ofString(c.type), Variant::ofString(c.property)});
        EXPECT_EQ(value.status, c.found ? S_OK : S_FALSE) << c.type << "." << c.property;
        EXPECT_EQ(value.value.isNothing(), !c.found) << c.type << "." << c.property;
        if (!c.found || value.value.isNothing()) continue;
        EXPECT_EQ(value.value.object()->typeName(), "QMPropertyValue");
        EXPECT_TRUE(ask(*value.value.object(), "IsStringProperty").value.boolean()) << c.property;
        EXPECT_FALSE(ask(*value.value.object(), "IsNull").value.boolean()) << c.property;
    }
}

TEST(ModelWrapper, KeepsThePublishedDispatchIds) {
    const DispatchPtr model = DispatchPtr(TPXModel::CreateUnbound());
    const std::pair<const char*, qm::automation::DispId> published[] = {
        {"Name", 1},
        {"AsObject", 2},
        {"MetaModel", 3},
        {"Id", 4},
        {"BeginTransaction", 5},
        {"CanUndo", 10},
        {"CanRedo", 11},
        {"CreatePropertyValue", 12},
        {"DDL", 13},
    };
    for (const auto& [name, id] : published) {
        qm::automation::DispId found = qm::automation::kDispIdUnknown;
        EXPECT_EQ(model->memberId(name, found), S_OK) << name;
        EXPECT_EQ(found, id) << name;
    }
}

}  // namespace
}  // namespace tpx
