#include "header_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QRadioButton>
#include <array>

#include "diagram_settings_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings_support.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kHpOutside = widgets::DialogForm::outside;
constexpr int kHpStatic = widgets::DialogForm::staticId;

constexpr int kHpFace = 1052;
constexpr int kHpSize = 1054;
constexpr int kHpStyle = 1058;
constexpr int kHpUnderline = 1060;
constexpr int kHpFontColour = 1050;
constexpr int kHpHeaderGroup = 1044;
constexpr int kHpHeaderSolid = 1398;
constexpr int kHpHeaderBlend = 1399;
constexpr int kHpSeparatorColour = 1069;
constexpr int kHpSeparatorHeight = 1073;
constexpr int kHpIconGroup = 1408;  // the template leaves this group without an id
constexpr int kHpIconSolid = 1403;
constexpr int kHpIconBlend = 1405;

constexpr auto kHpHeaderForm = std::to_array<FormControl>({
    {kHpStatic, FormKind::label, "Header &Font:", kHpOutside, 0},
    {kHpFace, FormKind::combo, "", kHpOutside, 0},
    {kHpSize, FormKind::combo, "", kHpOutside, 1},
    {kHpStyle, FormKind::combo, "", kHpOutside, 1},
    {kHpUnderline, FormKind::check, "Underline", kHpOutside, 2},
    {1059, FormKind::label, "&Name Foreground: ", kHpOutside, 3},
    {kHpFontColour, FormKind::button, "", kHpOutside, 3},
    {kHpHeaderGroup, FormKind::group, "Header Background", kHpOutside, 4},
    {kHpHeaderSolid, FormKind::radio, "Solid:", kHpHeaderGroup, 0},
    {1402, FormKind::button, "", kHpHeaderGroup, 0},
    {kHpHeaderBlend, FormKind::radio, "Blend:", kHpHeaderGroup, 1},
    {1400, FormKind::button, "", kHpHeaderGroup, 1},
    {kHpStatic, FormKind::label, "To:", kHpHeaderGroup, 1},
    {1401, FormKind::button, "", kHpHeaderGroup, 1},
    {1070, FormKind::label, "Separator Color: ", kHpOutside, 5},
    {kHpSeparatorColour, FormKind::button, "", kHpOutside, 5},
    {1074, FormKind::label, "Separator &Height: ", kHpOutside, 6},
    {kHpSeparatorHeight, FormKind::combo, "", kHpOutside, 6},
    {kHpIconGroup, FormKind::group, "Expand/Collapse Background", kHpOutside, 7},
    {kHpIconSolid, FormKind::radio, "Solid:", kHpIconGroup, 0},
    {1404, FormKind::button, "", kHpIconGroup, 0},
    {kHpIconBlend, FormKind::radio, "Blend:", kHpIconGroup, 1},
    {1406, FormKind::button, "", kHpIconGroup, 1},
    {kHpStatic, FormKind::label, "To:", kHpIconGroup, 1},
    {1407, FormKind::button, "", kHpIconGroup, 1},
});

// The wells written to every edited diagram.
struct HpWellRow {
    int control;
    std::uint32_t property;
};
constexpr HpWellRow kHpWells[] = {
    {kHpFontColour, prop::category_font_color},         {1402, prop::category_fill_color},
    {1400, prop::category_blend_from_color},          {1401, prop::category_blend_to_color},
    {1404, prop::expand_icon_fill_color},             {1406, prop::expand_icon_blend_from_color},
    {1407, prop::expand_icon_blend_to_color},
};

struct HpSolidRow {
    int solid;
    int blend;
    std::uint32_t property;
};
constexpr HpSolidRow kHpSolids[] = {{kHpHeaderSolid, kHpHeaderBlend, prop::category_fill_is_solid},
                                {kHpIconSolid, kHpIconBlend, prop::expand_icon_fill_is_solid}};

constexpr int kHpStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
constexpr int kHpDefaultSize = 9;
constexpr int kHpSeparatorHeights = 8;


int styleOf(const opf::object* o) {
    const std::int32_t weight = nbx::NBXObject::longProp(o, prop::category_font_weight);
    const bool bold = (weight == 0 ? 400 : weight) == 700;
    const bool italic = nbx::NBXObject::boolProp(o, prop::category_font_italic, false);
    return bold && italic ? styleBoldItalic : bold ? styleBold : italic ? styleItalic : styleRegular;
}

}  // namespace

QString styleName(int flags) {
    switch (flags) {
    case styleBold: return "Bold";
    case styleItalic: return "Italic";
    case styleBoldItalic: return "Bold Italic";
    default: return "Regular";
    }
}

int stylesOfFace(const QString& face) {
    int has = 0;
    for (const QString& variant : QFontDatabase::styles(face)) {
        const bool bold = QFontDatabase::weight(face, variant) >= QFont::Bold;
        const bool italic = QFontDatabase::italic(face, variant);
        has |= bold && italic ? styleBoldItalic : bold ? styleBold : italic ? styleItalic : styleRegular;
    }
    return has == 0 ? int(styleRegular) : has;
}

std::vector<int> offeredStyles(int has) {
    std::vector<int> offered;
    const bool regular = (has & styleRegular) != 0;
    const bool bold = (has & styleBold) != 0;
    const bool italic = (has & styleItalic) != 0;
    if (regular) offered.push_back(styleRegular);
    if (regular || bold) offered.push_back(styleBold);
    if (regular || italic) offered.push_back(styleItalic);
    if (!offered.empty() || (has & styleBoldItalic) == styleBoldItalic) offered.push_back(styleBoldItalic);
    return offered;
}

CPPModelViewCategory::CPPModelViewCategory(CnubixPropSheet* sheet) : SettingsPage(sheet, dialog::header, "Header") {}

bool CPPModelViewCategory::accepts(const opf::object* o) const { return isModelViewDomain(o); }

std::span<const FormControl> CPPModelViewCategory::formTemplate() const { return kHpHeaderForm; }

void CPPModelViewCategory::bindControls() {
    CnubixPropPage::bindControls();  // Underline applies on click
    if (auto* face = qobject_cast<QComboBox*>(control(kHpFace))) {
        face->addItems(QFontDatabase::families());
        // Without kHpStatic font the font controls stay off; colours still edit.
        const bool fonts = face->count() > 0;
        for (int id : {kHpFace, kHpSize, kHpStyle, kHpUnderline})
            if (QWidget* w = control(id)) w->setEnabled(fonts);
        connect(face, &QComboBox::activated, this, [this](int) { faceChosen(); });
    }
    if (auto* size = qobject_cast<QComboBox*>(control(kHpSize))) {
        for (int points : kHpStandardSizes) size->addItem(QString::number(points));
        connect(size, &QComboBox::activated, this, [this](int) { sizeChosen(); });
    }
    if (auto* style = qobject_cast<QComboBox*>(control(kHpStyle)))
        connect(style, &QComboBox::activated, this, [this](int) { styleChosen(); });
    if (auto* height = qobject_cast<QComboBox*>(control(kHpSeparatorHeight))) {
        QStringList heights{"None"};
        for (int i = 1; i < kHpSeparatorHeights; ++i) heights << QString::number(i);
        fillLineSizes(*height, heights, 0);
        connect(height, &QComboBox::activated, this, [this](int) { separatorChosen(); });
    }
    for (const HpWellRow& row : kHpWells)
        connectWell(control(row.control), this, [this, property = row.property](std::uint32_t colour) {
            if (!nbx::NBXObjects::changeProp(objects(), property, opf::long_property(static_cast<std::int32_t>(colour))))
                refresh(property);
        });
    connectWell(control(kHpSeparatorColour), this, [this](std::uint32_t colour) {
        // The samples are drawn in the chosen colour at once, whatever the model says.
        if (auto* height = qobject_cast<QComboBox*>(control(kHpSeparatorHeight))) drawLineSamples(*height, colour);
        if (!setOnFirst("Change Category Separator Color", prop::category_separator_color,
                        opf::long_property(static_cast<std::int32_t>(colour))))
            refresh(prop::category_separator_color);
    });
    for (const HpSolidRow& row : kHpSolids)
        for (int id : {row.solid, row.blend})
            if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
                connect(radio, &QRadioButton::clicked, this, [this, id, row] {
                    if (isRefreshing()) return;
                    if (!nbx::NBXObjects::changeProp(objects(), row.property, opf::bool_property(id == row.solid)))
                        refresh(row.property);
                });
}

void CPPModelViewCategory::fillStyles(const QString& face) {
    auto* style = qobject_cast<QComboBox*>(control(kHpStyle));
    if (style == nullptr) return;
    const std::vector<int> offered = offeredStyles(stylesOfFace(face));
    style->clear();
    for (int flags : offered) style->addItem(styleName(flags), flags);
}

bool CPPModelViewCategory::setOnFirst(const char* undoText, std::uint32_t propertyId,
                                      const opf::abstract_property& value) {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    // The model the page was opened on.
    opf::transaction_object change(first->model(), undoText);
    bool set = false;
    if (!nbx::NBXObject::setPropertyIfDifferent(first, propertyId, value, &set)) return false;
    return !set || change.commit();
}

void CPPModelViewCategory::faceChosen() {
    auto* face = qobject_cast<QComboBox*>(control(kHpFace));
    if (face == nullptr || isRefreshing()) return;
    fillStyles(face->currentText());
    if (!setOnFirst("Change Font Name", prop::category_font_name, opf::string_property(face->currentText().toStdString())))
        refresh(prop::category_font_name);
    else
        refresh(prop::category_font_weight);
}

void CPPModelViewCategory::sizeChosen() {
    auto* size = qobject_cast<QComboBox*>(control(kHpSize));
    if (size == nullptr || isRefreshing()) return;
    bool number = false;
    const int points = size->currentText().toInt(&number);
    if (!number || points <= 0) return;  // a size that is no positive number changes nothing
    if (!setOnFirst("Change Category Font Size", prop::category_font_size, opf::int_property(points)))
        refresh(prop::category_font_size);
}

void CPPModelViewCategory::styleChosen() {
    auto* style = qobject_cast<QComboBox*>(control(kHpStyle));
    opf::object* first = firstObject();
    if (style == nullptr || first == nullptr || first->model() == nullptr || isRefreshing()) return;
    const int flags = style->currentData().toInt();
    opf::transaction_object change(first->model(), "Change Category Font Style");
    bool weightSet = false;
    bool italicSet = false;
    const std::int32_t weight = (flags & styleBold) != 0 ? 700 : 400;
    if (!nbx::NBXObject::setPropertyIfDifferent(first, prop::category_font_weight, opf::int_property(weight),
                                                &weightSet) ||
        !nbx::NBXObject::setPropertyIfDifferent(first, prop::category_font_italic,
                                                opf::bool_property((flags & styleItalic) != 0), &italicSet) ||
        ((weightSet || italicSet) && !change.commit()))
        refresh(prop::category_font_weight);
}

void CPPModelViewCategory::separatorChosen() {
    auto* height = qobject_cast<QComboBox*>(control(kHpSeparatorHeight));
    if (height == nullptr || isRefreshing()) return;
    if (!setOnFirst("Change Category Separator Line Height", prop::category_separator_height,
                    opf::int_property(height->currentIndex())))
        refresh(prop::category_separator_height);
}

bool CPPModelViewCategory::applyControl(int controlId) {
    if (controlId == kHpUnderline) {
        auto* box = qobject_cast<QCheckBox*>(control(kHpUnderline));
        return box != nullptr && setOnFirst("Change Category Font Underline", prop::category_font_underline,
                                            opf::bool_property(box->isChecked()));
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPModelViewCategory::showsProperty(std::uint32_t id) const {
    return (id >= prop::category_fill_is_solid && id <= prop::category_separator_height) ||
           (id >= prop::expand_icon_fill_is_solid && id <= prop::expand_icon_blend_to_color);
}

void CPPModelViewCategory::refresh(std::uint32_t id) {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto wants = [id](std::uint32_t property) { return id == 0 || id == property; };
    if (wants(prop::category_font_name))
        if (auto* face = qobject_cast<QComboBox*>(control(kHpFace))) {
            const QString name = QString::fromStdString(nbx::NBXObject::stringProp(first, prop::category_font_name));
            // A face that matches no installed font leaves the list as it is.
            const int at = name.isEmpty() ? -1 : face->findText(name, Qt::MatchStartsWith);
            if (at >= 0 && at != face->currentIndex()) face->setCurrentIndex(at);
            fillStyles(face->currentText());
        }
    if (wants(prop::category_font_size))
        if (auto* size = qobject_cast<QComboBox*>(control(kHpSize))) {
            bool found = false;
            const std::int32_t points = nbx::NBXObject::longProp(first, prop::category_font_size, &found);
            size->setCurrentIndex(size->findText(QString::number(found ? points : kHpDefaultSize)));
        }
    if (id == 0 || id == prop::category_font_name || id == prop::category_font_weight ||
        id == prop::category_font_italic)
        if (auto* style = qobject_cast<QComboBox*>(control(kHpStyle))) {
            const int at = style->findData(styleOf(first));
            style->setCurrentIndex(at >= 0 ? at : 0);
        }
    if (wants(prop::category_font_underline))
        if (auto* box = qobject_cast<QCheckBox*>(control(kHpUnderline)))
            box->setChecked(nbx::NBXObject::boolProp(first, prop::category_font_underline, false));
    for (const HpWellRow& row : kHpWells)
        if (wants(row.property))
            showWellColour(control(row.control), static_cast<std::uint32_t>(nbx::NBXObject::longProp(first, row.property)));
    if (wants(prop::category_separator_color)) {
        const auto colour = static_cast<std::uint32_t>(nbx::NBXObject::longProp(first, prop::category_separator_color));
        showWellColour(control(kHpSeparatorColour), colour);
        if (auto* height = qobject_cast<QComboBox*>(control(kHpSeparatorHeight))) drawLineSamples(*height, colour);
    }
    if (wants(prop::category_separator_height))
        if (auto* height = qobject_cast<QComboBox*>(control(kHpSeparatorHeight))) {
            bool found = false;
            const std::int32_t index = nbx::NBXObject::longProp(first, prop::category_separator_height, &found);
            height->setCurrentIndex(found ? (index >= 0 && index < kHpSeparatorHeights ? index : -1) : 1);
        }
    for (const HpSolidRow& row : kHpSolids)
        if (wants(row.property)) {
            const bool solid = nbx::NBXObject::boolProp(first, row.property, false);
            if (auto* radio = qobject_cast<QRadioButton*>(control(solid ? row.solid : row.blend))) radio->setChecked(true);
        }
    setRefreshing(wasRefreshing);
    enableControls();
}


}  // namespace qm::pages::settings
