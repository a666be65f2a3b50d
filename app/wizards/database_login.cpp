#include "database_login.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "dbf/database.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "settings/database_settings.h"

namespace qm::wizards {

DatabaseLoginForm::DatabaseLoginForm(const opf::model* model, QWidget* parent) : QWidget(parent), model_(model) {
    form_ = new QFormLayout(this);
    form_->setContentsMargins(0, 0, 0, 0);
    databases_ = new QComboBox(this);
    databases_->setObjectName("databaseCombo");
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t kind = meta->id();
        if (!nbx::NBXDatabase::isDatabaseObject(kind)) continue;
        const std::string name = nbx::NBXDatabase::databaseName(kind);
        if (!name.empty()) databases_->addItem(QString::fromStdString(name), kind);
    }
    databases_->model()->sort(0);
    const std::uint32_t modelKind = model != nullptr ? nbx::NBXModel::databaseType(const_cast<opf::model*>(model)) : 0;
    databases_->setCurrentIndex(std::max(0, databases_->findData(modelKind)));
    server_ = new QComboBox(this);
    server_->setObjectName("serverCombo");
    server_->setEditable(true);
    server_->setInsertPolicy(QComboBox::NoInsert);
    user_ = new QLineEdit(this);
    user_->setObjectName("userEdit");
    password_ = new QLineEdit(this);
    password_->setObjectName("passwordEdit");
    password_->setEchoMode(QLineEdit::Password);
    savePassword_ = new QCheckBox("&Save Password", this);
    savePassword_->setObjectName("savePassword");
    form_->addRow("&Database:", databases_);
    form_->addRow("&Server:", server_);
    form_->addRow("&User:", user_);
    form_->addRow("&Password:", password_);
    form_->addRow(QString(), savePassword_);
    connect(databases_, &QComboBox::currentIndexChanged, this, [this] { fillHistory(); });
    connect(server_, &QComboBox::activated, this, [this](int index) { showSaved(index); });
    fillHistory();
}

std::uint32_t DatabaseLoginForm::chosenKind() const { return databases_->currentData().toUInt(); }

QString DatabaseLoginForm::keptLocation() const {
    return QString::fromStdString(dbf::odbc_without_password(server_->currentText().trimmed().toStdString()));
}

void DatabaseLoginForm::fillHistory() {
    const std::uint32_t kind = chosenKind();
    server_->clear();
    // The list holds texts only: a saved connection's password stays in the keyring until chosen.
    for (const shell::ConnectionEntry& saved : shell::SavedConnections::load(kind))
        server_->addItem(saved.userName.isEmpty() ? saved.location : saved.location + "/" + saved.userName);
    const shell::ConnectionEntry offered = shell::SavedConnections::defaultConnection(kind, model_);
    server_->setEditText(offered.location);
    user_->setText(offered.userName);
    password_->setText(offered.password);
    savePassword_->setChecked(!offered.password.isEmpty());
}

void DatabaseLoginForm::showSaved(int index) {
    const std::vector<shell::ConnectionEntry> saved = shell::SavedConnections::load(chosenKind());
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    const shell::ConnectionEntry& entry = saved[static_cast<std::size_t>(index)];
    server_->setEditText(entry.location);
    user_->setText(entry.userName);
    password_->setText(entry.password);
    savePassword_->setChecked(!entry.password.isEmpty());
}

std::unique_ptr<dbf::database> DatabaseLoginForm::openConnection() const {
    const std::uint32_t kind = chosenKind();
    if (kind == 0) return nullptr;
    const std::string location = server_->currentText().trimmed().toStdString();
    const std::string user = user_->text().toStdString();
    const std::string password = password_->text().toStdString();
    dbf::database* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made) || made == nullptr) {
        shell::showMessage(QMessageBox::Warning, "Database Client Library not found!");
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: Could not load the database client library.");
        return nullptr;
    }
    std::unique_ptr<dbf::database> connection(made);
    // The connection layer adds the user and the password as attributes of
    // their own, each quoted, so that neither can add another attribute.
    const bool connected =
        user.empty() ? connection->integrated_connect(location) : connection->connect(user, password, location, "", -1);
    if (!connected) {
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: " + QString::fromStdString(connection->last_error()));
        return nullptr;
    }
    return connection;
}

void DatabaseLoginForm::remember() const {
    const std::uint32_t kind = chosenKind();
    shell::ConnectionEntry entry;
    entry.accessUsing = 2;
    // A password typed into the connection string is used for this
    // connection only: the saved connections never show it.
    entry.location = keptLocation();
    entry.userName = user_->text();
    // The password goes to the keyring only, and only when the user asks.
    if (savePassword_->isChecked()) entry.password = password_->text();
    shell::setDefaultDatabaseType(kind);
    shell::SavedConnections::add(kind, entry);
}

}  // namespace qm::wizards
