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
#include "hooks/relations/table_or_view_relation.h"
#include "kind_model.h"
#include "naming_model.h"
#include "nbx/copier.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "opf/copier.h"
#include "opf/object_utils.h"

namespace {

using edit_services_test::naming_model;
using nbx::NBXCopier;
using D = NBXCopier::Decision;
namespace type = nbx::meta_type;

constexpr std::uint32_t datatype_id = 236;
constexpr std::uint32_t current_database_id = 336;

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
    const opf::object* database = opf::value_of<opf::object*>(*oracle.m.root(), current_database_id, nullptr);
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
