#include "diagram_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "copy_positions_dialog.h"
#include "diagram_settings_ids.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"
#include "settings_support.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kDpOutside = widgets::DialogForm::outside;
constexpr int kDpStatic = widgets::DialogForm::staticId;

constexpr int kDpName = 1808;
constexpr int kDpTemplateLink = 1317;
constexpr int kDpTemplate = 1877;
constexpr int kDpDisplayLink = 1318;
constexpr int kDpDisplay = 1878;
constexpr int kDpOptionsGroup = 1375;
constexpr int kDpSchemaBox = 1363;
constexpr int kDpBackground = 1041;
constexpr int kDpCanvasWidth = 1007;
constexpr int kDpCanvasHeight = 1010;
constexpr int kDpBorder = 1944;
constexpr int kDpFill = 2219;
constexpr int kDpRollover = 1945;
constexpr int kDpCopyPositions = 2045;
constexpr std::uint32_t kDpPerspective = 265;

constexpr auto kDpDiagramForm = std::to_array<FormControl>({
    {kDpStatic, FormKind::label, "&Name:", kDpOutside, 0},
    {kDpName, FormKind::edit, "", kDpOutside, 0},
    {kDpTemplateLink, FormKind::link, "Template:", kDpOutside, 1},
    {kDpTemplate, FormKind::combo, "", kDpOutside, 1},
    {kDpDisplayLink, FormKind::link, "Active Display:", kDpOutside, 2},
    {kDpDisplay, FormKind::combo, "", kDpOutside, 2},
    {kDpOptionsGroup, FormKind::group, "Diagram-wide Object Display Options", kDpOutside, 3},
    {1113, FormKind::check, "&Shadow", kDpOptionsGroup, 0},
    {1362, FormKind::check, "Name &Background", kDpOptionsGroup, 0},
    {1382, FormKind::check, "3D Outline/Separator", kDpOptionsGroup, 1},
    {kDpSchemaBox, FormKind::check, "&Schema", kDpOptionsGroup, 1},
    {1364, FormKind::check, "&Center Name", kDpOptionsGroup, 2},
    {1365, FormKind::check, "&Right Justify Icon", kDpOptionsGroup, 2},
    {1042, FormKind::label, "Background Color: ", kDpOutside, 4},
    {kDpBackground, FormKind::button, "", kDpOutside, 4},
    {kDpStatic, FormKind::label, "Canvas &Width:", kDpOutside, 5},
    {kDpCanvasWidth, FormKind::edit, "", kDpOutside, 5},
    {kDpStatic, FormKind::label, "&Height: ", kDpOutside, 5},
    {kDpCanvasHeight, FormKind::edit, "", kDpOutside, 5},
    {kDpStatic, FormKind::label, "Border:", kDpOutside, 6},
    {kDpBorder, FormKind::button, "", kDpOutside, 6},
    {kDpStatic, FormKind::label, "Fill:", kDpOutside, 6},
    {kDpFill, FormKind::button, "", kDpOutside, 6},
    {kDpRollover, FormKind::check, "Display Rollover Highlighting", kDpOutside, 7},
    {kDpCopyPositions, FormKind::button, "Copy Table Positions from Another Diagram...", kDpOutside, 8},
});

struct DpOptionRow {
    int control;
    std::uint32_t property;
};
constexpr DpOptionRow kDpOptions[] = {
    {1113, prop::display_table_shadow}, {1362, prop::draw_name_background}, {1382, prop::display_3d},
    {kDpSchemaBox, prop::display_table_owner}, {1364, prop::center_object_names}, {1365, prop::right_justify_icon},
};

constexpr std::uint32_t kDpWhite = 0xFFFFFF;

nbx::OPFPoint canvasSizeOf(const opf::object* o) {
    const opf::value_ref held = o->read_property(prop::canvas_size);
    const nbx::OPFPoint* point = held.as<nbx::OPFPoint>();
    return point != nullptr ? *point : nbx::OPFPoint{};
}

bool isDiagram(const opf::object* o) { return o != nullptr && o->type() == 5; }

}  // namespace

CnubixModelViewPP::CnubixModelViewPP(CnubixPropSheet* sheet) : SettingsPage(sheet, dialog::diagram, "Diagram") {}

bool CnubixModelViewPP::accepts(const opf::object* o) const { return isModelViewDomain(o); }

std::span<const FormControl> CnubixModelViewPP::formTemplate() const { return kDpDiagramForm; }

void CnubixModelViewPP::bindControls() {
    CnubixPropPage::bindControls();  // name and canvas edits on leaving them, check boxes on click
    const opf::object* first = firstObject();
    if (auto* schema = qobject_cast<QCheckBox*>(control(kDpSchemaBox)); schema != nullptr && first != nullptr) {
        const std::string name = nbx::NBXDatabase::schemaName(nbx::NBXObject::databaseType(first));
        if (!name.empty()) schema->setText(QString::fromStdString(name));
    }
    if (auto* copy = qobject_cast<QPushButton*>(control(kDpCopyPositions)); copy != nullptr && first != nullptr) {
        const std::string tables = nbx::NBXModel::metaNameObj(first->model(), 6, 0);
        copy->setText(QString("Copy %1 Positions from Another Diagram...").arg(QString::fromStdString(tables)));
        connect(copy, &QPushButton::clicked, this, [this] { copyPositions(); });
    }
    connectWell(control(kDpBackground), this, [this](std::uint32_t colour) {
        // One diagram's background: unchanged colours record nothing.
        const opf::object* first = firstObject();
        if (objects().size() == 1 && static_cast<std::uint32_t>(nbx::NBXObject::longProp(first, prop::background_color)) == colour)
            return;
        if (!nbx::NBXObjects::changeProp(objects(), prop::background_color, opf::long_property(static_cast<std::int32_t>(colour))))
            refresh(prop::background_color);
    });
    for (auto [well, property] : {std::pair{kDpBorder, prop::rollover_border_color}, std::pair{kDpFill, prop::rollover_fill_color}})
        connectWell(control(well), this, [this, edited = property](std::uint32_t colour) {
            if (!nbx::NBXObjects::changeProp(objects(), edited, opf::long_property(static_cast<std::int32_t>(colour))))
                refresh(edited);
        });
    // Ctrl+click on a link makes a new template (or display) for the edited diagrams.
    templateLink_ = CnubixHyperlink::attachTo(control(kDpTemplateLink));
    displayLink_ = CnubixHyperlink::attachTo(control(kDpDisplayLink));
    if (auto* templates = qobject_cast<QComboBox*>(control(kDpTemplate)))
        connect(templates, &QComboBox::activated, this, [this](int) { chooseTemplate(); });
    if (auto* display = qobject_cast<QComboBox*>(control(kDpDisplay)))
        connect(display, &QComboBox::activated, this, [this](int) { chooseDisplay(); });
    fillCombos();
}

void CnubixModelViewPP::rebind() {
    fillCombos();
    CnubixPropPage::rebind();
}

void CnubixModelViewPP::pointLinks() {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    if (templateLink_ != nullptr) {
        templateLink_->createType = 124;
        templateLink_->createOwner = first->model() != nullptr ? first->model()->as_object() : nullptr;
        templateLink_->objects = objects();
        templateLink_->inheritMode = true;
        templateLink_->setTargetObject(nbx::NBXObject::inheritsFromFirst(first));
        templateLink_->refreshTipText();
    }
    if (displayLink_ != nullptr) {
        const bool diagram = isDiagram(first);
        displayLink_->createType = diagram ? kDpPerspective : 0;
        displayLink_->createOwner = diagram ? first : nullptr;
        displayLink_->propertyId = prop::displayed_contents;
        displayLink_->objects = objects();
        displayLink_->setTargetObject(diagram ? nbx::diagrams::NBXDisplayDefinition::currentPerspective(first) : nullptr);
        displayLink_->refreshTipText();
    }
}

void CnubixModelViewPP::fillCombos() {
    const opf::object* first = firstObject();
    if (auto* templates = qobject_cast<QComboBox*>(control(kDpTemplate)))
        fillComboObjects(*templates, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, false);
    if (auto* display = qobject_cast<QComboBox*>(control(kDpDisplay))) {
        if (isDiagram(first))
            fillObjectComboOfTypes(*display, first, {kDpPerspective}, false, true, false);
        else
            display->clear();
    }
}

bool CnubixModelViewPP::showsProperty(std::uint32_t id) const {
    for (const DpOptionRow& row : kDpOptions)
        if (row.property == id) return true;
    return id == 1 || id == prop::background_color || id == prop::canvas_size || id == prop::rollover_border_color ||
           id == prop::rollover_fill_color || id == prop::rollover_highlighting || id == prop::displayed_contents;
}

void CnubixModelViewPP::refresh(std::uint32_t id) {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    CnubixPropPage::refresh(id);  // the name
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (id == 0)
        if (auto* templates = qobject_cast<QComboBox*>(control(kDpTemplate)))
            selectComboObject(*templates, nbx::NBXObject::inheritsFromFirst(first));
    if (objects().size() == 1) {
        if (id == 0 || id == prop::background_color) {
            bool found = false;
            const std::int32_t colour = nbx::NBXObject::longProp(first, prop::background_color, &found);
            showWellColour(control(kDpBackground), found ? static_cast<std::uint32_t>(colour) : kDpWhite);
        }
        if (id == 0 || id == prop::canvas_size) {
            const nbx::OPFPoint size = canvasSizeOf(first);
            for (auto [edit, value] : {std::pair{kDpCanvasWidth, size.x}, std::pair{kDpCanvasHeight, size.y}})
                if (auto* line = qobject_cast<QLineEdit*>(control(edit)); line != nullptr &&
                                                                           line->text() != QString::number(value))
                    line->setText(QString::number(value));
        }
    }
    for (auto [well, property] : {std::pair{kDpBorder, prop::rollover_border_color}, std::pair{kDpFill, prop::rollover_fill_color}})
        if (id == 0 || id == property) {
            bool differ = false;
            bool hasValue = false;
            showWellColour(control(well),
                           static_cast<std::uint32_t>(nbx::NBXObjects::longProp(objects(), property, differ, hasValue)));
        }
    if (id == 0 || id == prop::rollover_highlighting) {
        bool differ = false;
        bool hasValue = false;
        nbx::NBXObjects::boolProp(objects(), prop::rollover_highlighting, differ, &hasValue);
        // None of the diagrams says: the program's setting decides.
        const bool fallback = shell::settings().readInt("Settings", "Rollover Highlighting", 1) == 1;
        showBool(control(kDpRollover), objects(), prop::rollover_highlighting, hasValue ? false : fallback);
    }
    if (isDiagram(first) && (id == 0 || id == prop::displayed_contents))
        if (auto* display = qobject_cast<QComboBox*>(control(kDpDisplay)))
            selectComboObject(*display, nbx::diagrams::NBXDisplayDefinition::currentPerspective(first));
    for (const DpOptionRow& row : kDpOptions)
        if (id == 0 || id == row.property) showBool(control(row.control), objects(), row.property, false);
    if (id == 0 || id == prop::displayed_contents) pointLinks();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixModelViewPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const bool one = objects().size() == 1;
    for (int id : {kDpBackground, kDpCanvasWidth, kDpCanvasHeight})
        if (QWidget* w = control(id)) w->setEnabled(one);
    // The default diagram template inherits from nothing.
    const bool isDefault = nbx::NBXModel::defaultDomain(first->model(), first->type()) == first;
    for (int id : {kDpTemplate, kDpTemplateLink})
        if (QWidget* w = control(id)) w->setEnabled(!isDefault);
    for (int id : {kDpDisplay, kDpDisplayLink})
        if (QWidget* w = control(id)) w->setEnabled(isDiagram(first));
    if (QWidget* copy = control(kDpCopyPositions)) copy->setEnabled(isDiagram(first));
}

bool CnubixModelViewPP::applyControl(int controlId) {
    for (const DpOptionRow& row : kDpOptions)
        if (row.control == controlId) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            if (box == nullptr) return false;
            box->setTristate(false);
            return nbx::NBXObjects::setBoolProp(objects(), row.property, box->checkState() == Qt::Checked, false, false);
        }
    if (controlId == kDpRollover) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (box == nullptr) return false;
        box->setTristate(false);
        return nbx::NBXObjects::setBoolProp(objects(), prop::rollover_highlighting, box->checkState() == Qt::Checked,
                                            false, false);
    }
    if (controlId == kDpCanvasWidth || controlId == kDpCanvasHeight) return applyCanvasSize(controlId);
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixModelViewPP::applyCanvasSize(int controlId) {
    const opf::object* first = firstObject();
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (first == nullptr || edit == nullptr) return false;
    const std::optional<std::int32_t> typed = wholeNumberInRange(edit->text(), minCanvasSize, maxCanvasSize);
    if (!typed) return false;  // refused with a message; the size is shown again
    nbx::OPFPoint size = canvasSizeOf(first);
    std::int32_t& changed = controlId == kDpCanvasWidth ? size.x : size.y;
    if (changed == *typed) return true;  // the size it has: nothing is recorded
    changed = *typed;
    return nbx::NBXObjects::changeProp(objects(), prop::canvas_size, nbx::point_property(size));
}

void CnubixModelViewPP::chooseTemplate() {
    auto* templates = qobject_cast<QComboBox*>(control(kDpTemplate));
    opf::object* chosen = templates != nullptr ? comboSelectedData(*templates) : nullptr;
    if (chosen == nullptr || chosen == nbx::NBXObject::inheritsFromFirst(firstObject())) return;
    if (!nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)) refresh(0);
}

void CnubixModelViewPP::chooseDisplay() {
    opf::object* first = firstObject();
    auto* display = qobject_cast<QComboBox*>(control(kDpDisplay));
    if (!isDiagram(first) || display == nullptr) return;
    opf::object* chosen = comboSelectedData(*display);
    if (chosen == nbx::diagrams::NBXDisplayDefinition::currentPerspective(first)) return;
    // The model the page was opened on, whatever model is current now.
    opf::transaction_object change(first->model(), "Change Displayed Contents");
    const bool set = chosen != nullptr ? first->set_property(prop::displayed_contents, opf::reference_property(chosen))
                                       : first->delete_property(prop::displayed_contents);
    if (!set || !change.commit()) refresh(prop::displayed_contents);
}

void CnubixModelViewPP::copyPositions() {
    opf::object* target = firstObject();
    if (!isDiagram(target)) return;
    CopyTablePositionsDlg dialog(target, shell::dialogParent());
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.chosen() == nullptr) return;
    if (!copyTablePositions(target, dialog.chosen()))
        shell::showMessage(QMessageBox::Warning, "Transaction Failed. Rollback done!");
}

bool CnubixModelViewPP::notify(opf::subject& sender, const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    if (form() != nullptr && containsObject(msg.object()) &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove) && isDiagram(firstObject())) {
        fillCombos();  // a perspective came or went
        refresh(prop::displayed_contents);
    }
    return SettingsPage::notify(sender, msg);
}

}  // namespace qm::pages::settings
