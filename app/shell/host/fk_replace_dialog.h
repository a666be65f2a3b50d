#pragma once
// The question asked when a migrating foreign-key column meets a column of
// the child table that already bears its name: replace that column, rename
// one of the two, use the existing column as the foreign key, or cancel.

#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace nbx::NBXException {
class NBXFKReplaceException;
}

namespace qm::shell {

class FKReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FKReplaceDialog(nbx::NBXException::NBXFKReplaceException& question, QWidget* parent = nullptr);

    // The answer code of the choice made; cancel until OK was pressed.
    std::int32_t answer() const { return answer_; }

    void accept() override;

private:
    void updateOk();

    nbx::NBXException::NBXFKReplaceException& question_;
    QButtonGroup* choices_ = nullptr;
    QLineEdit* newName_ = nullptr;
    QCheckBox* deleteOld_ = nullptr;
    std::int32_t answer_;
};

}  // namespace qm::shell
