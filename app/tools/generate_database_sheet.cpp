#include "generate_database_sheet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <set>
#include <string>
#include <vector>

#include "dbf/schema_generation.h"
#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "alter_script_span.h"
#include "change_script_scope.h"
#include "database_compare_sheet.h"
#include "generation_run_context.h"
#include "host/modal_runner.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "schema_gen_options_tree.h"

namespace qm::tools {
namespace {

// The root's "Current Alter Script Schema Gen Options".
constexpr std::uint32_t kCurrentAlterOptionSet = 267;
// The entry that makes a new set of the sheet's kind and makes it current.
const QString kNewOptionSet = "<New>";

}  // namespace

// --- Option set ------------------------------------------------------------------------

OptionSetPage::OptionSetPage(GenerationHost& host)
    : WizardPage("Schema Generation Options"), owner_(host) {
    auto* layout = new QVBoxLayout(this);
    if (host.choosesChanges()) {
        scope_ = new ChangeScriptScopeBox(host.model(), this);
        layout->addWidget(scope_);
        connect(scope_, &ChangeScriptScopeBox::scopeChanged, this, [this] { updateNext(); });
    }
    auto* options = new QGroupBox("Schema Gen Options", this);
    auto* inner = new QVBoxLayout(options);
    tree_ = new SchemaGenOptionsTree(options);
    inner->addWidget(tree_, 1);
    auto* chooser = new QFormLayout;
    sets_ = new QComboBox(options);
    sets_->setObjectName("optionSets");
    chooser->addRow("&Option Set:", sets_);
    inner->addLayout(chooser);
    layout->addWidget(options, 1);
    // The page's own changes of the entry are made with the box's signals blocked.
    connect(sets_, &QComboBox::currentIndexChanged, this, &OptionSetPage::chooseSet);
}

bool OptionSetPage::onSetActive() {
    opf::model* m = owner_.model();
    const bool alter = owner_.alter();
    // A change script reads the current alter set as it stands: opening the
    // sheet must not add a change of its own to the history it scripts.
    opf::object* current = nullptr;
    if (alter) {
        current = opf::value_of<opf::object*>(*m->as_object(), kCurrentAlterOptionSet, nullptr);
        if (current == nullptr) current = firstSetOfKind();  // the one the generator would pick
    } else {
        current = nbx::NBXModel::currentSchemaGenOptionSet(m, true);
    }
    fillOptionSets();
    showSet(current);
    if (scope_ != nullptr) scope_->showState();
    updateNext();
    return true;
}

std::vector<opf::object*> OptionSetPage::setsOfKind() const {
    std::vector<opf::object*> found;
    opf::children_by_type(owner_.model()->as_object(), found, nbx::meta_type::schema_gen_option_set);
    std::erase_if(found, [this](const opf::object* set) {
        return nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set) != owner_.alter();
    });
    return found;
}

opf::object* OptionSetPage::firstSetOfKind() const {
    const std::vector<opf::object*> sets = setsOfKind();
    return sets.empty() ? nullptr : sets.front();
}

void OptionSetPage::fillOptionSets() {
    const QSignalBlocker quiet(sets_);
    sets_->clear();
    sets_->addItem(kNewOptionSet, QVariant());
    // Each set by its id, looked up again when it is chosen or the page is left.
    for (opf::object* set : setsOfKind())
        sets_->addItem(QString::fromStdString(opf::object_name(set)), QVariant::fromValue(set->id()));
    sets_->model()->sort(0);
}

void OptionSetPage::showSet(opf::object* set) {
    shown_ = set != nullptr ? set->id() : 0;
    tree_->setOptionSet(set);
    const int at = set != nullptr ? sets_->findData(QVariant::fromValue(set->id())) : sets_->findData(QVariant());
    const QSignalBlocker quiet(sets_);
    sets_->setCurrentIndex(at < 0 ? sets_->findText(kNewOptionSet, Qt::MatchExactly) : at);
}

void OptionSetPage::chooseSet(int index) {
    if (index < 0) return;
    opf::model* m = owner_.model();
    const bool alter = owner_.alter();
    const QVariant id = sets_->itemData(index);
    // A new set, or another one made current, is one undoable change.
    opf::transaction_object change(m, "Create New Option Set");
    opf::object* set = nullptr;
    bool made = false;
    if (!id.isValid()) {
        set = opf::framework::instance().create_object(nbx::meta_type::schema_gen_option_set, m->as_object());
        made = set != nullptr;
        if (set != nullptr && alter && !nbx::NBXSchemaGenOptionSet::setAsAlterScriptSchemaGenOptionSet(set, true))
            set = nullptr;
    } else {
        set = m->find_object(id.value<std::uint32_t>());
    }
    if (set == nullptr || !nbx::NBXModel::setCurrentSchemaGenOptionSet(m, set, !alter) || !change.commit()) {
        // Refused: whatever the change made goes again, and the page keeps its set.
        change.rollback();
        showSet(shown_ != 0 ? m->find_object(shown_) : nullptr);
        return;
    }
    if (made) {
        const QSignalBlocker quiet(sets_);
        sets_->addItem(QString::fromStdString(opf::object_name(set)), QVariant::fromValue(set->id()));
        sets_->model()->sort(0);
    }
    showSet(set);
}

void OptionSetPage::updateNext() {
    if (owner_.hostSheet().currentPage() == this) owner_.hostSheet().setButtonsEnabled(true, scope_ == nullptr || scope_->complete(), true);
}

bool OptionSetPage::onWizardNext() {
    if (scope_ != nullptr && !scope_->complete()) return false;
    owner_.optionSet = nullptr;
    const QVariant id = sets_->currentData();
    if (id.isValid()) owner_.optionSet = owner_.model()->find_object(id.value<std::uint32_t>());
    owner_.progressPage()->requestRun();
    return true;
}

// --- The run ---------------------------------------------------------------------------

ScriptProgressPage::ScriptProgressPage(GenerationHost& host)
    : WizardPage("Schema Script Generating..."), owner_(host) {
    auto* layout = new QVBoxLayout(this);
    log_ = new wizards::RunLog(this);
    log_->showProblemsApart("Schema Script Generation Warnings/Errors:");
    layout->addWidget(log_);
}

bool ScriptProgressPage::onSetActive() {
    if (!runNeeded_) return false;
    log_->clear();
    log_->resetCancel();
    succeeded_ = false;
    owner_.script.clear();
    owner_.hostSheet().setButtonsEnabled(false, false, true);
    // The run starts from a message of its own, once the page is on screen.
    QTimer::singleShot(0, this, [this] { run(); });
    return true;
}

bool ScriptProgressPage::onWizardNext() {
    runNeeded_ = false;
    return true;
}

bool ScriptProgressPage::onCancel() {
    if (!running_) return true;
    log_->requestCancel();
    return false;  // the generator stops at its next check; the sheet stays
}

void ScriptProgressPage::run() {
    running_ = true;
    opf::model* m = owner_.model();
    const std::uint32_t kind = nbx::NBXModel::databaseType(m);
    dbf::schema_generation* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(kind, made)) {
        log_->error("No DDL generator is installed for the model's database.");
        running_ = false;
        owner_.hostSheet().setButtonsEnabled(true, false, true);
        return;
    }
    const std::unique_ptr<dbf::schema_generation> generator(made);
    std::shared_ptr<opf::delta> summary;
    if (owner_.alter() && !takeAlterSpan(summary)) {
        // Nothing to script: the editor shows an empty script.
        running_ = false;
        succeeded_ = true;
        owner_.hostSheet().setButtonsEnabled(true, true, true);
        return;
    }
    // As quillmarsh-ddl fills its context: the option set first, since it
    // decides which objects are selected. A change script reads the span's
    // summary in place of a selection.
    WindowGenerationContext context(nullptr, nullptr, owner_.alter(), *log_);
    context.set_model(m);
    if (owner_.alter()) {
        context.set_transaction_summary(summary);
        context.set_option_set(owner_.optionSet);
    } else {
        context.set_option_set(owner_.optionSet != nullptr ? owner_.optionSet
                                                           : nbx::NBXModel::currentSchemaGenOptionSet(m, true));
        context.set_model_subset(nullptr);
        nbx::selectObjectsToGenerate(m, context, nullptr, {}, {});
    }
    generator->set_context(&context);
    const bool completed = generator->do_schema_generation();
    generator->set_context(nullptr);
    running_ = false;

    if (log_->cancelRequested()) {
        log_->log("The generation was cancelled; no script was made.");
    } else if (!completed) {
        log_->error("The generation failed; no script was made.");
    } else if (log_->errorCount() > 0) {
        log_->error("The generation reported errors; no script was made.");
    } else {
        std::size_t size = 0;
        for (const std::string& text : generator->generated_scripts()) size += text.size();
        owner_.script.reserve(static_cast<qsizetype>(size));
        for (const std::string& text : generator->generated_scripts())
            owner_.script.append(text.data(), static_cast<qsizetype>(text.size()));
        succeeded_ = true;
        log_->log("Schema generation completed.");
    }
    // Only a whole script goes on to the editor.
    owner_.hostSheet().setButtonsEnabled(true, succeeded_, true);
}

bool ScriptProgressPage::takeAlterSpan(std::shared_ptr<opf::delta>& summary) {
    const AlterSpan span =
        alterScriptSpan(owner_.model(), owner_.choosesChanges() ? ChangeScriptScopeBox::programScope() : AlterScope{});
    if (span.outcome == AlterSpan::changeGone) {
        // The change chosen was undone and dropped: the choice is void.
        shell::nubixSingleton& state = shell::nubixSingleton::instance();
        state.setAlterScopeName(QString());
        state.setFromChangeId(0);
        state.setFromChangeName(QString());
        log_->log("The change the script was to start from is no longer in the model's history; no script was made.");
        return false;
    }
    if (span.outcome == AlterSpan::nothing) {
        log_->log("The changes chosen hold nothing to script; the script is empty.");
        return false;
    }
    summary = span.summary;
    return true;
}

// --- The sheet -------------------------------------------------------------------------

GenerateDatabaseSheet::GenerateDatabaseSheet(opf::model* model, QWidget* parent, bool alter)
    : WizardSheet(alter ? "Generate Change Script" : "Generate Database", parent), model_(model), alter_(alter) {
    setObjectName(alter ? "changeScriptSheet" : "generateDatabaseSheet");
    // Room for the run's lines; the script page grows the sheet further.
    resize(640, 480);
    options_ = new OptionSetPage(*this);
    progress_ = new ScriptProgressPage(*this);
    schema_ = new SchemaGeneratePage(*this);
    addPage(options_);
    addPage(progress_);
    addPage(schema_);
}

GenerateDatabaseSheet::~GenerateDatabaseSheet() = default;

namespace {

// "Compare with Database" goes on from its compare: the alter script of
// what was moved into the database's model since it was read, the whole
// of that model's history, which is what brings the database in line.
class DatabaseCompareScript final : public QObject, public GenerationHost {
public:
    explicit DatabaseCompareScript(wizards::DatabaseCompareSheet& sheet) : QObject(&sheet), sheet_(sheet) {
        options_ = new OptionSetPage(*this);
        progress_ = new ScriptProgressPage(*this);
        schema_ = new SchemaGeneratePage(*this);
        sheet.addPage(options_);
        sheet.addPage(progress_);
        sheet.addPage(schema_);
    }
    wizards::WizardSheet& hostSheet() override { return sheet_; }
    // The database's model of the last read.
    opf::model* model() const override { return sheet_.comparedModel(); }
    bool alter() const override { return true; }
    bool choosesChanges() const override { return false; }
    ScriptProgressPage* progressPage() const override { return progress_; }

private:
    wizards::DatabaseCompareSheet& sheet_;
    OptionSetPage* options_ = nullptr;
    ScriptProgressPage* progress_ = nullptr;
    SchemaGeneratePage* schema_ = nullptr;
};

}  // namespace

void installGenerationTools() {
    wizards::setDatabaseCompareScriptPages([](wizards::DatabaseCompareSheet& sheet) { new DatabaseCompareScript(sheet); });
    auto launcher = [](bool alter) {
        return [alter](shell::CMainFrame& /*frame*/, opf::model* model) {
            GenerateDatabaseSheet sheet(model, shell::dialogParent(), alter);
            const shell::nubixSingleton& state = shell::nubixSingleton::instance();
            if (state.currentModel() == model) sheet.modelFile = state.currentPath();
            if (sheet.start()) shell::runModal(sheet);
        };
    };
    shell::registerGenerateDatabaseLauncher(launcher(false));
    shell::registerChangeScriptLauncher(launcher(true));
}

}  // namespace qm::tools
