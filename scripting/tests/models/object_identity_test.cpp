// What a template asks first of an object wrapper, against each kind of
// target: a live object, a change of a transaction summary (created,
// modified, deleted, deleted with its owner), an unbound wrapper and a
// wrapper whose model closed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "models/model_wrapper.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;

DispatchPtr wrap(const opf::object* o) { return DispatchPtr(TPXObject::CreateForObject(o)); }
DispatchPtr wrapChange(opf::delta_detail* change, const opf::model& m) {
    return DispatchPtr(TPXObject::Create(change, m.model_id()));
}

// The wrapper an object member answered; null for Nothing.
TPXObject* answeredObject(const tpx_test::MemberAnswer& answer) { return TPXObject::fromVariant(answer.value); }

// A model with table A (columns A1, A2) and table B (column B1), then one
// more transaction that deletes A1, deletes B with B1, renames A2 and
// creates table C: its summary is what an alter template walks.
struct ChangedModel {
    ChangedModel() {
        a = m.create(nbx::meta_type::table, nullptr, "A");
        a1 = m.create(nbx::meta_type::column, a, "A1");
        a2 = m.create(nbx::meta_type::column, a, "A2");
        b = m.create(nbx::meta_type::table, nullptr, "B");
        b1 = m.create(nbx::meta_type::column, b, "B1");
        m.commit();
        a1Id = a1->id();
        bId = b->id();
        b1Id = b1->id();
        m.begin();
        EXPECT_TRUE(opf::framework::instance().delete_object(a1));
        EXPECT_TRUE(opf::framework::instance().delete_object(b));
        EXPECT_TRUE(m.set(a2, opf::property_id::name, opf::string_property("A2_RENAMED")));
        c = m.create(nbx::meta_type::table, nullptr, "C");
        m.commit();
        summary = m.model().transaction_delta(m.model().last_transaction());
    }

    opf::delta_detail* deletedWithId(std::uint32_t id) const {
        for (opf::delta_detail* d : summary->deleted()) {
            if (d->object_id() == id) return d;
            if (const auto* deletion = dynamic_cast<const opf::detail_delete*>(d)) {
                for (opf::delta_detail* child : deletion->children())
                    if (child->object_id() == id) return child;
            }
        }
        return nullptr;
    }
    opf::delta_detail* firstOf(const std::vector<opf::delta_detail*>& details) const {
        return details.empty() ? nullptr : details.front();
    }

    object_test_model m;
    opf::object* a = nullptr;
    opf::object* a1 = nullptr;
    opf::object* a2 = nullptr;
    opf::object* b = nullptr;
    opf::object* b1 = nullptr;
    opf::object* c = nullptr;
    std::uint32_t a1Id = 0, bId = 0, b1Id = 0;
    std::shared_ptr<opf::delta> summary;
};

TEST(ObjectIdentity, ALiveObjectAnswersFromTheModel) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "ORDERS");
    opf::object* column = m.create(nbx::meta_type::column, table, "ID");
    m.commit();
    DispatchPtr t = wrap(table);

    EXPECT_EQ(ask(*t, "Name").value.string(), "ORDERS");
    EXPECT_EQ(ask(*t, "Id").value.longValue(), static_cast<std::int32_t>(table->id()));
    EXPECT_EQ(ask(*t, "Type").value.longValue(), static_cast<std::int32_t>(nbx::meta_type::table));
    EXPECT_EQ(ask(*t, "TypeName").value.string(), "Table");
    const auto validity = ask(*t, "IsValid");
    EXPECT_EQ(validity.status, S_OK);
    EXPECT_FALSE(validity.value.boolean()) << "true means: bound to nothing";

    const auto model = ask(*t, "Model");
    ASSERT_EQ(model.status, S_OK);
    auto* modelWrapper = TPXModel::fromVariant(model.value);
    ASSERT_NE(modelWrapper, nullptr);
    EXPECT_EQ(modelWrapper->modelId(), m.model().model_id());

    const auto owner = ask(*wrap(column), "Owner");
    ASSERT_EQ(owner.status, S_OK);
    ASSERT_NE(answeredObject(owner), nullptr);
    EXPECT_EQ(answeredObject(owner)->LiveObject(), table);

    // The table's owner is the model object, which has none.
    const auto tableOwner = ask(*t, "Owner");
    ASSERT_NE(answeredObject(tableOwner), nullptr);
    EXPECT_EQ(answeredObject(tableOwner)->LiveObject(), m.root());
    const auto rootOwner = ask(*wrap(m.root()), "Owner");
    EXPECT_EQ(rootOwner.status, S_FALSE);
    EXPECT_TRUE(rootOwner.value.isNothing());
}

TEST(ObjectIdentity, ADeletedObjectAnswersFromItsRecord) {
    ChangedModel f;
    opf::delta_detail* a1 = f.deletedWithId(f.a1Id);
    opf::delta_detail* b = f.deletedWithId(f.bId);
    opf::delta_detail* b1 = f.deletedWithId(f.b1Id);
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b1, nullptr);
    const opf::model& model = f.m.model();

    DispatchPtr column = wrapChange(a1, model);
    EXPECT_EQ(ask(*column, "Name").value.string(), "A1");
    EXPECT_EQ(ask(*column, "Id").value.longValue(), static_cast<std::int32_t>(f.a1Id));
    EXPECT_EQ(ask(*column, "Type").value.longValue(), static_cast<std::int32_t>(nbx::meta_type::column));
    EXPECT_EQ(ask(*column, "TypeName").value.string(), "Column");
    EXPECT_FALSE(ask(*column, "IsValid").value.boolean());

    // Its table still exists: a live wrapper of the table.
    const auto liveOwner = ask(*column, "Owner");
    ASSERT_NE(answeredObject(liveOwner), nullptr);
    EXPECT_EQ(answeredObject(liveOwner)->LiveObject(), f.a);

    // Its table was deleted in the same span: a wrapper of the table's record.
    const auto recordedOwner = ask(*wrapChange(b1, model), "Owner");
    ASSERT_EQ(recordedOwner.status, S_OK);
    TPXObject* table = answeredObject(recordedOwner);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(referencedChange(table->target()), b);
    EXPECT_EQ(table->LiveObject(), nullptr);
    EXPECT_EQ(ask(*table, "Name").value.string(), "B");

    // A deleted top-level table's owner is the model object.
    const auto modelOwner = ask(*wrapChange(b, model), "Owner");
    ASSERT_NE(answeredObject(modelOwner), nullptr);
    EXPECT_EQ(answeredObject(modelOwner)->LiveObject(), f.m.root());
}

// The object stops inheriting from anything (a new role inherits from the
// model's role template, named "<default>").
bool withoutTemplates(opf::object* o) {
    std::vector<opf::object*> parents;
    o->inherits_from_list(parents);
    for (opf::object* parent : parents)
        if (!o->cancel_inherits_from(parent)) return false;
    return true;
}

TEST(ObjectIdentity, ADeletedObjectWithoutANameIsNamedUnknown) {
    object_test_model m;
    opf::object* role = m.create(nbx::meta_type::role);
    m.commit();
    m.begin();
    // Nor a name from the model's role template.
    ASSERT_TRUE(withoutTemplates(role));
    ASSERT_TRUE(role->delete_property(opf::property_id::name));
    m.commit();
    ASSERT_EQ(opf::object_name(role), "");
    const std::uint32_t id = role->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(role));
    m.commit();
    const auto summary = m.model().transaction_delta(m.model().last_transaction());
    ASSERT_TRUE(summary);
    opf::delta_detail* record = nullptr;
    for (opf::delta_detail* d : summary->deleted())
        if (d->object_id() == id) record = d;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ask(*wrapChange(record, m.model()), "Name").value.string(), "<unknown name>");
}

TEST(ObjectIdentity, CreatedAndModifiedChangesAnswerWithTheLiveObject) {
    ChangedModel f;
    opf::delta_detail* created = f.firstOf(f.summary->created());
    ASSERT_NE(created, nullptr);
    opf::delta_detail* modified = nullptr;
    for (opf::delta_detail* d : f.summary->modified())
        if (d->object_id() == f.a2->id()) modified = d;
    ASSERT_NE(modified, nullptr);
    const opf::model& model = f.m.model();

    EXPECT_EQ(ask(*wrapChange(created, model), "Name").value.string(), "C");
    EXPECT_EQ(ask(*wrapChange(modified, model), "Name").value.string(), "A2_RENAMED");
    const auto owner = ask(*wrapChange(modified, model), "Owner");
    ASSERT_NE(answeredObject(owner), nullptr);
    EXPECT_EQ(answeredObject(owner)->LiveObject(), f.a);
}

TEST(ObjectIdentity, AWrapperAScriptCreatesIsUnboundAndAnswersNothing) {
    const DispatchPtr unbound = qm::automation::ClassRegistry::global().create("TPX.QMObject");
    const auto validity = ask(*unbound, "IsValid");
    EXPECT_EQ(validity.status, S_OK);
    EXPECT_TRUE(validity.value.boolean());
    for (const char* member : {"Name", "Id", "Type", "TypeName", "Model", "Owner", "NameShouldBeQuoted"}) {
        const auto answer = ask(*unbound, member);
        EXPECT_EQ(answer.status, S_FALSE) << member;
        EXPECT_EQ(answer.scriptError, 0) << member;
    }
    EXPECT_EQ(ask(*unbound, "Equals", {Variant::ofObject(unbound)}).status, S_FALSE);
}

// Every member answers the empty form of its kind of value when it has
// nothing to answer: an empty text, 0, -1 for a position, False, Nothing,
// or Empty for a member that answers nothing at all.
TEST(ObjectIdentity, AnUnboundWrapperAnswersTheEmptyFormOfEachKind) {
    const DispatchPtr unbound = qm::automation::ClassRegistry::global().create("TPX.QMObject");
    const Variant name = Variant::ofString("Name");
    struct Case {
        const char* member;
        Variant argument;  // Empty: the member takes none
        Variant empty;
    };
    const std::vector<Case> cases = {
        {"Name", Variant(), Variant::ofString("")},
        {"XML", Variant(), Variant::ofString("")},
        {"Id", Variant(), Variant::ofLong(0)},
        {"Type", Variant(), Variant::ofLong(0)},
        {"ChildOrder", Variant::ofObject(unbound), Variant::ofLong(-1)},
        {"HasProperty", name, Variant::ofBoolean(false)},
        {"NameShouldBeQuoted", Variant(), Variant::ofBoolean(false)},
        {"Property", name, Variant::nothing()},
        {"Owner", Variant(), Variant::nothing()},
        {"SetInheritsFrom", Variant::ofObject(unbound), Variant()},
    };
    for (const Case& c : cases) {
        const auto answer = c.argument.isEmpty() ? ask(*unbound, c.member) : ask(*unbound, c.member, {c.argument});
        EXPECT_EQ(answer.status, S_FALSE) << c.member;
        EXPECT_EQ(answer.value.type(), c.empty.type()) << c.member;
        EXPECT_TRUE(answer.value == c.empty) << c.member;
    }
}

TEST(ObjectIdentity, AWrapperOfAClosedModelAnswersNothing) {
    DispatchPtr table;
    {
        object_test_model m;
        table = wrap(m.create(nbx::meta_type::table, nullptr, "T"));
        m.commit();
    }
    EXPECT_FALSE(ask(*table, "IsValid").value.boolean()) << "still bound";
    for (const char* member : {"Name", "Type", "TypeName", "Model", "Owner", "NameShouldBeQuoted"}) {
        EXPECT_EQ(ask(*table, member).status, S_FALSE) << member;
    }
}

TEST(ObjectIdentity, EqualsComparesModelAndTarget) {
    ChangedModel f;
    opf::delta_detail* modified = nullptr;
    for (opf::delta_detail* d : f.summary->modified())
        if (d->object_id() == f.a2->id()) modified = d;
    ASSERT_NE(modified, nullptr);
    object_test_model other;
    opf::object* otherTable = other.create(nbx::meta_type::table, nullptr, "A");
    other.commit();

    const DispatchPtr a = wrap(f.a);
    struct Case {
        const char* what;
        Variant argument;
        qm::automation::HResult status;
        bool equal;
    };
    const Case cases[] = {
        {"the same object, wrapped apart", Variant::ofObject(wrap(f.a)), S_OK, true},
        {"another object", Variant::ofObject(wrap(f.c)), S_OK, false},
        {"the same id in another model",
         Variant::ofObject(DispatchPtr(TPXObject::Create(f.a->id(), other.model().model_id()))), S_OK, false},
        {"a table of the same name in another model", Variant::ofObject(wrap(otherTable)), S_OK, false},
        {"an unbound wrapper", Variant::ofObject(DispatchPtr(TPXObject::CreateUnbound())), S_OK, false},
        {"Nothing", Variant::nothing(), S_FALSE, false},
        {"a model wrapper", Variant::ofObject(DispatchPtr(TPXModel::Create(f.m.model().model_id()))), S_FALSE, false},
        {"a dictionary", Variant::ofObject(qm::automation::ClassRegistry::global().create("Scripting.Dictionary")),
         S_FALSE, false},
        {"a number", Variant::ofLong(static_cast<std::int32_t>(f.a->id())), S_FALSE, false},
        {"a text", Variant::ofString("A"), S_FALSE, false},
    };
    for (const Case& c : cases) {
        const auto answer = ask(*a, "Equals", {c.argument});
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.scriptError, 0) << c.what;
        EXPECT_EQ(answer.value.boolean(), c.equal) << c.what;
    }

    // A change and the same object by id are not the same target.
    const DispatchPtr byId = wrap(f.a2);
    const DispatchPtr byChange = wrapChange(modified, f.m.model());
    EXPECT_FALSE(ask(*byId, "Equals", {Variant::ofObject(byChange)}).value.boolean());
    EXPECT_TRUE(ask(*byChange, "Equals", {Variant::ofObject(wrapChange(modified, f.m.model()))}).value.boolean());
}

// Oracle's naming rules replace a blank as the name is typed, so the name
// comes from a logical model converted to Oracle, which keeps it.
TEST(ObjectIdentity, NameShouldBeQuotedFollowsTheDatabasesSpecialCharacters) {
    constexpr std::uint32_t logical = 321;
    constexpr std::uint32_t oracle11g = 62;
    ASSERT_NE(nbx::NBXDatabaseOracle::specialCharacters().find(' '), std::string::npos);
    ASSERT_TRUE(nbx::NBXDatabaseLogical::specialCharacters().empty());
    struct Case {
        std::uint32_t convertedTo;  // 0: stays logical
        const char* name;
        bool quoted;
    };
    const Case cases[] = {
        {oracle11g, "ORDER LINES", true},
        {oracle11g, "ORDER_LINES", false},
        // No family's server reads a blank inside a plain name, whatever
        // characters its catalog lists.
        {0, "ORDER LINES", true},
        {oracle11g, "1ST_ORDER", true},
        {oracle11g, "ORDER", true},
    };
    for (const Case& c : cases) {
        tpx_test::kind_model k(logical);
        opf::object* table = k.m.create(nbx::meta_type::table, nullptr, c.name);
        if (c.convertedTo != 0) {
            ASSERT_NE(k.m.useDatabase(c.convertedTo), nullptr);
            // The conversion gives the name the new database's rules; a
            // model that allows special characters keeps them as typed.
            constexpr std::uint32_t allowSpecialCharacters = 43;
            ASSERT_TRUE(k.m.set(k.m.root(), allowSpecialCharacters, opf::bool_property(true)));
            ASSERT_TRUE(k.m.set(table, opf::property_id::name, opf::string_property(c.name)));
        }
        k.m.commit();
        ASSERT_EQ(ask(*wrap(table), "Name").value.string(), c.name);
        const auto answer = ask(*wrap(table), "NameShouldBeQuoted");
        EXPECT_EQ(answer.status, S_OK) << c.convertedTo << " " << c.name;
        EXPECT_EQ(answer.value.boolean(), c.quoted) << c.convertedTo << " '" << c.name << "'";
    }
    // A model object with an empty name has nothing to quote.
    tpx_test::kind_model k(oracle11g);
    opf::object* role = k.m.create(nbx::meta_type::role);
    ASSERT_TRUE(withoutTemplates(role));
    ASSERT_TRUE(role->delete_property(opf::property_id::name));
    k.m.commit();
    EXPECT_FALSE(ask(*wrap(role), "NameShouldBeQuoted").value.boolean());
}

}  // namespace
}  // namespace tpx
