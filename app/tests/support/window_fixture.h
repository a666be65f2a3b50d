#pragma once
// A window test starts the program as a user does (the application object,
// its main window on the test display) with settings in a temporary file,
// and answers every dialog the program shows: with the answers the case
// queued, in order, else by closing it (Escape). Every dialog shown is
// recorded with its text.

#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/cnubix_app.h"

class QMenu;
class QProcess;
class QTreeView;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell::testing {

struct ShownDialog {
    QString kind;  // the dialog's class name
    QString title;
    QString text;  // a message box's text
    // A message box's icon and buttons (NoIcon and none for other dialogs).
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class WindowTest : public ::testing::Test {
protected:
    using Answer = std::function<int(QDialog&)>;

    void SetUp() override;
    void TearDown() override;

    // Starts the program with the command line's arguments.
    void start(const QStringList& arguments = {});
    // The same, the splash screen left to go by itself.
    void startKeepingSplash(const QStringList& arguments = {});
    CMainFrame& frame() const;
    opf::model* currentModel() const;

    // Queues the answer to the next dialog shown.
    void answerNext(Answer answer);
    // Answers that click a message box's button, or a dialog's button by name.
    static Answer clickMessageButton(int standardButton);
    static Answer clickButtonNamed(const QString& objectName);
    const std::vector<ShownDialog>& shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;

    // A copy of the sample model file in the case's temporary folder.
    QString examplePath(const QString& name) const;
    QString tempPath(const QString& name) const;

    // A new diagram of that name beside the diagram, in its window (opened
    // by the program when the model's change makes it, else here); null when
    // either fails.
    opf::object* addDiagramBeside(opf::object* diagram, const std::string& name);

    // A new model of tables of those names made the current one and shown;
    // false when it could not be made.
    bool showModelOfTables(const std::vector<std::string>& names);
    // The table of that name in the current model, or null.
    opf::object* tableNamed(const std::string& name) const;
    // The name of the one selected object ("<not one object>" otherwise).
    std::string selectedName() const;
    // The name of the change Undo would undo, or empty.
    std::string lastUndoName() const;

    // The objects tree and the rows under its category of that label.
    QTreeView* objectsTree() const;
    QStringList categoryRows(const QString& category) const;
    // Clicks the row of that name under the category (opening it).
    void clickObjectRow(const QString& category, const QString& name);
    // Opens the branches of the path's items and clicks its last one, with
    // the keys held (Control adds it to the selection).
    void clickObjectPath(const QStringList& path, Qt::KeyboardModifiers keys = {});
    // Clicks the object's row in the objects tree, wherever it is (the
    // branches are opened breadth first on the way); false when none shows it.
    bool clickObject(const opf::object* o);
    // The rows under the item at the end of the path (opened on the way).
    QStringList rowsUnder(const QStringList& path) const;
    // Opens the menu as the user does and clicks its entry of that text.
    void chooseMenuEntry(QMenu* menu, const QString& text);

    // Starts the program itself (QuillmarshViewer beside the test program) in
    // a process of its own, its settings and data in the case's folders
    // "config" and "data"; false when it did not start.
    bool startProgramProcess(QProcess& program, const QStringList& arguments) const;

    // Saves a picture of the main window into the artefact folder.
    QString screenshot(const QString& name);

    std::unique_ptr<CnubixApp> app_;
    QTemporaryDir folder_;
    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
};

}  // namespace qm::shell::testing
