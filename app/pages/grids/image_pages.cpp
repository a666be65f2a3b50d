#include "image_pages.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <array>

#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "opf/model.h"
#include "opf/object.h"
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

// Four bytes a pixel: what a picture of that size is stored as at most.
std::int64_t storedSizeOf(const QSize& size) {
    return static_cast<std::int64_t>(size.width()) * size.height() * 4;
}

}  // namespace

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
