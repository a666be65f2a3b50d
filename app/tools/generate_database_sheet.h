#pragma once
// "&Generate Database...": the forward DDL of the model the sheet was opened
// on, made through the front-end plug-in of its database and the same
// generator quillmarsh-ddl runs, so that one model and option set give one
// script, byte for byte. Its pages choose the option set (its options
// edited in the option tree), run the generation (cancellable; a run that
// fails, reports errors or is cancelled keeps Next disabled and says why)
// and show the script in the SQL editor, where it is saved, printed and run.
//
// "Generate Change &Script..." opens the same sheet for an alter script: the
// options page also chooses the changes it covers, and the run makes the
// alter script of that span of the history, as quillmarsh-ddl --alter does.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "run_context.h"
#include "schema_generate_page.h"
#include "wizard_sheet.h"

class QComboBox;
class QLabel;

namespace dbf {
class schema_generation;
}
namespace opf {
class delta;
class model;
class object;
}  // namespace opf

namespace qm::tools {

class ChangeScriptScopeBox;
class GenerationHost;
class ScriptProgressPage;
class SchemaGenOptionsTree;

// What the generation pages work on: the sheet they are in, the model whose
// script they make, and what the run hands on. "&Generate Database..." and
// "Generate Change &Script..." are sheets of their own; "Compare with
// Database" goes on from its compare to these pages, for the script of what
// was moved into the database's model.
class GenerationHost {
public:
    virtual ~GenerationHost() = default;
    virtual wizards::WizardSheet& hostSheet() = 0;
    virtual opf::model* model() const = 0;
    // Whether the pages make an alter script.
    virtual bool alter() const = 0;
    // Whether the user chooses the changes an alter script covers (else it
    // covers the model's whole history).
    virtual bool choosesChanges() const { return alter(); }
    virtual ScriptProgressPage* progressPage() const = 0;

    // The file the model was opened from (empty for a new model): the
    // script is never saved over it.
    QString modelFile;
    // The option set the run uses; null: the model's current one.
    opf::object* optionSet = nullptr;
    // The script of the last run that completed without errors.
    QByteArray script;
};

// The option sets of the run's kind (forward or alter); the model's current
// one is chosen first and its options shown in the tree. For a change
// script, which changes it covers.
// "<New>" makes a set of that kind and makes it current; choosing another
// set makes that one current (each an undoable change of the model).
class OptionSetPage : public wizards::WizardPage {
    Q_OBJECT
public:
    explicit OptionSetPage(GenerationHost& host);
    bool onSetActive() override;
    bool onWizardNext() override;
    QComboBox* optionSets() const { return sets_; }
    SchemaGenOptionsTree* optionsTree() const { return tree_; }
    // Null for a forward script.
    ChangeScriptScopeBox* scope() const { return scope_; }

private:
    // The model's sets of the sheet's kind, in the model's order.
    std::vector<opf::object*> setsOfKind() const;
    opf::object* firstSetOfKind() const;
    // "<New>" and the sets of the sheet's kind, sorted by name.
    void fillOptionSets();
    // The set (null: none) in the tree and chosen in the box ("<New>" for none).
    void showSet(opf::object* set);
    // The user chose an entry: "<New>" makes a set of the sheet's kind;
    // that set, or the one chosen, becomes the model's current set of the
    // kind, in one transaction. Refused, the page keeps the set it showed.
    void chooseSet(int index);
    void updateNext();

    GenerationHost& owner_;
    ChangeScriptScopeBox* scope_ = nullptr;
    QComboBox* sets_ = nullptr;
    SchemaGenOptionsTree* tree_ = nullptr;
    // The id of the set the page shows; 0 for none.
    std::uint32_t shown_ = 0;
};

// "Schema Script Generating...": the run, on the user-interface thread with
// the messages dispatched after each line and progress step.
class ScriptProgressPage : public wizards::WizardPage {
    Q_OBJECT
public:
    explicit ScriptProgressPage(GenerationHost& host);
    // Runs when a run is asked for; once its script has gone on, Back passes
    // over the page until the options page asks for a new run.
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onCancel() override;
    void requestRun() { runNeeded_ = true; }
    wizards::RunLog* runLog() const { return log_; }
    bool running() const { return running_; }
    bool succeeded() const { return succeeded_; }

private:
    void run();
    // The changes a change script covers; false, with the reason in the log,
    // when nothing is to be generated.
    bool takeAlterSpan(std::shared_ptr<opf::delta>& summary);

    GenerationHost& owner_;
    wizards::RunLog* log_ = nullptr;
    bool running_ = false;
    bool succeeded_ = false;
    bool runNeeded_ = true;
};

class GenerateDatabaseSheet : public wizards::WizardSheet, public GenerationHost {
    Q_OBJECT
public:
    // `alter`: the sheet makes a change script.
    explicit GenerateDatabaseSheet(opf::model* model, QWidget* parent = nullptr, bool alter = false);
    ~GenerateDatabaseSheet() override;

    wizards::WizardSheet& hostSheet() override { return *this; }
    opf::model* model() const override { return model_; }
    bool alter() const override { return alter_; }

    OptionSetPage* optionSetPage() const { return options_; }
    ScriptProgressPage* progressPage() const override { return progress_; }
    SchemaGeneratePage* schemaPage() const { return schema_; }

private:
    opf::model* model_;
    bool alter_;
    OptionSetPage* options_ = nullptr;
    ScriptProgressPage* progress_ = nullptr;
    SchemaGeneratePage* schema_ = nullptr;
};

// Makes "&Generate Database..." and "Generate Change &Script..." open their
// sheets: called once at start-up.
void installGenerationTools();

}  // namespace qm::tools
