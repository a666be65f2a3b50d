#include "database_compare_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "database_reader.h"
#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "host/modal_runner.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "settings/database_settings.h"

namespace qm::wizards {

// --- Database Source -------------------------------------------------------------------

DatabaseSourcePage::DatabaseSourcePage(DatabaseCompareSheet& sheet)
    : WizardPage("Database Source"), owner_(sheet) {
    auto* layout = new QFormLayout(this);
    databases_ = new QComboBox(this);
    databases_->setObjectName("databaseCombo");
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t kind = meta->id();
        if (!nbx::NBXDatabase::isDatabaseObject(kind)) continue;
        const std::string name = nbx::NBXDatabase::databaseName(kind);
        if (!name.empty()) databases_->addItem(QString::fromStdString(name), kind);
    }
    databases_->model()->sort(0);
    const std::uint32_t modelKind =
        sheet.targetModel() != nullptr ? nbx::NBXModel::databaseType(sheet.targetModel()) : 0;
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
    layout->addRow("&Database:", databases_);
    layout->addRow("&Server:", server_);
    layout->addRow("&User:", user_);
    layout->addRow("&Password:", password_);
    layout->addRow(QString(), savePassword_);
    connect(databases_, &QComboBox::currentIndexChanged, this, [this] { fillHistory(); });
    connect(server_, &QComboBox::activated, this, [this](int index) { showSaved(index); });
    fillHistory();
}

std::uint32_t DatabaseSourcePage::chosenKind() const { return databases_->currentData().toUInt(); }

void DatabaseSourcePage::fillHistory() {
    const std::uint32_t kind = chosenKind();
    server_->clear();
    // The list holds texts only: a saved connection's password stays in the keyring until chosen.
    for (const shell::ConnectionEntry& saved : shell::SavedConnections::load(kind))
        server_->addItem(saved.userName.isEmpty() ? saved.location : saved.location + "/" + saved.userName);
    const shell::ConnectionEntry offered = shell::SavedConnections::defaultConnection(kind, owner_.targetModel());
    server_->setEditText(offered.location);
    user_->setText(offered.userName);
    password_->setText(offered.password);
    savePassword_->setChecked(!offered.password.isEmpty());
}

void DatabaseSourcePage::showSaved(int index) {
    const std::vector<shell::ConnectionEntry> saved = shell::SavedConnections::load(chosenKind());
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    const shell::ConnectionEntry& entry = saved[static_cast<std::size_t>(index)];
    server_->setEditText(entry.location);
    user_->setText(entry.userName);
    password_->setText(entry.password);
    savePassword_->setChecked(!entry.password.isEmpty());
}

bool DatabaseSourcePage::onWizardNext() {
    const std::uint32_t kind = chosenKind();
    if (kind == 0) return false;
    const std::string location = server_->currentText().trimmed().toStdString();
    const std::string user = user_->text().toStdString();
    const std::string password = password_->text().toStdString();

    // Every Next connects anew, with the values on the page.
    owner_.reader_.reset();
    owner_.connection_.reset();
    owner_.kind_ = 0;
    dbf::database* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made) || made == nullptr) {
        shell::showMessage(QMessageBox::Warning, "Database Client Library not found!");
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: Could not load the database client library.");
        return false;
    }
    std::unique_ptr<dbf::database> connection(made);
    // The connection layer adds the user and the password as attributes of
    // their own, each quoted, so that neither can add another attribute.
    const bool connected = user.empty() ? connection->integrated_connect(location)
                                        : connection->connect(user, password, location, "", -1);
    if (!connected) {
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: " + QString::fromStdString(connection->last_error()));
        return false;
    }
    dbf::reverse_engineer* reader = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, connection.get(), reader) || reader == nullptr) {
        shell::showMessage(QMessageBox::Warning, "Database Client Library not found!");
        return false;
    }
    owner_.connection_ = std::move(connection);
    owner_.reader_.reset(reader);
    owner_.kind_ = kind;
    // A password typed into the connection string is used for this
    // connection only: neither the log nor the saved connections show it.
    const std::string kept = dbf::odbc_without_password(location);
    owner_.sourcePath = QString::fromStdString(kept);
    owner_.filtersPage_->reload();
    owner_.readPage_->requestRun();

    shell::ConnectionEntry entry;
    entry.accessUsing = 2;
    entry.location = QString::fromStdString(kept);
    entry.userName = QString::fromStdString(user);
    // The password goes to the keyring only, and only when the user asks.
    if (savePassword_->isChecked()) entry.password = QString::fromStdString(password);
    shell::setDefaultDatabaseType(kind);
    shell::SavedConnections::add(kind, entry);
    entry.password.clear();
    (void)shell::SaveDefaultConnectionInfo(owner_.targetModel(), entry);
    return true;
}

// --- Reverse Engineering ---------------------------------------------------------------

DatabaseReadPage::DatabaseReadPage(DatabaseCompareSheet& sheet)
    : WizardPage("Reverse Engineering ..."), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    log_ = new RunLog(this);
    layout->addWidget(log_);
}

bool DatabaseReadPage::onSetActive() {
    if (owner_.reader_ == nullptr || !requested_) return false;
    owner_.release();
    log_->clear();
    log_->resetCancel();
    owner_.setButtonsEnabled(false, false, true);
    QTimer::singleShot(0, this, [this] { run(); });
    return true;
}

bool DatabaseReadPage::onCancel() {
    if (!running_) return true;
    if (!log_->cancelRequested()) log_->log("CANCELING....");
    log_->requestCancel();
    owner_.setButtonsEnabled(false, false, false);
    return false;
}

void DatabaseReadPage::stop(const QString& why) {
    if (log_->cancelRequested())
        log_->log(why);
    else
        log_->error(why);
    log_->progress(0, 1);  // no longer busy
    running_ = false;
    owner_.setButtonsEnabled(true, false, true);
}

void DatabaseReadPage::run() {
    running_ = true;
    opf::model* read = newModelOfKind(owner_.kind_);
    if (read == nullptr) return stop("A model of the database cannot be made.");
    // The model made for the read keeps no history of it.
    read->set_undo_depth(0);
    WindowReverseContext context(read, owner_.choice_.selection, owner_.choice_.owners, *log_);
    log_->log("Reading the database " + owner_.sourcePath);
    log_->progress(0, 0);
    owner_.reader_->reset();
    owner_.reader_->set_context(&context);
    const bool done = owner_.reader_->do_reverse_engineer();
    owner_.reader_->set_context(nullptr);
    // Nothing of a read that did not end well stays behind.
    const auto drop = [read] {
        read->rollback_all_transactions();
        (void)opf::framework::instance().delete_object(read->as_object());
    };
    if (log_->cancelRequested()) {
        drop();
        return stop("CANCELED....");
    }
    if (!done) {
        drop();
        return stop("The database was not read.");
    }
    read->set_undo_depth(-1);
    read->clear_history();
    log_->log("Comparing the model with the database");
    nbx::NBXCompare::Options options;
    options.compareWithDatabase = true;
    options.matchUsingOwners = owner_.choice_.matchUsingOwners;
    options.caseSensitive = owner_.choice_.caseSensitive;
    options.matchRelationsByContent = owner_.choice_.foreignKeysByContent;
    options.normalizeSqlText = true;
    std::shared_ptr<opf::compare> compare =
        nbx::NBXCompare::createCompare(owner_.targetModel(), read, opf::meta_types_filter(), options);
    if (compare == nullptr) {
        drop();
        return stop("The model and the database cannot be compared.");
    }
    owner_.adoptCompare(read, std::move(compare));
    running_ = false;
    requested_ = false;
    log_->log("Done.");
    owner_.next();
}

// --- The sheet -------------------------------------------------------------------------

DatabaseCompareSheet::DatabaseCompareSheet(opf::model* target, std::function<bool()> saveTarget, QWidget* parent)
    : ModelCompareSheet("Compare with Database", target, std::move(saveTarget), parent) {
    setObjectName("databaseCompareSheet");
    choice_.selection = defaultReadSelection();
    sourcePage_ = new DatabaseSourcePage(*this);
    filtersPage_ = new DatabaseFiltersPage(*this);
    readPage_ = new DatabaseReadPage(*this);
    addPage(sourcePage_);
    addPage(filtersPage_);
    addPage(readPage_);
    addComparePage();
}

void DatabaseCompareSheet::setReadChoice(DatabaseReadChoice choice) {
    choice_ = std::move(choice);
    readPage_->requestRun();
}

DatabaseCompareSheet::~DatabaseCompareSheet() {
    release();
    reader_.reset();
    if (connection_ != nullptr) connection_->disconnect();
}

}  // namespace qm::wizards
