#pragma once
// "Model Transactions Summary": everything the recorded change history of
// the model changed, as one tree of the objects deleted, created and
// modified, with their values before and after. It changes nothing.

#include <QDialog>

class QTreeWidget;

namespace opf {
class model;
}

namespace qm::shell {

class TransactionsSummaryDialog : public QDialog {
    Q_OBJECT
public:
    // Without a model the tree stays empty.
    explicit TransactionsSummaryDialog(opf::model* model, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }

private:
    QTreeWidget* tree_ = nullptr;
};

}  // namespace qm::shell
