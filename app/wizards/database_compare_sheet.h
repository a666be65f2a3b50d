#pragma once
// "Compare with Database": the compare sheet in database mode. The Database
// Source page connects to the live database (the database kind, the server or
// data source, the user and the password, the saved connections of the
// kind offered), the filters page chooses the types and owners to read and
// how to match, the objects page picks single objects of those types by
// the names the database reports, the read page reads the database through the kind's
// reader into a new model as a cancellable run with its log, and the
// compare page shows the model (source) beside the database (target).

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "database_filters_page.h"
#include "database_instances_page.h"
#include "model_compare_sheet.h"
#include "run_context.h"
#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace opf {
class compare;
class model;
}  // namespace opf

namespace dbf {
class database;
class reverse_engineer;
}  // namespace dbf

namespace qm::wizards {

class DatabaseCompareSheet;
class DatabaseLoginForm;

class DatabaseSourcePage : public WizardPage {
    Q_OBJECT
public:
    explicit DatabaseSourcePage(DatabaseCompareSheet& sheet);
    // Passed over when the sheet was given an open connection.
    bool onSetActive() override;
    bool onWizardNext() override;

    QComboBox* databaseCombo() const;
    QComboBox* serverCombo() const;
    QLineEdit* userEdit() const;
    QLineEdit* passwordEdit() const;
    QCheckBox* savePasswordCheck() const;
    DatabaseLoginForm* loginForm() const { return login_; }

private:
    DatabaseCompareSheet& owner_;
    DatabaseLoginForm* login_ = nullptr;
};

// Reads the database into a new model and compares it with the source; moves
// on to the compare when done if "&Auto Advance" is checked (else Next does).
// Cancel during the run stops the reader at its next step: the model read
// so far is dropped and the page stays, with Back. The page runs once for
// each new choice of the pages before it: Back from the compare page passes
// over it.
class DatabaseReadPage : public WizardPage {
    Q_OBJECT
public:
    explicit DatabaseReadPage(DatabaseCompareSheet& sheet);
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onCancel() override;
    RunLog* runLog() const { return log_; }
    QCheckBox* autoAdvanceCheck() const { return autoAdvance_; }
    bool running() const { return running_; }
    // A new connection asks for a new read.
    void requestRun() { requested_ = true; }

private:
    void run();
    // The compare of the model read with the source, as the filters page chose; null when none can be made.
    std::shared_ptr<opf::compare> compareRead(opf::model* read) const;
    // A database of another kind than the model's: the user is asked, and
    // Yes converts the model read to the model's kind ("Change Current
    // Database") and compares it anew. False keeps the page.
    bool convertToSourceKind();
    // The run ends without a compare: the page stays, with Back.
    void stop(const QString& why);

    DatabaseCompareSheet& owner_;
    RunLog* log_ = nullptr;
    QCheckBox* autoAdvance_ = nullptr;
    bool running_ = false;
    bool requested_ = false;
};

class DatabaseCompareSheet : public ModelCompareSheet {
    Q_OBJECT
public:
    // The sheet compares the model (the source) with the database (the target).
    explicit DatabaseCompareSheet(opf::model* source, QWidget* parent = nullptr);
    ~DatabaseCompareSheet() override;

    DatabaseSourcePage* sourcePage() const { return sourcePage_; }
    DatabaseFiltersPage* filtersPage() const { return filtersPage_; }
    DatabaseInstanceFiltersPage* instancesPage() const { return instancesPage_; }
    DatabaseReadPage* readPage() const { return readPage_; }
    // The live connection; null before one.
    dbf::database* connection() const { return connection_.get(); }
    // The reader of the connected database; null before a connection.
    dbf::reverse_engineer* reader() const { return reader_.get(); }
    // What the next read reads and how its compare matches; a new choice asks for a new read.
    void setReadChoice(DatabaseReadChoice choice);
    // A connection already open to a database of the kind, and its reader:
    // the sheet starts at the filters page with them, the Database Source page passed over.
    void reuseConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                         std::unique_ptr<dbf::reverse_engineer> reader);
    const DatabaseReadChoice& readChoice() const { return choice_; }
    // The kind of the database connected to; 0 before a connection.
    std::uint32_t databaseKind() const { return kind_; }
    // Whether the filters page asked to go past the instance filters
    // straight to the read ("Dialogs": "SkipCompareInstancePage" = 1).
    bool skipsInstancePage() const { return skipInstancePage_; }
    void setSkipInstancePage(bool skip) { skipInstancePage_ = skip; }

private:
    friend class DatabaseSourcePage;
    friend class DatabaseReadPage;

    DatabaseSourcePage* sourcePage_ = nullptr;
    DatabaseFiltersPage* filtersPage_ = nullptr;
    DatabaseInstanceFiltersPage* instancesPage_ = nullptr;
    DatabaseReadPage* readPage_ = nullptr;
    DatabaseReadChoice choice_;
    std::uint32_t kind_ = 0;
    bool skipInstancePage_ = false;
    bool reused_ = false;
    // The reader holds the connection: it goes first.
    std::unique_ptr<dbf::database> connection_;
    std::unique_ptr<dbf::reverse_engineer> reader_;
    void adoptConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                         std::unique_ptr<dbf::reverse_engineer> reader);
};

// The pages that go on from the compare to the alter script of what was
// moved into the database's model; the generation tools give them at
// start-up. Without them the compare is the sheet's last page.
using DatabaseScriptPages = std::function<void(DatabaseCompareSheet&)>;
void setDatabaseCompareScriptPages(DatabaseScriptPages addPages);

}  // namespace qm::wizards
