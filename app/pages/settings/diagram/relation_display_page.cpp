#include "relation_display_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>

#include "diagram_settings_ids.h"
#include "framework/binding/hyperlink.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings_support.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kRdOutside = widgets::DialogForm::outside;

constexpr int kRdShowGroup = 1379;
constexpr int kRdStyleGroup = 1432;
constexpr int kRdShapeGroup = 1957;
constexpr int kRdEndsGroup = 1454;
constexpr int kRdViewEndsGroup = 1458;
constexpr int kRdPhrasesGroup = 1455;
constexpr int kRdKindsGroup = 1485;
constexpr int kRdNotation = 1436;
constexpr int kRdThreeD = 1437;
constexpr int kRdWidthLabel = 1958;
constexpr int kRdWidth = 1956;
constexpr int kRdViewBox = 1460;
constexpr int kRdSelectFromBox = 1486;
constexpr int kRdRefBox = 1487;
constexpr int kRdDashed = 2048;
constexpr int kRdThemeLink = 1407;
constexpr std::uint32_t kRdGraphicsTheme = 610;
constexpr std::uint32_t kRdDefaultRelationGraphics = 349;
constexpr std::int16_t kRdDefaultWidth = 4;

constexpr auto kRdRelationForm = std::to_array<FormControl>({
    {kRdShowGroup, FormKind::group, "Display Relation", kRdOutside, 0},
    {1374, FormKind::check, "&Name", kRdShowGroup, 0},
    {1357, FormKind::check, "Cardinality", kRdShowGroup, 0},
    {1483, FormKind::check, "&Parent to Child Phrase", kRdShowGroup, 1},
    {1484, FormKind::check, "&Child to Parent Phrase", kRdShowGroup, 1},
    {kRdStyleGroup, FormKind::group, "Line Style", kRdOutside, 1},
    {kRdNotation, FormKind::radio, "&Notation", kRdStyleGroup, 0},
    {kRdThreeD, FormKind::radio, "3D", kRdStyleGroup, 0},
    {kRdWidthLabel, FormKind::label, "&Width:", kRdStyleGroup, 0},
    {kRdWidth, FormKind::combo, "", kRdStyleGroup, 0},
    {kRdShapeGroup, FormKind::group, "Line Shape", kRdOutside, 2},
    {1433, FormKind::radio, "&Orthogonal", kRdShapeGroup, 0},
    {1434, FormKind::radio, "Diag&onal", kRdShapeGroup, 0},
    {kRdEndsGroup, FormKind::group, "Relation Endpoints Position", kRdOutside, 3},
    {1452, FormKind::radio, "&Center", kRdEndsGroup, 0},
    {1453, FormKind::radio, "&Straighten", kRdEndsGroup, 0},
    {1947, FormKind::radio, "Track First &PK/FK Column", kRdEndsGroup, 0},
    {kRdViewEndsGroup, FormKind::group, "View Relation Endpoints Position", kRdOutside, 4},
    {1461, FormKind::radio, "&Center", kRdViewEndsGroup, 0},
    {1462, FormKind::radio, "&Straighten", kRdViewEndsGroup, 0},
    {kRdPhrasesGroup, FormKind::group, "Display Verb Phrases", kRdOutside, 5},
    {1456, FormKind::radio, "&Middle", kRdPhrasesGroup, 0},
    {1457, FormKind::radio, "&Endpoints", kRdPhrasesGroup, 0},
    {kRdKindsGroup, FormKind::group, "Display Relations", kRdOutside, 6},
    {1459, FormKind::check, "&Table", kRdKindsGroup, 0},
    {kRdViewBox, FormKind::check, "&View", kRdKindsGroup, 0},
    {kRdSelectFromBox, FormKind::check, "&Select From", kRdKindsGroup, 0},
    {1463, FormKind::check, "&Template", kRdKindsGroup, 1},
    {kRdRefBox, FormKind::check, "&REF", kRdKindsGroup, 1},
    {kRdDashed, FormKind::check, "Display non-Identifying Relations With Dashed Line", kRdOutside, 7},
    {kRdThemeLink, FormKind::link, "", kRdOutside, 8},
});

// The check boxes: the property and what an unset diagram shows.
struct RdBoxRow {
    int control;
    std::uint32_t property;
    bool unset;
};
constexpr RdBoxRow kRdBoxes[] = {
    {1374, prop::display_rel_name, false},
    {1357, prop::display_rel_cardinality, false},
    {1483, prop::display_rel_parent_to_child_phrase, false},
    {1484, prop::display_rel_child_to_parent_phrase, false},
    {1459, prop::display_table_relations, true},
    {kRdViewBox, prop::display_view_relations, true},
    {kRdSelectFromBox, prop::display_select_from_relations, true},
    {1463, prop::display_inherits_relations, false},
    {kRdRefBox, prop::display_ref_relations, true},
    {kRdDashed, prop::display_dashed_non_ident_rels, false},
};

// The radio choices: the property, its kind, the value of each button and
// the button an unset diagram shows.
enum class RdStored { boolean, shortValue };
struct RdChoiceRow {
    std::uint32_t property;
    RdStored stored;
    std::array<int, 3> buttons;  // 0: no such button
    int unsetButton;
};
constexpr RdChoiceRow kRdChoices[] = {
    {prop::draw_diagonal_relation_lines, RdStored::boolean, {1433, 1434, 0}, 1433},
    {prop::auto_position_endpoints, RdStored::shortValue, {1452, 1453, 1947}, 1452},
    {prop::auto_position_select_from_rel_endpoints, RdStored::shortValue, {1461, 1462, 0}, 1461},
    {prop::display_relation_phrases_at_endpoints, RdStored::boolean, {1456, 1457, 0}, 1456},
};

bool logicalModel(std::uint32_t db) { return db == 321 || db == 322; }

// Checks the button, or none of the pair when `button` is 0.
void checkOnly(CnubixPropPage& page, std::span<const int> buttons, int button) {
    for (int id : buttons) {
        auto* radio = qobject_cast<QRadioButton*>(page.control(id));
        if (radio == nullptr) continue;
        radio->setAutoExclusive(false);
        radio->setChecked(id == button);
        radio->setAutoExclusive(true);
    }
}

}  // namespace

CPPModelViewDisplayOptions::CPPModelViewDisplayOptions(CnubixPropSheet* sheet, const QString& caption)
    : SettingsPage(sheet, dialog::relationDisplay, caption.isEmpty() ? QString("Relation") : caption) {}

bool CPPModelViewDisplayOptions::accepts(const opf::object* o) const { return isModelViewDomain(o); }

std::span<const FormControl> CPPModelViewDisplayOptions::formTemplate() const { return kRdRelationForm; }

void CPPModelViewDisplayOptions::bindControls() {
    CnubixPropPage::bindControls();  // the check boxes apply on click
    for (const RdChoiceRow& row : kRdChoices)
        for (int id : row.buttons)
            if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
                connect(radio, &QRadioButton::clicked, this, [this, id] {
                    if (!isRefreshing()) applyChoice(id);
                });
    for (int id : {kRdNotation, kRdThreeD})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                if (isRefreshing()) return;
                if (!nbx::NBXObjects::setBoolProp(objects(), prop::draw_3d, id == kRdThreeD, false, false))
                    refresh(prop::draw_3d);
            });
    if (auto* width = qobject_cast<QComboBox*>(control(kRdWidth))) {
        width->addItems({"3", "4", "5"});
        connect(width, &QComboBox::activated, this, [this, width](int) {
            if (isRefreshing()) return;
            std::string text = width->currentText().toStdString();
            if (!nbx::NBXObjects::setNumericPropFromString(objects(), prop::width_3d, text, false,
                                                           nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit,
                                                           nullptr, 0, 0, nullptr))
                refresh(prop::width_3d);
        });
    }
    themeLink_ = CnubixHyperlink::attachTo(control(kRdThemeLink));
}

void CPPModelViewDisplayOptions::applyChoice(int controlId) {
    for (const RdChoiceRow& row : kRdChoices)
        for (std::size_t i = 0; i < row.buttons.size(); ++i) {
            if (row.buttons[i] != controlId) continue;
            const bool done =
                row.stored == RdStored::boolean
                    ? nbx::NBXObjects::changeProp(objects(), row.property, opf::bool_property(i == 1))
                    : nbx::NBXObjects::changeProp(objects(), row.property,
                                                  opf::short_property(static_cast<std::int16_t>(i)));
            if (!done) refresh(row.property);  // refused: the model's value is shown again
            return;
        }
}

bool CPPModelViewDisplayOptions::applyControl(int controlId) {
    for (const RdBoxRow& row : kRdBoxes)
        if (row.control == controlId) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            if (box == nullptr) return false;
            if (row.property == prop::display_dashed_non_ident_rels)
                return nbx::NBXObjects::setBoolProp(objects(), row.property, box->isChecked(), false, false);
            return nbx::NBXObjects::changeProp(objects(), row.property, opf::bool_property(box->isChecked()));
        }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPModelViewDisplayOptions::showsProperty(std::uint32_t id) const {
    for (const RdBoxRow& row : kRdBoxes)
        if (row.property == id) return true;
    for (const RdChoiceRow& row : kRdChoices)
        if (row.property == id) return true;
    return id == prop::draw_3d || id == prop::width_3d;
}

void CPPModelViewDisplayOptions::refresh(std::uint32_t id) {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    for (const RdBoxRow& row : kRdBoxes)
        if (id == 0 || id == row.property)
            if (auto* box = qobject_cast<QCheckBox*>(control(row.control)))
                box->setChecked(nbx::NBXObject::boolProp(first, row.property, row.unset));
    for (const RdChoiceRow& row : kRdChoices) {
        if (id != 0 && id != row.property) continue;
        int button = row.unsetButton;
        if (first->has_property(row.property)) {
            const int index = row.stored == RdStored::boolean
                                  ? (nbx::NBXObject::boolProp(first, row.property, false) ? 1 : 0)
                                  : nbx::NBXObject::shortProp(first, row.property, 0);
            if (index >= 0 && index < static_cast<int>(row.buttons.size()) && row.buttons[index] != 0)
                button = row.buttons[index];
        }
        checkOnly(*this, row.buttons, button);
    }
    if (id == 0 || id == prop::draw_3d) {
        bool differ = false;
        bool hasValue = false;
        const bool threeD = nbx::NBXObjects::boolProp(objects(), prop::draw_3d, differ, &hasValue);
        const std::array<int, 2> pair{kRdNotation, kRdThreeD};
        checkOnly(*this, pair, differ ? 0 : (threeD ? kRdThreeD : kRdNotation));
    }
    if (id == 0 || id == prop::width_3d)
        if (auto* width = qobject_cast<QComboBox*>(control(kRdWidth))) {
            bool differ = false;
            const std::int16_t value = nbx::NBXObjects::shortProp(objects(), prop::width_3d, kRdDefaultWidth, differ);
            const int at = width->findText(QString::number(differ ? kRdDefaultWidth : value), Qt::MatchStartsWith);
            width->setCurrentIndex(at);
        }
    if (id == 0) pointThemeLink();
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPModelViewDisplayOptions::pointThemeLink() {
    if (themeLink_ == nullptr) return;
    opf::object* theme = nbx::NBXObject::referenceProp(firstObject(), kRdGraphicsTheme);
    opf::object* relationGraphics = nbx::NBXObject::referenceProp(theme, kRdDefaultRelationGraphics);
    themeLink_->setTargetObject(relationGraphics);
    themeLink_->setText(relationGraphics != nullptr
                            ? QString::fromStdString(nbx::NBXObject::stringProp(relationGraphics, 1))
                            : QString());
}

void CPPModelViewDisplayOptions::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    bool differ = false;
    bool hasValue = false;
    const bool threeD = nbx::NBXObjects::boolProp(objects(), prop::draw_3d, differ, &hasValue);
    for (int id : {kRdWidth, kRdWidthLabel})
        if (QWidget* w = control(id)) w->setEnabled(threeD);
    // A logical model has no views, REF types or select-from lines.
    const bool logical = logicalModel(dbmsType());
    for (int id : {kRdViewBox, kRdSelectFromBox, kRdRefBox})
        if (QWidget* w = control(id)) {
            w->setVisible(!logical);
            w->setEnabled(!logical);
        }
    if (QWidget* dashed = control(kRdDashed)) {
        // Dashed lines are the IE notation's way to tell non-identifying relations.
        const bool ie = nbx::diagrams::NBXDiagramFigures::notation(first) == 1;
        dashed->setVisible(ie);
        dashed->setEnabled(ie);
    }
    if (QWidget* link = control(kRdThemeLink)) link->setVisible(themeLink_ != nullptr && themeLink_->targetObject());
}


}  // namespace qm::pages::settings
