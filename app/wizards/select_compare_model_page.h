#pragma once
// "Select Compare Model", the first page of "Compare with Model": the model
// to compare with is one of the model's Model Sources or a model file. A file
// compared with "&Save as Model Source" checked leaves a Model Source for it
// in the model when the compare finishes.

#include <QString>

#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace opf {
class object;
}

namespace qm::wizards {

class ModelCompareSheet;

class SelectCompareModelPage : public WizardPage {
    Q_OBJECT
public:
    explicit SelectCompareModelPage(ModelCompareSheet& sheet);
    bool onSetActive() override;
    bool onWizardNext() override;
    QLineEdit* fileEdit() const { return file_; }
    QRadioButton* modelSourceChoice() const { return modelSourceChoice_; }
    QRadioButton* fileChoice() const { return fileChoice_; }
    QComboBox* modelSourceCombo() const { return sources_; }
    QCheckBox* saveAsModelSourceBox() const { return saveAsSource_; }
    // Takes the file as the model to compare with and reads it; false
    // (nothing chosen) when it cannot be read. A Model Source whose file
    // failed so opens this page on "&File" with that path, to be mended.
    bool acceptLocation(const QString& path);
    // The Model Source the combo shows selected; null when none.
    opf::object* chosenModelSource() const;

private:
    // The model's Model Sources, in the order of its root's children.
    void fillModelSources();
    // Which controls take part follows the checked choice.
    void updateControls();
    // Next goes on only with a Model Source chosen or an existing file typed.
    void updateNext();
    void browse();

    ModelCompareSheet& owner_;
    QRadioButton* modelSourceChoice_ = nullptr;
    QComboBox* sources_ = nullptr;
    QRadioButton* fileChoice_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* saveAsSource_ = nullptr;
    bool locationFailed_ = false;
};

}  // namespace qm::wizards
