#include "privilege_target_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/browser_launchers.h"
#include "framework/page_factory.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace qm::pages {
namespace {

constexpr int kTargetObjectRole = Qt::UserRole;

QString labelOf(const opf::object* o, std::uint32_t kind) {
    const std::string type = nbx::NBXModel::metaNameObj(o->model(), o->type(), kind);
    return QString::fromStdString(type + ": " + opf::object_full_path_name(o));
}

}  // namespace

PrivilegeTargetDialog::PrivilegeTargetDialog(opf::object* holder, const opf::object* preselected, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Select Objects");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("privilegeTargets");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (holder == nullptr) return;
    opf::model* model = holder->model();
    opf::object* root = model->as_object();
    const std::uint32_t kind = nbx::NBXModel::databaseType(model);
    const auto add = [&](opf::object* o, const QString& label) {
        auto* item = new QListWidgetItem(label, list_);
        item->setData(kTargetObjectRole, QVariant::fromValue(static_cast<void*>(o)));
        if (o == preselected) item->setSelected(true);
    };
    const bool mySql = databaseFamily(kind) == DatabaseFamily::mySql;
    add(root, mySql ? QString("Global") : QString::fromStdString(opf::value_of<std::string>(*root, 1)));
    std::vector<std::uint32_t> types;
    nbx::NBXDatabase::objectPrivilegeTargetTypes(kind, types);
    for (std::uint32_t type : types) {
        std::vector<opf::object*> objects;
        opf::children_by_type(root, objects, type);
        std::stable_sort(objects.begin(), objects.end(), [](const opf::object* a, const opf::object* b) {
            return QString::fromStdString(opf::object_full_path_name(a))
                       .compare(QString::fromStdString(opf::object_full_path_name(b)), Qt::CaseInsensitive) < 0;
        });
        for (opf::object* o : objects)
            if (nbx::NBXDatabase::canSetObjPrivsOn(kind, o)) add(o, labelOf(o, kind));
    }
}

std::vector<opf::object*> PrivilegeTargetDialog::picked() const {
    std::vector<opf::object*> out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected())
            out.push_back(static_cast<opf::object*>(list_->item(i)->data(kTargetObjectRole).value<void*>()));
    return out;
}

std::vector<opf::object*> pickPrivilegeTargets(opf::object* holder, const opf::object* preselected, QWidget* parent) {
    // The program's model browser picks them where it is installed.
    if (const shell::PrivilegeTargetPicker& picker = shell::privilegeTargetPicker(); picker && holder != nullptr)
        return picker(holder->model(), preselected, parent);
    PrivilegeTargetDialog dialog(holder, preselected, parent);
    if (shell::runModal(dialog) != QDialog::Accepted) return {};
    return dialog.picked();
}

}  // namespace qm::pages
