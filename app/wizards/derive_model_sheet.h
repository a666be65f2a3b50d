#pragma once
// "&Derive New Model...": the sheet under the caption "Derive Model" whose
// "Select Derived Model Type" page chooses the level and database of the
// model to derive from the model the sheet was opened on. Finish derives the
// whole model at once, writes it into the file the user names and opens that
// file in a new process of the program; the model the user has open stays
// open and, for a derive towards the physical level, unchanged.

#include <QString>
#include <cstdint>

#include "wizard_sheet.h"

class QComboBox;
class QRadioButton;

namespace opf {
class model;
}

namespace qm::wizards {

class DerivedModelTypePage : public WizardPage {
    Q_OBJECT
public:
    // `source` is the model derived from; `sourcePath` its file (may be empty).
    DerivedModelTypePage(opf::model* source, QString sourcePath);
    bool onSetActive() override;
    bool onWizardFinish() override;
    bool isFinishPage() const override { return true; }

    // 322 for Conceptual, 321 for Logical, else the chosen database (0: none).
    std::uint32_t selectedModelType() const;

    QRadioButton* physicalButton() const { return physical_; }
    QRadioButton* logicalButton() const { return logical_; }
    QRadioButton* conceptualButton() const { return conceptual_; }
    QComboBox* databaseCombo() const { return databases_; }

private:
    void updateControls();

    opf::model* source_;
    QString sourcePath_;
    QRadioButton* physical_ = nullptr;
    QRadioButton* logical_ = nullptr;
    QRadioButton* conceptual_ = nullptr;
    QComboBox* databases_ = nullptr;
};

class DeriveModelSheet : public WizardSheet {
    Q_OBJECT
public:
    DeriveModelSheet(opf::model* source, const QString& sourcePath, QWidget* parent = nullptr);
    DerivedModelTypePage* typePage() const { return type_; }

private:
    DerivedModelTypePage* type_ = nullptr;
};

}  // namespace qm::wizards
