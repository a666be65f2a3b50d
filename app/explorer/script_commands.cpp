#include "script_commands.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <vector>

#include "application/nubix_singleton.h"
#include "explorer/explorer_tree_model.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "script_file_names.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace qm::explorer {
namespace {

namespace fs = std::filesystem;
using nbx::NBXScript;
using nbx::NBXScriptCat;

constexpr std::uint32_t kScriptText = 339;
constexpr std::string_view kScriptExtension = ".vbs";

QAction* addScriptEntry(QMenu& menu, const QString& text, int id, bool enabled = true) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    action->setEnabled(enabled);
    return action;
}

void tellUser(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, shell::applicationCaption(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    (void)shell::runModal(box);
}

// Where the object is saved: the user's scripts folder for the top category
// ("Scripts"), a folder per category below it, the script's file last, each
// name cleaned. `plain` tells whether every name was a plain one already, so
// that the script library's own path reaches the same place.
bool diskPlace(const opf::object* object, fs::path& out, bool& plain, std::string& error) {
    const std::string root = nbx::NBXModel::userScriptsFolder();
    if (root.empty()) {
        error = "No folder is set for the user's scripts";
        return false;
    }
    std::vector<const opf::object*> categories;
    for (const opf::object* c = NBXScript::isScript(object) ? object->owner() : object; NBXScriptCat::isScriptCat(c);
         c = c->owner())
        categories.push_back(c);
    if (categories.empty()) {
        error = "The script is in no script category";
        return false;
    }
    plain = true;
    out = fs::path(root);
    auto add = [&](const std::string& name, std::size_t room) {
        const std::string clean = cleanScriptFileName(name, room);
        if (clean.empty()) {
            error = "The name \"" + name + "\" cannot be the name of a file";
            return false;
        }
        plain = plain && clean == name;
        out /= clean;
        return true;
    };
    // The top category is the scripts folder itself.
    for (auto c = categories.rbegin() + 1; c != categories.rend(); ++c)
        if (!add(opf::object_name(*c), kMaxFileNameBytes)) return false;
    if (NBXScript::isScript(object)) {
        if (!add(opf::object_name(object), kMaxFileNameBytes - kScriptExtension.size())) return false;
        out += std::string(kScriptExtension);
    }
    return true;
}

// The script's text: its own, or (kept on disk only) what its file holds.
bool scriptText(const opf::object* script, std::string& text) {
    if (script->has_local_property(kScriptText)) {
        text = NBXScript::text(script);
        return true;
    }
    return NBXScript::computedText(script, text);
}

// A script's file holds its text and one line end, as the script library
// writes it; a text read back from such a file has that line end already.
bool writeFile(const fs::path& file, const std::string& text, bool addLineEnd, std::string& error) {
    std::error_code failed;
    fs::create_directories(file.parent_path(), failed);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out.is_open()) {
        out << text;
        if (addLineEnd) out << '\n';
        out.close();
    }
    if (failed || !out) {
        error = "Error writing " + file.string() +
                " to disk. Probably, disk is full or the file exists and it is read-only.";
        return false;
    }
    return true;
}

}  // namespace

ScriptCommands::ScriptCommands(QTreeView* view, shell::ExplorerTreeModel* model)
    : QObject(view), view_(view), model_(model) {}

opf::object* ScriptCommands::selectedObject() const {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !view_->selectionModel()->isSelected(current)) return nullptr;
    return model_->objectAt(current);
}

std::unique_ptr<QMenu> ScriptCommands::buildMenu(const QModelIndex& item) {
    if (model_->objectAt(item) == nullptr) return nullptr;
    auto menu = std::make_unique<QMenu>(view_);
    menu->setObjectName("scriptItemMenu");
    addOwnEntries(*menu, item);
    return menu;
}

void ScriptCommands::addOwnEntries(QMenu& menu, const QModelIndex& item) {
    const opf::object* object = model_->objectAt(item);
    if (object == nullptr) return;
    const bool category = NBXScriptCat::isScriptCat(object);
    if (NBXScript::isScript(object)) addScriptEntry(menu, "&Run", script_command::run);
    addScriptEntry(menu, "&Save To Disk", script_command::saveToDisk);
    if (category) {
        addScriptEntry(menu, "&Refresh From Disk", script_command::refreshFromDisk);
        addScriptEntry(menu, "&Save Recursively To Disk", script_command::saveRecursively);
        addScriptEntry(menu, "New S&cript", script_command::newScript, !NBXScriptCat::externalScriptCat(object));
    }
}

bool ScriptCommands::saveToDisk(opf::object* object, std::string& error) {
    fs::path place;
    bool plain = true;
    if (!diskPlace(object, place, plain, error)) return false;
    if (NBXScriptCat::isScriptCat(object)) {
        if (plain) return NBXScriptCat::writeScriptCatToFile(object, error);
        std::error_code failed;
        fs::create_directories(place, failed);
        if (failed || !fs::is_directory(place)) {
            error = "Error creating " + place.string() +
                    ". Probably, disk is full or the folder exists and there are no write permission...";
            return false;
        }
        return true;
    }
    if (!NBXScript::isScript(object)) return false;
    // The library's own save moves a text of the model into its file; a
    // script whose text is on disk already is written from that text, so
    // that saving it never empties its file.
    if (plain && object->has_local_property(kScriptText)) return NBXScript::writeScriptToFile(object, error);
    std::string text;
    if (!scriptText(object, text)) {
        error = "The text of the script " + opf::object_name(object) + " could not be read.";
        return false;
    }
    return writeFile(place, text, object->has_local_property(kScriptText), error);
}

bool ScriptCommands::saveRecursively(opf::object* category, std::string& error) {
    if (!saveToDisk(category, error)) return false;
    std::vector<opf::object*> children;
    for (std::uint32_t type : {nbx::meta_type::script, nbx::meta_type::script_category})
        for (std::size_t i = 0; i < category->num_children_of_type(type); ++i)
            children.push_back(category->child_at(type, static_cast<std::uint32_t>(i)));
    for (opf::object* child : children) {
        const bool done = NBXScriptCat::isScriptCat(child) ? saveRecursively(child, error) : saveToDisk(child, error);
        if (!done) return false;
    }
    return true;
}

bool ScriptCommands::run(int command) {
    opf::object* object = selectedObject();
    if (object == nullptr) return false;
    std::string error;
    switch (command) {
    case script_command::run: {
        if (!NBXScript::isScript(object)) return false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::string text;
        (void)scriptText(object, text);
        tpx::TPXScriptEvaluator evaluator(false);
        tpx::TPXClientContext context(object, nbx::NBXModel::currentSchemaGenOptionSet(object->model(), true));
        const QString& path = shell::nubixSingleton::instance().currentPath();
        if (!path.isEmpty()) context.setFileName(path.toStdString());
        // The script's own errors go to the engine's error handler.
        const std::string output = evaluator.Evaluate(text, context, false, true);
        QApplication::restoreOverrideCursor();
        if (!output.empty()) tellUser(QMessageBox::Information, QString::fromStdString(output));
        return true;
    }
    case script_command::saveToDisk:
        if (saveToDisk(object, error)) return true;
        break;
    case script_command::saveRecursively:
        if (!NBXScriptCat::isScriptCat(object)) return false;
        if (saveRecursively(object, error)) return true;
        break;
    case script_command::refreshFromDisk: {
        if (!NBXScriptCat::isScriptCat(object)) return false;
        // The tree's own model, whatever model is current.
        opf::transaction_object transaction(object->model(), "Refresh Script Category");
        if (NBXScriptCat::loadScriptsFromFolder(object, error) && transaction.commit()) return true;
        break;  // rolled back
    }
    case script_command::newScript: {
        if (!NBXScriptCat::isScriptCat(object) || NBXScriptCat::externalScriptCat(object)) return false;
        opf::model* model = object->model();
        opf::transaction_object transaction(
            model, "Create New " + nbx::NBXModel::metaNameObj(model, nbx::meta_type::script, 0));
        return opf::framework::instance().create_object(nbx::meta_type::script, object) != nullptr &&
               transaction.commit();
    }
    default: return false;
    }
    if (!error.empty()) tellUser(QMessageBox::Warning, QString::fromStdString(error));
    return false;
}

}  // namespace qm::explorer
