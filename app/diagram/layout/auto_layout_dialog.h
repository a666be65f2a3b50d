#pragma once
// "Auto Layout Options": the spacing of an auto-layout ("Compaction Factor
// (1-100):") and, when symbols are selected, whether only they are laid out.
// A factor outside 1 to 100 is told when the box is left and keeps the
// dialog open on OK.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace qm::diagram::layout {

class CAutoLayoutDlg : public QDialog {
    Q_OBJECT
public:
    CAutoLayoutDlg(int compactionFactor, bool selectionPresent, QWidget* parent = nullptr);

    int compactionFactor() const { return factor_; }
    bool selectionOnly() const { return selectionOnly_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void accept() override;

private:
    QLineEdit* factorBox_ = nullptr;
    QCheckBox* selectionBox_ = nullptr;
    int factor_ = 50;
    bool selectionOnly_ = false;
};

}  // namespace qm::diagram::layout
