#pragma once
// Which keys and relations Infer Keys/Relations derives from the model: six
// boxes kept as "Dialogs" values (1 checked, 0 not). OK stores every box
// shown; Cancel stores nothing. The join-index box is left out for a database
// that makes the indexes of foreign keys by itself.

#include <QDialog>
#include <vector>

class QCheckBox;

namespace opf {
class model;
}

namespace qm::shell {

class InferOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Whether the model's database leaves join indexes to the user.
    static bool asksJoinIndexes(const opf::model* model);

    explicit InferOptionsDialog(const opf::model* model, QWidget* parent = nullptr);
    InferOptionsDialog(bool askJoinIndexes, QWidget* parent);

    // The box of a "Dialogs" value ("InferUniqueKeys"), or null.
    QCheckBox* boxFor(const QString& value) const;

    void accept() override;

private:
    struct Choice {
        const char* value;
        QCheckBox* box;
    };
    std::vector<Choice> choices_;
};

}  // namespace qm::shell
