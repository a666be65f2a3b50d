#pragma once
// The modal picker of the objects a privilege is granted on: the model
// itself (shown as "Global" on MySQL) and the model's objects of the types
// its database grants privileges on, several at once.

#include <QDialog>
#include <vector>

class QListWidget;

namespace opf {
class object;
}

namespace qm::pages {

class PrivilegeTargetDialog : public QDialog {
    Q_OBJECT
public:
    PrivilegeTargetDialog(opf::object* holder, const opf::object* preselected, QWidget* parent);
    QListWidget* list() const { return list_; }
    // The objects of the selected items, in list order.
    std::vector<opf::object*> picked() const;

private:
    QListWidget* list_ = nullptr;
};

// Runs the picker; empty when cancelled or nothing was picked.
std::vector<opf::object*> pickPrivilegeTargets(opf::object* holder, const opf::object* preselected, QWidget* parent);

}  // namespace qm::pages
