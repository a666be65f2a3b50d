#pragma once
// "&Reverse Engineer...": a live database read into a new model. The source
// page connects (the database kind, the server or data source, the user
// and the password, the kind's saved connections offered, a password kept
// only in the keyring and only when asked); the filters page chooses the
// types, owners and storage to read, the objects page single objects by the
// names the database reports (both kept in the current model's Database
// Compare Filters, when a model is open); the read page reads on a worker
// with its logs and Cancel. Finish hands the model read to the caller.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "database_read_host.h"
#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dbf {
class database;
class reverse_engineer;
}  // namespace dbf
namespace opf {
class model;
}

namespace qm::wizards {

class DatabaseFiltersPage;
class DatabaseInstanceFiltersPage;
class DatabaseLoginForm;
class ReverseEngineerSheet;
class ReverseReadPage;

class ReverseSourcePage : public WizardPage {
    Q_OBJECT
public:
    explicit ReverseSourcePage(ReverseEngineerSheet& sheet);
    bool onWizardNext() override;
    DatabaseLoginForm* loginForm() const { return login_; }

private:
    ReverseEngineerSheet& owner_;
    DatabaseLoginForm* login_ = nullptr;
};

// "Target Model": the read goes into a new model of the database's kind, or
// into the model open in the window.
class ReverseTargetPage : public WizardPage {
    Q_OBJECT
public:
    explicit ReverseTargetPage(ReverseEngineerSheet& sheet);
    bool onSetActive() override;
    bool onWizardNext() override;
    QRadioButton* newModelButton() const { return newModel_; }
    QRadioButton* currentModelButton() const { return currentModel_; }

private:
    ReverseEngineerSheet& owner_;
    QRadioButton* newModel_ = nullptr;
    QRadioButton* currentModel_ = nullptr;
};

class ReverseEngineerSheet : public WizardSheet, public DatabaseReadHost {
    Q_OBJECT
public:
    // `current`: the model open in the window, whose default connection is
    // offered; null for none.
    ReverseEngineerSheet(opf::model* current, QWidget* parent = nullptr);
    ~ReverseEngineerSheet() override;

    ReverseSourcePage* sourcePage() const { return sourcePage_; }
    DatabaseFiltersPage* filtersPage() const { return filtersPage_; }
    DatabaseInstanceFiltersPage* instancesPage() const { return instancesPage_; }
    ReverseTargetPage* targetPage() const { return targetPage_; }
    ReverseReadPage* readPage() const { return readPage_; }
    // Whether the read goes into the model open in the window rather than a new one.
    bool intoCurrentModel() const { return intoCurrent_ && current_ != nullptr; }
    void setIntoCurrentModel(bool into) { intoCurrent_ = into; }
    opf::model* currentModel() const { return current_; }
    // The server or data source connected to, as it may be shown.
    const QString& location() const { return location_; }
    // The model read, handed over on Finish; null otherwise.
    opf::model* takeReadModel();

    // No filters are kept: a read leaves the model open as it was.
    opf::model* filterModel() const override { return nullptr; }
    std::uint32_t databaseKind() const override { return kind_; }
    dbf::database* connection() const override { return connection_.get(); }
    dbf::reverse_engineer* reader() const override { return reader_.get(); }
    const DatabaseReadChoice& readChoice() const override { return choice_; }
    void setReadChoice(DatabaseReadChoice choice) override;
    bool skipsInstancePage() const override { return skipInstancePage_; }
    void setSkipInstancePage(bool skip) override { skipInstancePage_ = skip; }
    bool movingBack() const override { return WizardSheet::movingBack(); }
    bool comparesRead() const override { return false; }

private:
    friend class ReverseSourcePage;
    friend class ReverseReadPage;
    void adoptConnection(std::uint32_t kind, std::unique_ptr<dbf::database> connection,
                         std::unique_ptr<dbf::reverse_engineer> reader, const QString& location);
    void dropConnection();

    opf::model* current_ = nullptr;
    ReverseSourcePage* sourcePage_ = nullptr;
    DatabaseFiltersPage* filtersPage_ = nullptr;
    DatabaseInstanceFiltersPage* instancesPage_ = nullptr;
    ReverseTargetPage* targetPage_ = nullptr;
    ReverseReadPage* readPage_ = nullptr;
    bool intoCurrent_ = false;
    DatabaseReadChoice choice_;
    std::uint32_t kind_ = 0;
    QString location_;
    bool skipInstancePage_ = false;
    // The reader holds the connection: it goes first.
    std::unique_ptr<dbf::database> connection_;
    std::unique_ptr<dbf::reverse_engineer> reader_;
};

// Registers the "&Reverse Engineer..." command's sheet with the window: a
// model read opens in the window as its current model (the user asked
// first about unsaved changes of the one open), and `layOut` is given it
// then, to arrange the diagrams the window opened for it; a read into the
// open model is carried into it ("Reverse Engineer").
void installReverseEngineering(std::function<void(opf::model*)> layOut);

}  // namespace qm::wizards
