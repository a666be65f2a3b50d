#include "theme_picker_page.h"

#include <QGroupBox>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "framework/prop_edit_bar.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "theme_previews.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

constexpr std::uint32_t kPickerGraphicsTheme = 610;
constexpr int kListFrame = 1434;

// The list is no control kind of the form: it lives in a frame of its own.
constexpr auto kPickerForm = std::to_array<FormControl>({
    {kListFrame, FormKind::group, "", widgets::DialogForm::outside, 0},
});

}  // namespace

CnubixDiagramThemePickerPP::CnubixDiagramThemePickerPP(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 1566, "Theme") {}

bool CnubixDiagramThemePickerPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::diagram;
}

std::span<const FormControl> CnubixDiagramThemePickerPP::formTemplate() const { return kPickerForm; }

bool CnubixDiagramThemePickerPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kPickerGraphicsTheme || CnubixPropPage::showsProperty(propertyId);
}

void CnubixDiagramThemePickerPP::bindControls() {
    CnubixPropPage::bindControls();
    auto* frame = qobject_cast<QGroupBox*>(control(kListFrame));
    if (frame == nullptr) return;
    frame->setFlat(true);
    list_ = new CnubixThemeListCtrl(frame);
    list_->setFrameWidth(6);
    list_->setMinimumHeight(240);
    frame->layout()->addWidget(list_);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) {
        if (!isRefreshing()) chooseTheme(list_->row(entry));
    });
    // A double click selects the theme itself, once control is back in the
    // event loop (the selection replaces this page).
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* entry) {
        opf::object* theme = list_->themeAt(list_->row(entry));
        if (theme != nullptr && theme->model() != nullptr) postSelectObject(theme->model(), theme->id());
    });
    connect(list_, &CnubixThemeListCtrl::previewSizeChanged, this, &CnubixDiagramThemePickerPP::rebuildPreviews);
    rebuildPreviews();
}

void CnubixDiagramThemePickerPP::rebuildPreviews() {
    opf::object* first = firstObject();
    if (list_ == nullptr || first == nullptr || first->model() == nullptr) return;
    opf::model* m = first->model();
    if (themeSampleDiagram(m) == nullptr) return;  // the list stays as it was
    std::vector<opf::object*> themes;
    nbx::NBXObject::childObjs(m->as_object(), themes, nbx::meta_type::graphics_theme);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    list_->clear();
    const int side = std::max(list_->previewSide(), 1);
    for (opf::object* theme : themes)
        list_->addTheme(QString::fromStdString(opf::object_name(theme)), theme, renderThemePreview(m, theme, side));
    setRefreshing(wasRefreshing);
}

void CnubixDiagramThemePickerPP::rebind() {
    CnubixPropPage::rebind();
    rebuildPreviews();
}

void CnubixDiagramThemePickerPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || list_ == nullptr) return;
    // The page is built before it is given its diagrams.
    if (propertyId == 0 && list_->count() == 0) rebuildPreviews();
    if (propertyId != 0 && propertyId != kPickerGraphicsTheme) return;
    bool differs = false;
    opf::object* common = nbx::NBXObjects::referenceProp(objects(), kPickerGraphicsTheme, &differs);
    list_->setCurrentTheme(differs ? nullptr : common);
}

void CnubixDiagramThemePickerPP::chooseTheme(int row) {
    opf::object* theme = list_->themeAt(row);
    opf::object* first = firstObject();
    if (theme == nullptr || first == nullptr || first->model() == nullptr) return;
    // The list may predate the theme's deletion: only a theme the model
    // still has is given.
    std::vector<opf::object*> themes;
    nbx::NBXObject::childObjs(first->model()->as_object(), themes, nbx::meta_type::graphics_theme);
    if (std::find(themes.begin(), themes.end(), theme) == themes.end()) {
        rebuildPreviews();
        return;
    }
    const QPointer<CnubixDiagramThemePickerPP> alive(this);
    const bool taken = nbx::NBXObjects::setReferenceProp(objects(), kPickerGraphicsTheme, theme);
    if (alive.isNull()) return;
    if (taken) list_->setCurrentTheme(theme);
    refresh(kPickerGraphicsTheme);
}

}  // namespace qm::pages
