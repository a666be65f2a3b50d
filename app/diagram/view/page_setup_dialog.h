#pragma once
// Page Setup of a diagram: the paper it is printed on (one of the papers
// the diagram names by code, or a paper of its own width and length in
// inches) and its orientation. It starts from what the diagram's window
// uses and answers the page layout chosen; a width or length that is not
// a number, or lies out of its range, is refused with a message and keeps
// the dialog open.

#include <QDialog>
#include <QPageLayout>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace qm::diagram {

class CnubixPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // The bounds of a typed width or length, in inches.
    static constexpr double kMinInches = 1.0;
    static constexpr double kMaxInches = 100.0;

    explicit CnubixPageSetupDialog(const QPageLayout& current, QWidget* parent = nullptr);

    // The paper and orientation chosen (valid once the dialog ended with OK).
    const QPageLayout& chosen() const { return chosen_; }

    void accept() override;

private:
    void showPaper();

    QComboBox* paper_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* length_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
    QPageLayout chosen_;
};

}  // namespace qm::diagram
