// The rich-text editor keeps its clipboard and undo keys for itself where
// the window has shortcuts on them, Delete removes only a selection, and
// the addresses in its text are shown as links without becoming part of it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "widgets/rich_edit.h"

namespace {

using qm::widgets::addressesIn;
using qm::widgets::CnubixRichEditCtrl;

// A main window whose actions take the editor's keys, the editor in it,
// shown and active with the focus in the editor.
class RichEditWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.setCentralWidget(editor);
        for (const char* keys : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Y", "Ctrl+Z", "Del"}) {
            auto* action = new QAction(keys, &window);
            action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
            action->setShortcutContext(Qt::WindowShortcut);
            QObject::connect(action, &QAction::triggered, [this, keys] { windowGot.push_back(keys); });
            window.addAction(action);
        }
        window.resize(420, 160);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
    }
    void select(int from, int to) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    QMainWindow window;
    CnubixRichEditCtrl* editor = new CnubixRichEditCtrl;
    std::vector<std::string> windowGot;
};

TEST_F(RichEditWindow, ItsClipboardAndUndoKeysActOnTheTextNotOnTheWindow) {
    QTest::keyClicks(editor, "alpha beta");
    struct Step {
        const char* what;
        int from, to;  // the selection before the key, -1: as it is
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;       // the editor's text after the key
        const char* clipboard;  // after the key, null: not looked at
    };
    const Step steps[] = {
        {"copy", 0, 5, Qt::Key_C, Qt::ControlModifier, "alpha beta", "alpha"},
        {"cut", 5, 10, Qt::Key_X, Qt::ControlModifier, "alpha", " beta"},
        {"paste", 0, 0, Qt::Key_V, Qt::ControlModifier, " betaalpha", nullptr},
        {"undo", -1, -1, Qt::Key_Z, Qt::ControlModifier, "alpha", nullptr},
        {"redo", -1, -1, Qt::Key_Y, Qt::ControlModifier, " betaalpha", nullptr},
        {"Delete without a selection removes nothing", 0, 0, Qt::Key_Delete, Qt::NoModifier, " betaalpha", nullptr},
        {"Delete removes the selection", 0, 5, Qt::Key_Delete, Qt::NoModifier, "alpha", nullptr},
        {"a plain letter is typed", 5, 5, Qt::Key_Z, Qt::NoModifier, "alphaz", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.from >= 0) select(s.from, s.to);
        QTest::keyClick(editor, s.key, s.modifiers);
        EXPECT_EQ(editor->toPlainText().toStdString(), s.text);
        if (s.clipboard != nullptr) { EXPECT_EQ(QApplication::clipboard()->text().toStdString(), s.clipboard); }
    }
    EXPECT_TRUE(windowGot.empty()) << "the window's shortcut ran: " << windowGot.front();
    // Outside the editor the window's shortcuts work as before.
    auto* other = new QWidget;
    window.setMenuWidget(other);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(windowGot, std::vector<std::string>{"Ctrl+Z"});
}

TEST(RichEditAddresses, AddressesInALine) {
    struct Case {
        const char* line;
        std::vector<std::pair<int, std::string>> addresses;  // start, href
    };
    const Case cases[] = {
        {"no address here", {}},
        {"see https://example.org/a.", {{4, "https://example.org/a"}}},
        {"(www.example.org) and mailto:ann@example.org", {{1, "http://www.example.org"}, {22, "mailto:ann@example.org"}}},
        {"FTP://host/x, file:///tmp/a b", {{0, "FTP://host/x"}, {14, "file:///tmp/a"}}},
        {"a bare https:// is no address", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::pair<int, std::string>> found;
        for (const auto& address : addressesIn(QString::fromUtf8(c.line)))
            found.emplace_back(address.start, address.href.toStdString());
        EXPECT_EQ(found, c.addresses);
    }
}

TEST_F(RichEditWindow, AnAddressIsShownAsALinkButStaysPlainText) {
    QTest::keyClicks(editor, "Specs at www.example.org, done");
    QApplication::processEvents();
    EXPECT_EQ(editor->linkAt(9).toStdString(), "http://www.example.org");
    EXPECT_EQ(editor->linkAt(23).toStdString(), "http://www.example.org");
    EXPECT_TRUE(editor->linkAt(24).isEmpty()) << "the comma is no part of it";
    EXPECT_TRUE(editor->linkAt(2).isEmpty());
    // Shown underlined, through the line's drawn formats only.
    const QTextBlock line = editor->document()->firstBlock();
    bool underlined = false;
    for (const QTextLayout::FormatRange& range : line.layout()->formats())
        if (range.start == 9 && range.length == 15 && range.format.fontUnderline()) underlined = true;
    EXPECT_TRUE(underlined);
    EXPECT_FALSE(editor->toHtml().contains("<a ")) << "no link is written into the text";
    EXPECT_FALSE(editor->toHtml().contains("underline"));
    // Typing on edits the address shown.
    QTextCursor end = editor->textCursor();
    end.setPosition(24);
    editor->setTextCursor(end);
    QTest::keyClicks(editor, "/x");
    EXPECT_EQ(editor->linkAt(9).toStdString(), "http://www.example.org/x");
    const QString dir = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(window.grab().save(dir + "/rich-edit-address-link.png"));
}

}  // namespace
