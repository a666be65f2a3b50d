#include "settings_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/modal_runner.h"

namespace qm::pages::settings {

QColor colourOfRef(std::uint32_t ref) {
    return QColor(static_cast<int>(ref & 0xFFu), static_cast<int>((ref >> 8) & 0xFFu),
                  static_cast<int>((ref >> 16) & 0xFFu));
}

std::uint32_t refOfColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

std::uint32_t wellColour(const QWidget* well) {
    return well != nullptr ? well->property("colourRef").toUInt() : 0;
}

void showWellColour(QWidget* well, std::uint32_t colourRef) {
    if (well == nullptr) return;
    if (well->property("colourRef").isValid() && wellColour(well) == colourRef) return;
    well->setProperty("colourRef", colourRef);
    well->setStyleSheet(QString("background-color: %1; min-width: 40px;").arg(colourOfRef(colourRef).name()));
}

namespace {

constexpr int kSampleWidth = 48;
constexpr int kSampleHeight = 12;

QPixmap lineSample(int height, std::uint32_t colourRef) {
    QPixmap sample(kSampleWidth, kSampleHeight);
    sample.fill(Qt::transparent);
    if (height > 0) {
        QPainter painter(&sample);
        const int drawn = std::min(height, kSampleHeight);
        // Centred, so that every line crosses the middle row of the sample.
        painter.fillRect(QRect(2, (kSampleHeight - drawn + 1) / 2, kSampleWidth - 4, drawn), colourOfRef(colourRef));
    }
    return sample;
}

}  // namespace

void fillLineSizes(QComboBox& list, const QStringList& texts, std::uint32_t colourRef) {
    list.clear();
    list.setIconSize(QSize(kSampleWidth, kSampleHeight));
    for (int i = 0; i < texts.size(); ++i) list.addItem(QIcon(lineSample(i, colourRef)), texts[i]);
    list.setProperty("sampleColour", colourRef);
}

void drawLineSamples(QComboBox& list, std::uint32_t colourRef) {
    if (list.property("sampleColour").isValid() && list.property("sampleColour").toUInt() == colourRef) return;
    for (int i = 0; i < list.count(); ++i) list.setItemIcon(i, QIcon(lineSample(i, colourRef)));
    list.setProperty("sampleColour", colourRef);
}

void connectWell(QWidget* well, QObject* context, std::function<void(std::uint32_t)> chosen) {
    auto* button = qobject_cast<QAbstractButton*>(well);
    if (button == nullptr) return;
    QObject::connect(button, &QAbstractButton::clicked, context, [button, chosen = std::move(chosen)] {
        QColorDialog dialog(colourOfRef(wellColour(button)), shell::dialogParent());
        dialog.setObjectName("colourDialog");
        if (shell::runModal(dialog) != QDialog::Accepted) return;
        const std::uint32_t picked = refOfColour(dialog.currentColor());
        showWellColour(button, picked);
        chosen(picked);
    });
}

QString fourDigits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4g", value);
    QString out = QString::fromLatin1(text);
    if (!out.contains('.') && !out.contains('e') && !out.contains("inf") && !out.contains("nan")) out += '.';
    return out;
}

namespace {

void refuse(double minimum, double maximum) {
    const QLocale c = QLocale::c();
    shell::showMessage(QMessageBox::Warning, QString("Please enter a number between %1 and %2.")
                                                 .arg(c.toString(minimum, 'g', 6), c.toString(maximum, 'g', 6)));
}

}  // namespace

std::optional<double> numberInRange(const QString& text, double minimum, double maximum) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < minimum || value > maximum) {
        refuse(minimum, maximum);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> wholeNumberInRange(const QString& text, std::int32_t minimum, std::int32_t maximum) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < minimum || value > maximum) {
        refuse(minimum, maximum);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void showBool(QWidget* widget, const nbx::selection& objects, std::uint32_t propertyId, bool unset) {
    auto* box = qobject_cast<QCheckBox*>(widget);
    if (box == nullptr) return;
    bool differ = false;
    bool hasValue = false;
    const bool value = nbx::NBXObjects::boolProp(objects, propertyId, differ, &hasValue);
    Qt::CheckState state = (hasValue ? value : unset) ? Qt::Checked : Qt::Unchecked;
    if (differ) {
        box->setTristate(true);
        state = Qt::PartiallyChecked;
    } else {
        box->setTristate(false);
    }
    if (box->checkState() != state) box->setCheckState(state);
}

}  // namespace qm::pages::settings
