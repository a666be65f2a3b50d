// The summary of recorded changes that an alter script is made from: from a
// transaction of the history onwards, or the whole history; never the whole
// history for a transaction the history does not hold.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

// The tables the summary creates, by name.
std::set<std::string> summaryCreatedTables(const std::shared_ptr<opf::delta>& summary) {
    std::set<std::string> names;
    if (summary == nullptr) return names;
    for (const opf::delta_detail* detail : summary->created())
        if (detail->object_type() == meta_type::table) names.insert(detail->object_name());
    return names;
}

std::uint32_t summaryCreateTable(opf::model* m, const std::string& name) {
    opf::transaction_object transaction(m, "Create " + name);
    opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
    EXPECT_NE(table, nullptr);
    if (table != nullptr) {
        EXPECT_TRUE(table->set_property(1, opf::string_property(name)));
    }
    EXPECT_TRUE(transaction.commit());
    return m->last_transaction()->transaction_id();
}

TEST(TransactionSummary, StartsAtTheGivenTransactionOrAtTheHistorysStartForIdZero) {
    const nbx_test::model_handle m = nbx_test::new_model();
    summaryCreateTable(m.get(), "FIRST");
    const std::uint32_t second = summaryCreateTable(m.get(), "SECOND");

    EXPECT_EQ(summaryCreatedTables(NBXModel::transactionSummaryByID(m.get(), second)),
              (std::set<std::string>{"SECOND"}));
    EXPECT_EQ(summaryCreatedTables(NBXModel::transactionSummaryByID(m.get(), 0)),
              (std::set<std::string>{"FIRST", "SECOND"}));
}

// An alter script for an id that no transaction has would otherwise
// re-create the whole model.
TEST(TransactionSummary, AnIdTheHistoryDoesNotHoldIsRefused) {
    const nbx_test::model_handle m = nbx_test::new_model();
    const std::uint32_t last = summaryCreateTable(m.get(), "ONLY");
    ASSERT_EQ(m->find_transaction(last + 1000), nullptr);
    EXPECT_EQ(NBXModel::transactionSummaryByID(m.get(), last + 1000), nullptr);
    EXPECT_EQ(NBXModel::transactionSummaryByID(nullptr, last), nullptr);
}

}  // namespace
}  // namespace nbx
