// The compare sheets fit the size they first open at: "&Compare with
// Model..." and "&Compare with Database..." as the program builds them (the
// database compare with the alter-script pages the program adds), no page
// nor the button row asks for more than 800 pixels across, the size the
// compare page gives a sheet the first time. Shown at that size on its
// compare page, every button and box of the sheet reads whole. A long
// connection string the user saved does not widen the sheet either, nor
// the reverse-engineering sheet, which shares the connection page.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "database_compare_sheet.h"
#include "frame/main_frame.h"
#include "model_compare_sheet.h"
#include "reverse_engineer_sheet.h"
#include "settings/database_settings.h"
#include "support/window_fixture.h"
#include "wizard_sheet.h"

namespace qm::program {
namespace {

constexpr int kFirstCompareWidth = 800;

class ProgramCompareSheetSizeTest : public shell::testing::WindowTest {
protected:
    // The pages asking for more width than the first size, with what they ask.
    static std::string widePages(wizards::WizardSheet& sheet) {
        std::string wide;
        for (const wizards::WizardPage* page : sheet.findChildren<wizards::WizardPage*>()) {
            const int asked = page->minimumSizeHint().width();
            if (asked > kFirstCompareWidth - 40)
                wide += page->metaObject()->className() + std::string(" ") + page->caption().toStdString() + ": " +
                        std::to_string(asked) + "\n";
        }
        return wide;
    }
    // Each button and check box of the widget shows its text whole.
    static void expectReadable(QWidget& top) {
        for (const QAbstractButton* b : top.findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(&top) || b->text().isEmpty()) continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString() << " \""
                                                         << b->text().toStdString() << "\" is cut";
        }
    }
};

TEST_F(ProgramCompareSheetSizeTest, BothCompareSheetsFitTheWidthTheyFirstOpenAt) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    shell::ConnectionEntry saved;
    saved.accessUsing = 2;
    saved.location = "DRIVER={PostgreSQL Unicode};SERVERNAME=/var/run/postgresql/a-rather-long-socket-folder-name;"
                     "DATABASE=a_database_with_a_long_name;SSLMODE=prefer;APPLICATIONNAME=quillmarsh-compare-test";
    saved.userName = "someone";
    ASSERT_TRUE(shell::SaveDefaultConnectionInfo(currentModel(), saved));
    struct Case {
        const char* what;
        std::function<std::unique_ptr<wizards::ModelCompareSheet>()> make;
    };
    const std::vector<Case> cases = {
        {"model", [this] { return std::make_unique<wizards::ModelCompareSheet>(currentModel(), &frame()); }},
        {"database", [this] { return std::make_unique<wizards::DatabaseCompareSheet>(currentModel(), &frame()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wizards::ModelCompareSheet> sheet = c.make();
        EXPECT_LE(sheet->minimumSizeHint().width(), kFirstCompareWidth) << widePages(*sheet);
        EXPECT_EQ(widePages(*sheet), "");
        // The compare page at the first size, as it opens on first use, and
        // the connection page of the database compare holding the saved string.
        // Made room for both at once: gcc's array-bounds check at -O3 misreads
        // growing a vector made from a one-element list.
        std::vector<std::pair<QWidget*, QString>> shown;
        shown.reserve(2);
        shown.emplace_back(sheet->comparePage(), c.what);
        if (auto* database = dynamic_cast<wizards::DatabaseCompareSheet*>(sheet.get())) {
            shown.emplace_back(database->sourcePage(), "database-source");
            database->sourcePage()->serverCombo()->setEditText(saved.location);
        }
        sheet->resize(kFirstCompareWidth, kFirstCompareWidth);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        for (const auto& [page, name] : shown) {
            ASSERT_NE(page, nullptr);
            sheet->findChild<QStackedWidget*>()->setCurrentWidget(page);
            QApplication::processEvents();
            EXPECT_EQ(sheet->width(), kFirstCompareWidth) << name.toStdString();
            expectReadable(*sheet);
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/compare-sheet-first-size-" + name +
                                           ".png"));
        }
        sheet->hide();
    }
    // "&Reverse Engineer..." shares the connection page: the saved string widens it no more.
    wizards::ReverseEngineerSheet reverse(currentModel(), &frame());
    EXPECT_EQ(widePages(reverse), "");
}

}  // namespace
}  // namespace qm::program
