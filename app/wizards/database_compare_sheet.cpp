#include "database_compare_sheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "database_login.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "host/modal_runner.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "settings/database_settings.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

DatabaseScriptPages& scriptPages() {
    static DatabaseScriptPages pages;
    return pages;
}

// What the compare looks at: everything but the types the user chose not to
// read, which the database side lacks only because they were not read.
opf::meta_types_filter databaseCompareTypes(std::uint32_t kind, const std::vector<std::uint32_t>& unread) {
    if (unread.empty()) return opf::meta_types_filter();
    const opf::meta_object* model = opf::framework::instance().meta_model().meta_object(opf::meta_type::model);
    if (model == nullptr) return opf::meta_types_filter();
    const opf::meta_filter_ptr compared = nbx::NBXDatabase::databaseRECompareMetaModelFilter(kind, true);
    opf::meta_types_filter::filter_item top;
    top.build(*model, *compared, *compared, {});
    for (const std::uint32_t type : unread) (void)top.remove_child(type);
    return opf::meta_types_filter(top);
}

}  // namespace

// --- Database Source -------------------------------------------------------------------

DatabaseSourcePage::DatabaseSourcePage(DatabaseCompareSheet& sheet) : WizardPage("Database Source"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    login_ = new DatabaseLoginForm(sheet.sourceModel(), this);
    layout->addWidget(login_);
    layout->addStretch(1);
}

QComboBox* DatabaseSourcePage::databaseCombo() const { return login_->databaseCombo(); }
QComboBox* DatabaseSourcePage::serverCombo() const { return login_->serverCombo(); }
QLineEdit* DatabaseSourcePage::userEdit() const { return login_->userEdit(); }
QLineEdit* DatabaseSourcePage::passwordEdit() const { return login_->passwordEdit(); }
QCheckBox* DatabaseSourcePage::savePasswordCheck() const { return login_->savePasswordCheck(); }

bool DatabaseSourcePage::onSetActive() { return !owner_.reused_; }

bool DatabaseSourcePage::onWizardNext() {
    const std::uint32_t kind = login_->chosenKind();
    if (kind == 0) return false;
    // Every Next connects anew, with the values on the page.
    owner_.reader_.reset();
    owner_.connection_.reset();
    owner_.kind_ = 0;
    std::unique_ptr<dbf::database> connection = login_->openConnection();
    if (connection == nullptr) return false;
    std::unique_ptr<dbf::reverse_engineer> reader = loadReaderOf(kind, *connection);
    if (reader == nullptr) return false;
    owner_.adoptConnection(kind, std::move(connection), std::move(reader));
    // A password typed into the connection string is used for this
    // connection only: neither the log nor the saved connections show it.
    owner_.targetPath = login_->keptLocation();

    login_->remember();
    shell::ConnectionEntry entry;
    entry.accessUsing = 2;
    entry.location = owner_.targetPath;
    entry.windowsAuth = login_->windowsButton()->isChecked();
    if (!entry.windowsAuth) entry.userName = login_->userEdit()->text();
    (void)shell::SaveDefaultConnectionInfo(owner_.sourceModel(), entry);
    return true;
}

// --- Reverse Engineering ---------------------------------------------------------------

DatabaseReadPage::DatabaseReadPage(DatabaseCompareSheet& sheet) : WizardPage("Reverse Engineering ..."), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    log_ = new RunLog(this);
    layout->addWidget(log_);
    autoAdvance_ = new QCheckBox("&Auto Advance", this);
    autoAdvance_->setObjectName("autoAdvance");
    layout->addWidget(autoAdvance_, 0, Qt::AlignRight);
    connect(autoAdvance_, &QCheckBox::clicked, this,
            [](bool checked) { (void)shell::settings().writeInt("Dialogs", "AutoProgPage", checked ? 1 : 0); });
}

bool DatabaseReadPage::onSetActive() {
    if (owner_.reader_ == nullptr || !requested_) return false;
    autoAdvance_->setChecked(shell::settings().readInt("Dialogs", "AutoProgPage", 0) == 1);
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
    context.restrictStorage(owner_.choice_.storage);
    context.restrictCatalogs(owner_.choice_.catalogs);
    // What was not picked on "Database Objects" is not read at all.
    context.restrictInstances(owner_.choice_.instances);
    context.setIncludeReferenced(owner_.choice_.includeReferenced);
    log_->log("Reading the database " + owner_.targetPath);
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
    std::shared_ptr<opf::compare> compare = compareRead(read);
    if (compare == nullptr) {
        drop();
        return stop("The model and the database cannot be compared.");
    }
    owner_.adoptCompare(read, std::move(compare));
    running_ = false;
    log_->log("Done.");
    log_->progress(1, 1);
    // The compare waits for Next unless the user asked to go on at once.
    if (shell::settings().readInt("Dialogs", "AutoProgPage", 0) == 1) {
        (void)owner_.next();
    } else {
        owner_.setButtonsEnabled(true, true, true);
    }
}

std::shared_ptr<opf::compare> DatabaseReadPage::compareRead(opf::model* read) const {
    nbx::NBXCompare::Options options;
    options.compareWithDatabase = true;
    options.matchUsingOwners = owner_.choice_.matchUsingOwners;
    options.caseSensitive = owner_.choice_.caseSensitive;
    options.matchRelationsByContent = owner_.choice_.foreignKeysByContent;
    options.normalizeSqlText = true;
    std::shared_ptr<opf::compare> compare = nbx::NBXCompare::createCompare(
        owner_.sourceModel(), read,
        databaseCompareTypes(nbx::NBXModel::databaseType(owner_.sourceModel()), owner_.choice_.unchecked), options);
    if (compare == nullptr) return nullptr;
    // The names the user kept to, and the objects picked: neither side's
    // other objects of the type are compared.
    const bool named = limitCompareToNames(*compare, owner_.choice_.nameLike);
    const bool picked = limitCompareToInstances(*compare, owner_.choice_.instances, owner_.choice_.caseSensitive);
    if (named || picked) compare->compare_trees();
    return compare;
}

bool DatabaseReadPage::convertToSourceKind() {
    opf::model* read = owner_.targetModel();
    opf::model* source = owner_.sourceModel();
    if (read == nullptr || source == nullptr) return true;
    const std::uint32_t kind = nbx::NBXModel::databaseType(source);
    if (nbx::NBXModel::databaseType(read) == kind) return true;
    const QString question =
        "Database Model type is different than current model. Database Model will be converted to " +
        QString::fromStdString(nbx::NBXDatabase::databaseName(kind));
    if (shell::showMessage(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The compare looks at the model read: it goes while the model changes.
    owner_.replaceCompare(nullptr);
    bool converted = false;
    {
        opf::transaction_object transaction(read, "Change Current Database");
        converted = nbx::NBXModel::createAndSetDatabase(read, kind) != nullptr && transaction.commit();
    }
    // Converted or not, the page holds a compare of the model read as it now is.
    std::shared_ptr<opf::compare> compare = compareRead(read);
    const bool compared = compare != nullptr;
    owner_.replaceCompare(std::move(compare));
    if (!converted) {
        shell::showMessage(QMessageBox::Warning, "The database model cannot be converted to " +
                                                     QString::fromStdString(nbx::NBXDatabase::databaseName(kind)) +
                                                     ".");
        return false;
    }
    if (!compared) {
        shell::showMessage(QMessageBox::Warning, "The model and the database cannot be compared.");
        return false;
    }
    return true;
}

bool DatabaseReadPage::onWizardNext() {
    if (running_) return false;
    if (!convertToSourceKind()) return false;
    // Coming back from the compare passes over the read: a new one is asked
    // for by the pages before it.
    requested_ = false;
    return true;
}

// --- The sheet -------------------------------------------------------------------------

DatabaseCompareSheet::DatabaseCompareSheet(opf::model* source, QWidget* parent)
    : ModelCompareSheet("Compare with Database", source, parent) {
    setObjectName("databaseCompareSheet");
    choice_.selection = defaultReadSelection();
    sourcePage_ = new DatabaseSourcePage(*this);
    filtersPage_ = new DatabaseFiltersPage(*this);
    instancesPage_ = new DatabaseInstanceFiltersPage(*this);
    readPage_ = new DatabaseReadPage(*this);
    addPage(sourcePage_);
    addPage(filtersPage_);
    addPage(instancesPage_);
    addPage(readPage_);
    addComparePage(false);
    if (scriptPages()) scriptPages()(*this);
}

void setDatabaseCompareScriptPages(DatabaseScriptPages addPages) { scriptPages() = std::move(addPages); }

void DatabaseCompareSheet::setReadChoice(DatabaseReadChoice choice) {
    choice_ = std::move(choice);
    readPage_->requestRun();
}

void DatabaseCompareSheet::adoptConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                                           std::unique_ptr<dbf::reverse_engineer> reader) {
    reader_.reset();
    connection_ = std::move(connection);
    reader_ = std::move(reader);
    kind_ = kind;
    filtersPage_->reload();
    readPage_->requestRun();
}

void DatabaseCompareSheet::reuseConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                                           std::unique_ptr<dbf::reverse_engineer> reader) {
    adoptConnection(kind, std::move(connection), std::move(reader));
    reused_ = connection_ != nullptr;
}

DatabaseCompareSheet::~DatabaseCompareSheet() {
    release();
    reader_.reset();
    if (connection_ != nullptr) connection_->disconnect();
}

}  // namespace qm::wizards
