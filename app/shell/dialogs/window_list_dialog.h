#pragma once
// "More Windows...": the diagram windows in the order they were opened, the
// active one chosen. The user activates one of them, or closes those chosen
// and goes on choosing among the rest.

#include <QDialog>
#include <QPointer>
#include <vector>

class QListWidget;
class QPushButton;

namespace qm::shell {

class CChildFrame;
class CMultDocManager;

class WindowListDialog : public QDialog {
    Q_OBJECT
public:
    explicit WindowListDialog(CMultDocManager& documents, QWidget* parent = nullptr);

private:
    void fill();
    void activateChosen();
    void closeChosen();
    void updateButtons();

    CMultDocManager& documents_;
    QListWidget* list_ = nullptr;
    QPushButton* activate_ = nullptr;
    QPushButton* close_ = nullptr;
    // The window of each row.
    std::vector<QPointer<CChildFrame>> windows_;
};

}  // namespace qm::shell
