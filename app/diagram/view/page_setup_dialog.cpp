#include "page_setup_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/canvas_model.h"
#include "host/modal_runner.h"

namespace qm::diagram {
namespace {

// The papers the diagram stores by code, in the order offered.
struct OfferedPaper {
    int code;
    const char* name;
};
constexpr OfferedPaper kOffered[] = {{1, "Letter"}, {5, "Legal"}, {3, "Tabloid"},
                                     {8, "A3"},     {9, "A4"},    {11, "A5"}};
constexpr int kCustom = 0;

QString inchesText(double inches) { return QLocale::c().toString(inches, 'f', 2); }

// The typed inches, or none for a text that is no number in range.
std::optional<double> typedInches(const QLineEdit& edit) {
    bool ok = false;
    const double value = QLocale::c().toDouble(edit.text().trimmed(), &ok);
    if (!ok || value < CnubixPageSetupDialog::kMinInches || value > CnubixPageSetupDialog::kMaxInches)
        return std::nullopt;
    return value;
}

}  // namespace

CnubixPageSetupDialog::CnubixPageSetupDialog(const QPageLayout& current, QWidget* parent)
    : QDialog(parent), chosen_(current) {
    setObjectName(QStringLiteral("pageSetupDialog"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* layout = new QVBoxLayout(this);

    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    auto* form = new QFormLayout(paperBox);
    paper_ = new QComboBox(paperBox);
    paper_->setObjectName(QStringLiteral("paperSize"));
    for (const OfferedPaper& offered : kOffered) paper_->addItem(QString::fromLatin1(offered.name), offered.code);
    paper_->addItem(QStringLiteral("Custom"), kCustom);
    form->addRow(QStringLiteral("Si&ze:"), paper_);
    width_ = new QLineEdit(paperBox);
    width_->setObjectName(QStringLiteral("paperWidth"));
    length_ = new QLineEdit(paperBox);
    length_->setObjectName(QStringLiteral("paperLength"));
    form->addRow(QStringLiteral("&Width (inches):"), width_);
    form->addRow(QStringLiteral("&Length (inches):"), length_);
    layout->addWidget(paperBox);

    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationRow = new QHBoxLayout(orientationBox);
    orientation_ = new QButtonGroup(this);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientationBox);
    portrait->setObjectName(QStringLiteral("portrait"));
    auto* landscape = new QRadioButton(QStringLiteral("L&andscape"), orientationBox);
    landscape->setObjectName(QStringLiteral("landscape"));
    orientation_->addButton(portrait, QPageLayout::Portrait);
    orientation_->addButton(landscape, QPageLayout::Landscape);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    layout->addWidget(orientationBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const int code = paperCodeOf(current.pageSize());
    paper_->setCurrentIndex(std::max(0, paper_->findData(code)));
    const QSizeF inches = current.pageSize().size(QPageSize::Inch);
    width_->setText(inchesText(inches.width()));
    length_->setText(inchesText(inches.height()));
    (current.orientation() == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    showPaper();
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] {
        const int chosenCode = paper_->currentData().toInt();
        if (chosenCode != kCustom) {
            const QSizeF size = pageSizeOfCode(chosenCode).size(QPageSize::Inch);
            width_->setText(inchesText(size.width()));
            length_->setText(inchesText(size.height()));
        }
        showPaper();
    });
}

void CnubixPageSetupDialog::showPaper() {
    // A named paper has its own size; only a custom one is typed.
    const bool custom = paper_->currentData().toInt() == kCustom;
    width_->setEnabled(custom);
    length_->setEnabled(custom);
}

void CnubixPageSetupDialog::accept() {
    const int code = paper_->currentData().toInt();
    QPageSize size = pageSizeOfCode(code);
    if (code == kCustom) {
        const std::optional<double> width = typedInches(*width_);
        const std::optional<double> length = typedInches(*length_);
        if (!width || !length) {
            shell::showMessage(QMessageBox::Warning, QStringLiteral("Please enter a number between %1 and %2.")
                                                         .arg(inchesText(kMinInches), inchesText(kMaxInches)));
            (width ? length_ : width_)->setFocus();
            return;
        }
        size = QPageSize(QSizeF(*width, *length), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    }
    chosen_.setPageSize(size);
    chosen_.setOrientation(orientation_->checkedId() == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    QDialog::accept();
}

}  // namespace qm::diagram
