#include "copy_positions_dialog.h"

#include <QComboBox>
#include <array>

#include "framework/binding/combo_functions.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "widgets/dialog_form.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kCpOutside = widgets::DialogForm::outside;
constexpr int kCpDiagrams = 2047;
constexpr std::uint32_t kCpModelSubset = 4;
constexpr std::uint32_t kCpDiagram = 5;
constexpr std::uint32_t kCpTopLeft = 97;
constexpr std::uint32_t kCpModelObject = 36;

constexpr auto kCpCopyForm = std::to_array<FormControl>({
    {widgets::DialogForm::staticId, FormKind::label,
     "Select the Diagram that you would like to copy Table/View positions from:", kCpOutside, 0},
    {kCpDiagrams, FormKind::combo, "", kCpOutside, 1},
    {widgets::DialogForm::okId, FormKind::ok, "OK", kCpOutside, 2},
    {widgets::DialogForm::cancelId, FormKind::cancel, "Cancel", kCpOutside, 2},
});

}  // namespace

CopyTablePositionsDlg::CopyTablePositionsDlg(opf::object* target, QWidget* parent)
    : QDialog(parent), target_(target) {
    setWindowTitle("Copy Table Positions");
    setObjectName("copyTablePositions");
    form_ = std::make_unique<widgets::DialogForm>(*this, kCpCopyForm);
    auto* combo = form_->controlAs<QComboBox>(kCpDiagrams);
    const opf::object* root = target != nullptr && target->model() != nullptr ? target->model()->as_object() : nullptr;
    if (combo == nullptr || root == nullptr) return;
    std::vector<opf::object*> subsets;
    opf::children_by_type(root, subsets, kCpModelSubset);
    for (const opf::object* subset : subsets) {
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, kCpDiagram);
        for (opf::object* diagram : diagrams) {
            if (diagram == target) continue;
            const QString path = QString::fromStdString(nbx::NBXObject::stringProp(subset, 1) + "." +
                                                        nbx::NBXObject::stringProp(diagram, 1));
            combo->addItem(path, QVariant::fromValue(static_cast<void*>(diagram)));
        }
    }
}

CopyTablePositionsDlg::~CopyTablePositionsDlg() = default;

void CopyTablePositionsDlg::accept() {
    auto* combo = form_->controlAs<QComboBox>(kCpDiagrams);
    chosen_ = combo != nullptr && combo->currentIndex() >= 0
                  ? static_cast<opf::object*>(combo->currentData().value<void*>())
                  : nullptr;
    QDialog::accept();
}

bool copyTablePositions(opf::object* target, const opf::object* source) {
    if (target == nullptr || source == nullptr || target->model() == nullptr) return false;
    opf::transaction_object change(target->model(), "Copy Table Positions");
    for (const opf::object* figure : source->children()) {
        if (!nbx::diagrams::NBXDiagramFigures::isTableBase(figure->type())) continue;
        const opf::object* shown = nbx::NBXObject::referenceProp(figure, kCpModelObject);
        const opf::value_ref held = figure->read_property(kCpTopLeft);
        const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
        if (shown == nullptr || at == nullptr) continue;
        opf::object* mine = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(target, shown);
        if (mine == nullptr || mine->type() != figure->type()) continue;
        bool set = false;
        if (!nbx::NBXObject::setPropertyIfDifferent(mine, kCpTopLeft, nbx::point_property(*at), &set)) return false;
    }
    return change.commit();
}

}  // namespace qm::pages::settings
