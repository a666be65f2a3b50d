#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "nbx/meta_builder.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "selection/selection_history.h"

namespace qm::shell {
namespace {

// Four tables A to D of one model; a case names them by letter.
class SelectionHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        nbx::NBXMetaBuilder builder;
        opf::framework::instance().initialize(builder);  // once per process
        opf::object* root = opf::framework::instance().create_object(1, nullptr);
        ASSERT_NE(root, nullptr);
        model_ = root->model();
        model_->begin_transaction("Tables");
        for (char name : std::string("ABCD")) {
            opf::object* table = opf::framework::instance().create_object(nbx::meta_type::table, root);
            ASSERT_NE(table, nullptr);
            tables_[name] = table;
        }
        ASSERT_NE(model_->end_transaction(), nullptr);
    }
    void TearDown() override {
        if (model_ != nullptr) {
            EXPECT_TRUE(opf::framework::instance().delete_object(model_->as_object()));
        }
    }

    std::vector<opf::object*> objects(const std::string& letters) {
        std::vector<opf::object*> out;
        for (char c : letters) out.push_back(tables_.at(c));
        return out;
    }
    std::string lettersOf(const SelectionHistoryEntry& entry) const {
        std::string out;
        for (const SelectionHistoryItem& item : entry.items)
            for (const auto& [name, table] : tables_)
                if (table->id() == item.objectId) out += name;
        return out;
    }
    std::string stack(const std::vector<std::unique_ptr<SelectionHistoryEntry>>& entries) const {
        std::string out;
        for (const auto& entry : entries) out += (out.empty() ? "" : " ") + lettersOf(*entry);
        return out;
    }
    void deleteTable(char name) {
        model_->begin_transaction("Delete");
        ASSERT_TRUE(opf::framework::instance().delete_object(tables_.at(name)));
        ASSERT_NE(model_->end_transaction(), nullptr);
    }

    opf::model* model_ = nullptr;
    std::map<char, opf::object*> tables_;
};

struct HistoryCase {
    const char* name;
    // Steps, blank-separated: "rAB" records A and B, "p" is Previous Selection
    // with something selected, "e" Previous with nothing selected, "n" Next,
    // "xB" deletes B.
    const char* steps;
    const char* back;     // entries bottom first, blank-separated
    const char* forward;  // bottom first
    const char* applied;  // what the walks selected, in order ("-" for a failed try)
};

TEST_F(SelectionHistoryTest, RecordingAndWalking) {
    const HistoryCase cases[] = {
        {"the same selection twice is one step", "rA rA", "A", "", ""},
        {"another order is another selection", "rAB rBA", "AB BA", "", ""},
        {"an empty selection records nothing", "rA r", "A", "", ""},
        {"previous steps back one", "rA rB rC p", "A B", "C", "B"},
        {"previous with one entry does nothing", "rA p", "A", "", ""},
        {"previous with nothing selected reselects the top", "rA rB e", "A B", "", "B"},
        {"next walks forward again", "rA rB rC p p n", "A B", "C", "B A B"},
        {"recording after previous drops forward", "rA rB rC p p rD", "A D", "", "B A"},
        {"next without forward does nothing", "rA n", "A", "", ""},
        {"a deleted selection is skipped", "rA rB rC xB p", "A", "C B", "- A"},
        {"next skips a deleted selection too", "rA rB rC xB p n", "A B C", "", "- A - C"},
        {"nothing left to select: every step is tried", "rA rB xA p", "A", "B", "-"},
        {"a partly deleted selection keeps the rest", "rAB rC xA p", "AB", "C", "B"},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionHistory history;
        std::string applied;
        auto apply = [&](const SelectionHistoryEntry& entry) {
            ResolvedSelection resolved;
            const bool ok = SelectionHistory::resolve(entry, model_, resolved);
            std::string letters;
            for (opf::object* o : resolved.objects)
                for (const auto& [name, table] : tables_)
                    if (table == o) letters += name;
            applied += (applied.empty() ? "" : " ") + (ok ? letters : std::string("-"));
            return ok;
        };
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step[0] == 'r') history.recordSelection(objects(step.substr(1)), 0, 0, 100, 0, 0);
            if (step == "p") history.goPrevious(false, apply);
            if (step == "e") history.goPrevious(true, apply);
            if (step == "n") history.goNext(apply);
            if (step[0] == 'x') deleteTable(step[1]);
        }
        EXPECT_EQ(stack(history.back()), c.back);
        EXPECT_EQ(stack(history.forward()), c.forward);
        EXPECT_EQ(applied, c.applied);
        TearDown();  // a fresh model for the next case
        SetUp();
    }
}

TEST_F(SelectionHistoryTest, ScrollingAndZoomingAreNoNewStep) {
    SelectionHistory history;
    history.recordSelection(objects("AB"), 7, 0, 100, 0, 0);
    history.recordSelection(objects("AB"), 7, 0, 150, 40, 80);
    ASSERT_EQ(history.back().size(), 1u);
    EXPECT_EQ(history.back().front()->magnification, 100) << "the first entry stays";
    history.recordSelection(objects("AB"), 7, 12, 100, 0, 0);
    EXPECT_EQ(history.back().size(), 2u) << "another displayed property is another selection";
}

TEST_F(SelectionHistoryTest, TheEnablingRulesFollowTheStacks) {
    SelectionHistory history;
    EXPECT_FALSE(history.canGoPrevious(true));
    EXPECT_FALSE(history.canGoPrevious(false));
    history.recordSelection(objects("A"), 0, 0, 100, 0, 0);
    EXPECT_TRUE(history.canGoPrevious(true)) << "the latest entry is selected again";
    EXPECT_FALSE(history.canGoPrevious(false));
    history.recordSelection(objects("B"), 0, 0, 100, 0, 0);
    EXPECT_TRUE(history.canGoPrevious(false));
    EXPECT_FALSE(history.canGoNext());
    history.goPrevious(false, [](const SelectionHistoryEntry&) { return true; });
    EXPECT_TRUE(history.canGoNext());
    history.clear();
    EXPECT_FALSE(history.canGoNext());
    EXPECT_FALSE(history.canGoPrevious(true));
}

TEST_F(SelectionHistoryTest, ASubItemEntryResolvesToItsOneObject) {
    SelectionHistory history;
    int displayedColumn = 0;
    history.recordSubItemSelection(tables_.at('A'), &displayedColumn, 3, 100, 0, 0);
    history.recordSubItemSelection(tables_.at('A'), &displayedColumn, 3, 100, 5, 5);
    ASSERT_EQ(history.back().size(), 1u);
    ResolvedSelection resolved;
    ASSERT_TRUE(SelectionHistory::resolve(*history.back().back(), model_, resolved));
    EXPECT_TRUE(resolved.subItemFlag);
    EXPECT_EQ(resolved.subItem, &displayedColumn);
    EXPECT_EQ(resolved.objects, objects("A"));
    deleteTable('A');
    EXPECT_FALSE(SelectionHistory::resolve(*history.back().back(), model_, resolved));
}

TEST_F(SelectionHistoryTest, TheLastNonZeroPropertyIdIsResolved) {
    SelectionHistoryEntry entry;
    entry.items = {{tables_.at('A')->id(), nullptr, 4},
                   {tables_.at('B')->id(), nullptr, 9},
                   {tables_.at('C')->id(), nullptr, 0},
                   {999999, nullptr, 11}};
    ResolvedSelection resolved;
    ASSERT_TRUE(SelectionHistory::resolve(entry, model_, resolved));
    EXPECT_EQ(resolved.objects, objects("ABC")) << "an id the model lacks is left out";
    EXPECT_EQ(resolved.propertyId, 9);
    EXPECT_FALSE(resolved.subItemFlag);
    EXPECT_FALSE(SelectionHistory::resolve(entry, nullptr, resolved)) << "no model: nothing to select";
}

}  // namespace
}  // namespace qm::shell
