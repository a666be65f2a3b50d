#include "script_connection_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "database_login.h"
#include "dbf/database.h"

namespace qm::tools {

ScriptConnectionDialog::ScriptConnectionDialog(const opf::model* model, QWidget* parent) : QDialog(parent) {
    setObjectName("scriptConnectionDialog");
    setWindowTitle("Connect to Database");
    login_ = new wizards::DatabaseLoginForm(model, this);
    // The script is written for the model's database: it runs on one of that kind.
    login_->databaseCombo()->setEnabled(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("connectButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptConnectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ScriptConnectionDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(login_);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

ScriptConnectionDialog::~ScriptConnectionDialog() = default;

std::unique_ptr<dbf::database> ScriptConnectionDialog::takeConnection() { return std::move(connection_); }

void ScriptConnectionDialog::accept() {
    std::unique_ptr<dbf::database> made = login_->openConnection();
    if (made == nullptr) return;  // the reason has been shown; the values stay to be mended
    login_->remember();
    connection_ = std::move(made);
    QDialog::accept();
}

}  // namespace qm::tools
