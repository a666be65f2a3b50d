#include "diagram_theme_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <map>

#include "framework/page_ids.h"
#include "hyperlink.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"
#include "theme_previews.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace type = nbx::meta_type;
constexpr int themeOutside = widgets::DialogForm::outside;

constexpr int kThemeTemplateCombo = 1877;
constexpr int kThemeTemplateLink = 1317;
constexpr int kThemeGridFrame = 1514;
constexpr int kThemePreviewFrame = 1434;
constexpr std::uint32_t kDiagramTemplateType = 124;

constexpr auto kThemeForm = std::to_array<FormControl>({
    {kThemeGridFrame, FormKind::group, "", themeOutside, 0},
    {1169, FormKind::label, "&Name:", themeOutside, 1},
    {control::name, FormKind::edit, "", themeOutside, 1},
    {kThemeTemplateLink, FormKind::link, "&Template:", themeOutside, 2},
    {kThemeTemplateCombo, FormKind::combo, "", themeOutside, 2},
    {1435, FormKind::label, "Sample Diagram:", themeOutside, 3},
    {kThemePreviewFrame, FormKind::group, "", themeOutside, 4},
});

// Which databases have a row.
enum class Shown { always, views, oracle };
struct TemplateRow {
    std::uint32_t property;
    std::uint32_t templateType;  // what the property references
    Shown shown;
};
constexpr TemplateRow kDiagramTemplateRow = {612, kDiagramTemplateType, Shown::always};
constexpr TemplateRow kGraphicsRows[] = {
    {347, type::table_graphics_template, Shown::always},
    {348, type::view_graphics_template, Shown::views},
    {341, type::mview_graphics_template, Shown::oracle},
    {349, type::relation_graphics_template, Shown::always},
    {375, type::view_relation_graphics_template, Shown::views},
    {376, type::ref_relation_graphics_template, Shown::oracle},
    {350, type::select_from_graphics_template, Shown::views},
    {351, type::column_graphics_template, Shown::always},
    {352, type::view_column_graphics_template, Shown::views},
    {238, type::mview_column_graphics_template, Shown::oracle},
    {527, type::child_graphics_template, Shown::always},
};

std::uint32_t templateTypeOf(std::uint32_t property) {
    if (property == kDiagramTemplateRow.property) return kDiagramTemplateRow.templateType;
    for (const TemplateRow& row : kGraphicsRows)
        if (row.property == property) return row.templateType;
    return 0;
}

selection sortedChildren(const opf::object* owner, std::uint32_t childType) {
    selection out;
    nbx::NBXObject::childObjs(owner, out, childType);
    std::stable_sort(out.begin(), out.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    return out;
}

// Whether `candidate` inherits, directly or not, from `theme`.
bool inheritsFrom(const opf::object* candidate, const opf::object* theme) {
    for (const opf::object* at = candidate; at != nullptr; at = at->inherits_from_at(0))
        if (at == theme) return true;
    return false;
}

}  // namespace

// The grid of the theme's templates: one reference item per row, offering
// the model's templates of the row's kind.
class ThemeTemplatesGrid : public grids::CPropEditGrid2, public grids::GridPropHolderObserver {
public:
    explicit ThemeTemplatesGrid(QWidget* parent) : CPropEditGrid2(parent) { setObjectName("themeGrid"); }

    void rowAdded(const grids::GridPropRow& row) override {
        if (row.kind == grids::GridPropRow::category) {
            addCategory(row.typeId, QString::fromStdString(row.caption), {});
            return;
        }
        if (row.kind != grids::GridPropRow::property || row.objects.empty()) return;
        const std::uint32_t templateType = templateTypeOf(row.propertyId);
        opf::object* root = row.objects.front()->model()->as_object();
        addPropertyItem(row.propertyId, row.objects, sortedChildren(root, templateType), templateType, true, root,
                        {});
        refreshItem(row.propertyId);
    }
    void rowRemoved(const grids::GridPropRow&) override {}
    void rowObjectsChanged(const grids::GridPropRow& row, const selection&) override {
        if (QTreeWidgetItem* item = findItemByPropId(row.propertyId))
            if (grids::CPropGridPropertyRow* record = propertyRow(item)) {
                record->objects = row.objects;
                refreshItem(row.propertyId);
            }
    }
    void onItemValueChanged(QTreeWidgetItem* item) override {
        if (editor() != nullptr && propertyRow(item) != nullptr) editor()->applyItem(*this, item);
    }
    void updateChoices(QTreeWidgetItem* item) override {
        const grids::CPropGridPropertyRow* row = propertyRow(item);
        if (row == nullptr || row->objects.empty()) return;
        fillReferenceChoices(item,
                             sortedChildren(row->objects.front()->model()->as_object(), templateTypeOf(row->propertyId)),
                             {});
    }
};

CPPDiagramTheme::CPPDiagramTheme(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1439, "Theme") {}

CPPDiagramTheme::~CPPDiagramTheme() {
    holder_.setObserver(nullptr);
    holder_.clear();
}

bool CPPDiagramTheme::accepts(const opf::object* o) const { return o != nullptr && o->type() == type::graphics_theme; }

std::span<const FormControl> CPPDiagramTheme::formTemplate() const { return kThemeForm; }

grids::CPropEditGrid2* CPPDiagramTheme::grid() const { return grid_; }

bool CPPDiagramTheme::showsProperty(std::uint32_t propertyId) const {
    return holder_.hasPropertyRow(propertyId) || CnubixPropPage::showsProperty(propertyId);
}

std::vector<std::uint32_t> CPPDiagramTheme::shownProperties() const {
    std::vector<std::uint32_t> out;
    for (const auto& row : holder_.rows())
        if (row->kind == grids::GridPropRow::property) out.push_back(row->propertyId);
    return out;
}

void CPPDiagramTheme::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* frame = qobject_cast<QGroupBox*>(control(kThemeGridFrame))) {
        frame->setFlat(true);
        grid_ = new ThemeTemplatesGrid(frame);
        grid_->setMinimumHeight(300);
        grid_->setEditor(this);
        frame->layout()->addWidget(grid_);
        holder_.setObserver(grid_);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control(kThemePreviewFrame))) {
        frame->setFlat(true);
        preview_ = new CnubixThemeListCtrl(frame);
        preview_->setFrameWidth(1);
        preview_->setMinimumHeight(230);
        frame->layout()->addWidget(preview_);
        connect(preview_, &CnubixThemeListCtrl::previewSizeChanged, this, &CPPDiagramTheme::queuePreview);
    }
    // The link goes to the theme inherited from; Ctrl+click makes a new
    // theme and lets the edited ones inherit from it.
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kThemeTemplateLink))) {
        link->createType = type::graphics_theme;
        link->inheritMode = true;
    }
    if (auto* templates = qobject_cast<QComboBox*>(control(kThemeTemplateCombo)))
        connect(templates, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseTemplate(index);
        });
    buildRows();
}

void CPPDiagramTheme::buildRows() {
    if (grid_ == nullptr || objects().empty()) return;
    if (holder_.findCategory("Diagram Template") != -1) {
        for (const char* caption : {"Diagram Template", "Graphic Templates"}) {
            const int index = holder_.findCategory(caption);
            if (index != -1) holder_.assignObjects(index, objects());
        }
        return;
    }
    const opf::object* first = firstObject();
    const std::uint32_t kind = nbx::NBXModel::databaseType(first->model());
    const bool views = nbx::NBXDatabase::supportsViews(kind);
    const bool oracle = nbx::NBXObject::isOracle(first);
    holder_.beginCategory("Diagram Template", objects(), 0);
    holder_.addProperty(kDiagramTemplateRow.property, objects());
    holder_.endCategory();
    holder_.beginCategory("Graphic Templates", objects(), 0);
    for (const TemplateRow& row : kGraphicsRows)
        if (row.shown == Shown::always || (row.shown == Shown::views && views) || (row.shown == Shown::oracle && oracle))
            holder_.addProperty(row.property, objects());
    holder_.endCategory();
}

void CPPDiagramTheme::rebind() {
    buildRows();
    CnubixPropPage::rebind();
}

void CPPDiagramTheme::fillTemplates() {
    auto* templates = qobject_cast<QComboBox*>(control(kThemeTemplateCombo));
    const opf::object* first = firstObject();
    if (templates == nullptr || first == nullptr) return;
    // Any other theme the edited one does not pass its look on to.
    templates->clear();
    templates->addItem("<None>", QVariant::fromValue<void*>(nullptr));
    for (opf::object* theme : sortedChildren(first->model()->as_object(), type::graphics_theme))
        if (!inheritsFrom(theme, first))
            templates->addItem(QString::fromStdString(opf::object_name(theme)), QVariant::fromValue<void*>(theme));
    opf::object* current = first->inherits_from_at(0);
    for (int i = 0; i < templates->count(); ++i)
        if (templates->itemData(i).value<void*>() == current) templates->setCurrentIndex(i);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kThemeTemplateLink))) {
        link->createOwner = first->model()->as_object();
        link->objects = objects();
        link->setTargetObject(current);
        link->refreshTipText();
    }
}

void CPPDiagramTheme::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(propertyId);
    if (propertyId == 0) {
        fillTemplates();
        if (grid_ != nullptr) grid_->refreshAllItems();
        rebuildPreview();
    } else if (grid_ != nullptr && holder_.hasPropertyRow(propertyId)) {
        grid_->refreshItem(propertyId);
        queuePreview();
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPDiagramTheme::enableControls() {
    const opf::object* first = firstObject();
    // The model's default theme inherits from no other.
    const bool isDefault =
        first != nullptr && nbx::NBXModel::defaultDomain(first->model(), type::graphics_theme) == first;
    for (int id : {kThemeTemplateLink, kThemeTemplateCombo})
        if (QWidget* w = control(id)) w->setEnabled(!isDefault);
}

void CPPDiagramTheme::chooseTemplate(int index) {
    auto* templates = qobject_cast<QComboBox*>(control(kThemeTemplateCombo));
    if (templates == nullptr || index < 0) return;
    auto* chosen = static_cast<opf::object*>(templates->itemData(index).value<void*>());
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    // The list may predate the theme's deletion: only a theme the model
    // still has is taken.
    const selection themes = sortedChildren(first->model()->as_object(), type::graphics_theme);
    if (chosen != nullptr && std::find(themes.begin(), themes.end(), chosen) == themes.end()) {
        refresh(0);
        return;
    }
    const QPointer<CPPDiagramTheme> alive(this);
    const bool taken = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                         : nbx::NBXObjects::deleteInheritsFrom(objects());
    if (!taken && !alive.isNull()) refresh(0);
}

void CPPDiagramTheme::applyItem(grids::CPropEditGrid2& grid, QTreeWidgetItem* item) {
    if (isRefreshing()) return;
    setRefreshing(true);
    grid.applyItemValue(item);
    // The model's value is shown again, whether it took the choice or not.
    if (const grids::CPropGridPropertyRow* row = grid.propertyRow(item)) grid.refreshItem(row->propertyId);
    setRefreshing(false);
    setEditing(false);
    queuePreview();
}

void CPPDiagramTheme::queuePreview() {
    if (previewQueued_) return;
    previewQueued_ = true;
    // Drawn once the change that asked for it is over: the preview draws
    // inside a change of its own.
    QTimer::singleShot(0, this, [this] {
        previewQueued_ = false;
        rebuildPreview();
    });
}

void CPPDiagramTheme::rebuildPreview() {
    opf::object* theme = firstObject();
    if (preview_ == nullptr || theme == nullptr || theme->model() == nullptr) return;
    if (theme->model()->in_transaction()) {
        queuePreview();
        return;
    }
    preview_->clear();
    if (themeSampleDiagram(theme->model()) == nullptr) return;  // the preview stays empty
    const int side = std::max(preview_->previewSide(), 1);
    preview_->addTheme(QString::fromStdString(opf::object_name(theme)), theme,
                       renderThemePreview(theme->model(), theme, side));
}

}  // namespace qm::pages
