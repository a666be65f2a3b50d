#include "image_pages.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

#include "combo_functions.h"
#include "framework/link_target.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "hyperlink.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::grids {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int iconOutside = widgets::DialogForm::outside;

constexpr auto kIconForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", iconOutside, 0},
    {control::name, FormKind::edit, "", iconOutside, 0},
    {icon::picture, FormKind::label, "", iconOutside, 1},
    {icon::browse, FormKind::button, "Browse...", iconOutside, 1},
});

// The model's named objects a link may point at, by full path name: what
// the user picks from for a link to a model object.
// Four bytes a pixel: what a picture of that size is stored as at most.
std::int64_t storedSizeOf(const QSize& size) { return static_cast<std::int64_t>(size.width()) * size.height() * 4; }

}  // namespace

// --- the Image page ----------------------------------------------------------------------

CPPImageDrawable::CPPImageDrawable(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Image") {}

CPPImageDrawable::CPPImageDrawable(CnubixPropSheet* sheet, int dialogId, const QString& caption)
    : CnubixPropPage(sheet, dialogId, caption) {}

bool CPPImageDrawable::accepts(const opf::object* o) const { return o != nullptr && o->type() == image::type; }

std::span<const FormControl> CPPImageDrawable::formTemplate() const { return linkControls; }

bool CPPImageDrawable::showsProperty(std::uint32_t propertyId) const {
    return propertyId == image::linkType || propertyId == image::linkPath || propertyId == image::linkReference;
}

void CPPImageDrawable::bindControls() {
    CnubixPropPage::bindControls();
    hyperlink_ = CnubixHyperlink::attachTo(control(image::link));
    if (auto* types = qobject_cast<QComboBox*>(control(image::typeCombo))) {
        // The item index is the value.
        if (firstObject() != nullptr) fillTranslatedComboForObject(*types, *firstObject(), image::linkType, dbmsType());
        connect(types, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) chooseLinkType(index);
        });
    }
    if (auto* button = qobject_cast<QPushButton*>(control(image::browse)))
        connect(button, &QPushButton::clicked, this, [this] { browseLinkTarget(); });
}

int CPPImageDrawable::commonLinkType() const {
    bool differs = false;
    const std::int16_t type = nbx::NBXObjects::shortProp(objects(), image::linkType, -1, differs);
    return differs ? -1 : type;
}

void CPPImageDrawable::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == image::linkType)
        if (auto* types = qobject_cast<QComboBox*>(control(image::typeCombo))) types->setCurrentIndex(commonLinkType());
    if ((propertyId == 0 || propertyId == image::linkReference) && hyperlink_ != nullptr) {
        bool differs = false;
        opf::object* target = nbx::NBXObjects::referenceProp(objects(), image::linkReference, &differs);
        if (differs)
            hyperlink_->setText(multipleText);
        else if (target != nullptr)
            hyperlink_->setText(
                QString::fromStdString(nbx::NBXObject::metaName(target) + ": " + opf::object_full_path_name(target)));
        else
            hyperlink_->setText(QString());
        hyperlink_->setTargetObject(differs ? nullptr : target);
        hyperlink_->refreshTipText();
    }
    if (propertyId == 0 || propertyId == image::linkPath) showStringProp(image::pathEdit, image::linkPath);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPImageDrawable::enableControls() {
    const int t = commonLinkType();
    auto set = [this](int id, bool enabled, bool visible) {
        if (QWidget* w = control(id)) {
            w->setVisible(visible);
            w->setEnabled(enabled);
        }
    };
    set(image::pathEdit, t == 2 || t == 3, t == 2 || t == 3);
    set(image::link, t == 1, t == 1);
    set(image::browse, t == 1 || t == 2, t != 0);
    set(image::linkLabel, t != 0, t != 0);
}

bool CPPImageDrawable::applyControl(int controlId) {
    if (controlId != image::pathEdit) return CnubixPropPage::applyControl(controlId);
    const QString text = qobject_cast<QLineEdit*>(control(controlId))->text();
    if (text == multipleText) return true;
    // An emptied path takes the Link Path from every shape.
    if (text.isEmpty()) return nbx::NBXObjects::deleteProp(objects(), image::linkPath);
    return nbx::NBXObjects::setStringProp(objects(), image::linkPath, text.toStdString(), true, false);
}

void CPPImageDrawable::chooseLinkType(int index) {
    if (index < 0 || objects().empty()) return;
    const QPointer<CPPImageDrawable> alive(this);
    if (!nbx::NBXObjects::changeProp(objects(), image::linkType,
                                     opf::short_property(static_cast<std::int16_t>(index)))) {
        if (!alive.isNull()) refresh(image::linkType);
        return;
    }
    if (alive.isNull()) return;
    const std::int16_t now = nbx::NBXObject::shortProp(firstObject(), image::linkType, 0);
    if (now == 1 || now == 2) browseLinkTarget();
}

bool CPPImageDrawable::browseLinkTarget() { return pages::browseLinkTarget(nullptr, objects()); }

// --- the Icon page -----------------------------------------------------------------------

CPPUserDefIcon::CPPUserDefIcon(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Icon") {}

bool CPPUserDefIcon::accepts(const opf::object* o) const { return o != nullptr && o->type() == icon::type; }

std::span<const FormControl> CPPUserDefIcon::formTemplate() const { return kIconForm; }

bool CPPUserDefIcon::showsProperty(std::uint32_t propertyId) const {
    return propertyId == icon::imageData || CnubixPropPage::showsProperty(propertyId);
}

QString CPPUserDefIcon::tooLargeText() {
    return QString("The image is too large. An icon takes images of at most %1 MB.")
        .arg(icon::maxImageBytes / (1024 * 1024));
}

void CPPUserDefIcon::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* button = qobject_cast<QPushButton*>(control(icon::browse)))
        connect(button, &QPushButton::clicked, this, &CPPUserDefIcon::browse);
    if (auto* picture = qobject_cast<QLabel*>(control(icon::picture))) picture->setObjectName("iconPicture");
}

void CPPUserDefIcon::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == property::name) {
        auto* name = control(control::name);
        if (objects().size() > 1) {
            if (auto* edit = qobject_cast<QLineEdit*>(name); edit != nullptr && edit->text() != "multiple names")
                edit->setText("multiple names");
        } else {
            showStringProp(control::name, property::name);
        }
    }
    if (propertyId == 0 || propertyId == icon::imageData) showPicture();
    setRefreshing(wasRefreshing);
}

void CPPUserDefIcon::showPicture() {
    auto* picture = qobject_cast<QLabel*>(control(icon::picture));
    if (picture == nullptr) return;
    QImage image;
    const opf::value_ref held = firstObject()->read_property(icon::imageData);
    if (const nbx::NBXBinary* bytes = held.as<nbx::NBXBinary>(); bytes != nullptr && bytes->len() > 0)
        image.loadFromData(static_cast<const uchar*>(bytes->data()), bytes->len());
    if (image.isNull()) {
        picture->clear();
        picture->setFixedSize(0, 0);
        return;
    }
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setFixedSize(image.size());
}

void CPPUserDefIcon::browse() {
    QFileDialog dialog(shell::dialogParent(), "Open");
    dialog.setObjectName("iconFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("Images (*.bmp *.jpg *.jpeg *.png *.gif);;All Files (*)");
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    loadIconImage(dialog.selectedFiles().front());
}

bool CPPUserDefIcon::loadIconImage(const QString& path) {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    // The file's size, then the picture's, before anything is decoded: a
    // small file may hold a picture far larger than it.
    QImageReader reader(path);
    if (QFileInfo(path).size() > icon::maxImageBytes || storedSizeOf(reader.size()) > icon::maxImageBytes) {
        shell::showMessage(QMessageBox::Warning, tooLargeText());
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) return false;  // not an image: nothing changes
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP") || bytes.size() > icon::maxImageBytes) {
        shell::showMessage(QMessageBox::Warning, tooLargeText());
        return false;
    }
    // Only what the model took is committed; a refusal leaves no change open.
    opf::transaction_object change(first->model(), "Set Icon Image");
    const bool taken =
        first->set_property(icon::imageData, nbx::binary_property(nbx::NBXBinary(
                                                 static_cast<std::int32_t>(bytes.size()), bytes.constData()))) &&
        change.commit();
    if (!taken) {
        change.rollback();
        refresh(icon::imageData);
    }
    return taken;
}

}  // namespace qm::pages::grids
