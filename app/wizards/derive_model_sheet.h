#pragma once
// "&Derive New Model...": the sheet under the caption "Derive Model" whose
// "Select Derived Model Type" page chooses the level and database of the
// model to derive from the model the sheet was opened on. Finish derives the
// whole model at once, writes it into the file the user names and opens that
// file in a new process of the program; the model the user has open stays
// open and, for a derive towards the physical level, unchanged. Next makes
// the new, empty model with the Model Source that ties it to the model
// derived from, and "Compare Objects" picks the objects it takes: its
// Finish copies them into the new model through the compare, stores the
// pairing of the two models in the Model Source and goes on as above.

#include <QString>
#include <cstdint>

#include "model_instances_page.h"
#include "wizard_sheet.h"

class QComboBox;
class QRadioButton;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::wizards {

class DeriveModelSheet;

class DerivedModelTypePage : public WizardPage {
    Q_OBJECT
public:
    // `source` is the model derived from; `sourcePath` its file (may be
    // empty). With a sheet, Next goes on to pick the objects to derive.
    DerivedModelTypePage(opf::model* source, QString sourcePath, DeriveModelSheet* derive = nullptr);
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onWizardFinish() override;
    bool isFinishPage() const override { return derive_ == nullptr; }
    bool offersFinish() const override { return true; }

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
    DeriveModelSheet* derive_;
    QRadioButton* physical_ = nullptr;
    QRadioButton* logical_ = nullptr;
    QRadioButton* conceptual_ = nullptr;
    QComboBox* databases_ = nullptr;
};

class DeriveModelSheet : public WizardSheet {
    Q_OBJECT
public:
    DeriveModelSheet(opf::model* source, const QString& sourcePath, QWidget* parent = nullptr);
    // A derived model not handed over goes, and so does its Model Source.
    ~DeriveModelSheet() override;
    DerivedModelTypePage* typePage() const { return type_; }
    CnubixModelInstanceFiltersPage* instancesPage() const { return instances_; }

    // The objects of the model derived from that the derive takes.
    ModelInstancesChoice instancesChoice;
    // The empty model of the kind made by Next, and its Model Source (in the
    // derived model, or in the model derived from for a derive towards the
    // abstract levels); null before Next.
    opf::model* derivedModel() const { return derived_; }
    opf::object* modelSource() const { return link_; }

    // Next of the type page: a new, empty model of the kind with its Model
    // Source and a Model Compare Filter that keeps the choice of objects.
    // False, with nothing made, when they cannot be made.
    bool prepareDerivedModel(std::uint32_t kind);
    // Takes back what the last Next made; the model the user has open is never closed.
    void dropDerivedModel();
    // Finish of "Compare Objects": the chosen objects into the new model, the
    // pairing and both models' states into the Model Source, the new model
    // into the file the user names, opened in a new process of the program.
    bool deriveChosenObjects();

private:
    opf::model* source_;
    QString sourcePath_;
    opf::model* derived_ = nullptr;
    opf::object* link_ = nullptr;
    bool upward_ = false;
    DerivedModelTypePage* type_ = nullptr;
    CnubixModelInstanceFiltersPage* instances_ = nullptr;
};

}  // namespace qm::wizards
