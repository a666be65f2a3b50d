#pragma once
// What a user does on a bound page, for the window tests: opens the page,
// types into an edit (ending with Return), pastes what typing cannot put
// there, chooses a combo's item from its open list, clicks a box or button.
// Every message box the program shows is recorded with its text and answered
// with OK through the program's own question handlers.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <span>
#include <string>

#include "binding_page.h"

namespace opf {
class model;
}

namespace qm::pages::testing {

class PageDriver {
public:
    PageDriver();
    ~PageDriver();
    PageDriver(const PageDriver&) = delete;
    PageDriver& operator=(const PageDriver&) = delete;

    BindingPage& open(std::span<const widgets::FormControl> form, int templateId, nbx::selection objects);
    void close() { page_.reset(); }
    BindingPage& page() const { return *page_; }
    template <class T>
    T* control(int id) const {
        return qobject_cast<T*>(page_->control(id));
    }

    void type(QLineEdit* edit, const QString& typed);
    void paste(QLineEdit* edit, const QString& pasted);
    void choose(QComboBox* combo, const QString& item);
    // The edit part of an editable combo: typed, ended with Return.
    void typeInto(QComboBox* combo, const QString& typed) { type(combo->lineEdit(), typed); }
    void click(QAbstractButton* button);
    static void settle();

    void undo(opf::model& model);
    void redo(opf::model& model);
    static int history(const opf::model& model);
    // The name of the change Undo would undo, or empty.
    static std::string lastChange(const opf::model& model);

    // Saves a picture of the page among the test artefacts.
    bool screenshot(const QString& name) const;

    QStringList messages;

private:
    std::unique_ptr<BindingPage> page_;
};

}  // namespace qm::pages::testing
