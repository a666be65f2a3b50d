#pragma once
// The name editor laid on a diagram: a line edit on the view's viewport over
// the name of a box or of one of its rows. Enter commits, Escape cancels,
// Tab commits and moves to the next row of the box (Shift+Tab the one
// before), and an edit that ends by losing the focus commits, once. A
// commit is one transaction on the model: "Change Table Name" for the box's
// own object, "Change " + the property's name for a row's object; an empty
// or unchanged name writes nothing, and a refused one rolls back and says so.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include <QLineEdit>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::diagram {
class CnubixObjectComp;
class CnubixView;
}  // namespace qm::diagram

namespace qm::diagram::interaction {

class InPlaceEditor : public QObject {
    Q_OBJECT
public:
    // Where a refusal is told (the window shows it).
    using RefusalHandler = std::function<void(const QString& message)>;
    InPlaceEditor(CnubixView& view, RefusalHandler refused);
    ~InPlaceEditor() override;

    // Opens the editor over the name of the object's row in the box (the
    // name row for the box's own object). False when the box shows no such row.
    bool start(CnubixObjectComp& box, opf::object* o);
    bool editing() const { return editor_ != nullptr; }
    QLineEdit* lineEdit() const { return editor_; }
    // The object being edited, null when none (or when it went meanwhile).
    opf::object* editedObject() const;

    // Commits what was typed and closes; nothing when not editing.
    void commit();
    void cancel();

    // The name the commit would write for the object, as its transaction names it.
    static QString transactionName(const opf::object* o, bool boxObject);
    // Writes the name in one transaction; false when it was refused (rolled
    // back), true when written or when there was nothing to write.
    static bool writeName(opf::object* o, bool boxObject, const QString& text, QString* refusal);

signals:
    // The editor closed; `moveOn` after Tab (backwards with Shift+Tab).
    void finished(bool moveOn, bool backwards);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(bool write, bool moveOn, bool backwards);

    CnubixView& view_;
    RefusalHandler refused_;
    QPointer<QLineEdit> editor_;
    opf::model* model_ = nullptr;
    std::uint32_t objectId_ = 0;
    std::uint32_t boxDrawableId_ = 0;
    bool boxObject_ = false;
    // Set while the edit ends: the focus it loses meanwhile commits nothing more.
    bool ending_ = false;
};

}  // namespace qm::diagram::interaction
