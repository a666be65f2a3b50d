#include "model_source_page.h"

#include <QLabel>
#include <array>

#include "framework/page_ids.h"
#include "framework/prop_sheet.h"

namespace qm::pages::grids {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int sourceRows = widgets::DialogForm::noGroup;
constexpr int sourceName = widgets::DialogForm::outside;

// The name, the file's label and button on one row and the file below, the two options, then the actions:
// those between the model and its file, then those that leave the page.
constexpr auto kModelSourceForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", sourceName, 0},
    {control::name, FormKind::edit, "", sourceName, 0},
    {2211, FormKind::label, "&Model File:", sourceRows, 1},
    {2214, FormKind::button, "Browse...", sourceRows, 1},
    {2213, FormKind::label, "", sourceRows, 2},
    {2235, FormKind::check, "Store Smart Compare Info", sourceRows, 3},
    {2236, FormKind::check, "Auto Refresh", sourceRows, 4},
    {2479, FormKind::button, "&Refresh...", sourceRows, 5},
    {2480, FormKind::button, "&Update...", sourceRows, 5},
    {2221, FormKind::button, "&Sync...", sourceRows, 6},
    {2222, FormKind::button, "&Open...", sourceRows, 6},
});

}  // namespace

CPPModelSource::CPPModelSource(CnubixPropSheet* sheet)
    : CPPNewStyle(sheet, dialog, type, "Model Source", kModelSourceForm) {}

void CPPModelSource::bindControls() {
    CPPNewStyle::bindControls();
    // A long path must not widen the page past the pane: the text gives way,
    // and the whole path can still be selected and copied.
    if (auto* file = qobject_cast<QLabel*>(control(2213))) {
        file->setSizePolicy(QSizePolicy::Ignored, file->sizePolicy().verticalPolicy());
        file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
}

void registerModelSourcePage() {
    registerPageClass("CPPModelSource", [](CnubixPropSheet* sheet, const PageSpec& spec) -> CnubixPropPage* {
        if (spec.dialogId != CPPModelSource::dialog) return nullptr;
        return new CPPModelSource(sheet);
    });
}

}  // namespace qm::pages::grids
