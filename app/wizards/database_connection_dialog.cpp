#include "database_connection_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "database_login.h"
#include "dbf/database.h"
#include "frame/wizard_launchers.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "settings/database_settings.h"

namespace qm::wizards {

DatabaseConnectionDialog::DatabaseConnectionDialog(opf::model* model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("databaseConnectionDialog");
    setWindowTitle("Database Connection");
    auto* layout = new QVBoxLayout(this);
    login_ = new DatabaseLoginForm(model, this);
    // The connection is the model's: of its own database kind.
    const int kind = login_->databaseCombo()->findData(nbx::NBXModel::databaseType(model));
    if (kind >= 0) login_->databaseCombo()->setCurrentIndex(kind);
    login_->databaseCombo()->setEnabled(false);
    layout->addWidget(login_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DatabaseConnectionDialog::accept() {
    // A refused connection is told, and the values stay for another try.
    const std::unique_ptr<dbf::database> connection = login_->openConnection();
    if (connection == nullptr) return;
    connection->disconnect();
    login_->remember();
    shell::ConnectionEntry entry;
    entry.accessUsing = 2;
    entry.location = login_->keptLocation();
    entry.windowsAuth = login_->windowsButton()->isChecked();
    if (!entry.windowsAuth) {
        entry.userName = login_->userEdit()->text();
        if (login_->savePasswordCheck()->isChecked()) entry.password = login_->passwordEdit()->text();
        bool number = false;
        const int port = login_->portEdit()->text().trimmed().toInt(&number);
        if (login_->portEdit()->isEnabled() && number) entry.port = port;
    }
    if (!shell::SaveDefaultConnectionInfo(model_, entry)) {
        shell::showMessage(QMessageBox::Warning, "The connection cannot be kept in the model.");
        return;
    }
    QDialog::accept();
}

void installDatabaseConnection() {
    shell::registerDatabaseConnectionLauncher([](shell::CMainFrame&, opf::model* model) {
        if (model == nullptr) return;
        DatabaseConnectionDialog dialog(model, shell::dialogParent());
        (void)shell::runModal(dialog);
    });
}

}  // namespace qm::wizards
