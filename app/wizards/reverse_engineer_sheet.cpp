#include "reverse_engineer_sheet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "database_filters_page.h"
#include "database_instances_page.h"
#include "database_login.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "host/modal_runner.h"
#include "nbx/database_interfaces.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "reverse_into_model.h"
#include "reverse_read_page.h"

namespace qm::wizards {

// --- Database Source -------------------------------------------------------------------

ReverseSourcePage::ReverseSourcePage(ReverseEngineerSheet& sheet) : WizardPage("Database Source"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    login_ = new DatabaseLoginForm(sheet.currentModel(), this);
    layout->addWidget(login_);
    layout->addStretch(1);
}

bool ReverseSourcePage::onWizardNext() {
    const std::uint32_t kind = login_->chosenKind();
    if (kind == 0) return false;
    // Every Next connects anew, with the values on the page.
    owner_.dropConnection();
    std::unique_ptr<dbf::database> connection = login_->openConnection();
    if (connection == nullptr) return false;
    std::unique_ptr<dbf::reverse_engineer> reader = loadReaderOf(kind, *connection);
    if (reader == nullptr) return false;
    // A password typed into the connection string serves this connection
    // only: neither the log nor the saved connections show it.
    owner_.adoptConnection(kind, std::move(connection), std::move(reader),
                           login_->keptLocation());
    login_->remember();
    return true;
}

// --- Target Model ----------------------------------------------------------------------

ReverseTargetPage::ReverseTargetPage(ReverseEngineerSheet& sheet) : WizardPage("Target Model"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Reverse Engineer Into", this);
    auto* choices = new QVBoxLayout(group);
    newModel_ = new QRadioButton("A &New Model", group);
    newModel_->setObjectName("newModelTarget");
    currentModel_ = new QRadioButton("The &Current Model", group);
    currentModel_->setObjectName("currentModelTarget");
    choices->addWidget(newModel_);
    choices->addWidget(currentModel_);
    layout->addWidget(group);
    layout->addStretch(1);
    newModel_->setChecked(true);
}

bool ReverseTargetPage::onSetActive() {
    currentModel_->setEnabled(owner_.currentModel() != nullptr);
    if (owner_.currentModel() == nullptr) newModel_->setChecked(true);
    return true;
}

bool ReverseTargetPage::onWizardNext() {
    owner_.setIntoCurrentModel(currentModel_->isChecked());
    return true;
}

// --- The sheet -------------------------------------------------------------------------

ReverseEngineerSheet::ReverseEngineerSheet(opf::model* current, QWidget* parent)
    : WizardSheet("Reverse Engineer", parent), current_(current) {
    setObjectName("reverseEngineerSheet");
    choice_.selection = defaultReadSelection();
    sourcePage_ = new ReverseSourcePage(*this);
    filtersPage_ = new DatabaseFiltersPage(static_cast<DatabaseReadHost&>(*this));
    instancesPage_ = new DatabaseInstanceFiltersPage(static_cast<DatabaseReadHost&>(*this));
    targetPage_ = new ReverseTargetPage(*this);
    readPage_ = new ReverseReadPage(*this);
    addPage(sourcePage_);
    addPage(filtersPage_);
    addPage(instancesPage_);
    addPage(targetPage_);
    addPage(readPage_);
    resize(640, 520);
}

ReverseEngineerSheet::~ReverseEngineerSheet() {
    // The worker reads through the reader: it ends before the reader goes.
    readPage_->stopRead();
    dropConnection();
}

void ReverseEngineerSheet::setReadChoice(DatabaseReadChoice choice) { choice_ = std::move(choice); }

void ReverseEngineerSheet::adoptConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                                           std::unique_ptr<dbf::reverse_engineer> reader, const QString& location) {
    dropConnection();
    connection_ = std::move(connection);
    reader_ = std::move(reader);
    kind_ = kind;
    location_ = location;
    filtersPage_->reload();
}

void ReverseEngineerSheet::dropConnection() {
    reader_.reset();
    if (connection_ != nullptr) connection_->disconnect();
    connection_.reset();
    kind_ = 0;
}

opf::model* ReverseEngineerSheet::takeReadModel() { return readPage_->takeReadModel(); }

void installReverseEngineering(std::function<void(opf::model*)> layOut) {
    shell::registerReverseEngineerLauncher([layOut](shell::CMainFrame& frame, opf::model* current) {
        opf::model* read = nullptr;
        bool intoCurrent = false;
        std::vector<std::uint32_t> types;
        {
            ReverseEngineerSheet sheet(current, shell::dialogParent());
            if (!sheet.start() || shell::runModal(sheet) != QDialog::Accepted) return;
            read = sheet.takeReadModel();
            intoCurrent = sheet.intoCurrentModel();
            for (const auto& item : sheet.readChoice().selection.childs) types.push_back(item.type);
        }
        if (read == nullptr) return;
        if (intoCurrent) {
            const shell::WaitCursor wait;
            const bool merged = mergeReadIntoModel(current, read, types);
            (void)opf::framework::instance().delete_object(read->as_object());
            if (!merged) shell::showMessage(QMessageBox::Warning, "Transaction Failed. Rollback done!");
            return;
        }
        // The model read takes the window's place of the one open, whose
        // unsaved changes the user saves or drops first; kept, the read goes.
        if (!frame.confirmDiscardChanges()) {
            (void)opf::framework::instance().delete_object(read->as_object());
            return;
        }
        shell::nubixSingleton::instance().setCurrentModel(read, QString());
        // A read places no box: every one would stand on the same spot.
        if (layOut) layOut(read);
    });
}

}  // namespace qm::wizards
