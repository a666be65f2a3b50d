#pragma once
// The model and meta-model browser: one dialog, "Model Browser", that shows
// either a model's objects (each object's property values and its children
// grouped by type) or the meta model from the type Model down (each type's
// properties with datatype and definition, and its child types), with the
// number of objects per type of the model below the tree. Items are filled
// when first opened; the dialog does not follow later changes.
//
// It never shows a password: a property whose name or datatype says it
// holds one shows "********" in place of its value.

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace opf {
class meta_composition;
class meta_object;
class model;
class object;
}  // namespace opf

namespace qm::shell {
class CMainFrame;
}

namespace qm::explorer {

class ObjectTypeCountList;

class ModelBrowser : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Objects, MetaModel };
    struct Options {
        Mode mode = Mode::Objects;
        bool showProperties = true;  // object items list their property values
        bool showIds = true;         // object labels end with the object id
        // A picker: OK (enabled while an object is selected) and Cancel,
        // rather than one "Close".
        bool selectionDialog = false;
        // The picker of what a privilege is granted on: only the types the
        // database grants object privileges on, no counts.
        bool privilegePicker = false;
        QString rootLabel;  // in place of the model's name, when not empty
        // Selected at first, each reached through its owners.
        std::vector<const opf::object*> preselected;
    };
    ModelBrowser(opf::model* model, Options options, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    ObjectTypeCountList* counts() const { return counts_; }
    QLabel* legend() const { return legend_; }
    opf::model* model() const { return model_; }
    // The objects of the selected items, in the order they were selected.
    const std::vector<opf::object*>& selectedObjects() const { return selected_; }

    // The label of an object's item.
    QString objectLabel(const opf::object* object) const;
    QPushButton* okButton() const { return ok_; }

private:
    QTreeWidgetItem* insertObjectItem(QTreeWidgetItem* parent, opf::object* object);
    QTreeWidgetItem* insertMetaItem(QTreeWidgetItem* parent, const opf::meta_composition* composition,
                                    const opf::meta_object* meta);
    void fillObjectItem(QTreeWidgetItem* item);
    void fillMetaItem(QTreeWidgetItem* item);
    void expanding(QTreeWidgetItem* item);
    void selectionChanged();
    void selectPreselected();
    QString typeLabel(const opf::meta_object& meta) const;
    // In the privilege picker: whether objects of the type take object privileges.
    bool privilegeType(std::uint32_t type) const;

    opf::model* model_;
    Options options_;
    std::uint32_t kind_ = 0;
    QTreeWidget* tree_ = nullptr;
    ObjectTypeCountList* counts_ = nullptr;
    QLabel* legend_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::vector<opf::object*> selected_;
};

// "Model &Browser": modal, over the model's objects with values and ids.
void runModelBrowser(shell::CMainFrame& frame, opf::model* model);
// "&Meta Model Browser": one modeless window, shown again on the next use
// and closed when another model becomes current.
void showMetaModelBrowser(shell::CMainFrame& frame, opf::model* model);
// The picker of the objects a privilege is granted on (the roles' and
// users' privilege pages): the model ("Global" on MySQL) and the objects
// that take privileges; the objects picked, empty when cancelled.
std::vector<opf::object*> pickPrivilegeTargetsInBrowser(opf::model* model, const opf::object* preselected,
                                                         QWidget* parent);
// The picker of one object of the model (a link's target): every object
// reachable in the browser; the objects picked, empty when cancelled.
std::vector<opf::object*> pickModelObjectsInBrowser(opf::model* model, const opf::object* preselected,
                                                    QWidget* parent);

}  // namespace qm::explorer
