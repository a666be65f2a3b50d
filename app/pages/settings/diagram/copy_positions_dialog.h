#pragma once
// "Copy Table Positions": the dialog that asks from which other diagram of
// the model a diagram takes the places of its table and view symbols, and
// the copy itself, one undoable transaction on the diagram's model.

#include <QDialog>
#include <memory>

namespace opf {
class object;
}

namespace qm::widgets {
class DialogForm;
}

namespace qm::pages::settings {

class CopyTablePositionsDlg : public QDialog {
    Q_OBJECT
public:
    // Lists every diagram of the model's subsets but `target`.
    CopyTablePositionsDlg(opf::object* target, QWidget* parent);
    ~CopyTablePositionsDlg() override;
    // The diagram chosen when the dialog was accepted; null before.
    opf::object* chosen() const { return chosen_; }
    void accept() override;

private:
    opf::object* target_;
    opf::object* chosen_ = nullptr;
    std::unique_ptr<widgets::DialogForm> form_;
};

// Every table or view symbol of `target` whose object `source` shows too
// takes the place it has there, in one transaction "Copy Table Positions";
// a refused move rolls the whole copy back (false).
bool copyTablePositions(opf::object* target, const opf::object* source);

}  // namespace qm::pages::settings
