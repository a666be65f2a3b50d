// The Definition page in the real window: a description typed with bold,
// italic and a list is stored as RTF and as plain text in one change, comes
// back the same from the saved model file, and unrtf reads its text. The
// page of diagram notes: what each Link Type shows and asks for, each edit
// one change over every selected note, the Display Property that makes an
// attached note edit its table's text, the template, the outline, and the
// editor's background that is the notes' Fill Color.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <cstdlib>
#include <fstream>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "combo_functions.h"
#include "hyperlink.h"
#include "framework/link_target.h"
#include "grids/grid_pages.h"
#include "grids/image_pages.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "grids/rich_text_page.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "rtf/rtf_document.h"
#include "selection/selection_request.h"
#include "settings/diagram/settings_support.h"
#include "support/window_fixture.h"
#include "support/combo_list.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

class RichTextPageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    CnubixPropEditControlBar& bar() const {
        auto* found = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Opens the model, selects the table and shows its Definition page.
    CPPRTFText* open(const QString& file, const QString& table) {
        start({file});
        clickObjectPath({"Tables", table});
        QApplication::processEvents();
        EXPECT_TRUE(bar().sheet()->activatePage(dialog::richText));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPRTFText*>(bar().sheet()->activePage());
        EXPECT_NE(page, nullptr) << "the table's Definition is the rich-text page";
        if (page != nullptr) {
            EXPECT_NE(page->editor(), nullptr);
        }
        return page;
    }
    void click(CPPRTFText* page, int command) {
        QWidget* button = page->commandButton(command);
        ASSERT_NE(button, nullptr) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void focusEditor(CPPRTFText* page) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(page->editor()->viewport(), Qt::LeftButton);
        ASSERT_TRUE(page->editor()->hasFocus());
    }
    // The editor bar's Commit takes the focus from the editor.
    void commit() {
        QWidget* button = bar().toolBar()->widgetForAction(bar().commitAction());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(bar().commitAction()->isEnabled()) << "typing started an edit";
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static std::string text(const opf::object* o, std::uint32_t id) { return nbx::NBXObject::stringProp(o, id); }
};

const std::string kPlain = "Orders of bold and italic kinds\nretail\nwholesale";

// Types the description of the cases below: a first line with a bold and an
// italic word, then a list of two items.
void typeDescription(QTextEdit* editor, const std::function<void(int)>& click) {
    QTest::keyClicks(editor, "Orders of ");
    click(richText::bold);
    QTest::keyClicks(editor, "bold");
    click(richText::bold);
    QTest::keyClicks(editor, " and ");
    click(richText::italic);
    QTest::keyClicks(editor, "italic");
    click(richText::italic);
    QTest::keyClicks(editor, " kinds");
    QTest::keyClick(editor, Qt::Key_Return);
    click(richText::bullets);
    QTest::keyClicks(editor, "retail");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "wholesale");
}

void expectDescription(const rtf::RtfDocument& read) {
    ASSERT_EQ(read.paragraphs.size(), 3u);
    EXPECT_EQ(read.plainText(), kPlain);
    const std::vector<rtf::RtfRun> first = {{"Orders of ", false, false, false},
                                            {"bold", true, false, false},
                                            {" and ", false, false, false},
                                            {"italic", false, true, false},
                                            {" kinds", false, false, false}};
    EXPECT_EQ(read.paragraphs[0].runs, first);
    EXPECT_FALSE(read.paragraphs[0].bullet);
    EXPECT_TRUE(read.paragraphs[1].bullet);
    EXPECT_TRUE(read.paragraphs[2].bullet);
}

TEST_F(RichTextPageTest, ADescriptionWithBoldItalicAndAListRoundTripsThroughTheModelFile) {
    const QString file = examplePath("orders-postgresql.nbx");
    CPPRTFText* page = open(file, "ORDERS");
    ASSERT_NE(page, nullptr);
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    focusEditor(page);
    page->editor()->selectAll();
    QTest::keyClick(page->editor(), Qt::Key_Delete);
    typeDescription(page->editor(), [&](int command) { click(page, command); });
    screenshot("grids-definition-typed");
    commit();

    // One change stores both texts.
    EXPECT_EQ(lastUndoName(), "Change Table Definition");
    EXPECT_EQ(text(table, property::definition), kPlain);
    const std::string stored = text(table, richText::rtfDefinition);
    ASSERT_TRUE(rtf::looksLikeRtf(stored)) << stored;
    expectDescription(rtf::readRtf(stored));

    // unrtf, an independent reader, reads the same text.
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty() && std::getenv("CI") != nullptr) FAIL() << "unrtf is not installed";
    if (!unrtf.isEmpty()) {
        const QString rtfFile = tempPath("definition.rtf");
        std::ofstream(rtfFile.toStdString(), std::ios::binary) << stored;
        QProcess reader;
        reader.start(unrtf, {"--nopict", "--text", rtfFile});
        ASSERT_TRUE(reader.waitForFinished(10000));
        const QString read = QString::fromUtf8(reader.readAllStandardOutput());
        for (const char* word : {"Orders of", "bold", "italic", "retail", "wholesale"})
            EXPECT_TRUE(read.contains(word)) << word << " not in\n" << read.toStdString();
    }

    // Saved with the model, read back into the editor when it opens again.
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(currentModel()->is_modified()) << "the model was saved";
    page = open(file, "ORDERS");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->editorPlainText(), kPlain);
    expectDescription(rtf::readRtf(page->editorRtf()));
    const QTextBlock second = page->editor()->document()->begin().next();
    EXPECT_NE(second.textList(), nullptr) << "the list shows as a list";
    screenshot("grids-definition-reopened");

    // Undo takes both texts back in one step.
    currentModel()->undo();
}

// The Definition and the Note: each page stores its own two properties.
struct TextPageCase {
    int dialogId;
    std::uint32_t textProperty;
    std::uint32_t rtfProperty;
    const char* undoName;
};
const TextPageCase kTextPages[] = {
    {dialog::richText, property::definition, richText::rtfDefinition, "Change Table Definition"},
    {dialog::note, property::note, richText::rtfNote, "Change Table Note"},
};

TEST_F(RichTextPageTest, LeavingTheEditorWritesOnlyAChangedText) {
    for (const TextPageCase& c : kTextPages) {
        SCOPED_TRACE(c.undoName);
        start({examplePath("orders-postgresql.nbx")});
        clickObjectPath({"Tables", "ORDERS"});
        QApplication::processEvents();
        ASSERT_TRUE(bar().sheet()->activatePage(c.dialogId));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPRTFText*>(bar().sheet()->activePage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->textProperty(), c.textProperty);
        EXPECT_TRUE(page->action(richText::textColour)->isEnabled());
        EXPECT_FALSE(page->action(richText::backgroundColour)->isEnabled()) << "a table has no Fill Color";
        opf::object* table = tableNamed("ORDERS");
        focusEditor(page);
        page->editor()->selectAll();
        QTest::keyClicks(page->editor(), "Kept");
        commit();
        ASSERT_EQ(lastUndoName(), c.undoName);
        EXPECT_EQ(text(table, c.textProperty), "Kept");
        EXPECT_EQ(rtf::readRtf(text(table, c.rtfProperty)).plainText(), "Kept");
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        const std::size_t changes = names.size();

        // In and out without typing: nothing is written.
        focusEditor(page);
        bar().setFocus();
        QApplication::processEvents();
        names.clear();
        currentModel()->undo_names(names, 1000);
        EXPECT_EQ(names.size(), changes);

        // Only blanks: both texts are removed, none stored empty.
        focusEditor(page);
        page->editor()->selectAll();
        QTest::keyClicks(page->editor(), "   ");
        commit();
        EXPECT_EQ(table->get_local_property(c.textProperty), nullptr);
        EXPECT_EQ(table->get_local_property(c.rtfProperty), nullptr);

        // Undo brings the text back, and the editor shows it.
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(text(table, c.textProperty), "Kept");
        EXPECT_EQ(page->editorPlainText(), "Kept");
    }
}

TEST_F(RichTextPageTest, APlainDefinitionWithoutRtfShowsItsText) {
    CPPRTFText* page = open(examplePath("orders-postgresql.nbx"), "ORDERS");
    ASSERT_NE(page, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(nbx::NBXObjects::setStringProp({customer}, property::definition, "Who buys\nand pays", true, false));
    clickObjectPath({"Tables", "CUSTOMER"});
    QApplication::processEvents();
    page = dynamic_cast<CPPRTFText*>(bar().sheet()->activePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->editorPlainText(), "Who buys\nand pays") << "a text stored without RTF is shown";
    ASSERT_TRUE(nbx::NBXObjects::setStringProp({customer}, property::definition, "Who pays", true, false));
    QApplication::processEvents();
    EXPECT_EQ(page->editorPlainText(), "Who pays") << "the editor follows the model";
}

// --- the page of diagram notes ----------------------------------------------------------

class NotePageTest : public RichTextPageTest {
protected:
    void SetUp() override {
        RichTextPageTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        for (opf::object* o : all)
            if (o->type() == nbx::meta_type::diagram && diagram_ == nullptr) diagram_ = o;
        ASSERT_NE(diagram_, nullptr);
        orders_ = tableNamed("ORDERS");
        ASSERT_NE(orders_, nullptr);
        opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram_, orders_);
        ASSERT_NE(figure, nullptr) << "ORDERS is on the diagram";
        opf::transaction_object making(currentModel(), "Make Notes");
        opf::framework& framework = opf::framework::instance();
        onDiagram_ = framework.create_object(nbx::meta_type::diagram_note, diagram_);
        attached_ = framework.create_object(nbx::meta_type::diagram_note, figure);
        ASSERT_NE(onDiagram_, nullptr);
        ASSERT_NE(attached_, nullptr);
        ASSERT_TRUE(orders_->set_property(property::definition, opf::string_property("Orders placed")));
        ASSERT_TRUE(making.commit());
        QApplication::processEvents();
    }
    CPPRTFText* pageOf(const std::vector<opf::object*>& notes) {
        frame().SelectObjects(shell::singleObjectRequest(notes));
        QApplication::processEvents();
        CnubixPropSheet* sheet = bar().sheet();
        for (int i = 0; i < sheet->count(); ++i)
            if (sheet->tabText(i) == "Diagram Note") {
                sheet->setCurrentIndex(i);
                QApplication::processEvents();
                auto* page = dynamic_cast<CPPRTFText*>(sheet->widget(i));
                EXPECT_NE(page, nullptr);
                if (page != nullptr) {
                    EXPECT_TRUE(page->isNotePage());
                }
                return page;
            }
        ADD_FAILURE() << "notes have no \"Diagram Note\" tab";
        return nullptr;
    }
    // Opens the list and clicks the entry, as the user does.
    void chooseEntry(CPPRTFText* page, int controlId, const QString& entry) {
        // A dialog or list before had the focus: the main window takes it back.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        auto* combo = qobject_cast<QComboBox*>(page->control(controlId));
        ASSERT_NE(combo, nullptr) << controlId;
        const int row = combo->findText(entry);
        ASSERT_GE(row, 0) << entry.toStdString();
        // The list closes after it flashed the entry; only then is the page's own again.
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << entry.toStdString();
        QApplication::processEvents();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    void typePath(CPPRTFText* page, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(page->control(image::pathEdit));
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    static bool shown(CPPRTFText* page, int id) { return page->control(id)->isVisibleTo(page); }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    static int linkType(const opf::object* note) { return nbx::NBXObject::shortProp(note, link_prop::type, 0); }
    // Clicks the colour well and accepts the colour in the colour dialog.
    void pickWellColour(CPPRTFText* page, int controlId, const QColor& colour) {
        answerNext([colour](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            if (picker == nullptr) return int(QDialog::Rejected);
            picker->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(page->control(controlId), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Opens the list of the colour button (Background Color unless said) on
    // its arrow and, once it shows, clicks what `inside` names in it.
    void openBackgroundList(CPPRTFText* page, const std::function<void(QMenu&)>& inside,
                            int command = richText::backgroundColour) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        auto* button = qobject_cast<QToolButton*>(page->commandButton(command));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
        bool reached = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&poll, &reached, &inside] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) return;
            poll.stop();
            reached = true;
            inside(*menu);
        });
        poll.start();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        for (int i = 0; i < 50 && QApplication::activePopupWidget() != nullptr; ++i) QTest::qWait(10);
        poll.stop();
        QApplication::processEvents();
        EXPECT_TRUE(reached) << "the list opened";
    }
    void pickBackground(CPPRTFText* page, const QColor& colour, int command = richText::backgroundColour) {
        openBackgroundList(
            page,
            [colour](QMenu& menu) {
                auto* cell = menu.findChild<QToolButton*>("colour" + colour.name().mid(1));
                ASSERT_NE(cell, nullptr) << colour.name().toStdString();
                QTest::mouseClick(cell, Qt::LeftButton);
            },
            command);
    }
    void pickMoreColours(CPPRTFText* page, const QColor& colour) {
        answerNext([colour](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            if (picker == nullptr) return int(QDialog::Rejected);
            picker->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
        openBackgroundList(page, [](QMenu& menu) {
            QAction* more = nullptr;
            for (QAction* entry : menu.actions())
                if (entry->text() == "More Colors...") more = entry;
            ASSERT_NE(more, nullptr);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(more).center());
        });
        QApplication::processEvents();
    }
    static QColor editorBackground(CPPRTFText* page) { return page->editor()->palette().color(QPalette::Base); }
    // Sets the Long property of the notes in one change of the model, as
    // another page or an undo would.
    void setLong(const std::vector<opf::object*>& notes, std::uint32_t id, std::int32_t value) {
        opf::transaction_object change(currentModel(), "Set");
        for (opf::object* note : notes) ASSERT_TRUE(note->set_property(id, opf::long_property(value)));
        ASSERT_TRUE(change.commit());
        QApplication::processEvents();
    }

    opf::object* diagram_ = nullptr;
    opf::object* orders_ = nullptr;
    opf::object* onDiagram_ = nullptr;
    opf::object* attached_ = nullptr;
};

// Each Link Type shows the controls it needs; Model Object and File ask for
// the target at once, and the target chosen is a change of its own.
struct NoteLinkCase {
    const char* entry;
    int type;
    bool path, link, browse, browseEnabled;
    const char* dialog;  // the dialog that opens at once, or null
};
const NoteLinkCase kNoteLinks[] = {
    {"URL", 3, true, false, true, false, nullptr},
    {"File", 2, true, false, true, true, "linkFileDialog"},
    {"Model Object", 1, false, true, true, true, "linkObjectDialog"},
    {"<None>", 0, false, false, false, false, nullptr},
};

TEST_F(NotePageTest, EachLinkTypeShowsItsControlsAndAsksForItsTargetAtOnce) {
    CPPRTFText* page = pageOf({onDiagram_});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(shown(page, richText::displayPropertyCombo)) << "a note on the diagram shows its own text";
    EXPECT_TRUE(shown(page, image::typeCombo));
    const QString file = tempPath("shipping.txt");
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    opf::object* customer = tableNamed("CUSTOMER");
    for (const NoteLinkCase& c : kNoteLinks) {
        SCOPED_TRACE(c.entry);
        const int before = undoCount();
        QString asked;
        if (c.dialog != nullptr)
            answerNext([&asked, file](QDialog& dialog) {
                asked = dialog.objectName();
                if (auto* files = qobject_cast<QFileDialog*>(&dialog)) files->selectFile(file);
                if (auto* list = dialog.findChild<QComboBox*>("linkObjectList"))
                    list->setCurrentIndex(list->findText("CUSTOMER", Qt::MatchEndsWith));
                dialog.accept();
                return int(QDialog::Accepted);
            });
        chooseEntry(page, image::typeCombo, c.entry);
        EXPECT_EQ(asked.toStdString(), c.dialog != nullptr ? c.dialog : "");
        EXPECT_EQ(linkType(onDiagram_), c.type);
        EXPECT_EQ(shown(page, image::pathEdit), c.path);
        EXPECT_EQ(shown(page, image::link), c.link);
        EXPECT_EQ(shown(page, image::linkLabel), c.type != 0);
        EXPECT_EQ(shown(page, image::browse), c.browse);
        EXPECT_EQ(page->control(image::browse)->isEnabled(), c.browseEnabled);
        EXPECT_EQ(undoCount(), before + (c.dialog != nullptr ? 2 : 1)) << "the type, then the target";
        if (c.type == 1) {
            ASSERT_NE(customer, nullptr);
            EXPECT_EQ(opf::value_of<opf::object*>(*onDiagram_, link_prop::reference, nullptr), customer);
            CnubixHyperlink* link = CnubixHyperlink::attachTo(page->control(image::link));
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->text().startsWith("Table: ")) << link->text().toStdString();
            EXPECT_TRUE(link->text().endsWith("CUSTOMER")) << link->text().toStdString();
            EXPECT_EQ(link->targetObject(), customer);
            screenshot("grids-note-link-object");
            // Undo takes the target back and leaves the type; Redo gives it again.
            currentModel()->undo();
            QApplication::processEvents();
            EXPECT_EQ(opf::value_of<opf::object*>(*onDiagram_, link_prop::reference, nullptr), nullptr);
            EXPECT_EQ(linkType(onDiagram_), 1);
            currentModel()->undo();
            QApplication::processEvents();
            EXPECT_EQ(linkType(onDiagram_), 2) << "the type before";
            EXPECT_TRUE(shown(page, image::pathEdit)) << "the page follows the undo";
            currentModel()->redo();
            currentModel()->redo();
            QApplication::processEvents();
            EXPECT_EQ(opf::value_of<opf::object*>(*onDiagram_, link_prop::reference, nullptr), customer);
            EXPECT_TRUE(shown(page, image::link));
        }
        if (c.type == 2) {
            EXPECT_EQ(nbx::NBXObject::stringProp(onDiagram_, link_prop::path), file.toStdString());
            EXPECT_EQ(qobject_cast<QLineEdit*>(page->control(image::pathEdit))->text(), file);
        }
    }
}

// Over two notes every edit is one change of both; a browser cancelled and
// an emptied path leave no target behind.
TEST_F(NotePageTest, EditsOfSeveralNotesAreOneChangeAndACancelledBrowseSetsNothing) {
    CPPRTFText* page = pageOf({onDiagram_, attached_});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->editor()->isEnabled()) << "two notes have two texts";
    int before = undoCount();
    chooseEntry(page, image::typeCombo, "URL");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(linkType(onDiagram_), 3);
    EXPECT_EQ(linkType(attached_), 3);
    typePath(page, "https://example.org/shipping");
    EXPECT_EQ(undoCount(), before + 2);
    for (const opf::object* note : {onDiagram_, attached_})
        EXPECT_EQ(nbx::NBXObject::stringProp(note, link_prop::path), "https://example.org/shipping");
    screenshot("grids-note-link-url");
    typePath(page, "");
    for (const opf::object* note : {onDiagram_, attached_})
        EXPECT_FALSE(note->has_local_property(link_prop::path)) << "an emptied path is deleted";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->control(image::pathEdit))->text(), "https://example.org/shipping");

    // Model Object with the list cancelled: the type is set, no target.
    before = undoCount();
    QString asked;
    answerNext([&asked](QDialog& dialog) {
        asked = dialog.objectName();
        return int(QDialog::Rejected);
    });
    chooseEntry(page, image::typeCombo, "Model Object");
    EXPECT_EQ(asked, "linkObjectDialog");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(opf::value_of<opf::object*>(*attached_, link_prop::reference, nullptr), nullptr);
    asked.clear();
    answerNext([&asked](QDialog& dialog) {
        asked = dialog.objectName();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(page->control(image::browse), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(asked, "linkObjectDialog") << "Browse asks again";
    EXPECT_EQ(undoCount(), before + 1) << "and sets nothing when cancelled";
}

// An attached note edits the text of its table that the Display Property
// names: changing it is one "Change Display Prop", and the editor follows.
TEST_F(NotePageTest, TheDisplayPropertyPicksWhichTextOfTheTableTheNoteEdits) {
    CPPRTFText* page = pageOf({attached_});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(page, richText::displayPropertyCombo));
    auto* shownProperty = qobject_cast<QComboBox*>(page->control(richText::displayPropertyCombo));
    EXPECT_EQ(shownProperty->currentText(), "Note") << "an attached note shows its table's Note";
    EXPECT_EQ(page->textSources(), std::vector<opf::object*>{orders_});

    chooseEntry(page, richText::displayPropertyCombo, "Definition");
    EXPECT_EQ(lastUndoName(), "Change Display Prop");
    EXPECT_EQ(nbx::NBXObject::intProp(attached_, richText::displayProperty), int(richText::rtfDefinition));
    EXPECT_EQ(page->textProperty(), property::definition);
    EXPECT_EQ(page->editorPlainText(), "Orders placed");

    focusEditor(page);
    page->editor()->selectAll();
    QTest::keyClicks(page->editor(), "Orders kept");
    commit();
    EXPECT_EQ(text(orders_, property::definition), "Orders kept") << "the table's Definition, not the note's";
    EXPECT_FALSE(attached_->has_local_property(property::definition));
    screenshot("grids-note-display-definition");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(page->editorPlainText(), "Orders placed") << "the editor follows the table's text";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(shownProperty->currentText(), "Note");
    EXPECT_EQ(page->textProperty(), property::note);
    EXPECT_EQ(text(orders_, property::definition), "Orders placed");
    const int steps = undoCount();
    chooseEntry(page, richText::displayPropertyCombo, "Note");
    EXPECT_EQ(undoCount(), steps) << "the entry shown again changes nothing";

    // "User-Defined" is the note's own text.
    chooseEntry(page, richText::displayPropertyCombo, "User-Defined");
    EXPECT_EQ(page->textSources(), std::vector<opf::object*>{attached_});
}

// A note page whose last note goes takes itself away and waits for the event
// loop to delete it; meanwhile the table whose text it showed may go with
// its model. Whether the page or the selection hears of the deletion first
// depends on the order of the note's observers, so the page here stands
// outside any sheet: it alone hears it, and lets go of the table at once.
TEST_F(NotePageTest, APageWhoseNoteIsDeletedStopsObservingTheTableItShowedTheTextOf) {
    auto* page = new CPPRTFText(nullptr, 0, "Diagram Note", 1766);
    const QPointer<CPPRTFText> alive(page);
    page->setObjects({attached_});
    page->initialize();
    page->refresh(0);
    ASSERT_EQ(page->textSources(), std::vector<opf::object*>{orders_});
    ASSERT_TRUE(orders_->is_attached(page)) << "the page follows the table's Note";
    {
        opf::transaction_object deleting(currentModel(), "Delete Note");
        ASSERT_TRUE(opf::framework::instance().delete_object(attached_));
        ASSERT_TRUE(deleting.commit());
    }
    ASSERT_FALSE(alive.isNull()) << "the page goes only once control is back in the event loop";
    EXPECT_TRUE(page->objects().empty());
    EXPECT_FALSE(orders_->is_attached(page)) << "a page without objects observes nothing";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Each control of a note's own look: what it shows, one change of every
// selected note (the same value again none), Undo shown at once.
struct NoteLookCase {
    const char* control;
    std::uint32_t property;
    std::int32_t value;      // stored, colours red in the low byte
    std::int32_t unsetShown; // what the page shows before
    const char* undoName;
};
const NoteLookCase kNoteLooks[] = {
    {"Outline Width", richText::lineWidth, 4, 1, "Change Line Size"},
    {"Outline Color", richText::lineColour, 0x0000FF, 0, "Change Line Color"},
    {"Background from the selector", richText::fillColour, 0x00FF00, 0xFFFFFF, "Change Background Color"},
    {"Background from More Colors...", richText::fillColour, 0xCC6633, 0xFFFFFF, "Change Background Color"},
};

TEST_F(NotePageTest, EachLookControlShowsTheValueAndChangesEveryNoteInOneStep) {
    CPPRTFText* page = pageOf({onDiagram_, attached_});
    ASSERT_NE(page, nullptr);
    for (int id : {richText::outlineColour, richText::outlineWidth, richText::outlineColourLabel,
                   richText::outlineWidthLabel})
        EXPECT_TRUE(shown(page, id)) << id;
    ASSERT_TRUE(page->secondToolBar()->isVisibleTo(page));
    EXPECT_TRUE(page->action(richText::backgroundColour)->isEnabled()) << "a change of both notes";
    EXPECT_FALSE(page->action(richText::cut)->isEnabled()) << "two notes have two texts";
    auto* widths = qobject_cast<QComboBox*>(page->control(richText::outlineWidth));
    ASSERT_NE(widths, nullptr);
    ASSERT_EQ(widths->count(), richText::outlineWidths);
    const auto showsValue = [&](const NoteLookCase& c, std::int32_t v) {
        if (c.property == richText::lineWidth) return widths->currentIndex() == v;
        if (c.property == richText::lineColour)
            return settings::wellColour(page->control(richText::outlineColour)) == std::uint32_t(v) &&
                   widths->property("sampleColour").toUInt() == std::uint32_t(v);
        return editorBackground(page) == settings::colourOfRef(std::uint32_t(v)) &&
               page->backgroundColour() == std::uint32_t(v);
    };
    for (const NoteLookCase& c : kNoteLooks) {
        SCOPED_TRACE(c.control);
        EXPECT_TRUE(showsValue(c, c.unsetShown));
        const int before = undoCount();
        const QColor colour = settings::colourOfRef(std::uint32_t(c.value));
        for (int time = 0; time < 2; ++time) {
            if (c.property == richText::lineWidth)
                chooseEntry(page, richText::outlineWidth, QString::number(c.value));
            else if (c.property == richText::lineColour)
                pickWellColour(page, richText::outlineColour, colour);
            else if (std::string(c.control).find("selector") != std::string::npos)
                pickBackground(page, colour);
            else
                pickMoreColours(page, colour);
            EXPECT_EQ(undoCount(), before + 1) << "the same value again is no change, time " << time;
        }
        EXPECT_EQ(lastUndoName(), c.undoName);
        for (const opf::object* note : {onDiagram_, attached_})
            EXPECT_EQ(nbx::NBXObject::longProp(note, c.property), c.value);
        EXPECT_TRUE(showsValue(c, c.value));
        if (c.property == richText::fillColour) screenshot("grids-note-background");
        else if (c.property == richText::lineColour) screenshot("grids-note-outline");
        currentModel()->undo();
        QApplication::processEvents();
        for (const opf::object* note : {onDiagram_, attached_})
            EXPECT_FALSE(note->has_local_property(c.property));
        EXPECT_TRUE(showsValue(c, c.unsetShown)) << "the page follows the undo";
    }
}

// The editor's background is the notes' common Fill Color, white where
// they differ; the button itself gives every note the colour shown.
TEST_F(NotePageTest, TheEditorBackgroundIsTheNotesFillColorAndTheButtonAppliesIt) {
    const QColor yellow(255, 255, 0);
    setLong({onDiagram_}, richText::fillColour, std::int32_t(settings::refOfColour(yellow)));
    CPPRTFText* page = pageOf({onDiagram_});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(editorBackground(page), yellow);
    EXPECT_TRUE(page->editor()->isEnabled());
    screenshot("grids-note-yellow-editor");
    page = pageOf({onDiagram_, attached_});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(editorBackground(page), QColor(Qt::white)) << "two notes of two colours";
    setLong({attached_}, richText::fillColour, std::int32_t(settings::refOfColour(yellow)));
    EXPECT_EQ(editorBackground(page), yellow) << "the same colour now, shown at once";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(editorBackground(page), QColor(Qt::white));

    // The button itself: the white shown becomes both notes' Fill Color.
    const int before = undoCount();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QWidget* button = page->commandButton(richText::backgroundColour);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Background Color");
    for (const opf::object* note : {onDiagram_, attached_})
        EXPECT_EQ(nbx::NBXObject::longProp(note, richText::fillColour), 0xFFFFFF);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::longProp(onDiagram_, richText::fillColour), std::int32_t(settings::refOfColour(yellow)));
    EXPECT_FALSE(attached_->has_local_property(richText::fillColour));
}

// The template list offers the note templates; a choice makes every note
// inherit from it in one change, the link points at it, Undo shows the
// template before. A template's page has no editor and no outline.
TEST_F(NotePageTest, EveryNoteInheritsTheChosenTemplate) {
    opf::object* standard = nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::diagram_note);
    ASSERT_NE(standard, nullptr) << "a model has its default note template";
    ASSERT_EQ(standard->type(), nbx::meta_type::diagram_note_template);
    opf::object* callout = nullptr;
    {
        opf::transaction_object making(currentModel(), "Make Template");
        callout = opf::framework::instance().create_object(nbx::meta_type::diagram_note_template,
                                                           currentModel()->as_object());
        ASSERT_NE(callout, nullptr);
        ASSERT_TRUE(callout->set_property(opf::property_id::name, opf::string_property("Callout")));
        ASSERT_TRUE(callout->set_property(richText::fillColour, opf::long_property(0x00CCFF)));
        ASSERT_TRUE(making.commit());
    }
    QApplication::processEvents();
    CPPRTFText* page = pageOf({onDiagram_, attached_});
    ASSERT_NE(page, nullptr);
    auto* templates = qobject_cast<QComboBox*>(page->control(richText::templateCombo));
    ASSERT_NE(templates, nullptr);
    EXPECT_TRUE(shown(page, richText::templateCombo));
    ASSERT_GE(templates->findText("Callout"), 0);
    EXPECT_FALSE(templates->itemIcon(templates->findText("Callout")).isNull()) << "with the picture of its type";
    EXPECT_GE(templates->findText(QString::fromStdString(nbx::NBXObject::stringProp(standard, 1))), 0);
    EXPECT_EQ(comboSelectedData(*templates), nbx::NBXObject::inheritsFromFirst(onDiagram_));
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page->control(richText::templateLink));
    ASSERT_NE(link, nullptr);
    opf::object* was = nbx::NBXObject::inheritsFromFirst(onDiagram_);
    EXPECT_EQ(link->targetObject(), was);

    const int before = undoCount();
    chooseEntry(page, richText::templateCombo, "Callout");
    EXPECT_EQ(undoCount(), before + 1);
    for (const opf::object* note : {onDiagram_, attached_})
        EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(note), callout);
    EXPECT_EQ(link->targetObject(), callout);
    EXPECT_EQ(editorBackground(page), settings::colourOfRef(0x00CCFF)) << "the template's Fill Color";
    screenshot("grids-note-template");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(onDiagram_), was);
    EXPECT_EQ(comboSelectedData(*templates), was);
    EXPECT_EQ(link->targetObject(), was);
    EXPECT_EQ(editorBackground(page), QColor(Qt::white));

    page = pageOf({callout});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->editor()->isVisibleTo(page)) << "a template has no text of its own";
    EXPECT_TRUE(page->secondToolBar()->isVisibleTo(page));
    EXPECT_TRUE(page->action(richText::backgroundColour)->isEnabled());
    EXPECT_FALSE(shown(page, richText::outlineWidth));
    EXPECT_FALSE(shown(page, richText::outlineColour));
    EXPECT_TRUE(shown(page, richText::displayPropertyCombo));
    EXPECT_EQ(page->backgroundColour(), 0x00CCFFu);
}

// The second tool bar's find, clipboard, date, undo and redo work on the text in
// the editor, which keeps the focus: the text is stored once, when it is left.
TEST_F(NotePageTest, TheSecondToolBarCutsPastesAndInsertsTheDate) {
    {
        opf::transaction_object change(currentModel(), "Show Own Text");
        ASSERT_TRUE(onDiagram_->set_property(richText::displayProperty, opf::int_property(richText::rtfDisplayText)));
        ASSERT_TRUE(change.commit());
    }
    CPPRTFText* page = pageOf({onDiagram_});
    ASSERT_NE(page, nullptr);
    const int before = undoCount();
    focusEditor(page);
    QTest::keyClicks(page->editor(), "Ship today");
    page->editor()->selectAll();
    click(page, richText::cut);
    EXPECT_EQ(page->editorPlainText(), "");
    click(page, richText::paste);
    click(page, richText::paste);
    EXPECT_EQ(page->editorPlainText(), "Ship todayShip today");
    click(page, richText::dateTime);
    const QString year = QString("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar('0'));
    const auto dated = [page, &year] { return QString::fromStdString(page->editorPlainText()).contains(year); };
    EXPECT_TRUE(dated()) << page->editorPlainText();
    EXPECT_TRUE(page->editor()->hasFocus()) << "the editor keeps the focus";
    click(page, richText::undo);
    EXPECT_FALSE(dated()) << page->editorPlainText();
    click(page, richText::redo);
    EXPECT_TRUE(dated()) << page->editorPlainText();
    const std::string typed = page->editorPlainText();
    EXPECT_EQ(undoCount(), before) << "the buttons leave the focus in the editor, which stores nothing yet";
    commit();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(text(onDiagram_, richText::displayText), typed);
    screenshot("grids-note-second-tool-bar");

    // Find: from the cursor, from the start again past the end; the text
    // asked for stays for the next time; a text not there is said.
    const auto find = [&](const QString& what, bool matchCase, bool said) {
        answerNext([what, matchCase](QDialog& dialog) {
            auto* text = dialog.findChild<QLineEdit*>("findText");
            auto* box = dialog.findChild<QCheckBox*>("findMatchCase");
            if (text == nullptr || box == nullptr) return int(QDialog::Rejected);
            if (!what.isEmpty()) text->setText(what);
            box->setChecked(matchCase);
            return int(QDialog::Accepted);
        });
        if (said) answerNext(clickMessageButton(QMessageBox::Ok));
        click(page, richText::find);
        QApplication::processEvents();
    };
    const struct {
        const char* what;
        bool matchCase;
        int selectedAt;  // -1: not found, the selection as it was
    } finds[] = {{"ship", false, 0}, {"", false, 10}, {"", false, 0}, {"SHIP", true, -1}};
    focusEditor(page);
    int selectedBefore = page->editor()->textCursor().selectionStart();
    for (const auto& f : finds) {
        SCOPED_TRACE(f.what);
        const int messagesBefore = static_cast<int>(messages().size());
        find(f.what, f.matchCase, f.selectedAt < 0);
        const QTextCursor cursor = page->editor()->textCursor();
        if (f.selectedAt >= 0) {
            EXPECT_EQ(cursor.selectionStart(), f.selectedAt);
            EXPECT_EQ(cursor.selectedText(), "Ship");
            EXPECT_EQ(static_cast<int>(messages().size()), messagesBefore);
        } else {
            EXPECT_EQ(cursor.selectionStart(), selectedBefore);
            ASSERT_EQ(static_cast<int>(messages().size()), messagesBefore + 1);
            EXPECT_EQ(messages().back(), "Cannot find \"SHIP\".");
        }
        selectedBefore = cursor.selectionStart();
    }
    EXPECT_EQ(undoCount(), before + 1) << "finding changes nothing";
}

// Text Color gives the selected words a colour that is stored with the
// text; Automatic gives them the editor's own again, keeping their bold.
TEST_F(NotePageTest, ATextColourIsStoredWithTheTextAndAutomaticTakesItBack) {
    {
        opf::transaction_object change(currentModel(), "Show Own Text");
        ASSERT_TRUE(onDiagram_->set_property(richText::displayProperty, opf::int_property(richText::rtfDisplayText)));
        ASSERT_TRUE(change.commit());
    }
    CPPRTFText* page = pageOf({onDiagram_});
    ASSERT_NE(page, nullptr);
    focusEditor(page);
    QTest::keyClicks(page->editor(), "Ship ");
    click(page, richText::bold);
    QTest::keyClicks(page->editor(), "today");
    QTextCursor cursor = page->editor()->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(9, QTextCursor::KeepAnchor);  // "ip toda"
    page->editor()->setTextCursor(cursor);
    const QColor red(255, 0, 0);
    pickBackground(page, red, richText::textColour);
    commit();
    rtf::RtfDocument stored = rtf::readRtf(text(onDiagram_, richText::rtfDisplayText));
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    const std::vector<rtf::RtfRun> coloured = {{"Sh", false, false, false, -1},
                                               {"ip ", false, false, false, 0xFF0000},
                                               {"toda", true, false, false, 0xFF0000},
                                               {"y", true, false, false, -1}};
    EXPECT_EQ(stored.paragraphs[0].runs, coloured);
    screenshot("grids-note-text-colour");

    // The button itself gives the colour last chosen to the next words.
    focusEditor(page);
    cursor = page->editor()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    page->editor()->setTextCursor(cursor);
    QWidget* button = page->commandButton(richText::textColour);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    commit();
    stored = rtf::readRtf(text(onDiagram_, richText::rtfDisplayText));
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    const std::vector<rtf::RtfRun> again = {{"Ship ", false, false, false, 0xFF0000},
                                            {"toda", true, false, false, 0xFF0000},
                                            {"y", true, false, false, -1}};
    EXPECT_EQ(stored.paragraphs[0].runs, again);
    focusEditor(page);
    cursor.setPosition(0);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    page->editor()->setTextCursor(cursor);
    openBackgroundList(
        page,
        [](QMenu& menu) {
            QAction* automatic = nullptr;
            for (QAction* entry : menu.actions())
                if (entry->text() == "Automatic") automatic = entry;
            ASSERT_NE(automatic, nullptr);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(automatic).center());
        },
        richText::textColour);
    commit();
    stored = rtf::readRtf(text(onDiagram_, richText::rtfDisplayText));
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    const std::vector<rtf::RtfRun> own = {{"Ship ", false, false, false, -1}, {"today", true, false, false, -1}};
    EXPECT_EQ(stored.paragraphs[0].runs, own);
}

}  // namespace
}  // namespace qm::pages::grids
