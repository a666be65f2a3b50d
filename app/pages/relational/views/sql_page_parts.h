#pragma once
// What the pages that edit SQL in an SQL editor share: the colouring
// language of the model's database, the tool bar of editing commands, and
// the room below the page's form where the editors go.

#include <QString>
#include <functional>
#include <map>
#include <span>

class QAction;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace opf {
class object;
}

namespace qm::pages {

struct SqlCommandText {
    int id;               // 0: a separator
    const char* text;     // the button's name
    const char* tooltip;  // up to the entry's first line break
    bool checkable;
};

// The name the SQL colouring of the object's model goes by.
QString databaseLanguage(const opf::object* o);

// A text-only tool bar of the commands, each button named "command<id>"
// and kept in `commands`; a click runs `run` with the command's id.
QToolBar* makeCommandBar(QWidget& parent, const char* name, std::span<const SqlCommandText> texts,
                         std::map<int, QAction*>& commands, const std::function<void(int)>& run);

// The layout of the page's form and the row its sections start at, where
// the page's own controls go; null for a page without a built form.
QVBoxLayout* rowsBeforeSections(QWidget& page, int& at);

// The controls inserted take the room: the form's closing stretch gives it up.
void releaseClosingStretch(QVBoxLayout& rows);

}  // namespace qm::pages
