#pragma once
// An editable list of texts bound to one string-vector property of one
// object: a new item is appended, an item renamed, moved or deleted, each
// one undoable edit named after the property ("Enum Values Added", ...);
// a refused edit leaves the property as it was.

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace opf {
class object;
}

namespace qm::pages {

class PropVisPage;

class CnubixListBoxEditControl : public QWidget {
    Q_OBJECT
public:
    CnubixListBoxEditControl(PropVisPage& page, QWidget* parent);

    void setObject(opf::object* object) { object_ = object; }
    void setPropertyId(std::uint32_t propertyId) { propertyId_ = propertyId; }
    opf::object* object() const { return object_; }
    // The caption above the list (the property's name).
    void setCaption(const QString& caption);
    QString caption() const;
    QListWidget* list() const { return list_; }
    QToolButton* addButton() const { return add_; }
    QToolButton* deleteButton() const { return delete_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // The strings of the property's value (its own, inherited or default),
    // the item selected before selected again.
    void fillFromProperty();

    // The edits as the list reports them; false when the model refused.
    bool itemChanged(int index, const QString& text);
    bool itemAdded(const QString& text);
    bool itemMoved(int from, int to);
    bool itemDeleted(int index);

private:
    bool edit(const char* suffix, const std::function<bool(opf::object&)>& change);
    void select(const QString& text);
    void renamed(QListWidgetItem* item);

    PropVisPage& page_;
    opf::object* object_ = nullptr;
    std::uint32_t propertyId_ = 0;
    QLabel* caption_ = nullptr;
    QListWidget* list_ = nullptr;
    QToolButton* add_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    bool filling_ = false;
    int adding_ = -1;  // the row of an item being named, not yet in the property
};

}  // namespace qm::pages
