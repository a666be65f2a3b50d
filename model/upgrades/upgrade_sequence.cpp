#include "upgrades/upgrade_sequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "models/new_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "upgrades/column_upgrades.h"
#include "upgrades/display_upgrades.h"
#include "upgrades/first_version_upgrades.h"
#include "upgrades/perspective_upgrades.h"
#include "upgrades/storage_upgrades.h"
#include "upgrades/template_upgrades.h"
#include "upgrades/unique_name_upgrades.h"
#include "upgrades/upgrade_run.h"

namespace nbx {
namespace upgrades {
namespace {

struct upgrade_step {
    const char* name;   // how tests and messages know the step
    const char* title;  // what it does, in the user's words
    bool counts;        // a false answer stops the sequence
    bool (*applies)(const upgrade_run&);
    bool (*run)(upgrade_run&);
};

struct upgrade_outcome {
    std::string failure;
    std::vector<std::string> notes;
};

upgrade_outcome& lastOutcome() {
    static upgrade_outcome outcome;
    return outcome;
}

bool everyFile(const upgrade_run&) { return true; }

bool rebindBuiltinTypes(upgrade_run& run) {
    if (NBXModel::rebindBuiltinTypesToCatalog(run.model())) return true;
    run.problem(run.root(), "a built-in Type could not be bound to the database's datatype again");
    return false;
}

bool buildThemePreviewSubset(upgrade_run& run) {
    new_model::createThemePreviewSubset(run.root());
    return true;
}

// The theme preview subset is an internal model subset; a 4.4 file has it
// when it was saved by a program that made it.
bool lacksThemePreview(const upgrade_run& run) {
    const file_version v = run.version();
    if (v.upToMajor(3) || v.within(4, 0, 3)) return true;
    return v.within(4, 4, 4) && run.root()->num_children_of_type(meta_type::internal_model_subset) == 0;
}

// In the order they run; each gate names the versions before the change.
const std::array<upgrade_step, 41> upgrade_steps = {{
    {"rebind built-in types", "binding the built-in Types to the datatype catalog", false, everyFile,
     rebindBuiltinTypes},
    {"very old models", "cleaning up a model of the first version", true,
     [](const upgrade_run& r) { return r.version().within(0, 0, 0); }, cleanUpVeryOldModel},
    {"graphics themes", "adding the graphics themes and ordering the columns physically", true,
     [](const upgrade_run& r) { return r.version().upToMajor(1); }, addGraphicsThemes},
    {"constraint name rules", "adding the naming rules of constraints and relations", true,
     [](const upgrade_run& r) { return r.version().upTo(2, 0); }, addConstraintNameRules},
    {"sequence name rule", "adding the naming rule and default template of sequences", true,
     [](const upgrade_run& r) { return r.version().upTo(2, 1); }, addSequenceNameRule},
    {"check templates and trigger events", "adding check constraint templates and converting trigger events", true,
     [](const upgrade_run& r) { return r.version().upToMajor(2); }, addCheckTemplatesAndTriggerEvents},
    {"main selects", "protecting each view's main SELECT", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 4); }, protectMainSelects},
    {"old storage objects", "folding old storage objects into their owners and applying size units", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 5); }, foldOldStorageObjects},
    {"initial and next", "widening INITIAL and NEXT to 64 bits", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 6); }, widenInitialAndNext},
    {"size", "widening SIZE to 64 bits", true, [](const upgrade_run& r) { return r.version().upTo(3, 7); }, widenSize},
    {"not-null constraint names", "keeping the names of generated not-null constraints", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 13); }, notNullConstraintNamesNotGenerated},
    {"view columns and nullability",
     "letting view columns follow their selects and tables keep one auto-increment column", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 15); }, viewColumnsNullabilityAndAutoIncrement},
    {"default template and column defaults", "adding the default template and moving column defaults", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 20); }, addDefaultTemplateAndColumnDefaults},
    {"user-defined property ids", "numbering the user-defined properties", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 23); }, userDefinedPropertyIds},
    {"parallel", "setting PARALLEL from DEGREE", true, [](const upgrade_run& r) { return r.version().upTo(3, 26); },
     parallelFromDegree},
    {"n values", "numbering the children of tables", true, [](const upgrade_run& r) { return r.version().upTo(3, 27); },
     numberTableChildren},
    {"obsolete name rules", "converting the naming rules of the older form", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 29) || r.version().within(4, 0, 1); },
     convertObsoleteNameRules},
    {"default lob storage template", "adding the default LOB storage template", false,
     [](const upgrade_run& r) { return r.isOracleKind() && (r.version().upTo(3, 30) || r.version().within(4, 0, 2)); },
     addDefaultLobStorageTemplate},
    {"carriage returns", "removing carriage returns from texts", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 32) || r.version().within(4, 0, 3); },
     removeCarriageReturns},
    {"partition lob storages", "letting the LOB storages of partitions follow their columns", false,
     [](const upgrade_run& r) { return r.isOracleKind() && (r.version().upTo(3, 32) || r.version().within(4, 0, 3)); },
     partitionLobStoragesFollowColumns},
    {"oracle storage texts", "removing Oracle storage scripts and resetting built-in texts", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 33); }, removeOracleStorageTexts},
    {"renamed properties", "converting sort orders, datatype lengths, partitioning keys and endpoints", true,
     [](const upgrade_run& r) { return r.version().upToMajor(3); }, convertRenamedProperties},
    {"theme preview", "building the theme preview", false, lacksThemePreview, buildThemePreviewSubset},
    {"parent optionality", "removing the parent optionality from the default relation templates", true,
     [](const upgrade_run& r) { return r.version().upTo(3, 34) || r.version().within(4, 0, 4); },
     removeParentOptionalityFromTemplates},
    {"note graphics", "adding the default note graphics template", false,
     [](const upgrade_run& r) { return r.version().upToMajor(3) || r.version().within(4, 0, 10); },
     addDefaultNoteGraphics},
    {"subset objects", "attaching the objects and types of model subsets", true,
     [](const upgrade_run& r) { return r.version().upTo(4, 12); }, attachSubsetObjects},
    {"n values again", "numbering the children of tables", true,
     [](const upgrade_run& r) { return r.version().upTo(4, 13); }, numberTableChildren},
    {"uniform size", "widening UNIFORM SIZE to 64 bits", true,
     [](const upgrade_run& r) { return r.version().upTo(4, 14); }, widenUniformSize},
    {"perspectives", "turning the display options of diagrams into perspectives", true,
     [](const upgrade_run& r) { return r.version().upToMajor(4); }, displayOptionsIntoPerspectives},
    {"internal diagram perspectives", "giving the internal diagrams their perspectives", true,
     [](const upgrade_run& r) { return r.version().within(5, 0, 2); }, internalDiagramPerspectives},
    {"trigger referencing names", "reading the REFERENCING names of Oracle triggers again", true,
     [](const upgrade_run& r) { return r.version().within(5, 0, 4); }, parseTriggerReferencingNames},
    {"explorer list template", "adding the default explorer list template", false,
     [](const upgrade_run& r) { return r.version().upTo(5, 6); }, addDefaultExplorerListTemplate},
    {"z order", "cleaning the Z order of diagrams", true, [](const upgrade_run& r) { return r.version().upTo(5, 8); },
     cleanDiagramZOrder},
    {"not-null checks and column orders",
     "turning NOT NULL check constraints into not-null constraints and "
     "building the column orders again",
     true, [](const upgrade_run& r) { return r.version().upToMajor(5); }, notNullChecksAndColumnOrders},
    {"relation types", "turning the identifying flag of relations into their type", true,
     [](const upgrade_run& r) { return r.version().upToMajor(6); }, relationTypesFromIdentifying},
    {"relation parent keys", "letting parent keys and indexes of relations follow their migrate option", true,
     [](const upgrade_run& r) { return r.version().upTo(7, 3); }, relationParentKeysFollowMigrateOption},
    {"view template", "adding the default view template", false,
     [](const upgrade_run& r) { return r.version().upTo(7, 6); }, addDefaultViewTemplate},
    {"synonym template", "adding the default synonym template", false,
     [](const upgrade_run& r) { return r.version().upTo(7, 7); }, addDefaultSynonymTemplate},
    {"tablespace groups", "turning tablespace group names into Tablespace Groups", true,
     [](const upgrade_run& r) { return r.version().upTo(7, 9); }, tablespaceGroupObjects},
    {"profiles", "turning user profile names into Profiles", true,
     [](const upgrade_run& r) { return r.version().upTo(7, 11); }, profileObjects},
    {"column display filters", "converting the column display filter of perspectives", true,
     [](const upgrade_run& r) { return r.version().upTo(7, 15); }, columnDisplayFilters},
}};

std::string versionText(file_version v) { return std::to_string(v.major) + "." + std::to_string(v.minor); }

std::string joinedProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    return text;
}

}  // namespace

std::vector<std::string> upgradeStepsFor(const upgrade_run& run) {
    std::vector<std::string> names;
    for (const upgrade_step& step : upgrade_steps)
        if (step.applies(run)) names.emplace_back(step.name);
    return names;
}

std::string takeUpgradeFailure() { return std::exchange(lastOutcome().failure, std::string()); }

std::vector<std::string> takeUpgradeNotes() { return std::exchange(lastOutcome().notes, {}); }

}  // namespace upgrades

bool NBXModel::upgradeModel(opf::model* m, std::int32_t major, std::int32_t minor) {
    upgrades::upgrade_outcome& outcome = upgrades::lastOutcome();
    outcome = {};
    if (m == nullptr) return false;
    upgrades::upgrade_run run(m, {major, minor});
    const std::string from = "meta model version " + upgrades::versionText(run.version());
    for (const upgrades::upgrade_step& step : upgrades::upgrade_steps) {
        if (!step.applies(run)) continue;
        // The step's own transaction: a refused change takes back the step
        // whole, never what the earlier steps did.
        opf::transaction_object step_changes(m, step.title);
        run.beginStep(&step_changes);
        const bool done = step.run(run);
        const bool kept = run.intact() && step_changes.commit();
        if (!kept) {
            // Refused by a hook without the framework's rollback: undone here.
            if (step_changes.is_open())
                step_changes.rollback();
            else
                step_changes.reset();
        }
        std::string what = upgrades::joinedProblems(run.problems());
        if (!kept && what.empty()) what = "a change was refused";
        if ((!done || !kept) && step.counts) {
            outcome.failure = "The model could not be upgraded from " + from + ": " + step.title + " failed" +
                              (what.empty() ? "." : ": " + what + ".");
            outcome.notes.clear();
            return false;
        }
        if (!done || !kept || !what.empty()) {
            outcome.notes.push_back("The model was upgraded from " + from + ", but " + step.title +
                                    (kept ? " was incomplete" : " was left undone") +
                                    (what.empty() ? "." : ": " + what + "."));
        }
    }
    return true;
}

}  // namespace nbx
