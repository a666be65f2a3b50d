// The sheet's own walk through its pages: pages that refuse to open are
// passed over going forward and going back, and Back is offered exactly when
// an earlier opened page can take the sheet.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "wizard_sheet.h"

namespace {

using qm::wizards::WizardPage;
using qm::wizards::WizardSheet;

// A page that opens on the openings its script allows: 'y' opens, 'n'
// refuses; past the script's end it opens.
class ScriptedPage : public WizardPage {
public:
    ScriptedPage(const QString& caption, std::string openings) : WizardPage(caption), openings_(std::move(openings)) {}
    bool onSetActive() override {
        const bool opens = asked_ >= openings_.size() || openings_[asked_] == 'y';
        ++asked_;
        return opens;
    }

private:
    std::string openings_;
    std::size_t asked_ = 0;
};

struct WalkCase {
    const char* what;
    std::vector<std::string> openings;  // one script per page, in order
    std::string steps;                  // 'n' Next, 'b' Back
    int page_after;                     // index of the page shown at the end
    bool back_offered;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.what; }

class WizardSheetWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WizardSheetWalk, BackAndNextPassOverRefusingPagesAndKeepTheHistory) {
    const WalkCase& c = GetParam();
    WizardSheet sheet("Walk");
    for (std::size_t i = 0; i < c.openings.size(); ++i)
        sheet.addPage(new ScriptedPage(QString("Page %1").arg(i), c.openings[i]));
    ASSERT_TRUE(sheet.start());
    for (char step : c.steps) {
        if (step == 'n') sheet.next();
        else sheet.back();
    }
    EXPECT_EQ(sheet.currentIndex(), c.page_after) << c.what;
    EXPECT_EQ(sheet.windowTitle(), QString("Walk - Page %1").arg(c.page_after)) << c.what;
    EXPECT_EQ(sheet.backButton()->isEnabled(), c.back_offered) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WizardSheetWalk,
    ::testing::Values(
        WalkCase{"plain walk there and back", {"", "", ""}, "nnb", 1, true},
        WalkCase{"back to the first page offers no Back", {"", "", ""}, "nnbb", 0, false},
        WalkCase{"a page skipped forward is skipped back", {"", "n", ""}, "nb", 0, false},
        WalkCase{"a page refusing on its second opening hands Back to the one before",
                 {"", "yn", ""}, "nnb", 0, false},
        WalkCase{"when no earlier page opens the sheet stays with Back still offered",
                 {"yn", ""}, "nb", 1, true},
        WalkCase{"after a refused Back, Back again reaches the page once it opens",
                 {"yny", ""}, "nbb", 0, false},
        WalkCase{"Next past the last page stays on it", {"", ""}, "nnn", 1, true}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
