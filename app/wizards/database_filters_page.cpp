#include "database_filters_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "database_compare_sheet.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "opf/object_utils.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

void checkAll(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QCheckBox* settingBox(const QString& text, const char* name, const char* setting, int fallback, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(shell::settings().readInt("Dialogs", setting, fallback) == 1);
    QObject::connect(box, &QCheckBox::toggled, box,
                     [setting](bool on) { shell::settings().writeInt("Dialogs", setting, on ? 1 : 0); });
    return box;
}

}  // namespace

DatabaseFiltersPage::DatabaseFiltersPage(DatabaseCompareSheet& sheet) : WizardPage("Database Filters"), owner_(sheet) {
    auto* layout = new QGridLayout(this);
    auto* objects = new QGroupBox("Database Objects", this);
    auto* objectsLayout = new QVBoxLayout(objects);
    types_ = new QListWidget(objects);
    types_->setObjectName("typeList");
    objectsLayout->addWidget(types_);
    auto* selectAll = new QPushButton("&Select All", objects);
    auto* clearAll = new QPushButton("&Clear All", objects);
    objectsLayout->addWidget(selectAll);
    objectsLayout->addWidget(clearAll);
    layout->addWidget(objects, 0, 0, 2, 1);

    auto* filterBy = new QGroupBox("Filter By", this);
    auto* filterLayout = new QVBoxLayout(filterBy);
    restrictOwners_ = new QCheckBox("Restrict By", filterBy);
    restrictOwners_->setObjectName("restrictOwners");
    owners_ = new QListWidget(filterBy);
    owners_->setObjectName("ownerList");
    filterLayout->addWidget(restrictOwners_);
    filterLayout->addWidget(owners_);
    layout->addWidget(filterBy, 0, 1);

    auto* match = new QGroupBox("Match", this);
    auto* matchLayout = new QVBoxLayout(match);
    usingOwner_ = settingBox("Using &Owner", "usingOwner", "MatchUsingOwnersDB", 1, match);
    caseSensitive_ = settingBox("&Case Sensitive", "caseSensitive", "MatchCaseSensitiveDB", 0, match);
    fkByContent_ = settingBox("FK Constraints Using Content", "fkByContent", "MatchFKByContent", 0, match);
    for (QCheckBox* box : {usingOwner_, caseSensitive_, fkByContent_}) matchLayout->addWidget(box);
    layout->addWidget(match, 1, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 1);

    connect(selectAll, &QPushButton::clicked, this, [this] { checkAll(types_, true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { checkAll(types_, false); });
    connect(restrictOwners_, &QCheckBox::toggled, owners_, &QWidget::setEnabled);
    owners_->setEnabled(false);
}

bool DatabaseFiltersPage::onSetActive() {
    const std::uint32_t kind = owner_.databaseKind();
    if (kind == 0 || owner_.connection() == nullptr) return false;
    const QString schema = QString::fromStdString(nbx::NBXDatabase::schemaName(kind));
    restrictOwners_->setText("&" + schema + ":");
    usingOwner_->setText("&Using " + schema);
    if (loaded_) return true;
    types_->clear();
    for (const opf::meta_types_filter::filter_item& item : defaultReadSelection().childs) {
        auto* row = new QListWidgetItem(QString::fromStdString(opf::object_type_as_string(item.type)), types_);
        row->setData(Qt::UserRole, item.type);
        row->setCheckState(Qt::Checked);
    }
    owners_->clear();
    std::vector<std::string> names;
    if (!owner_.connection()->owners(names)) {
        shell::showMessage(QMessageBox::Warning, QString::fromStdString(owner_.connection()->last_error()));
        return true;
    }
    // The user connected as is offered, the restriction left to the user.
    const std::string self = owner_.connection()->user_name();
    for (const std::string& name : names) {
        auto* row = new QListWidgetItem(QString::fromStdString(name), owners_);
        row->setCheckState(name == self ? Qt::Checked : Qt::Unchecked);
    }
    loaded_ = true;
    return true;
}

bool DatabaseFiltersPage::onWizardNext() {
    DatabaseReadChoice choice;
    const opf::meta_types_filter::filter_item all = defaultReadSelection();
    choice.selection.type = all.type;
    for (int i = 0; i < types_->count(); ++i) {
        if (types_->item(i)->checkState() != Qt::Checked) continue;
        const opf::meta_types_filter::filter_item* item = all.child(types_->item(i)->data(Qt::UserRole).toUInt());
        if (item != nullptr) choice.selection.childs.push_back(*item);
    }
    if (choice.selection.childs.empty()) {
        shell::showMessage(QMessageBox::Warning, "Select the object types to read from the database.");
        return false;
    }
    if (restrictOwners_->isChecked())
        for (int i = 0; i < owners_->count(); ++i)
            if (owners_->item(i)->checkState() == Qt::Checked)
                choice.owners.push_back(owners_->item(i)->text().toStdString());
    choice.matchUsingOwners = usingOwner_->isChecked();
    choice.caseSensitive = caseSensitive_->isChecked();
    choice.foreignKeysByContent = fkByContent_->isChecked();
    owner_.setReadChoice(std::move(choice));
    return true;
}

}  // namespace qm::wizards
