#pragma once
// "Go To In Diagram": the diagram window's "&Go To" (Ctrl+G) lists the
// objects of the diagram's model subset (its attached objects, by name) in
// a type-ahead list; the object chosen has its symbol selected in that
// window and the view centred on it. Letters and digits typed within a
// second of each other make a prefix (the minus key an underscore) that
// selects the first object whose name begins with it, in any case, from the
// selected one on and then from the top; choosing from the opened list ends
// the dialog as OK does.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <string_view>

class QComboBox;

namespace opf {
class object;
}

namespace qm::tools {

// Both texts hold at least n characters and their first n are equal
// ignoring case; true for n = 0.
bool matchesPrefixNoCase(std::string_view prefix, std::string_view candidate, std::size_t n);

class GoToInDiagram : public QDialog {
    Q_OBJECT
public:
    // The objects of the diagram's subset; `diagram` is the diagram (model view) object.
    GoToInDiagram(const opf::object* diagram, QWidget* parent);

    QComboBox* objects() const { return objects_; }
    // The id of the object chosen by OK; 0 for none.
    std::uint32_t chosen() const { return chosen_; }
    const QString& typedPrefix() const { return typedPrefix_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillObjects(const opf::object* diagram);
    // Adds the typed character to the prefix and selects the first object that matches it.
    void typed(QChar c);
    int findPrefix(int from) const;

    QComboBox* objects_ = nullptr;
    QTimer pause_;
    QString typedPrefix_;
    std::uint32_t chosen_ = 0;
};

// Gives every diagram window "&Go To" (Ctrl+G): called once at start-up.
void installGoToInDiagram();

}  // namespace qm::tools
