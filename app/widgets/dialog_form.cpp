#include "widgets/dialog_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/hyperlink_label.h"

namespace qm::widgets {
namespace {

QWidget* makeControl(const FormControl& row, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case FormKind::group: return new QGroupBox(caption, parent);
    case FormKind::radio: return new QRadioButton(caption, parent);
    case FormKind::check: return new QCheckBox(caption, parent);
    case FormKind::triCheck: {
        auto* box = new QCheckBox(caption, parent);
        box->setTristate(true);
        return box;
    }
    case FormKind::combo:
    case FormKind::editCombo: {
        auto* combo = new QComboBox(parent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (row.kind == FormKind::editCombo) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        return combo;
    }
    case FormKind::label: return new QLabel(caption, parent);
    // Its owner decides what a click does (a page's link control drives it).
    case FormKind::link: return new HyperlinkLabel(caption, parent);
    case FormKind::list: {
        auto* list = new QTreeWidget(parent);
        list->setHeaderLabel(caption);
        list->setRootIsDecorated(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return list;
    }
    case FormKind::grid: return new QTableWidget(parent);
    case FormKind::edit: return new QLineEdit(parent);
    case FormKind::textEdit: return new QPlainTextEdit(parent);
    case FormKind::button:
    case FormKind::ok:
    case FormKind::cancel: return new QPushButton(caption, parent);
    case FormKind::category: return nullptr;
    }
    return nullptr;
}

}  // namespace

FormCategory::FormCategory(int id, const QString& caption, QWidget* parent) : QWidget(parent), id_(id) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    header_ = new QToolButton(this);
    header_->setText(caption);
    header_->setCheckable(true);
    header_->setChecked(true);
    header_->setArrowType(Qt::DownArrow);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setAutoRaise(true);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(header_);
    body_ = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(16, 0, 0, 0);
    layout->addWidget(body_);
    connect(header_, &QToolButton::toggled, this, [this](bool on) {
        header_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        body_->setVisible(on);
        emit expandedChanged(on);
    });
}

QString FormCategory::caption() const { return header_->text(); }

bool FormCategory::isExpanded() const { return header_->isChecked(); }

void FormCategory::setExpanded(bool expanded) { header_->setChecked(expanded); }

DialogForm::DialogForm(QDialog& dialog, std::span<const FormControl> controls) { build(dialog, controls, true); }

DialogForm::DialogForm(QWidget& page, std::span<const FormControl> controls) { build(page, controls, false); }

void DialogForm::build(QWidget& host, std::span<const FormControl> controls, bool dialog) {
    auto* top = new QVBoxLayout(&host);
    // Each group box's (or category's) column of rows, and the row its last
    // control began.
    struct Column {
        QVBoxLayout* layout;
        QWidget* owner;
        int row = -1;
        QHBoxLayout* line = nullptr;
    };
    std::map<int, Column> columns{{noGroup, {top, &host}}};
    // The open categories, innermost last; controls outside a group box go
    // into the innermost one.
    std::vector<Column> categories;
    const bool hasButtons = std::any_of(controls.begin(), controls.end(), [](const FormControl& row) {
        return row.kind == FormKind::ok || row.kind == FormKind::cancel;
    });
    if (dialog || hasButtons) buttons_ = new QDialogButtonBox(&host);
    QLabel* waitingLabel = nullptr;
    for (const FormControl& row : controls) {
        QWidget* widget = nullptr;
        if (row.kind == FormKind::category || isCategoryMarker(row.id)) {
            Column& outer = categories.empty() ? columns.at(noGroup) : categories.back();
            if (opensCategory(row.id)) {
                auto* category = new FormCategory(row.id, QString::fromUtf8(row.caption), outer.owner);
                outer.layout->addWidget(category);
                outer.line = nullptr;
                categories_.push_back(category);
                categories.push_back({category->bodyLayout(), category->body()});
                widget = category;
            } else {
                // The closer stands for the body it closes.
                widget = outer.owner;
                if (!categories.empty()) categories.pop_back();
                if (!categories.empty())
                    categories.back().line = nullptr;
                else
                    columns.at(noGroup).line = nullptr;
            }
            ids_.push_back(row.id);
            controls_[row.id] = widget;
            if (opensCategory(row.id)) {
                widget->setProperty("controlId", row.id);
                widget->setObjectName(QString("control%1").arg(row.id));
            }
            waitingLabel = nullptr;
            continue;
        }
        Column* column = nullptr;
        if (row.group != noGroup && columns.count(row.group) != 0)
            column = &columns.at(row.group);
        else
            column = categories.empty() ? &columns.at(noGroup) : &categories.back();
        if (row.kind == FormKind::ok || row.kind == FormKind::cancel) {
            widget = makeControl(row, buttons_);
            buttons_->addButton(static_cast<QPushButton*>(widget),
                                row.kind == FormKind::ok ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole);
        } else {
            widget = makeControl(row, column->owner);
            if (column->line == nullptr || column->row != row.row) {
                column->line = new QHBoxLayout;
                column->layout->addLayout(column->line);
                column->row = row.row;
            }
            const bool stretches = row.kind == FormKind::combo || row.kind == FormKind::editCombo ||
                                   row.kind == FormKind::edit || row.kind == FormKind::textEdit ||
                                   row.kind == FormKind::list || row.kind == FormKind::grid;
            column->line->addWidget(widget, stretches ? 1 : 0);
            if (row.kind == FormKind::group) columns[row.id] = {new QVBoxLayout(widget), widget};
        }
        // A label names the control that follows it (its mnemonic goes there).
        if (waitingLabel != nullptr) waitingLabel->setBuddy(widget);
        waitingLabel = row.kind == FormKind::label ? static_cast<QLabel*>(widget) : nullptr;
        widget->setProperty("controlId", row.id);
        widget->setObjectName(QString("control%1").arg(row.id));
        if (row.id != staticId) {
            controls_[row.id] = widget;
            ids_.push_back(row.id);
        }
    }
    if (buttons_ != nullptr) {
        top->addWidget(buttons_);
        if (dialog) {
            auto* asDialog = static_cast<QDialog*>(&host);
            QObject::connect(buttons_, &QDialogButtonBox::accepted, asDialog, &QDialog::accept);
            QObject::connect(buttons_, &QDialogButtonBox::rejected, asDialog, &QDialog::reject);
        }
    }
    if (!dialog) top->addStretch(1);
}

QWidget* DialogForm::control(int id) const {
    const auto found = controls_.find(id);
    return found != controls_.end() ? found->second : nullptr;
}

}  // namespace qm::widgets
