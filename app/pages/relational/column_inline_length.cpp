#include "column_inline_length.h"

#include <QLineEdit>
#include <algorithm>

#include "framework/prop_page.h"
#include "host/modal_runner.h"
#include "nbx/selection.h"
#include "opf/object.h"

namespace qm::pages::column_inline_length {
namespace {

bool apply(CnubixPropPage& page, const QString& text) {
    const nbx::selection& columns = page.objects();
    if (text.trimmed().isEmpty()) {
        nbx::selection stored;
        for (opf::object* column : columns)
            if (column->has_local_property(property)) stored.push_back(column);
        return stored.empty() || nbx::NBXObjects::deleteProp(stored, property);
    }
    // A whole number of bytes and nothing else: "3x" is not read as 3.
    const QString trimmed = text.trimmed();
    if (!std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); })) {
        shell::showMessage(QMessageBox::Warning,
                           "\"" + trimmed + "\" is not a valid Inline Length.  Please enter a whole number of bytes.");
        return false;
    }
    std::string typed = trimmed.toStdString();
    // Nothing below 0; the model tells what else it refuses.
    return nbx::NBXObjects::setNumericPropFromString(columns, property, typed, false, nbx::NBXObjects::no_limit, 0,
                                                    nullptr, 0, 0, nullptr);
}

}  // namespace

void bind(CnubixPropPage& page) {
    auto* line = qobject_cast<QLineEdit*>(page.control(edit));
    if (line == nullptr) return;
    CnubixPropPage* p = &page;
    QObject::connect(line, &QLineEdit::textEdited, p, [p] {
        if (!p->isRefreshing()) p->setEditing(true);
    });
    QObject::connect(line, &QLineEdit::editingFinished, p, [p, line] {
        // Only what the user typed is applied, once.
        if (p->isRefreshing() || !line->isModified()) return;
        line->setModified(false);
        p->setEditing(false);
        if (!apply(*p, line->text())) show(*p);
    });
}

void show(CnubixPropPage& page) {
    auto* line = qobject_cast<QLineEdit*>(page.control(edit));
    if (line == nullptr || page.objects().empty()) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    const bool allowed = nbx::NBXObjects::allowsPropToBeSet(page.objects(), property, nullptr);
    line->setVisible(allowed);
    if (QWidget* caption = page.control(label)) caption->setVisible(allowed);
    bool differs = false;
    bool hasValue = false;
    const std::string text = nbx::NBXObjects::numericPropString(page.objects(), property, differs, hasValue, false);
    const QString shown = differs ? QString("<multiple>") : (hasValue ? QString::fromStdString(text) : QString());
    if (line->text() != shown) line->setText(shown);
    line->setModified(false);
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::column_inline_length
