#include "link_target.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "frame/browser_launchers.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

// The list the pages offer in place of the model browser (a library used
// without the program's explorer).
opf::object* pickFromOwnList(QWidget* parent, opf::model& m, const opf::object* current) {
    QDialog dialog(parent);
    dialog.setObjectName("linkObjectDialog");
    dialog.setWindowTitle("Link to Object");
    auto* layout = new QVBoxLayout(&dialog);
    auto* candidates = new QComboBox(&dialog);
    candidates->setObjectName("linkObjectList");
    const std::vector<opf::object*> objects = linkTargetCandidates(m);
    for (opf::object* o : objects)
        candidates->addItem(QString::fromStdString(nbx::NBXObject::metaName(o) + ": " + opf::object_full_path_name(o)));
    if (const auto at = std::find(objects.begin(), objects.end(), current); at != objects.end())
        candidates->setCurrentIndex(static_cast<int>(at - objects.begin()));
    layout->addWidget(candidates);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (shell::runModal(dialog) != QDialog::Accepted) return nullptr;
    const int chosen = candidates->currentIndex();
    if (chosen < 0 || chosen >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(chosen)];
}

bool browseModelObject(QWidget* parent, const std::vector<opf::object*>& objects) {
    opf::object* first = objects.front();
    opf::model* m = first->model();
    opf::object* current = nbx::NBXObject::referenceProp(first, link_prop::reference);
    opf::object* picked = nullptr;
    if (const shell::ModelObjectPicker& picker = shell::modelObjectPicker()) {
        const std::vector<opf::object*> chosen = picker(m, current, parent);
        if (!chosen.empty()) picked = chosen.front();
    } else {
        picked = pickFromOwnList(parent, *m, current);
    }
    if (picked == nullptr || picked == current) return false;
    return nbx::NBXObjects::changeProp(objects, link_prop::reference, opf::reference_property(picked));
}

bool browseFile(QWidget* parent, const std::vector<opf::object*>& objects) {
    QFileDialog dialog(parent, "Link to File");
    dialog.setObjectName("linkFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("All Files (*.*)");
    const std::string current = nbx::NBXObject::stringProp(objects.front(), link_prop::path);
    if (!current.empty()) dialog.selectFile(QString::fromStdString(current));
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    if (chosen == current) return false;
    return nbx::NBXObjects::setStringProp(objects, link_prop::path, chosen, true, false);
}

}  // namespace

int commonLinkType(const std::vector<opf::object*>& objects) {
    int shared = -1;
    for (const opf::object* o : objects) {
        if (o == nullptr) return -1;
        const int type = nbx::NBXObject::shortProp(o, link_prop::type, 0);
        if (shared != -1 && type != shared) return -1;
        shared = type;
    }
    return shared;
}

bool browseLinkTarget(QWidget* parent, const std::vector<opf::object*>& objects) {
    if (objects.empty() || objects.front() == nullptr || objects.front()->model() == nullptr) return false;
    if (parent == nullptr) parent = shell::dialogParent();
    switch (commonLinkType(objects)) {
    case 1: return browseModelObject(parent, objects);
    case 2: return browseFile(parent, objects);
    default: return false;
    }
}

std::vector<opf::object*> linkTargetCandidates(opf::model& m) {
    std::vector<opf::object*> all;
    m.all_objects(all);
    std::vector<std::pair<std::string, opf::object*>> named;
    for (opf::object* o : all)
        if (o->has_local_property(1) && !nbx::diagrams::NBXDrawableTypes::isDrawable(o) && o != m.as_object() &&
            !nbx::NBXObject::builtin(o))
            named.emplace_back(opf::object_full_path_name(o), o);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<opf::object*> out;
    out.reserve(named.size());
    for (const auto& entry : named) out.push_back(entry.second);
    return out;
}

}  // namespace qm::pages
