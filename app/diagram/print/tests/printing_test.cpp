// Printing a diagram from the program's window: the print dialog cuts the
// diagram into pages (a diagram three pages wide and two high gives six),
// prints the chosen ones to a PDF file with their header and footer, keeps
// the header typed into the focused box when OK is chosen from the keyboard,
// and prints nothing when every page was cleared; "Fit to page" is one
// "Change Print Scale" that undo takes back. Print Preview paints every page
// (figures in fonts of their own or in none, after the diagram's window was
// opened again too), and the pages it holds print as it showed them.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_printing.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "documents/document_manager.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "output_fixture.h"
#include "page_grid.h"
#include "page_selector.h"
#include "print_dialog.h"
#include "print_templates.h"
#include "printing/printer_list.h"
#include "settings/settings_store.h"
#include "support/combo_list.h"

namespace qm::diagram::testing {
namespace {

using print::CnubixPrintDialog;
using print::PrintPageGrid;
using print::PrintTemplateParts;

// A letter page in portrait is 816 x 1056 units: one table on each page of
// a grid three pages wide and two high.
const std::vector<TableAt> kSixPages = {
    {"CUSTOMER", {100, 100}}, {"ORDERS", {916, 100}},    {"PRODUCT", {1732, 100}},
    {"INVOICE", {100, 1156}}, {"SUPPLIER", {916, 1156}}, {"WAREHOUSE", {1732, 1156}},
};

// What Print Preview is driven with.

QAction* previewAction(QDialog& dialog, const QString& text) {
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

// Clicks the button of the preview's tool bar that carries the action.
bool clickPreviewTool(QDialog& dialog, const QString& text) {
    QAction* action = previewAction(dialog, text);
    auto* bar = dialog.findChild<QToolBar*>();
    QWidget* button = action != nullptr && bar != nullptr ? bar->widgetForAction(action) : nullptr;
    if (button == nullptr) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// How much of a picture is ink: pixels much darker than the grey around
// the preview's pages.
int inkIn(const QImage& picture) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 60) ++ink;
    return ink;
}

// What the preview showed and printed, page by page.
struct Previewed {
    int pages = 0;
    std::vector<int> inkOfPage;  // the ink of each page as the preview painted it
};

class Printing : public DiagramOutputTest {
protected:
    // Answers the print dialog: `use` works on it (the dialog as the user
    // sees it), then "Print to File" and OK by the Return key in the header
    // box, and the file prompt with `pdf`.
    void answerPrintDialog(const QString& pdf, std::function<void(CnubixPrintDialog&)> use = {},
                           const QString& typedHeader = {}) {
        answerNext([use, typedHeader](QDialog& dialog) {
            auto& print = dynamic_cast<CnubixPrintDialog&>(dialog);
            if (use) use(print);
            print.findChild<QCheckBox*>("printToFile")->setChecked(true);
            auto* header = print.findChild<QLineEdit*>("headerBox");
            header->setFocus();
            if (!typedHeader.isEmpty()) {
                header->selectAll();
                QTest::keyClicks(header, typedHeader);
            }
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
            EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/print-dialog-" + test + ".png"));
            QTest::keyClick(header, Qt::Key_Return);
            return dialog.result();
        });
        answerFilePrompt(pdf);
    }
    bool print() { return frame().commands().run(shell::command::filePrint); }
    // Answers the print preview: every page walked through and painted,
    // then all printed to `pdf` as its Print does (closed without one).
    void answerPreview(Previewed& seen, const QString& pdf, const QString& name);
};

TEST_F(Printing, ADiagramThreePagesWideAndTwoHighPrintsSixPagesWithHeaderAndFooter) {
    build(kSixPages);
    if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    const QString pdf = tempPath("diagram.pdf");
    int columns = 0;
    int rows = 0;
    answerPrintDialog(
        pdf,
        [&](CnubixPrintDialog& dialog) {
            columns = dialog.grid().columns();
            rows = dialog.grid().rows();
        },
        "Printed by Quillmarsh <%Object.Name%>");
    ASSERT_TRUE(print());
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+6\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();
    const std::string diagramName = nbx::NBXObject::stringProp(activeView()->modelView(), 1);
    for (int page = 1; page <= 6; ++page) {
        const QString text = runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        const TableAt& shown = kSixPages[static_cast<std::size_t>(page - 1)];
        EXPECT_TRUE(text.contains(QString::fromStdString(shown.name))) << page << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString("Printed by Quillmarsh " + diagramName)))
            << "the header typed into the focused box prints: " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1/6").arg(page)))
            << "the footer's page count: " << text.toStdString();
        for (const TableAt& other : kSixPages) {
            if (other.name != shown.name) {
                EXPECT_FALSE(text.contains(QString::fromStdString(other.name + "_ID")))
                    << page << " shows " << other.name;
            }
        }
    }
    EXPECT_EQ(print::printHeaderTemplate(), "Printed by Quillmarsh <%Object.Name%>") << "kept for the next print";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    if (haveTool("pdftoppm")) {
        runTool("pdftoppm",
                {"-png", "-r", "60", "-f", "1", "-l", "2", pdf, QStringLiteral(QM_SCREENSHOT_DIR) + "/printed-page"});
        QFile::remove(QStringLiteral(QM_SCREENSHOT_DIR) + "/printed-diagram.pdf");
        QFile::copy(pdf, QStringLiteral(QM_SCREENSHOT_DIR) + "/printed-diagram.pdf");
    }
}

TEST_F(Printing, OnlyTheChosenPagesPrintAndTheFooterCountsThem) {
    build(kSixPages);
    if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    const QString pdf = tempPath("chosen.pdf");
    answerPrintDialog(pdf, [](CnubixPrintDialog& dialog) {
        // A click on a page of the miniature excludes it: pages 1, 3 and 5 go.
        auto& selector = dialog.selector();
        for (int page : {1, 3, 5}) {
            const QPoint at = selector.mapFromScene(dialog.grid().pageRect(page).center());
            QTest::mouseClick(selector.viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(dialog.grid().selectedPages(), (std::vector<int>{2, 4, 6}));
    });
    ASSERT_TRUE(print());
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\b")));
    const struct {
        int printed;
        const char* table;
    } pages[] = {{1, "ORDERS"}, {2, "INVOICE"}, {3, "WAREHOUSE"}};
    for (const auto& p : pages) {
        const QString text =
            runTool("pdftotext", {"-f", QString::number(p.printed), "-l", QString::number(p.printed), pdf, "-"});
        EXPECT_TRUE(text.contains(p.table)) << p.printed << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1/3").arg(p.printed))) << text.toStdString();
    }
}

TEST_F(Printing, AtASmallZoomOfTheWindowThePrintedBoxesStillShowTheirRows) {
    build(kSixPages);
    if (!haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    activeView()->setMagnification(20);  // on screen only the names show
    settle();
    const QString pdf = tempPath("small-zoom.pdf");
    answerPrintDialog(pdf);
    ASSERT_TRUE(print());
    const QString text = runTool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    for (const char* row : {"CUSTOMER", "CUSTOMER_ID", "NAME"})
        EXPECT_TRUE(text.contains(row)) << row << " in " << text.toStdString();
}

TEST_F(Printing, WithEveryPageClearedNothingPrints) {
    build(kSixPages);
    const QString pdf = tempPath("nothing.pdf");
    answerPrintDialog(pdf, [](CnubixPrintDialog& dialog) {
        dialog.findChild<QToolBar*>("pageTools")->findChild<QAction*>("clearAllPages")->trigger();
        EXPECT_TRUE(dialog.grid().selectedPages().empty());
    });
    EXPECT_TRUE(print());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Printing, CancellingTheDialogPrintsNothing) {
    build(kSixPages);
    answerNext([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    EXPECT_TRUE(print()) << "the command ran";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(lastUndoName(), "") << "the dialog changed nothing";
}

TEST_F(Printing, FitToPageIsOneChangeOfThePrintScaleThatUndoTakesBack) {
    build(kSixPages);
    answerNext([](QDialog& dialog) {
        auto& print = dynamic_cast<CnubixPrintDialog&>(dialog);
        print.fitToPage();
        EXPECT_EQ(print.grid().pageCount(), 1) << "the whole diagram on one page";
        EXPECT_EQ(print.grid().selectedPages(), std::vector<int>{1});
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    print();
    opf::object* diagram = activeView()->modelView();
    const double scale = opf::value_of<double>(*diagram, diagram_prop::print_scale, 1.0);
    // The diagram reaches past 2 pages across (2 x 816) and 1 down (1056).
    EXPECT_GT(scale, 2.0);
    EXPECT_LT(scale, 3.0);
    EXPECT_EQ(lastUndoName(), "Change Print Scale");
    ASSERT_TRUE(activeView()->canvas().undo());
    EXPECT_EQ(opf::value_of<double>(*diagram, diagram_prop::print_scale, 1.0), 1.0);
}

TEST_F(Printing, PageSetupInThePrintDialogCutsThePagesFromTheChosenPaper) {
    build(kSixPages);
    QSizeF before;
    QSizeF after;
    answerNext([&](QDialog& dialog) {
        auto& print = dynamic_cast<CnubixPrintDialog&>(dialog);
        before = print.grid().pageSize();
        answerNext([](QDialog& setup) {
            auto* paper = setup.findChild<QComboBox*>("paperSize");
            if (paper == nullptr) return int(QDialog::Rejected);
            paper->setCurrentIndex(paper->findText("Legal"));
            QTest::mouseClick(setup.findChild<QRadioButton*>("landscape"), Qt::LeftButton);
            QTest::mouseClick(setup.findChild<QPushButton*>("okButton"), Qt::LeftButton);
            return setup.result();
        });
        QTest::mouseClick(dialog.findChild<QPushButton*>("pageSetup"), Qt::LeftButton);
        after = print.grid().pageSize();
        dialog.grab().save(QString(QM_SCREENSHOT_DIR) + "/print-dialog-after-page-setup.png");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    print();
    EXPECT_NEAR(before.width(), 8.5 * 96, 1) << "Letter across";
    EXPECT_NEAR(after.width(), 14 * 96, 1) << "Legal on its side across";
    EXPECT_NEAR(after.height(), 8.5 * 96, 1);
    EXPECT_EQ(lastUndoName(), "Change Page Settings");
}

TEST_F(Printing, AChosenPrinterIsTheOneTheNextStartSelects) {
    // The print system names its printers without a port; the one chosen
    // must still be found again when the program starts next.
    shell::CEnumPrinters::usePrintSystem([] {
        return std::vector<shell::PrinterRecord>{{"Office", "", "", "Floor 2"}};
    });
    build(kSixPages);
    answerNext([](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>("printerBox");
        EXPECT_EQ(box->findText("Office"), 0);
        box->setCurrentIndex(0);
        emit box->activated(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    print();
    EXPECT_EQ(app_->printer().deviceName, "Office");
    app_->exitInstance();
    shell::PrinterSelection again;
    EXPECT_TRUE(shell::CEnumPrinters().RestoreSavedPrinter(again));
    EXPECT_EQ(again.deviceName, "Office");
    shell::CEnumPrinters::usePrintSystem({});
}

// "&Find Network Printers" asks the print system once more for the printers
// it reaches over the network: those not listed yet join the printer box
// (one the box lists already is not added twice), the button is spent, and
// a printer found so is chosen like any other.
TEST_F(Printing, FindNetworkPrintersAddsThePrintersTheNetworkGivesOnce) {
    shell::CEnumPrinters::usePrintSystem([] {
        return std::vector<shell::PrinterRecord>{{"Office", "", "", "Floor 2"}};
    });
    shell::CEnumPrinters::useNetworkPrinters([] {
        return std::vector<shell::PrinterRecord>{{"Office", "", "", ""}, {"Plotter", "", "", ""}, {"Lab", "", "", ""}};
    });
    build(kSixPages);
    QStringList before;
    QStringList after;
    bool spent = false;
    answerNext([&](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>("printerBox");
        auto* find = dialog.findChild<QPushButton*>("findNetworkPrinters");
        EXPECT_EQ(find->text(), "&Find Network Printers");
        for (int i = 0; i < box->count(); ++i) before << box->itemText(i);
        QTest::mouseClick(find, Qt::LeftButton);
        for (int i = 0; i < box->count(); ++i) after << box->itemText(i);
        spent = !find->isEnabled();
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/print-dialog-" + test + ".png"));
        EXPECT_TRUE(shell::testing::clickComboRow(*box, static_cast<int>(box->findText("Plotter"))));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    print();
    shell::CEnumPrinters::useNetworkPrinters({});
    shell::CEnumPrinters::usePrintSystem({});
    EXPECT_EQ(before, QStringList({"Office"}));
    EXPECT_EQ(after, QStringList({"Office", "Plotter", "Lab"}));
    EXPECT_TRUE(spent) << "the network is asked once";
    EXPECT_EQ(app_->printer().deviceName, "Plotter");
}

// "Print &Quality:" offers the resolutions the printer prints at; without
// a printer (a file) those of a PDF. The one chosen is the printer's on
// OK, and a file printed at it still holds every page.
TEST_F(Printing, TheChosenPrintQualityIsTheResolutionPrintedAt) {
    build(kSixPages);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        CnubixPrintDialog dialog(*activeView(), printer, &frame());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* quality = dialog.findChild<QComboBox*>("qualityBox");
        ASSERT_NE(quality, nullptr);
        QStringList offered;
        for (int i = 0; i < quality->count(); ++i) offered << quality->itemText(i);
        EXPECT_EQ(offered, QStringList({"300 dpi", "600 dpi", "1200 dpi"}));
        EXPECT_EQ(quality->currentText(), QStringLiteral("%1 dpi").arg(printer.resolution()))
            << "the resolution in use is the one shown";
        ASSERT_TRUE(shell::testing::clickComboRow(*quality, 0));
        EXPECT_EQ(printer.resolution(), 1200) << "nothing changes before OK";
        dialog.findChild<QCheckBox*>("printToFile")->setChecked(false);
        dialog.accept();
        EXPECT_EQ(printer.resolution(), 300);
    }
    if (!haveTool("pdfinfo") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    const QString pdf = tempPath("draft.pdf");
    answerPrintDialog(pdf, [](CnubixPrintDialog& dialog) {
        auto* quality = dialog.findChild<QComboBox*>("qualityBox");
        EXPECT_TRUE(shell::testing::clickComboRow(*quality, 0)) << "the lowest the printer offers";
    });
    ASSERT_TRUE(print());
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+6\\b")));
    const QString text = runTool("pdftotext", {pdf, "-"});
    for (const TableAt& table : kSixPages) EXPECT_TRUE(text.contains(QString::fromStdString(table.name))) << table.name;
}

// --- the print preview ----------------------------------------------------------------------

// Answers the preview: walks through every page with "Next page" and
// paints each (its picture saved beside the screenshots), then prints the
// pages it holds to `pdf` when a file is given; closed with Escape.
void Printing::answerPreview(Previewed& seen, const QString& pdf, const QString& name) {
    answerNext([&seen, pdf, name](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (preview == nullptr) {
            ADD_FAILURE() << "no pages in the preview";
            return static_cast<int>(QDialog::Rejected);
        }
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        seen.pages = preview->pageCount();
        EXPECT_TRUE(clickPreviewTool(dialog, "First page"));
        for (int page = 1; page <= seen.pages; ++page) {
            if (page > 1) { EXPECT_TRUE(clickPreviewTool(dialog, "Next page")); }
            EXPECT_EQ(preview->currentPage(), page);
            const QImage painted = preview->grab().toImage();
            seen.inkOfPage.push_back(inkIn(painted));
            painted.save(QStringLiteral("%1/print-preview-%2-page-%3.png").arg(QM_SCREENSHOT_DIR, name).arg(page));
        }
        EXPECT_TRUE(clickPreviewTool(dialog, "Show overview of all pages"));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral("%1/print-preview-%2.png").arg(QM_SCREENSHOT_DIR, name)));
        if (pdf.isEmpty()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        }
        // This machine's printers are not the test's, and the preview's own
        // Print asks for one in a dialog of the system's: the pages the
        // preview holds go to a file instead, as its Print sends them.
        QPrinter* printer = dynamic_cast<QPrintPreviewDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        preview->print();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
}

// The diagram's boxes show names in the font the figure has, a figure of a
// new table naming none: the preview draws every page of it, and what it
// prints is the diagram page by page with its footer.
TEST_F(Printing, ThePreviewPaintsEveryPageAndPrintsThemAll) {
    build(kSixPages);
    if (!haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    Previewed seen;
    const QString pdf = tempPath("previewed.pdf");
    answerPreview(seen, pdf, "six-pages");
    ASSERT_TRUE(frame().commands().run(shell::command::filePrintPreview));
    EXPECT_EQ(seen.pages, 6) << "a diagram three pages wide and two high";
    ASSERT_EQ(seen.inkOfPage.size(), 6u);
    for (std::size_t page = 0; page < seen.inkOfPage.size(); ++page)
        EXPECT_GT(seen.inkOfPage[page], 20) << "page " << page + 1 << " shows its table";
    ASSERT_TRUE(QFile::exists(pdf)) << "the preview printed its pages";
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+6\\b")));
    for (int page = 1; page <= 6; ++page) {
        const QString text = runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        const TableAt& shown = kSixPages[static_cast<std::size_t>(page - 1)];
        EXPECT_TRUE(text.contains(QString::fromStdString(shown.name + "_ID"))) << page << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1/6").arg(page))) << "the footer: " << text.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// The preview of a diagram whose window was closed and opened again, and
// of figures in fonts of their own (named, and named empty).
TEST_F(Printing, ThePreviewOfADiagramOpenedAgainAndOfFiguresInTheirOwnFonts) {
    build(kSixPages);
    opf::object* diagram = activeView()->modelView();
    opf::model& m = *currentModel();
    m.begin_transaction("Fonts");
    const struct {
        std::size_t table;
        const char* face;
    } fonts[] = {{0, "Courier New"}, {1, ""}, {2, "DejaVu Serif"}};
    for (const auto& f : fonts) {
        opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram, tables[f.table]);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->set_property(drawable_prop::font_name, opf::string_property(f.face)));
    }
    m.end_transaction();
    settle();
    QWidget* window = activeView()->parentWidget();
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return activeView() == nullptr; }, 5000)) << "the diagram's window closed";
    ASSERT_NE(frame().documents().showModelViewDiagram(diagram), nullptr);
    settle();
    ASSERT_NE(activeView(), nullptr) << "and opened again";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Previewed seen;
        answerPreview(seen, {}, QStringLiteral("reopened-%1").arg(run));
        ASSERT_TRUE(frame().commands().run(shell::command::filePrintPreview));
        EXPECT_EQ(seen.pages, 6);
        for (int ink : seen.inkOfPage) EXPECT_GT(ink, 20);
    }
}

// --- the templates and the page grid --------------------------------------------------------

struct SplitCase {
    const char* text;
    PrintTemplateParts parts;
};

TEST(PrintTemplates, EscapesSwitchThePartAndBlocksGoInWhole) {
    const SplitCase cases[] = {
        {"A\\rB\\lC", {"C", "A", "B"}},
        {"x\\qy", {"", "x\\qy", ""}},
        {"<%Object.Name", {"", "<%Object.Name", ""}},
        {"a\\nb\\tc", {"", "a\r\nb\tc", ""}},
        {"\\l<%X \\r Y%>\\r", {"<%X \\r Y%>", "", ""}},
        {"end\\", {"", "end\\", ""}},
        {"\\l<%CurrentDate%> <%CurrentTime%>\\r<%CurrentPage%>/<%TotalPages%>",
         {"<%CurrentDate%> <%CurrentTime%>", "", "<%CurrentPage%>/<%TotalPages%>"}},
        {"", {"", "", ""}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(print::splitPrintTemplate(c.text), c.parts) << c.text;
}

TEST(PrintPageGrid, CoversTheExtentAndKeepsTheFlagsItStillHas) {
    PrintPageGrid grid;
    grid.setLayout({100, 100}, {160, 100});
    EXPECT_EQ(grid.columns(), 2) << "1.6 pages wide";
    EXPECT_EQ(grid.rows(), 1);
    grid.toggle(1);
    grid.toggle(2);
    grid.setLayout({100, 100}, {300, 150});
    ASSERT_EQ(grid.pageCount(), 6);
    EXPECT_EQ(grid.selectedPages(), (std::vector<int>{1, 2})) << "old flags kept, four new ones cleared";
    grid.setLayout({0.5, 100}, {900, 900});
    EXPECT_EQ(grid.pageCount(), 6) << "a page below one unit keeps the grid";
    EXPECT_EQ(grid.pageAt({250, 120}), 6);
    EXPECT_EQ(grid.pageAt({301, 10}), 0) << "outside the grid";
    EXPECT_EQ(grid.pageAt({-1, 10}), 0);
}

}  // namespace
}  // namespace qm::diagram::testing
