#include "graphics_page.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QRegularExpressionValidator>
#include <array>
#include <tuple>

#include "bitmap_combo.h"
#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "graphics_forms.h"
#include "header_page.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"
#include "settings_support.h"

namespace qm::pages::settings {

struct GrFontProps {
    std::uint32_t name, size, colour, weight, italic, underline, strikeOut;
    const char* word;
};

namespace {

using widgets::FormControl;

// The font properties of each target.
constexpr GrFontProps kGrFonts[] = {
    {105, 106, 107, 108, 109, 110, 111, "Name"},
    {519, 520, 521, 522, 523, 524, 525, "Text"},
    {1133, 1134, 1135, 1136, 1137, 1138, 1139, "Property"},
    {1140, 1141, 1142, 1143, 1144, 1145, 1146, "Label"},
};
// The controls of a font group: the main one, and the foreign-key and
// primary-key fonts of column symbols.
struct GrFontControls {
    int face, style, size, underline, strikeOut, colour;
};
constexpr GrFontControls kGrMainGroup{graphics::face,      graphics::style,     graphics::size,
                                      graphics::underline, graphics::strikeOut, graphics::fontColour};
constexpr GrFontControls kGrKeyGroups[] = {{1241, 2227, 2225, 2228, 2229, 2224}, {1243, 2232, 2226, 2233, 2234, 2223}};
constexpr GrFontProps kGrKeyFonts[] = {{354, 355, 356, 357, 358, 359, 360, "FK"},
                                       {1096, 1097, 1098, 1099, 1100, 1101, 1102, "PK"}};
// The option radios of the key fonts: each button's value of the option.
struct GrKeyOption {
    std::uint32_t property;
    std::array<std::pair<int, std::int16_t>, 4> buttons;  // control 0: none
    std::int16_t specify;                                  // the value that lets the group be edited
    const char* undoText;
};
constexpr GrKeyOption kGrKeyOptions[] = {
    {353, {{{1138, 0}, {1135, 1}, {1136, 2}, {1137, 3}}}, 3, "Change FK Font/Color Option"},
    {1095, {{{1142, 0}, {1141, 1}, {0, 0}, {0, 0}}}, 1, "Change PK Font/Color Option"},
};
constexpr const char* kGrDefaultFace = "Times New Roman";
constexpr int kGrDefaultSize = 9;
constexpr int kGrStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
constexpr int kGrLineWidths = 9;

constexpr std::uint32_t kGrNameBackground = 113;
constexpr std::uint32_t kGrNameIsSolid = 476;
constexpr std::uint32_t kGrNameBlendFrom = 477;
constexpr std::uint32_t kGrNameBlendTo = 478;
constexpr std::uint32_t kGrFill = 216;
constexpr std::uint32_t kGrFillIsSolid = 479;
constexpr std::uint32_t kGrFillBlendFrom = 480;
constexpr std::uint32_t kGrFillBlendTo = 481;
constexpr std::uint32_t kGrLine = 212;
constexpr std::uint32_t kGrLineWidth = 215;
constexpr std::uint32_t kGrHorizontal = 19;
constexpr std::uint32_t kGrVertical = 27;
constexpr std::uint32_t kGrRolloverBorder = 1030;
constexpr std::uint32_t kGrRolloverFill = 1031;
constexpr std::uint32_t kGrRollover = 1032;
constexpr std::uint32_t kGrTopLeft = 97;
constexpr std::uint32_t kGrWidth = 98;
constexpr std::uint32_t kGrHeight = 99;
constexpr std::uint32_t kGrIcon = 1348;
constexpr std::uint32_t kGrIconType = 339;
constexpr std::uint32_t kGrImageData = 211;
constexpr std::uint32_t kGrDiagram = 5;

constexpr int kGrWhite = 0xFFFFFF;
constexpr int kGrMixedBlend = 150 | (150 << 8) | (150 << 16);

// The wells that set one Long colour on every edited object.
struct GrWellRow {
    int control;
    std::uint32_t property;
    const char* undoText;  // null: "Change <target word> Fill Color"
};
constexpr GrWellRow kGrWells[] = {
    {graphics::nameColour, kGrNameBackground, "Change Name Background Color"},
    {graphics::nameBlendFrom, kGrNameBlendFrom, "Change Name Background Blend From Color"},
    {graphics::nameBlendTo, kGrNameBlendTo, "Change Name Background Blend To Color"},
    {graphics::fillColour, kGrFill, nullptr},
    {graphics::fillBlendFrom, kGrFillBlendFrom, "Change Blend Fill From Color"},
    {graphics::fillBlendTo, kGrFillBlendTo, "Change Blend Fill To Color"},
    {graphics::lineColour, kGrLine, "Change Line Color"},
    {graphics::rolloverBorder, kGrRolloverBorder, "Change Rollover Border Color"},
    {graphics::rolloverFill, kGrRolloverFill, "Change Rollover Fill Color"},
};

struct GrSolidRow {
    int solid;
    int blend;
    std::uint32_t property;
};
constexpr GrSolidRow kGrSolids[] = {{graphics::nameSolid, graphics::nameBlend, kGrNameIsSolid}, {graphics::fillSolid, graphics::fillBlend, kGrFillIsSolid}};

// Item kinds of the icon list.
enum IconItem { newIcon = bitmapTextOnly, defaultIcon = bitmapTypeImage, iconObject = bitmapPicture };
constexpr int kGrIconKindRole = bitmapKindRole;

// The objects' common value of the property read by `read`, or nothing
// when they differ.
template <class T, class Read>
std::optional<T> common(const nbx::selection& objects, Read read) {
    std::optional<T> value;
    for (const opf::object* o : objects) {
        const T v = read(o);
        if (!value)
            value = v;
        else if (*value != v)
            return std::nullopt;
    }
    return value;
}

std::int32_t longOr(const opf::object* o, std::uint32_t property, std::int32_t fallback) {
    bool found = false;
    const std::int32_t v = nbx::NBXObject::longProp(o, property, &found);
    return found ? v : fallback;
}

int alignmentIndex(std::int32_t value) { return value == 0 ? 0 : (value == 2 || value == 8) ? 2 : 1; }

bool onDiagram(const opf::object* o) { return o != nullptr && o->owner() != nullptr && o->owner()->type() == kGrDiagram; }

bool isTemplate(const opf::object* o) { return nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(o, true); }

// Group 0 is the main font group, 1 the foreign-key font, 2 the primary-key font.
constexpr int kGrGroups = 3;
const GrFontControls& groupControls(int group) { return group == 0 ? kGrMainGroup : kGrKeyGroups[group - 1]; }

void setChecked3(QCheckBox* box, std::optional<bool> value) {
    if (box == nullptr) return;
    box->setTristate(!value.has_value());
    box->setCheckState(!value ? Qt::PartiallyChecked : (*value ? Qt::Checked : Qt::Unchecked));
}

}  // namespace

FontTarget& CnubixDrawingPP::fontTarget() {
    static FontTarget target = FontTarget::name;
    return target;
}

FontTarget CnubixDrawingPP::target() const {
    // Pages without the radios edit the graphics::name font: a target chosen on
    // another page must not make them write fonts their user never sees.
    return hasFontTargets(templateId()) ? fontTarget() : FontTarget::name;
}

CnubixDrawingPP::CnubixDrawingPP(CnubixPropSheet* sheet, int templateId)
    : SettingsPage(sheet, templateId, "Graphics") {}

bool CnubixDrawingPP::accepts(const opf::object* o) const {
    return o != nullptr && nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(o, false) && o->type() != 255 &&
           o->type() != 256;
}

std::span<const FormControl> CnubixDrawingPP::formTemplate() const { return graphicsForm(templateId()); }

void CnubixDrawingPP::bindControls() {
    CnubixPropPage::bindControls();  // name, check boxes and edits
    for (int group = 0; group < kGrGroups; ++group) {
        const GrFontControls& ids = groupControls(group);
        if (auto* faces = qobject_cast<QComboBox*>(control(ids.face))) {
            faces->addItems(QFontDatabase::families());
            connect(faces, &QComboBox::activated, this, [this, group](int) { faceChosen(group); });
            if (faces->count() == 0)  // no face installed: nothing to choose
                for (int id : {ids.face, ids.style, ids.size, ids.underline, ids.strikeOut})
                    if (QWidget* w = control(id)) w->setEnabled(false);
        }
        if (auto* sizes = qobject_cast<QComboBox*>(control(ids.size))) {
            for (int points : kGrStandardSizes) sizes->addItem(QString::number(points));
            connect(sizes, &QComboBox::activated, this, [this, group](int) { sizeChosen(group); });
        }
        if (auto* styles = qobject_cast<QComboBox*>(control(ids.style)))
            connect(styles, &QComboBox::activated, this, [this, group](int) { styleChosen(group); });
        connectWell(control(ids.colour), this, [this, group](std::uint32_t colour) {
            const GrFontProps& f = fontsOf(group);
            if (!setOnAll(QString("Change %1 Font Color").arg(f.word), f.colour,
                          opf::long_property(static_cast<std::int32_t>(colour))))
                refresh(0);
        });
    }
    for (const GrKeyOption& option : kGrKeyOptions)
        for (auto [id, value] : option.buttons)
            if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
                connect(radio, &QRadioButton::clicked, this, [this, &option, chosen = value] {
                    if (!isRefreshing() && !setOnAll(option.undoText, option.property, opf::short_property(chosen)))
                        refresh(0);
                    else
                        enableControls();
                });
    if (auto* widths = qobject_cast<QComboBox*>(control(graphics::lineWidth))) {
        QStringList texts;
        for (int i = 0; i < kGrLineWidths; ++i) texts << QString::number(i);
        fillLineSizes(*widths, texts, 0);
        connect(widths, &QComboBox::activated, this, [this](int position) {
            if (!isRefreshing() && !setOnAll("Change Line Size", kGrLineWidth, opf::int_property(position)))
                refresh(kGrLineWidth);
        });
    }
    if (auto* h = qobject_cast<QComboBox*>(control(graphics::horizontal))) {
        h->addItems({"Left", "Center", "Right"});
        connect(h, &QComboBox::activated, this, [this](int position) {
            if (!isRefreshing() && !setOnAll("Align Horizontally", kGrHorizontal, opf::int_property(position)))
                refresh(kGrHorizontal);
        });
    }
    if (auto* v = qobject_cast<QComboBox*>(control(graphics::vertical))) {
        v->addItems({"Top", "Center", "Bottom"});
        connect(v, &QComboBox::activated, this, [this](int position) {
            if (!isRefreshing() && !setOnAll("Align Vertically", kGrVertical, opf::int_property(position * 4)))
                refresh(kGrVertical);
        });
    }
    const std::array<std::pair<int, FontTarget>, 4> radios{{{graphics::targetName, FontTarget::name},
                                                           {graphics::targetLabel, FontTarget::label},
                                                           {graphics::targetProp, FontTarget::property},
                                                           {graphics::targetComment, FontTarget::comment}}};
    for (auto [id, which] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, chosen = which] {
                if (isRefreshing()) return;
                fontTarget() = chosen;  // shows the target's font; nothing is written
                refresh(0);
            });
    for (const GrWellRow& row : kGrWells)
        connectWell(control(row.control), this, [this, row](std::uint32_t colour) {
            if (row.property == kGrLine)
                if (auto* widths = qobject_cast<QComboBox*>(control(graphics::lineWidth))) drawLineSamples(*widths, colour);
            const QString undo = row.undoText != nullptr
                                     ? QString(row.undoText)
                                     : QString("Change %1 Fill Color").arg(kGrFonts[int(target())].word);
            if (!setOnAll(undo, row.property, opf::long_property(static_cast<std::int32_t>(colour)))) refresh(0);
        });
    for (const GrSolidRow& row : kGrSolids)
        for (int id : {row.solid, row.blend})
            if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
                connect(radio, &QRadioButton::clicked, this, [this, id, row] {
                    if (!isRefreshing() &&
                        !nbx::NBXObjects::changeProp(objects(), row.property, opf::bool_property(id == row.solid)))
                        refresh(row.property);
                });
    for (int id : {graphics::left, graphics::top})
        if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edit));
    if (auto* templates = qobject_cast<QComboBox*>(control(graphics::templateCombo)))
        connect(templates, &QComboBox::activated, this, [this](int) { chooseTemplate(); });
    templateLink_ = CnubixHyperlink::attachTo(control(graphics::templateLink));
    objectLink_ = CnubixHyperlink::attachTo(control(graphics::objectLink));
    diagramLink_ = CnubixHyperlink::attachTo(control(graphics::diagramLink));
    if (auto* icons = qobject_cast<QComboBox*>(control(graphics::iconCombo))) {
        CnubixBitmapCombo::install(*icons);
        connect(icons, &QComboBox::activated, this, [this](int) { chooseIcon(); });
    }
    if (auto* defaults = qobject_cast<QTreeWidget*>(control(graphics::defaultFor))) {
        defaults->setHeaderHidden(true);
        connect(defaults, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* entry, int) {
            if (!isRefreshing()) defaultForChanged(entry);
        });
    }
    if (auto* same = qobject_cast<QPushButton*>(control(graphics::makeSame)))
        connect(same, &QPushButton::clicked, this, [this] { makeSame(); });
    fillTemplates();
    fillIcons();
    fillDefaultForList();
}

void CnubixDrawingPP::rebind() {
    fillTemplates();
    fillIcons();
    fillDefaultForList();
    CnubixPropPage::rebind();
}

void CnubixDrawingPP::fillTemplates() {
    auto* templates = qobject_cast<QComboBox*>(control(graphics::templateCombo));
    if (templates == nullptr) return;
    if (nbx::NBXObjects::multipleObjectTypes(objects())) {
        templates->clear();  // objects of several kinds share no template
        return;
    }
    fillComboObjects(*templates, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, false);
}

void CnubixDrawingPP::fillIcons() {
    auto* icons = qobject_cast<QComboBox*>(control(graphics::iconCombo));
    const opf::object* first = firstObject();
    if (icons == nullptr || first == nullptr || first->model() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    icons->clear();
    icons->addItem("New...");
    icons->setItemData(0, newIcon, kGrIconKindRole);
    // "default" shows the picture of the object type the symbols draw.
    const std::uint32_t shownType = nbx::diagrams::NBXDiagramFigures::modelObjectType(first->type());
    icons->addItem(shell::TypeIcon(shownType, nullptr, 0), "default");
    icons->setItemData(1, defaultIcon, kGrIconKindRole);
    std::vector<opf::object*> made;
    opf::children_by_type(first->model()->as_object(), made, kGrIconType);
    for (opf::object* icon : made) {
        const opf::value_ref held = icon->read_property(kGrImageData);
        const nbx::NBXBinary* data = held.as<nbx::NBXBinary>();
        if (data == nullptr || data->len() <= 0) continue;
        QImage image;
        image.loadFromData(static_cast<const uchar*>(data->data()), data->len());
        // The list draws the picture at its own size; the item is as high as the picture and 2.
        icons->addItem(QString::fromStdString(nbx::NBXObject::stringProp(icon, 1)),
                       QVariant::fromValue(static_cast<void*>(icon)));
        const int at = icons->count() - 1;
        icons->setItemData(at, QPixmap::fromImage(image), Qt::DecorationRole);
        icons->setItemData(at, iconObject, kGrIconKindRole);
    }
    setRefreshing(wasRefreshing);
}

bool CnubixDrawingPP::setOnAll(const QString& undoText, std::uint32_t propertyId, const opf::abstract_property& value) {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    // The model the page was opened on, whatever model is current now.
    opf::transaction_object change(first->model(), undoText.toStdString());
    bool changed = false;
    for (opf::object* o : objects()) {
        bool set = false;
        if (!nbx::NBXObject::setPropertyIfDifferent(o, propertyId, value, &set)) return false;
        changed = changed || set;
    }
    return !changed || change.commit();
}

const GrFontProps& CnubixDrawingPP::fontsOf(int group) const {
    return group == 0 ? kGrFonts[int(target())] : kGrKeyFonts[group - 1];
}

void CnubixDrawingPP::fillStyles(int group, const QString& faceName) {
    auto* styles = qobject_cast<QComboBox*>(control(groupControls(group).style));
    if (styles == nullptr) return;
    const int selected = styles->currentData().isValid() ? styles->currentData().toInt() : styleRegular;
    styles->clear();
    for (int flags : offeredStyles(stylesOfFace(faceName))) styles->addItem(styleName(flags), flags);
    const int at = styles->findData(selected);
    styles->setCurrentIndex(at >= 0 ? at : 0);
}

void CnubixDrawingPP::faceChosen(int group) {
    auto* faces = qobject_cast<QComboBox*>(control(groupControls(group).face));
    if (faces == nullptr || isRefreshing()) return;
    fillStyles(group, faces->currentText());
    const GrFontProps& f = fontsOf(group);
    if (!setOnAll(QString("Change %1 Font Name").arg(f.word), f.name,
                  opf::string_property(faces->currentText().toStdString())))
        refresh(0);
}

void CnubixDrawingPP::sizeChosen(int group) {
    auto* sizes = qobject_cast<QComboBox*>(control(groupControls(group).size));
    if (sizes == nullptr || isRefreshing()) return;
    bool number = false;
    const int points = sizes->currentText().toInt(&number);
    if (!number || points <= 0) return;  // a size that is no positive number changes nothing
    const GrFontProps& f = fontsOf(group);
    if (!setOnAll(QString("Change %1 Font Size").arg(f.word), f.size, opf::int_property(points))) refresh(0);
}

void CnubixDrawingPP::styleChosen(int group) {
    auto* styles = qobject_cast<QComboBox*>(control(groupControls(group).style));
    opf::object* first = firstObject();
    if (styles == nullptr || first == nullptr || first->model() == nullptr || isRefreshing()) return;
    const int flags = styles->currentData().toInt();
    const GrFontProps& f = fontsOf(group);
    opf::transaction_object change(first->model(), QString("Change %1 Font Style").arg(f.word).toStdString());
    bool changed = false;
    for (opf::object* o : objects()) {
        // Only what differs is written: bold italic over bold writes the italic alone.
        bool weightSet = false;
        bool italicSet = false;
        if (!nbx::NBXObject::setPropertyIfDifferent(o, f.weight, opf::int_property((flags & styleBold) ? 700 : 400),
                                                    &weightSet) ||
            !nbx::NBXObject::setPropertyIfDifferent(o, f.italic, opf::bool_property((flags & styleItalic) != 0),
                                                    &italicSet)) {
            refresh(0);
            return;
        }
        changed = changed || weightSet || italicSet;
    }
    if (changed && !change.commit()) refresh(0);
}

void CnubixDrawingPP::showFontGroup(int group) {
    const GrFontControls& ids = groupControls(group);
    const GrFontProps& f = fontsOf(group);
    const nbx::selection& objs = objects();
    const opf::object* first = firstObject();
    if (auto* faces = qobject_cast<QComboBox*>(control(ids.face))) {
        const auto faceName = common<std::string>(objs, [&f](const opf::object* o) {
            const std::string n = nbx::NBXObject::stringProp(o, f.name);
            return n.empty() ? std::string(kGrDefaultFace) : n;
        });
        const int at = faceName ? faces->findText(QString::fromStdString(*faceName), Qt::MatchFixedString) : -1;
        faces->setCurrentIndex(at);
        fillStyles(group, at >= 0 ? faces->currentText() : QString::fromStdString(nbx::NBXObject::stringProp(first, f.name)));
    }
    if (auto* sizes = qobject_cast<QComboBox*>(control(ids.size))) {
        const auto points = common<std::int32_t>(objs, [&f](const opf::object* o) { return longOr(o, f.size, kGrDefaultSize); });
        sizes->setCurrentIndex(points ? sizes->findText(QString::number(*points)) : -1);
    }
    if (auto* styles = qobject_cast<QComboBox*>(control(ids.style))) {
        const auto flags = common<int>(objs, [&f](const opf::object* o) {
            const bool bold = longOr(o, f.weight, 400) >= 700;
            const bool italic = nbx::NBXObject::boolProp(o, f.italic, false);
            return bold && italic ? int(styleBoldItalic) : bold ? int(styleBold) : italic ? int(styleItalic) : int(styleRegular);
        });
        styles->setCurrentIndex(flags ? styles->findData(*flags) : -1);
    }
    for (auto [id, property] : {std::pair{ids.underline, f.underline}, std::pair{ids.strikeOut, f.strikeOut}})
        setChecked3(qobject_cast<QCheckBox*>(control(id)),
                    common<bool>(objs, [p = property](const opf::object* o) { return nbx::NBXObject::boolProp(o, p, false); }));
    showWellColour(control(ids.colour), static_cast<std::uint32_t>(longOr(first, f.colour, 0)));
}

void CnubixDrawingPP::chooseTemplate() {
    auto* templates = qobject_cast<QComboBox*>(control(graphics::templateCombo));
    opf::object* chosen = templates != nullptr ? comboSelectedData(*templates) : nullptr;
    if (chosen == nullptr || chosen == nbx::NBXObject::inheritsFromFirst(firstObject())) return;
    if (!nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)) refresh(0);
}

void CnubixDrawingPP::chooseIcon() {
    auto* icons = qobject_cast<QComboBox*>(control(graphics::iconCombo));
    if (icons == nullptr || isRefreshing()) return;
    const int kind = icons->currentData(kGrIconKindRole).toInt();
    bool done = true;
    if (kind == newIcon)
        done = addDisplayImage();
    else if (kind == defaultIcon)
        done = nbx::NBXObjects::deleteProp(objects(), kGrIcon);
    else if (kind == iconObject)
        done = setOnAll("Change User Defined Icon", kGrIcon,
                        opf::reference_property(static_cast<opf::object*>(icons->currentData().value<void*>())));
    // Refused, cancelled or taken: the list shows the objects' icon.
    if (!done) fillIcons();
    refresh(kGrIcon);
}

bool CnubixDrawingPP::addDisplayImage() {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    QFileDialog dialog(shell::dialogParent(), "Open");
    dialog.setObjectName("iconFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("Images (*.bmp *.jpg *.jpeg *.png *.gif);;All Files (*)");
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return true;
    QImage image(dialog.selectedFiles().front());
    if (image.isNull()) {
        shell::showMessage(QMessageBox::Warning, "Sorry, unable to load image.  File format probably not supported");
        return true;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return false;
    // One change: the icon, its picture and its use by every edited object,
    // or none of them when the model refuses any part.
    opf::transaction_object change(first->model(), "Add Display Image");
    opf::object* icon = opf::framework::instance().create_object(kGrIconType, first->model()->as_object());
    if (icon == nullptr) return false;
    if (!icon->set_property(kGrImageData, nbx::binary_property(nbx::NBXBinary(static_cast<std::int32_t>(bytes.size()),
                                                                              bytes.constData()))))
        return false;
    for (opf::object* o : objects()) {
        bool set = false;
        if (!nbx::NBXObject::setPropertyIfDifferent(o, kGrIcon, opf::reference_property(icon), &set)) return false;
    }
    if (!change.commit()) return false;
    fillIcons();
    return true;
}

bool CnubixDrawingPP::applyPlace(int controlId) {
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (edit == nullptr || objects().size() != 1) return false;
    bool number = false;
    const int value = edit->text().left(99).toInt(&number);
    if (!number || value < 1) return false;  // the position is shown again
    opf::object* o = firstObject();
    const opf::value_ref held = o->read_property(kGrTopLeft);
    const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
    nbx::OPFPoint point = at != nullptr ? *at : nbx::OPFPoint{};
    (controlId == graphics::left ? point.x : point.y) = value;
    return setOnAll(controlId == graphics::left ? "Change Left Coordinate" : "Change Top Coordinate", kGrTopLeft,
                    nbx::point_property(point));
}

bool CnubixDrawingPP::applyAutoResize(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    opf::object* first = firstObject();
    if (box == nullptr || first == nullptr || first->model() == nullptr) return false;
    box->setTristate(false);
    const bool width = controlId == graphics::autoWidth;
    const std::uint32_t property = width ? kGrWidth : kGrHeight;
    const std::string undoName = width ? "Auto Resize Width" : "Auto Resize Height";
    const bool ticked = box->checkState() == Qt::Checked;
    opf::transaction_object change(first->model(), ticked ? undoName : "Don't " + undoName);
    bool changed = false;
    for (opf::object* o : objects()) {
        if (ticked) {
            if (!o->read_property(property)) continue;
            if (!o->delete_property(property)) return false;
            changed = true;
            continue;
        }
        // The size the open diagram draws the symbol at; a symbol of a
        // diagram that is not open stays without one.
        const nbx::OPFPoint drawn = nbx::diagrams::NBXDiagramFigures::drawnSize(o);
        const std::int32_t drawnLength = width ? drawn.x : drawn.y;
        if (drawnLength <= 0) continue;
        bool set = false;
        if (!nbx::NBXObject::setPropertyIfDifferent(o, property, opf::int_property(drawnLength), &set)) return false;
        changed = changed || set;
    }
    return !changed || change.commit();
}

bool CnubixDrawingPP::applyControl(int controlId) {
    for (int group = 0; group < kGrGroups; ++group) {
        const GrFontControls& ids = groupControls(group);
        if (controlId != ids.underline && controlId != ids.strikeOut) continue;
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (box == nullptr) return false;
        box->setTristate(false);  // a mixed box becomes a plain one and writes its state to all
        const GrFontProps& f = fontsOf(group);
        const bool under = controlId == ids.underline;
        const QString what = under ? "Underline" : "Strikeout";
        return setOnAll(group == 0 ? QString("Change %1 Font %2").arg(f.word, what)
                                   : QString("Change %1 %2").arg(f.word, what),
                        under ? f.underline : f.strikeOut, opf::bool_property(box->checkState() == Qt::Checked));
    }
    if (controlId == graphics::rollover) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (box == nullptr) return false;
        box->setTristate(false);
        return nbx::NBXObjects::setBoolProp(objects(), kGrRollover, box->checkState() == Qt::Checked, false, false);
    }
    if (controlId == graphics::display) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        opf::object* first = firstObject();
        if (box == nullptr || first == nullptr || first->model() == nullptr) return false;
        box->setTristate(false);
        opf::transaction_object change(first->model(), "Change Hide/Display");
        for (opf::object* o : objects())
            if (!nbx::NBXObject::setDisplayed(o, box->checkState() == Qt::Checked)) return false;
        return change.commit();
    }
    if (controlId == graphics::showTemplates) {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (box == nullptr) return false;
        showTemplates() = box->isChecked();  // the choice of the run, not of the model
        fillDefaultForList();
        return true;
    }
    if (controlId == graphics::autoWidth || controlId == graphics::autoHeight) return applyAutoResize(controlId);
    if (controlId == graphics::left || controlId == graphics::top) return applyPlace(controlId);
    if (controlId == graphics::name) {
        // Only a graphics template's graphics::name is edited here.
        if (objects().size() != 1 || !isTemplate(firstObject())) return false;
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixDrawingPP::showsProperty(std::uint32_t id) const {
    static const std::uint32_t shown[] = {1,     19,    27,    77,    97,    98,    99,    113,   212,  215,
                                          216,   476,   477,   478,   479,   480,   481,   514,   515,  516,
                                          517,   526,   1030,  1031,  1032,  1348};
    for (std::uint32_t p : shown)
        if (p == id) return true;
    for (const GrKeyOption& option : kGrKeyOptions)
        if (id == option.property) return true;
    for (const GrFontProps& f : kGrKeyFonts)
        if (id == f.name || id == f.size || id == f.colour || id == f.weight || id == f.italic || id == f.underline ||
            id == f.strikeOut)
            return true;
    for (const GrFontProps& f : kGrFonts)
        if (id == f.name || id == f.size || id == f.colour || id == f.weight || id == f.italic || id == f.underline ||
            id == f.strikeOut)
            return true;
    return false;
}

void CnubixDrawingPP::refresh(std::uint32_t) {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    CnubixPropPage::refresh(1);  // the graphics::name
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const nbx::selection& objs = objects();
    if (auto* nameEdit = qobject_cast<QLineEdit*>(control(graphics::name)); nameEdit != nullptr && objs.size() > 1)
        nameEdit->setText(QString::fromLatin1(pages::multipleText));
    const std::array<std::pair<int, FontTarget>, 4> radios{{{graphics::targetName, FontTarget::name},
                                                           {graphics::targetLabel, FontTarget::label},
                                                           {graphics::targetProp, FontTarget::property},
                                                           {graphics::targetComment, FontTarget::comment}}};
    for (auto [id, which] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(id))) radio->setChecked(which == target());
    for (int group = 0; group < kGrGroups; ++group) showFontGroup(group);
    for (const GrKeyOption& option : kGrKeyOptions) {
        const std::int16_t value = nbx::NBXObject::shortProp(first, option.property, 0);
        for (auto [id, buttonValue] : option.buttons)
            if (auto* radio = qobject_cast<QRadioButton*>(control(id))) radio->setChecked(buttonValue == value);
    }
    for (const GrWellRow& row : kGrWells) {
        if (control(row.control) == nullptr) continue;
        std::int32_t colour = longOr(first, row.property, row.property == kGrNameBackground ? kGrWhite : 0);
        // Blend colours the objects disagree on show grey.
        const bool blend = row.property == kGrNameBlendFrom || row.property == kGrNameBlendTo ||
                           row.property == kGrFillBlendFrom || row.property == kGrFillBlendTo;
        if (blend && !common<std::int32_t>(objs, [&row](const opf::object* o) { return longOr(o, row.property, 0); }))
            colour = kGrMixedBlend;
        showWellColour(control(row.control), static_cast<std::uint32_t>(colour));
    }
    for (const GrSolidRow& row : kGrSolids) {
        const auto solid = common<bool>(objs, [&row](const opf::object* o) { return nbx::NBXObject::boolProp(o, row.property, false); });
        for (int id : {row.solid, row.blend})
            if (auto* radio = qobject_cast<QRadioButton*>(control(id))) {
                radio->setAutoExclusive(false);
                radio->setChecked(solid.has_value() && (*solid == (id == row.solid)));
                radio->setAutoExclusive(true);
            }
    }
    if (auto* widths = qobject_cast<QComboBox*>(control(graphics::lineWidth))) {
        drawLineSamples(*widths, static_cast<std::uint32_t>(longOr(first, kGrLine, 0)));
        const auto width = common<std::int32_t>(objs, [](const opf::object* o) { return longOr(o, kGrLineWidth, 1); });
        widths->setCurrentIndex(width && *width >= 0 && *width < kGrLineWidths ? *width : -1);
    }
    for (auto [id, property, fallback] : {std::tuple{graphics::horizontal, kGrHorizontal, 0}, std::tuple{graphics::vertical, kGrVertical, 4}})
        if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
            const auto at = common<int>(objs, [p = property, unset = fallback](const opf::object* o) {
                return alignmentIndex(longOr(o, p, unset));
            });
            combo->setCurrentIndex(at ? *at : -1);
        }
    if (auto* box = qobject_cast<QCheckBox*>(control(graphics::rollover))) {
        bool differ = false;
        bool hasValue = false;
        nbx::NBXObjects::boolProp(objs, kGrRollover, differ, &hasValue);
        const bool fallback = shell::settings().readInt("Settings", "Rollover Highlighting", 1) == 1;
        showBool(box, objs, kGrRollover, hasValue ? false : fallback);
    }
    setChecked3(qobject_cast<QCheckBox*>(control(graphics::display)),
                common<bool>(objs, [](const opf::object* o) { return nbx::NBXObject::displayed(o); }));
    for (auto [id, property] : {std::pair{graphics::autoWidth, kGrWidth}, std::pair{graphics::autoHeight, kGrHeight}})
        setChecked3(qobject_cast<QCheckBox*>(control(id)),
                    common<bool>(objs, [p = property](const opf::object* o) { return !o->read_property(p); }));
    if (!isTemplate(first)) {
        const opf::value_ref held = first->read_property(kGrTopLeft);
        const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
        const nbx::OPFPoint point = at != nullptr ? *at : nbx::OPFPoint{};
        for (auto [id, value] : {std::pair{graphics::left, point.x}, std::pair{graphics::top, point.y}})
            if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
                edit->setText(objs.size() > 1 ? QString("multiple") : QString::number(value));
    }
    if (auto* templates = qobject_cast<QComboBox*>(control(graphics::templateCombo))) {
        opf::object* inherited = nbx::NBXObject::inheritsFromFirst(first);
        selectComboObject(*templates, inherited);
        if (templateLink_ != nullptr) {
            templateLink_->setTargetObject(inherited);
            templateLink_->refreshTipText();
        }
    }
    pointLinks();
    checkDefaultForList();
    if (auto* icons = qobject_cast<QComboBox*>(control(graphics::iconCombo))) {
        bool differ = false;
        opf::object* icon = nbx::NBXObjects::referenceProp(objs, kGrIcon, &differ);
        int at = 1;
        if (icon != nullptr && !differ)
            for (int i = 2; i < icons->count(); ++i)
                if (icons->itemData(i).value<void*>() == icon) at = i;
        icons->setCurrentIndex(at);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixDrawingPP::pointLinks() {
    opf::object* first = firstObject();
    // The model object one symbol shows, else the first symbol of several.
    opf::object* target = nullptr;
    QString label = "Graphics Only:";
    if (objects().size() == 1 && nbx::diagrams::NBXDiagramFigures::isModelObjectDrawable(first->type())) {
        target = nbx::diagrams::NBXDiagramFigures::modelObject(first);
        label = "Model Object:";
    } else if (objects().size() > 1 && nbx::diagrams::NBXDrawableTypes::isDrawable(first)) {
        target = first;
    }
    opf::object* diagram = onDiagram(first) ? first->owner() : nullptr;
    const std::array<std::tuple<CnubixHyperlink*, int, opf::object*>, 2> links{
        {{objectLink_, graphics::objectLabel, target}, {diagramLink_, graphics::diagramLabel, diagram}}};
    for (auto [link, labelId, shown] : links) {
        if (link == nullptr) continue;
        if (link->targetObject() != shown) {
            link->setTargetObject(shown);
            link->setText(shown != nullptr ? QString::fromStdString(nbx::NBXObject::stringProp(shown, 1)) : QString());
            link->refreshTipText();
        }
        link->label().setVisible(shown != nullptr);
        if (QWidget* caption = control(labelId)) caption->setVisible(shown != nullptr);
    }
    if (auto* caption = qobject_cast<QLabel*>(control(graphics::objectLabel))) caption->setText(label);
}

void CnubixDrawingPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const bool one = objects().size() == 1;
    if (control(graphics::horizontalLabel) != nullptr && hasFontTargets(templateId())) {
        // The comment's text aligns; the graphics::name has a background of its own.
        const bool comment = target() == FontTarget::comment;
        for (int id : {graphics::horizontalLabel, graphics::horizontal, graphics::verticalLabel, graphics::vertical})
            if (QWidget* w = control(id)) {
                w->setVisible(comment);
                w->setEnabled(comment);
            }
        if (QWidget* group = control(graphics::nameBackgroundGroup)) {
            group->setVisible(target() == FontTarget::name);
            group->setEnabled(target() == FontTarget::name);
        }
    }
    // A key font of its own only for one column symbol whose option says so.
    for (int group = 1; group < kGrGroups; ++group) {
        const GrKeyOption& option = kGrKeyOptions[group - 1];
        const bool own = one && nbx::NBXObject::shortProp(first, option.property, 0) == option.specify;
        const GrFontControls& ids = groupControls(group);
        for (int id : {ids.face, ids.style, ids.size, ids.underline, ids.strikeOut, ids.colour})
            if (QWidget* w = control(id)) w->setEnabled(own);
    }
    for (int id : {graphics::name, 1169})
        if (QWidget* w = control(id)) w->setEnabled(one && isTemplate(first));
    for (int id : {graphics::templateCombo, graphics::templateLink})
        if (QWidget* w = control(id)) w->setEnabled(!nbx::NBXObject::builtin(first));
    for (int id : {graphics::autoWidth, graphics::autoHeight})
        if (QWidget* w = control(id)) {
            w->setVisible(onDiagram(first));
            w->setEnabled(onDiagram(first));
        }
    for (int id : {graphics::left, graphics::top, 1676, 1677})
        if (QWidget* w = control(id)) w->setEnabled(one && !isTemplate(first));
    if (QWidget* same = control(graphics::makeSame)) {
        // Only one symbol of a model object has symbols of that object elsewhere.
        const bool copies = one && nbx::diagrams::NBXDrawableTypes::isDrawable(first) &&
                            nbx::diagrams::NBXDiagramFigures::isModelObjectDrawable(first->type());
        same->setVisible(copies);
        same->setEnabled(copies);
    }
}


}  // namespace qm::pages::settings
