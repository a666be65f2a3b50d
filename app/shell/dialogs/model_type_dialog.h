#pragma once
// The model's type and target database: conceptual, logical or physical, and
// for a physical model the database product and version. Choosing another
// one converts the whole model (the domain library's conversion) in one
// undoable change, and makes the choice the default for new models.

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QRadioButton;

namespace opf {
class model;
}

namespace qm::shell {

class ModelTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModelTypeDialog(opf::model* model, QWidget* parent = nullptr);

    QRadioButton* conceptualButton() const { return conceptual_; }
    QRadioButton* logicalButton() const { return logical_; }
    QRadioButton* physicalButton() const { return physical_; }
    QComboBox* databaseCombo() const { return databases_; }

    // The kind chosen: Conceptual, Logical, or the database of the combo
    // (0 while Physical has no database chosen).
    std::uint32_t chosenKind() const;

    // Converts the model to the chosen kind, when it differs from the model's.
    void accept() override;

private:
    void followModelTypeButtons();

    opf::model* model_;
    QRadioButton* conceptual_ = nullptr;
    QRadioButton* logical_ = nullptr;
    QRadioButton* physical_ = nullptr;
    QComboBox* databases_ = nullptr;
};

// The physical database kinds a model can target, by display name.
std::vector<std::uint32_t> physicalDatabaseKinds();

// The kind becomes the database type of new models, now and in the saved
// database settings.
void makeDefaultDatabaseType(std::uint32_t kind);

// Converts the model to the kind in one change ("Set Model Type to Logical",
// "Set Model Type to Conceptual" or "Change Current Database"); a refused
// conversion changes nothing. On success the kind becomes the default for new
// models. True when the model has the kind afterwards.
bool changeModelDatabase(opf::model* model, std::uint32_t kind);

}  // namespace qm::shell
