#pragma once
// A dialog's or a page's controls written once as a table (id, kind,
// caption, where it sits) and built into Qt layouts by one builder. Every
// control keeps its id as the dynamic property "controlId", and the form
// maps ids to widgets, so that code and tests address a control by its id,
// not by its geometry.
//
// Pages group their controls in categories: an even id from 1820 to 1842
// opens one (its caption is the category's header), the next odd id closes
// it, and every control between the two sits in the category's body, which
// its header expands and collapses. Categories nest. A hidden control takes
// no room: the layouts close up around it.

#include <QString>
#include <QWidget>
#include <map>
#include <span>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QToolButton;
class QVBoxLayout;

namespace qm::widgets {

enum class FormKind {
    group,
    radio,
    check,
    combo,
    label,
    button,
    ok,
    cancel,
    edit,       // one line of text
    textEdit,   // several lines of plain text
    triCheck,   // a check box with a third, mixed state
    editCombo,  // a combo box whose text the user may type
    link,       // a hyperlink label
    list,       // a list of items under a header (the caption)
    grid,       // a table of cells
    category,   // the opener or the closer of a category (by its id)
};

struct FormControl {
    int id;
    FormKind kind;
    const char* caption;
    int group;  // the id of the group box it sits in, or noGroup
    int row;    // controls of one group with the same row sit side by side
};

// The ids that open and close the categories of pages.
inline constexpr int firstCategoryMarker = 1820;
inline constexpr int lastCategoryMarker = 1843;
inline constexpr bool isCategoryMarker(int id) { return id >= firstCategoryMarker && id <= lastCategoryMarker; }
inline constexpr bool opensCategory(int id) { return isCategoryMarker(id) && id % 2 == 0; }
inline constexpr bool closesCategory(int id) { return isCategoryMarker(id) && id % 2 == 1; }

// A category of a page: a header button that expands and collapses the
// body below it.
class FormCategory : public QWidget {
    Q_OBJECT
public:
    FormCategory(int id, const QString& caption, QWidget* parent);

    int id() const { return id_; }
    QString caption() const;
    QToolButton* header() const { return header_; }
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

signals:
    void expandedChanged(bool expanded);

private:
    int id_;
    QToolButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
};

class DialogForm {
public:
    // Where a control sits: in the form's one group box (whose id is
    // staticId), or outside any group.
    static constexpr int inGroup = -1;
    static constexpr int outside = -2;
    // The id of a control that is addressed by no one (a group's frame).
    static constexpr int staticId = inGroup;
    static constexpr int noGroup = outside;
    // The ids of the two buttons that end the dialog.
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // Builds the controls into the dialog, in table order; OK and Cancel go
    // into a button box at the bottom, which accepts or rejects the dialog.
    DialogForm(QDialog& dialog, std::span<const FormControl> controls);
    // Builds the controls into a page (no button box unless the table has
    // OK or Cancel); the page's layout ends in a stretch, so the controls
    // stay at the top.
    DialogForm(QWidget& page, std::span<const FormControl> controls);

    QWidget* control(int id) const;
    template <class T>
    T* controlAs(int id) const {
        return qobject_cast<T*>(control(id));
    }
    QDialogButtonBox* buttons() const { return buttons_; }
    // The ids of the controls in table order (the order they were built),
    // category markers included: what a page binds, in its tab order.
    const std::vector<int>& ids() const { return ids_; }
    // The categories, in table order.
    const std::vector<FormCategory*>& categories() const { return categories_; }

private:
    void build(QWidget& host, std::span<const FormControl> controls, bool dialog);

    std::map<int, QWidget*> controls_;
    std::vector<int> ids_;
    std::vector<FormCategory*> categories_;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace qm::widgets
