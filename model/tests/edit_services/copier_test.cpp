// Copy and paste between models under the domain's rules: what travels with
// a copy, where pasted objects land, the Type conflicts that abort a paste
// (leaving the target as it was, byte for byte), and the rules' decisions
// case by case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit_services/copy_rules.h"
#include "edit_services/paste_rules.h"
#include "edit_services/property_paste_rules.h"
#include "hooks/database_objects/type.h"
#include "hooks/relations/table_or_view_relation.h"
#include "kind_model.h"
#include "naming_model.h"
#include "nbx/compare.h"
#include "nbx/copier.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/copier.h"
#include "opf/meta_types_filter.h"
#include "opf/object_utils.h"

namespace {

using edit_services_test::naming_model;
using nbx::NBXCompare;
using nbx::NBXCopier;
using D = NBXCopier::Decision;
namespace type = nbx::meta_type;

constexpr std::uint32_t copier_datatype_id = 236;
constexpr std::uint32_t copier_current_database_id = 336;

// Copies the objects (selected) out of their model and pastes them under the
// owner; false when the paste failed.
bool copyAndPaste(const std::vector<opf::object*>& objects, opf::object* owner, std::vector<opf::object*>* pasted,
                  opf::paste_report* report = nullptr) {
    if (objects.empty()) return false;
    const std::shared_ptr<opf::copier> copier = NBXCopier::createCopier(objects.front()->model());
    if (!copier) return false;
    for (opf::object* o : objects) copier->copy(o, true);
    return copier->paste(owner->model(), {owner}, pasted, report);
}

std::vector<opf::object*> childrenOfType(const opf::object* owner, std::uint32_t t) {
    std::vector<opf::object*> out;
    opf::children_by_type(owner, out, t);
    return out;
}

// Every message the host is shown while it lives.
class shown_messages {
public:
    shown_messages() {
        nbx::NBXException::setExceptionHandler(
            nbx::NBXException::MessageBox, [this](nbx::NBXException::exception_data& d) {
                if (auto* box = dynamic_cast<nbx::NBXException::NBXMessageBoxException*>(&d)) {
                    texts.push_back(box->text());
                    boxes.push_back(box->box());
                }
                return 0;
            });
    }
    ~shown_messages() { nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, {}); }
    shown_messages(const shown_messages&) = delete;
    shown_messages& operator=(const shown_messages&) = delete;

    std::vector<std::string> texts;
    std::vector<std::int32_t> boxes;
};

TEST(CopierConfiguration, TheDatabaseTypeIsTheModelsDatabaseOrGeneric) {
    nbx_test::kind_model oracle(type::oracle_11g);
    const opf::object* database = opf::value_of<opf::object*>(*oracle.m.root(), copier_current_database_id, nullptr);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(NBXCopier::createCopier(&oracle.m.model())->database_type(), database->type());

    nbx_test::object_test_model bare;
    ASSERT_TRUE(bare.dropDatabase());
    bare.commit();
    EXPECT_EQ(NBXCopier::createCopier(&bare.model())->database_type(), 34u);
}

TEST(CopierConfiguration, TheCopyOrderPutsWhatOthersReferToFirst) {
    const std::vector<std::uint32_t>& order = NBXCopier::copyOrder();
    ASSERT_EQ(order.size(), 27u);
    const auto at = [&](std::uint32_t t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
    EXPECT_EQ(at(37), 0) << "tablespaces first";
    EXPECT_LT(at(9), at(55)) << "schemas before types";
    EXPECT_LT(at(55), at(97)) << "types before templates";
    EXPECT_LT(at(124), at(6)) << "templates before tables";
    EXPECT_LT(at(6), at(7));
    EXPECT_LT(at(65), at(11)) << "keys before the indexes they make";
    EXPECT_LT(at(11), at(25));
    EXPECT_LT(at(25), at(12));
    EXPECT_EQ(order.back(), 63u);
}

// Two related tables pasted into another model keep their key and relation,
// the relation pointing at the pasted parent.
TEST(CopyAndPaste, RelatedTablesKeepTheirKeyAndRelation) {
    naming_model source;
    source.makeCustomerAndOrders();
    opf::object* relation = source.relation(source.customer, source.orders);
    ASSERT_NE(relation, nullptr);
    source.m.commit();

    naming_model target;
    std::vector<opf::object*> pasted;
    ASSERT_TRUE(copyAndPaste({source.customer, source.orders}, target.root(), &pasted));
    ASSERT_EQ(pasted.size(), 2u);
    opf::object* customer = opf::child_by_name(target.root(), "CUSTOMER", type::table);
    opf::object* orders = opf::child_by_name(target.root(), "ORDERS", type::table);
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(target.primaryKey(customer), nullptr);
    const std::vector<opf::object*> relations = childrenOfType(orders, type::relation);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], edit_services_test::parent_table_id, nullptr), customer);
    EXPECT_EQ(nbx::relations::NBXTableOrViewRelation::parentKey(relations[0]), target.primaryKey(customer));
    opf::object* fk = naming_model::fkColumnOf(relations[0]);
    ASSERT_NE(fk, nullptr);
    EXPECT_EQ(fk->owner(), orders);
    EXPECT_EQ(childrenOfType(orders, type::column).size(), 1u) << "one foreign-key column, not two";
}

}  // namespace

namespace {

// A Type of an Oracle model named MONEY over a built-in datatype.
opf::object* moneyType(nbx_test::kind_model& k, const char* datatype) {
    opf::object* t = k.m.create(type::type, nullptr, "MONEY");
    if (t == nullptr || !k.setType(t, datatype)) return nullptr;
    k.m.commit();
    return t;
}

TEST(CopyAndPaste, ATypeThatConflictsAbortsThePasteAndLeavesTheTargetAsItWas) {
    shown_messages shown;
    nbx_test::kind_model source(type::oracle_11g);
    opf::object* money = moneyType(source, "NUMBER");
    ASSERT_NE(money, nullptr);
    // Tables come after Types, and the Type waits for its datatype: the
    // tables are pasted before the conflict shows.
    opf::object* ledger = source.m.create(type::table, nullptr, "LEDGER");
    opf::object* amount = source.m.create(type::column, ledger, "AMOUNT");
    ASSERT_TRUE(source.m.set(amount, copier_datatype_id, opf::reference_property(money)));
    source.m.commit();
    nbx_test::kind_model target(type::oracle_11g);
    ASSERT_NE(moneyType(target, "VARCHAR2"), nullptr);
    opf::object* table = target.m.create(type::table, nullptr, "ACCOUNT");
    ASSERT_NE(table, nullptr);
    target.m.commit();
    const std::string before = target.m.bytesWithoutIdCounter();

    std::vector<opf::object*> pasted;
    EXPECT_FALSE(copyAndPaste({money, ledger}, target.m.root(), &pasted));
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(target.m.bytesWithoutIdCounter(), before) << "a refused paste leaves no trace";
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0],
              "Attempting to paste Type MONEY:\n\nThe pasted version of Type MONEY conflicts with the existing "
              "version.  They have different datatypes.");
    EXPECT_EQ(shown.boxes[0], 8);
}

TEST(CopyAndPaste, ATypeThatAgreesMapsOntoTheExistingOne) {
    shown_messages shown;
    nbx_test::kind_model source(type::oracle_11g);
    opf::object* money = moneyType(source, "NUMBER");
    ASSERT_NE(money, nullptr);
    opf::object* table = source.m.create(type::table, nullptr, "ACCOUNT");
    opf::object* balance = source.m.create(type::column, table, "BALANCE");
    ASSERT_TRUE(source.m.set(balance, copier_datatype_id, opf::reference_property(money)));
    source.m.commit();
    nbx_test::kind_model target(type::oracle_11g);
    opf::object* existing = moneyType(target, "NUMBER");
    ASSERT_NE(existing, nullptr);

    std::vector<opf::object*> pasted;
    ASSERT_TRUE(copyAndPaste({table}, target.m.root(), &pasted));
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_EQ(childrenOfType(target.m.root(), type::type).size(), childrenOfType(source.m.root(), type::type).size())
        << "no second MONEY, no second built-in Type";
    ASSERT_EQ(pasted.size(), 1u);
    opf::object* column = opf::child_by_name(pasted[0], "BALANCE", type::column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*column, copier_datatype_id, nullptr), existing);
}

TEST(CopyAndPaste, ASchemaOfTheSameNameIsReusedInAnotherModelAndCopiedInItsOwn) {
    naming_model source;
    opf::object* schema = source.m.create(type::schema, nullptr, "SALES");
    opf::object* table = source.table("INVOICE");
    ASSERT_TRUE(source.m.set(table, edit_services_test::schema_id, opf::reference_property(schema)));
    source.m.commit();

    naming_model target;
    opf::object* own = target.m.create(type::schema, nullptr, "sales");
    target.m.commit();
    const std::size_t schemas = childrenOfType(target.root(), type::schema).size();
    std::vector<opf::object*> pasted;
    ASSERT_TRUE(copyAndPaste({table}, target.root(), &pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(childrenOfType(target.root(), type::schema).size(), schemas);
    EXPECT_EQ(opf::value_of<opf::object*>(*pasted[0], edit_services_test::schema_id, nullptr), own);

    // In its own model a selected schema is the user's copy, pasted as a
    // new one: its name is taken, and without a host to rename it the paste
    // is refused whole.
    const std::string before = source.m.bytesWithoutIdCounter();
    EXPECT_FALSE(copyAndPaste({schema}, source.root(), &pasted));
    EXPECT_EQ(source.m.bytesWithoutIdCounter(), before);
}

// A table copied in its own model is a new table, which may not keep the
// name of the table it copies in their one schema: without a host to give
// it another the paste is refused whole; the name the host gives is taken.
TEST(CopyAndPaste, ATablePastedIntoItsOwnModelIsANewTableOfAnotherName) {
    naming_model source;
    source.makeCustomerAndOrders();
    std::vector<opf::object*> pasted;
    const std::string before = source.m.bytesWithoutIdCounter();
    EXPECT_FALSE(copyAndPaste({source.customer}, source.root(), &pasted));
    EXPECT_EQ(source.m.bytesWithoutIdCounter(), before);

    std::vector<std::string> asked;
    nbx::NBXException::setExceptionHandler(nbx::NBXException::NonUniqueName,
                                           [&asked](nbx::NBXException::exception_data& d) {
                                               auto& q = dynamic_cast<nbx::NBXException::NBXNonUniqueName&>(d);
                                               asked.push_back(q.name());
                                               q.setNewName("CUSTOMER_COPY");
                                               return q.result();
                                           });
    const bool copied = copyAndPaste({source.customer}, source.root(), &pasted);
    nbx::NBXException::setExceptionHandler(nbx::NBXException::NonUniqueName, nullptr);
    ASSERT_TRUE(copied);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(pasted[0], source.customer);
    EXPECT_EQ(asked, std::vector<std::string>{opf::object_name(source.customer)});
    EXPECT_EQ(opf::object_name(pasted[0]), "CUSTOMER_COPY");
    EXPECT_EQ(childrenOfType(source.root(), type::table).size(), 3u);
}

}  // namespace

namespace {

// Values as the copier hands them to a paste rule.
struct values_builder {
    values_builder() = default;
    values_builder(const values_builder& other) {
        for (const auto& [id, value] : other.values)
            values[id] = value != nullptr ? std::unique_ptr<opf::abstract_property>(value->clone()) : nullptr;
    }
    values_builder& operator=(const values_builder&) = delete;

    opf::paste_values values;
    values_builder& ref(std::uint32_t id, opf::object* target) {
        values[id] = std::make_unique<opf::reference_property>(target);
        return *this;
    }
    values_builder& untranslated(std::uint32_t id) {
        values[id] = nullptr;
        return *this;
    }
    values_builder& text(std::uint32_t id, const std::string& s) {
        values[id] = std::make_unique<opf::string_property>(s);
        return *this;
    }
    values_builder& flag(std::uint32_t id, bool on) {
        values[id] = std::make_unique<opf::bool_property>(on);
        return *this;
    }
    values_builder& integer(std::uint32_t id, std::int32_t n) {
        values[id] = std::make_unique<opf::int_property>(n);
        return *this;
    }
    values_builder& number(std::uint32_t id, std::int16_t n) {
        values[id] = std::make_unique<opf::short_property>(n);
        return *this;
    }
};

class PasteRules : public ::testing::Test {
protected:
    void SetUp() override {
        model.makeCustomerAndOrders();
        relation = model.relation(model.customer, model.orders);
        ASSERT_NE(relation, nullptr);
        pk = model.primaryKey(model.customer);
        ASSERT_NE(pk, nullptr);
        model.m.commit();
    }

    struct expected {
        int decision;
        opf::object* chosen;  // checked for decisions 2 and 4
    };
    static void check(opf::paste_rule& rule, opf::object* owner, std::uint32_t t, const values_builder& v,
                      const std::vector<opf::object*>& inherits, bool last_pass, expected want, const char* what) {
        const int got = rule.do_it(owner, t, v.values, inherits, last_pass, 0);
        EXPECT_EQ(got, want.decision) << what;
        if (got == want.decision && (got == D::Onto || got == D::Map)) {
            EXPECT_EQ(rule.result_object(), want.chosen) << what;
        }
    }

    naming_model model;
    opf::object* relation = nullptr;
    opf::object* pk = nullptr;
};

TEST_F(PasteRules, KeysLandOnThePrimaryKeyAndMembersOnTheirColumn) {
    NBXCopier::key_constraint_paste_rule keys;
    check(keys, model.customer, type::key_constraint, values_builder().number(311, 1), {}, false, {D::Onto, pk},
          "a primary key lands on the table's primary key");
    check(keys, model.customer, type::key_constraint, values_builder().number(311, 0), {}, false, {D::New, nullptr},
          "a unique key is new");
    check(keys, model.customer, type::key_constraint, values_builder(), {}, false, {D::New, nullptr}, "no kind");
    check(keys, model.orders, type::key_constraint, values_builder().number(311, 1), {}, false, {D::New, nullptr},
          "a table without a primary key takes a new one");

    opf::object* member = model.m.create(type::member, relation);
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(model.m.set(member, 323, opf::reference_property(model.id)));
    NBXCopier::reference_pair_paste_rule pairs;
    check(pairs, relation, type::member, values_builder().ref(323, model.id).ref(324, model.id), {}, false,
          {D::Onto, relation->child_at(type::member, 0)}, "the pair of the same parent column");
    check(pairs, relation, type::member, values_builder().ref(323, model.id), {}, false, {D::NotNow, nullptr},
          "no child column yet");
    check(pairs, relation, type::member, values_builder().ref(323, model.orders).ref(324, model.id), {}, false,
          {D::New, nullptr}, "another parent column");
}

TEST_F(PasteRules, RelationsWaitForTheirParentAndKey) {
    NBXCopier::relation_paste_rule relations;
    const struct {
        values_builder values;
        int decision;
        const char* what;
    } cases[] = {
        {values_builder(), D::NotNow, "no parent table"},
        {values_builder().untranslated(57), D::NotNow, "parent table not pasted yet"},
        {values_builder().ref(57, model.customer), D::New, "parent table known"},
        {values_builder().ref(57, model.customer).untranslated(309), D::NotNow, "parent key not pasted yet"},
        {values_builder().ref(57, model.customer).ref(309, pk), D::New, "parent key known"},
        {values_builder().ref(57, model.customer).untranslated(364), D::NotNow, "REF column not pasted yet"},
        {values_builder().ref(57, model.customer).ref(364, model.id), D::NotNow, "a REF column without relation"},
    };
    for (const auto& c : cases)
        check(relations, model.orders, type::relation, c.values, {}, false, {c.decision, nullptr}, c.what);

    // In a merge, a relation whose id stands for two on the other side waits.
    const NBXCopier::IdMap ids = {{7, 100}, {7, 101}};
    NBXCopier::relation_paste_rule merging(&ids);
    EXPECT_EQ(
        merging.do_it(model.orders, type::relation, values_builder().ref(57, model.customer).values, {}, false, 7),
        D::NotNow);
    EXPECT_EQ(
        merging.do_it(model.orders, type::relation, values_builder().ref(57, model.customer).values, {}, false, 8),
        D::New);
}

TEST_F(PasteRules, ColumnsOfATableUnderTheModelMeetTheirNamesake) {
    NBXCopier::column_paste_rule columns;
    const struct {
        values_builder values;
        bool last_pass;
        expected want;
        const char* what;
    } cases[] = {
        {values_builder().text(1, "id"), false, {D::Map, model.id}, "same name, any case"},
        {values_builder().text(1, "NAME"), false, {D::New, nullptr}, "a new name"},
        {values_builder().text(1, "NAME").untranslated(236), false, {D::NotNow, nullptr}, "datatype not pasted yet"},
        {values_builder().text(1, "NAME").untranslated(236), true, {D::New, nullptr}, "last pass gives in"},
    };
    for (const auto& c : cases) check(columns, model.customer, type::column, c.values, {}, c.last_pass, c.want, c.what);

    // A foreign-key column whose relations are not pasted yet waits until the last pass.
    const values_builder fk = values_builder().text(1, "PARENT_REF").untranslated(306);
    check(columns, model.orders, type::column, fk, {model.id}, false, {D::NotNow, nullptr}, "relations unresolved");
    check(columns, model.orders, type::column, fk, {model.id}, true, {D::New, nullptr}, "then new");
    check(columns, model.orders, type::column, fk, {nullptr}, false, {D::NotNow, nullptr}, "parent not pasted yet");
}

TEST_F(PasteRules, SelectsSingletonsAndViewRelations) {
    NBXCopier::singleton_paste_rule singletons;
    check(singletons, model.orders, type::relation, values_builder(), {}, false, {D::Onto, relation},
          "the owner's only child of the type");
    check(singletons, model.customer, type::relation, values_builder(), {}, false, {D::New, nullptr}, "none there");

    NBXCopier::view_relation_paste_rule froms;
    check(froms, model.orders, 43, values_builder().text(565, "T"), {}, false, {D::New, nullptr}, "named parent");
    check(froms, model.orders, 43, values_builder(), {}, false, {D::NotNow, nullptr}, "parent table unknown");
    check(froms, model.orders, 43, values_builder(), {}, true, {D::New, nullptr}, "last pass");
    check(froms, model.orders, 43, values_builder().ref(57, model.customer), {}, false, {D::New, nullptr}, "known");

    NBXCopier::deep_inh_paste_rule checks;
    check(checks, model.orders, 46, values_builder(), {nullptr}, false, {D::NotNow, nullptr}, "parent not pasted");
    check(checks, model.orders, 46, values_builder(), {nullptr}, true, {D::New, nullptr}, "last pass");
    check(checks, model.orders, 46, values_builder(), {}, false, {D::New, nullptr}, "inherits nothing");

    NBXCopier::referenced_object_paste_rule schemas(nullptr, D::Map);
    opf::object* sales = model.m.create(type::schema, nullptr, "SALES");
    check(schemas, model.root(), type::schema, values_builder(), {}, false, {D::NotNow, nullptr}, "no name");
    check(schemas, model.root(), type::schema, values_builder().text(1, "sales"), {}, false, {D::Map, sales},
          "same name");
    check(schemas, model.root(), type::schema, values_builder().text(1, "HR"), {}, false, {D::New, nullptr}, "new");
}

TEST_F(PasteRules, PropertyPasteDecisions) {
    NBXCopier::type_user_prop_paste_rule type_user;
    EXPECT_EQ(type_user.do_it(model.id, 232, nullptr, false), 1) << "precision waits for the column's own datatype";
    nbx_test::kind_model oracle(type::oracle_11g);
    opf::object* amount = oracle.m.create(type::column, oracle.m.create(type::table, nullptr, "T"), "AMOUNT");
    ASSERT_TRUE(oracle.setType(amount, "NUMBER"));
    EXPECT_EQ(type_user.do_it(amount, 232, nullptr, false), 0) << "a column with its own datatype takes it now";
    EXPECT_EQ(type_user.do_it(model.id, 1, nullptr, false), 0);

    NBXCopier::table_prop_paste_rule tables;
    EXPECT_EQ(tables.do_it(model.orders, 34, nullptr, false), 1) << "physical order waits for the columns";
    EXPECT_EQ(tables.do_it(model.orders, 34, nullptr, true), 0);
    EXPECT_EQ(tables.do_it(model.orders, 1, nullptr, false), 0);

    NBXCopier::generic_property_paste_rule generic;
    EXPECT_EQ(generic.do_it(model.orders, 471, nullptr, false), 2) << "built-in marks are never pasted";
    EXPECT_EQ(generic.do_it(model.orders, 90, nullptr, false), 2);
    NBXCopier::oracle_tablespace_prop_paste_rule tablespaces;
    EXPECT_EQ(tablespaces.do_it(model.orders, 471, nullptr, false), 0);

    NBXCopier::relation_prop_paste_rule relations;
    EXPECT_EQ(relations.do_it(relation, 1, nullptr, false), 0);
    EXPECT_EQ(relations.do_it(relation, 309, nullptr, false), relation->has_property(545) ? 0 : 1);
}

// Members pasted in another order than the parent key's columns follow the key.
TEST(OrderRules, ReferencePairsFollowTheParentKeysColumns) {
    naming_model model;
    opf::object* parent = model.table("PARENT");
    opf::object* a = model.keyColumn(parent, "A");
    opf::object* b = model.keyColumn(parent, "B");
    opf::object* child = model.table("CHILD");
    opf::object* relation = model.relation(parent, child);
    ASSERT_NE(relation, nullptr);
    model.m.commit();
    ASSERT_EQ(relation->num_children_of_type(type::member), 2u);
    const auto parentColumnAt = [&](std::uint32_t n) {
        return opf::value_of<opf::object*>(*relation->child_at(type::member, n), 323, nullptr);
    };
    ASSERT_EQ(parentColumnAt(0), a);

    model.m.begin();
    ASSERT_TRUE(relation->set_child_order(relation->child_at(type::member, 1), 0));
    ASSERT_EQ(parentColumnAt(0), b);
    NBXCopier::reference_pair_order_rule rule;
    ASSERT_TRUE(rule.do_it(relation, type::member, {}));
    EXPECT_EQ(parentColumnAt(0), a);
    EXPECT_EQ(parentColumnAt(1), b);

    // Unless the relation keeps its own order.
    ASSERT_TRUE(relation->set_property(310, opf::bool_property(true)));
    ASSERT_TRUE(relation->set_child_order(relation->child_at(type::member, 1), 0));
    ASSERT_TRUE(rule.do_it(relation, type::member, {}));
    EXPECT_EQ(parentColumnAt(0), b);
}

}  // namespace

namespace {

// Merging a difference pastes under the same rules: a table carried to the
// other model brings its relation, aimed at the other model's parent table
// and key, and one foreign-key column.
TEST(MergeRules, AMergedTableKeepsItsRelationToTheOtherSidesParent) {
    naming_model left;
    left.makeCustomerAndOrders();
    ASSERT_NE(left.relation(left.customer, left.orders), nullptr);
    left.m.commit();
    naming_model right;
    right.customer = right.table("CUSTOMER");
    right.id = right.keyColumn(right.customer, "ID");
    right.m.commit();

    NBXCompare::IdMap leftToRight;
    NBXCompare::IdMap rightToLeft;
    const std::shared_ptr<opf::compare> engine =
        NBXCompare::createCompare(left.model(), right.model(), opf::meta_types_filter(), NBXCompare::Options{}, nullptr,
                                  &leftToRight, &rightToLeft);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->counterpart(left.customer, true), right.customer);
    opf::compare_action insert;
    insert.kind = opf::compare_action_kind::insert;
    insert.source = left.orders;
    insert.target = right.root();
    ASSERT_TRUE(engine->add_action(insert));
    ASSERT_TRUE(engine->execute_actions(false));

    opf::object* orders = opf::child_by_name(right.root(), "ORDERS", type::table);
    ASSERT_NE(orders, nullptr);
    const std::vector<opf::object*> relations = childrenOfType(orders, type::relation);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], edit_services_test::parent_table_id, nullptr), right.customer);
    EXPECT_EQ(nbx::relations::NBXTableOrViewRelation::parentKey(relations[0]), right.primaryKey(right.customer));
    EXPECT_EQ(childrenOfType(orders, type::column).size(), 1u);
}

}  // namespace

namespace {

// A case-sensitive compare sees "name" and "NAME" as two columns; carried
// over, the column meets its namesake instead of a second column of that name.
TEST(MergeRules, AMergedColumnMeetsItsNamesakeOfAnotherCase) {
    naming_model left;
    opf::object* leftTable = left.table("T");
    opf::object* leftColumn = left.column(leftTable, "name");
    left.m.commit();
    naming_model right;
    opf::object* rightTable = right.table("T");
    opf::object* rightColumn = right.column(rightTable, "NAME");
    right.m.commit();

    NBXCompare::Options options;
    options.caseSensitive = true;
    NBXCompare::IdMap leftToRight;
    NBXCompare::IdMap rightToLeft;
    const std::shared_ptr<opf::compare> engine = NBXCompare::createCompare(
        left.model(), right.model(), opf::meta_types_filter(), options, nullptr, &leftToRight, &rightToLeft);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->counterpart(leftTable, true), rightTable);
    ASSERT_EQ(engine->counterpart(leftColumn, true), nullptr);
    opf::compare_action insert;
    insert.kind = opf::compare_action_kind::insert;
    insert.source = leftColumn;
    insert.target = rightTable;
    ASSERT_TRUE(engine->add_action(insert));
    EXPECT_TRUE(engine->execute_actions(false));
    EXPECT_EQ(childrenOfType(rightTable, type::column), std::vector<opf::object*>{rightColumn});
}

}  // namespace

namespace {

TEST(CopyRules, AForeignKeyColumnLeavesItsParentColumnBehindButBringsItsValidValues) {
    naming_model model;
    model.makeCustomerAndOrders();
    opf::object* relation = model.relation(model.customer, model.orders);
    ASSERT_NE(relation, nullptr);
    opf::object* fk = naming_model::fkColumnOf(relation);
    ASSERT_NE(fk, nullptr);
    opf::object* values = model.m.create(type::valid_values_list, nullptr, "CODES");
    ASSERT_NE(values, nullptr);
    ASSERT_TRUE(model.m.set(fk, 603, opf::reference_property(values)));
    model.m.commit();

    NBXCopier::column_copy_rule rule;
    std::vector<opf::object*> along;
    ASSERT_TRUE(rule.do_it(fk, along));
    EXPECT_EQ(along, std::vector<opf::object*>{values}) << "not the parent column it migrates from";

    // Any other column brings what it inherits from.
    std::vector<opf::object*> parents;
    model.id->inherits_from_list(parents);
    along.clear();
    ASSERT_TRUE(rule.do_it(model.id, along));
    EXPECT_EQ(along, parents);
}

TEST(CopyRules, AFigureBringsTheObjectItShows) {
    naming_model model;
    model.makeCustomerAndOrders();
    opf::object* diagram = model.m.create(type::diagram);
    ASSERT_NE(diagram, nullptr);
    opf::object* figure = model.m.create(type::table_graphics, diagram);
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(model.m.set(figure, 36, opf::reference_property(model.customer)));
    model.m.commit();

    NBXCopier::model_object_drawable_copy_rule rule;
    std::vector<opf::object*> along;
    ASSERT_TRUE(rule.do_it(figure, along));
    ASSERT_FALSE(along.empty());
    EXPECT_EQ(along.back(), model.customer);
}

// Index members pasted in another order than their key's columns follow the
// key, and the key does not keep the mark of the move.
TEST(OrderRules, IndexMembersFollowTheirKeysColumns) {
    naming_model model;
    opf::object* t = model.table("T");
    opf::object* a = model.column(t, "A");
    opf::object* b = model.column(t, "B");
    opf::object* key = model.m.create(type::key_constraint, t);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, a));
    ASSERT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, b));
    model.m.commit();
    opf::object* index = opf::value_of<opf::object*>(*key, edit_services_test::key_index_id, nullptr);
    ASSERT_NE(index, nullptr) << "a key makes its index";
    ASSERT_EQ(index->num_children_of_type(type::index_member), 2u);
    const auto columnAt = [&](std::uint32_t n) {
        return opf::value_of<opf::object*>(*index->child_at(type::index_member, n), 62, nullptr);
    };
    ASSERT_EQ(columnAt(0), a);

    // Moved as a paste leaves them: the key keeps its own order.
    model.m.begin();
    ASSERT_TRUE(key->set_property(327, opf::bool_property(true)));
    ASSERT_TRUE(index->set_child_order(index->child_at(type::index_member, 1), 0));
    ASSERT_TRUE(key->delete_property(327));
    ASSERT_EQ(columnAt(0), b);
    std::vector<opf::object*> keyColumns;
    nbx::keys::NBXKeyConstraint::columns(key, keyColumns);
    ASSERT_EQ(keyColumns, (std::vector<opf::object*>{a, b}));
    NBXCopier::index_member_order_rule rule;
    ASSERT_TRUE(rule.do_it(index, type::index_member, {}));
    EXPECT_EQ(columnAt(0), a);
    EXPECT_EQ(columnAt(1), b);
    EXPECT_FALSE(key->has_local_property(327));
}

}  // namespace

namespace {

// Each difference between a pasted Type and the existing one of its name,
// checked in order, aborts with its own text; the host is told once.
TEST(TypePasteRule, EachConflictHasItsText) {
    nbx_test::kind_model target(type::oracle_11g);
    opf::object* money = moneyType(target, "NUMBER");
    ASSERT_NE(money, nullptr);
    opf::object* number = target.typeNamed("NUMBER");
    opf::object* varchar2 = target.typeNamed("VARCHAR2");
    ASSERT_NE(varchar2, nullptr);
    const std::int32_t kind = nbx::database_objects::NBXType::typeType(money);
    const std::string head =
        "Attempting to paste Type MONEY:\n\nThe pasted version of Type MONEY conflicts with the "
        "existing version.  ";
    const struct {
        values_builder values;
        int decision;
        const char* ending;  // null: no message
    } cases[] = {
        {values_builder().text(1, "money").ref(236, number), D::Map, nullptr},
        {values_builder().text(1, "MONEY").ref(239, varchar2), D::Abort, "They extend a different Type."},
        {values_builder().text(1, "MONEY").ref(236, varchar2), D::Abort, "They have different datatypes."},
        {values_builder().text(1, "MONEY").ref(236, number).integer(227, kind), D::Map, nullptr},
        {values_builder().text(1, "MONEY").ref(236, number).integer(227, kind + 1), D::Abort,
         "They are different types of Types."},
        {values_builder().text(1, "MONEY").untranslated(236), D::NotNow, nullptr},
        {values_builder().text(1, "OTHER").ref(236, varchar2), D::New, nullptr},
    };
    for (const auto& c : cases) {
        shown_messages shown;
        NBXCopier::type_paste_rule rule(nullptr);
        EXPECT_EQ(rule.do_it(target.m.root(), type::type, c.values.values, {}, false, 0), c.decision)
            << (c.ending != nullptr ? c.ending : "");
        if (c.ending == nullptr) {
            EXPECT_TRUE(shown.texts.empty());
        } else {
            ASSERT_EQ(shown.texts.size(), 1u);
            EXPECT_EQ(shown.texts[0], head + c.ending);
        }
        if (c.decision == D::Map) {
            EXPECT_EQ(rule.result_object(), money);
        }
    }
}

}  // namespace
