#include "grid_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>

#include "core/diagram_settings.h"
#include "diagram_settings_ids.h"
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
constexpr int kGpOutside = widgets::DialogForm::outside;
constexpr int kGpStatic = widgets::DialogForm::staticId;

constexpr int kGpGridVisible = 1479;
constexpr int kGpSnap = 1480;
constexpr int kGpColour = 1476;
constexpr int kGpHorizontal = 1477;
constexpr int kGpVertical = 1478;
constexpr int kGpPageBounds = 1481;
constexpr int kGpPrintScale = 1482;

constexpr auto kGpGridForm = std::to_array<FormControl>({
    {kGpGridVisible, FormKind::check, "Grid &Visible", kGpOutside, 0},
    {kGpSnap, FormKind::check, "&Snap To Grid", kGpOutside, 1},
    {kGpStatic, FormKind::label, "Grid Color: ", kGpOutside, 2},
    {kGpColour, FormKind::button, "", kGpOutside, 2},
    {kGpStatic, FormKind::label, "&Horizontal:", kGpOutside, 3},
    {kGpHorizontal, FormKind::edit, "", kGpOutside, 3},
    {kGpStatic, FormKind::label, "Inches", kGpOutside, 3},
    {kGpStatic, FormKind::label, "&Vertical: ", kGpOutside, 4},
    {kGpVertical, FormKind::edit, "", kGpOutside, 4},
    {kGpStatic, FormKind::label, "Inches", kGpOutside, 4},
    {kGpPageBounds, FormKind::check, "Page &Bounds", kGpOutside, 5},
    {kGpStatic, FormKind::label, "&Print Scaling Factor:", kGpOutside, 6},
    {kGpPrintScale, FormKind::edit, "", kGpOutside, 6},
});

struct GpBoolRow {
    int control;
    std::uint32_t property;
    bool unset;
};
constexpr GpBoolRow kGpBools[] = {
    {kGpGridVisible, prop::grid_is_visible, false},
    {kGpSnap, prop::snap_to_grid, false},
    {kGpPageBounds, prop::page_bounds, true},
};

struct GpNumberRow {
    int control;
    std::uint32_t property;
    float (*read)(const opf::object*);
    double minimum;
    double maximum;
};
constexpr GpNumberRow kGpNumbers[] = {
    {kGpHorizontal, prop::horizontal_grid_spacing, &diagram::horizontalGridSpacing, CPPModelViewGrid::minSpacing,
     CPPModelViewGrid::maxSpacing},
    {kGpVertical, prop::vertical_grid_spacing, &diagram::verticalGridSpacing, CPPModelViewGrid::minSpacing,
     CPPModelViewGrid::maxSpacing},
    {kGpPrintScale, prop::print_scale, &diagram::printScale, CPPModelViewGrid::minPrintScale,
     CPPModelViewGrid::maxPrintScale},
};

// A step this small is no change: the edit shows the value rounded.
constexpr float kGpSmallestStep = 0.01f;

}  // namespace

bool isModelViewDomain(const opf::object* o) {
    return o != nullptr && (o->type() == 5 || o->type() == 124);
}

CPPModelViewGrid::CPPModelViewGrid(CnubixPropSheet* sheet) : SettingsPage(sheet, dialog::grid, "Grid") {}

bool CPPModelViewGrid::accepts(const opf::object* o) const { return isModelViewDomain(o); }

std::span<const FormControl> CPPModelViewGrid::formTemplate() const { return kGpGridForm; }

void CPPModelViewGrid::bindControls() {
    CnubixPropPage::bindControls();  // check boxes apply on click, edits on leaving them
    connectWell(control(kGpColour), this, [this](std::uint32_t colour) {
        if (!nbx::NBXObjects::changeProp(objects(), prop::grid_color, opf::long_property(static_cast<std::int32_t>(colour))))
            refresh(prop::grid_color);
    });
}

bool CPPModelViewGrid::showsProperty(std::uint32_t id) const {
    return (id >= prop::grid_is_visible && id <= prop::page_bounds) || id == prop::print_scale;
}

void CPPModelViewGrid::refresh(std::uint32_t id) {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (id == 0 || id == prop::grid_color)
        showWellColour(control(kGpColour), static_cast<std::uint32_t>(nbx::NBXObject::longProp(first, prop::grid_color)));
    for (const GpNumberRow& row : kGpNumbers) {
        if (id != 0 && id != row.property) continue;
        QString text = fourDigits(row.read(first));
        // The scale reads as a factor: "1.0", not "1.".
        if (row.control == kGpPrintScale && text.endsWith('.')) text += '0';
        if (auto* edit = qobject_cast<QLineEdit*>(control(row.control)); edit != nullptr && edit->text() != text)
            edit->setText(text);
    }
    for (const GpBoolRow& row : kGpBools)
        if (id == 0 || id == row.property)
            if (auto* box = qobject_cast<QCheckBox*>(control(row.control)))
                box->setChecked(nbx::NBXObject::boolProp(first, row.property, row.unset));
    setRefreshing(wasRefreshing);
    enableControls();
}

bool CPPModelViewGrid::applyControl(int controlId) {
    for (const GpBoolRow& row : kGpBools)
        if (row.control == controlId) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            return box != nullptr &&
                   nbx::NBXObjects::setBoolProp(objects(), row.property, box->isChecked(), false, false);
        }
    for (const GpNumberRow& row : kGpNumbers) {
        if (row.control != controlId) continue;
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        const opf::object* first = firstObject();
        if (edit == nullptr || first == nullptr) return false;
        const std::optional<double> typed = numberInRange(edit->text(), row.minimum, row.maximum);
        if (!typed) return false;  // refused with a message; the page shows the value again
        const float now = row.read(first);
        const float wanted = static_cast<float>(*typed);
        if (diagram::absFloat(wanted - now) <= kGpSmallestStep) {
            refresh(row.property);  // no change: the rounded value is shown again
            return true;
        }
        return nbx::NBXObjects::changeProp(objects(), row.property, opf::double_property(static_cast<double>(wanted)));
    }
    return CnubixPropPage::applyControl(controlId);
}


}  // namespace qm::pages::settings
