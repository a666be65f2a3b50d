#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSplashScreen>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <vector>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "documents/document_manager.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "layout/frame_layout.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "settings/settings_store.h"

namespace qm::shell::testing {

void WindowTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    // The program's data folder (recovery files, the user's scripts) is the case's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.filePath("data")));
    useSettingsStore(std::make_unique<SettingsStore>(folder_.filePath("settings.ini")));
    // A user who turned the tip of the day off: a case that wants the tip at
    // start-up turns it on (it would take the answers queued for others).
    settings().writeInt("SampleTip", "ShowAtStartup", 0);
    // The frame layout file is kept in the case's folder, not beside the test program.
    setFrameLayoutProgramPath(folder_.filePath("QuillmarshViewer"));
    // A test never starts another process of the program (it would be the
    // test program itself): one that wants to see a start puts its own starter in.
    useInstanceStarter({[](const QString&, const QStringList& arguments) {
                            ADD_FAILURE() << "a new process was started for " << arguments.join(' ').toStdString();
                            return false;
                        },
                        [](int) {}});
    setModalRunner([this](QDialog& dialog) {
        dialog.show();
        // A progress box that no case answers goes when its work ends: on a
        // loaded machine the work outlasts the program's quiet wait, and
        // Escape would cancel it. It asks nothing, so it is not among shown(),
        // and it may be gone before the display has mapped it.
        if (answers_.empty() && closesWhenWorkEnds(dialog)) {
            if (QTest::qWaitFor([&] { return !dialog.isVisible(); }, 120000)) return dialog.result();
            ADD_FAILURE() << "the progress box \"" << dialog.windowTitle().toStdString()
                          << "\" did not close by itself";
        }
        // A loaded display may take its time to map the dialog.
        else if (!QTest::qWaitForWindowExposed(&dialog, 20000)) {
            ADD_FAILURE() << "the dialog was not shown";
        }
        ShownDialog seen;
        seen.kind = dialog.metaObject()->className();
        seen.title = dialog.windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
        }
        shown_.push_back(seen);
        if (answers_.empty()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer(dialog);
    });
}

void WindowTest::TearDown() {
    if (app_) app_->exitInstance();
    app_.reset();
    // What the case deleted later goes now; what it left open is named and
    // closed, so that the next case starts on an empty display.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QToolTip::hideText();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        ADD_FAILURE() << "the case left a window open: " << window->metaObject()->className() << " \""
                      << window->windowTitle().toStdString() << "\"";
        window->close();
    }
    setModalRunner({});
    useSettingsStore(nullptr);
    setFrameLayoutProgramPath({});
    useInstanceStarter({});
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued answers were not used";
}

void WindowTest::start(const QStringList& arguments) {
    startKeepingSplash(arguments);
    // The splash screen is clicked away, as a user may: nothing stands over
    // the window the case works in.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<QSplashScreen*>(window)) splash->close();
}

void WindowTest::startKeepingSplash(const QStringList& arguments) {
    app_ = std::make_unique<CnubixApp>();
    ASSERT_TRUE(app_->initInstance(arguments));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
}

CMainFrame& WindowTest::frame() const { return *app_->mainFrame(); }

opf::model* WindowTest::currentModel() const { return nubixSingleton::instance().currentModel(); }

void WindowTest::answerNext(Answer answer) { answers_.push_back(std::move(answer)); }

WindowTest::Answer WindowTest::clickMessageButton(int standardButton) {
    return [standardButton](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        QAbstractButton* button = box.button(static_cast<QMessageBox::StandardButton>(standardButton));
        if (button == nullptr) {
            ADD_FAILURE() << "the message box has no such button";
            return static_cast<int>(QDialog::Rejected);
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return box.result();
    };
}

WindowTest::Answer WindowTest::clickButtonNamed(const QString& objectName) {
    return [objectName](QDialog& dialog) {
        auto* button = dialog.findChild<QAbstractButton*>(objectName);
        if (button == nullptr) {
            ADD_FAILURE() << "no button " << objectName.toStdString();
            return static_cast<int>(QDialog::Rejected);
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog.result();
    };
}

QStringList WindowTest::messages() const {
    QStringList texts;
    for (const ShownDialog& seen : shown_)
        if (seen.kind == "QMessageBox") texts << seen.text;
    return texts;
}

QString WindowTest::examplePath(const QString& name) const {
    // A copy: opening a model writes its backup copy beside it, never into the source tree.
    const QString copy = folder_.filePath("examples/" + name);
    if (!QFile::exists(copy)) {
        QDir().mkpath(folder_.filePath("examples"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QM_EXAMPLES_DIR) + '/' + name, copy)) << name.toStdString();
    }
    return copy;
}

QString WindowTest::tempPath(const QString& name) const { return folder_.filePath(name); }

opf::object* WindowTest::addDiagramBeside(opf::object* diagram, const std::string& name) {
    opf::model* model = currentModel();
    if (model == nullptr || diagram == nullptr) return nullptr;
    model->begin_transaction("Add diagram");
    opf::object* added = opf::framework::instance().create_object(nbx::meta_type::diagram, diagram->owner());
    const bool named =
        added != nullptr && nbx::NBXObject::changeProp(added, opf::property_id::name, opf::string_property(name));
    if (model->end_transaction() == nullptr || !named) return nullptr;
    QApplication::processEvents();
    if (frame().documents().findDiagramDocument(added->id()) == nullptr &&
        frame().documents().openDiagram(added) == nullptr)
        return nullptr;
    return added;
}

opf::object* WindowTest::tableNamed(const std::string& name) const {
    std::vector<opf::object*> tables;
    opf::children_by_type(currentModel()->as_object(), tables, nbx::meta_type::table);
    for (opf::object* table : tables)
        if (opf::object_name(table) == name) return table;
    return nullptr;
}

bool WindowTest::showModelOfTables(const std::vector<std::string>& names) {
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    if (root == nullptr) return false;
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (const std::string& name : names) {
        opf::object* table = fw.create_object(nbx::meta_type::table, root);
        if (table == nullptr || !table->set_property(1, opf::string_property(name))) return false;
    }
    if (m->end_transaction() == nullptr) return false;
    m->clear_history();
    nubixSingleton::instance().setCurrentModel(m, {});
    QApplication::processEvents();  // the window lays out and paints what it shows
    return true;
}

QTreeView* WindowTest::objectsTree() const { return frame().modelExplorer()->objectsTree(); }

namespace {

QModelIndex childNamed(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        if (at.data().toString() == text) return at;
    }
    return {};
}

}  // namespace

QStringList WindowTest::categoryRows(const QString& category) const {
    QStringList rows;
    const QAbstractItemModel& model = *objectsTree()->model();
    const QModelIndex at = childNamed(model, {}, category);
    if (!at.isValid()) return rows;
    for (int row = 0; row < model.rowCount(at); ++row) rows << model.index(row, 0, at).data().toString();
    return rows;
}

void WindowTest::clickObjectPath(const QStringList& path, Qt::KeyboardModifiers keys) {
    QTreeView* tree = objectsTree();
    QModelIndex at;
    for (const QString& name : path) {
        if (at.isValid()) tree->expand(at);
        at = childNamed(*tree->model(), at, name);
        ASSERT_TRUE(at.isValid()) << name.toStdString();
    }
    tree->scrollTo(at);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualRect(at).center());
}

bool WindowTest::clickObject(const opf::object* o) {
    QTreeView* tree = objectsTree();
    auto* items = dynamic_cast<ExplorerTreeModel*>(tree->model());
    if (items == nullptr || o == nullptr) return false;
    QModelIndex at;
    std::vector<QModelIndex> pending{QModelIndex()};
    for (std::size_t next = 0; next < pending.size() && !at.isValid(); ++next) {
        const QModelIndex parent = pending[next];
        if (parent.isValid()) tree->expand(parent);
        for (int row = 0; row < items->rowCount(parent) && !at.isValid(); ++row) {
            const QModelIndex child = items->index(row, 0, parent);
            if (items->objectAt(child) == o) at = child;
            // Objects are found near the top; a runaway tree is not walked whole.
            if (pending.size() < 5000) pending.push_back(child);
        }
    }
    if (!at.isValid()) return false;
    tree->scrollTo(at);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
    QApplication::processEvents();
    return true;
}

QStringList WindowTest::rowsUnder(const QStringList& path) const {
    const QAbstractItemModel& model = *objectsTree()->model();
    QModelIndex at;
    for (const QString& name : path) {
        at = childNamed(model, at, name);
        if (!at.isValid()) return {};
    }
    QStringList rows;
    for (int row = 0; row < model.rowCount(at); ++row) rows << model.index(row, 0, at).data().toString();
    return rows;
}

void WindowTest::clickObjectRow(const QString& category, const QString& name) {
    QTreeView* tree = objectsTree();
    const QModelIndex folder = childNamed(*tree->model(), {}, category);
    ASSERT_TRUE(folder.isValid()) << category.toStdString();
    tree->expand(folder);
    const QModelIndex row = childNamed(*tree->model(), folder, name);
    ASSERT_TRUE(row.isValid()) << name.toStdString();
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
}

void WindowTest::chooseMenuEntry(QMenu* menu, const QString& text) {
    ASSERT_NE(menu, nullptr);
    menu->popup(frame().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* chosen = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == text) chosen = entry;
    ASSERT_NE(chosen, nullptr) << text.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    QTest::qWait(10);
}

std::string WindowTest::selectedName() const {
    const auto& selection = frame().observedSelection();
    return selection.size() == 1 ? opf::object_name(selection.front()) : std::string("<not one object>");
}

std::string WindowTest::lastUndoName() const {
    opf::transaction_names names;
    currentModel()->undo_names(names, 1);
    return names.empty() ? std::string() : names.front().second;
}

bool WindowTest::startProgramProcess(QProcess& program, const QStringList& arguments) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", tempPath("config"));
    environment.insert("XDG_DATA_HOME", tempPath("data"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + "/QuillmarshViewer", arguments);
    return program.waitForStarted(10000);
}

QString WindowTest::screenshot(const QString& name) {
    const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + '/' + name + ".png";
    QApplication::processEvents();
    EXPECT_TRUE(frame().grab().save(path)) << path.toStdString();
    return path;
}

}  // namespace qm::shell::testing
