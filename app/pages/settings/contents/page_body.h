#pragma once
// Where the pages of this family put a tree their template has no row for:
// in the page's scrolled body, next to the row of one of its controls, where
// it then stretches with the page.

class QWidget;

namespace qm::pages::settings {

// Puts the widget into the page's body before (or after) the row of the
// anchor control, at the end when the anchor is not found; false before the
// page built its controls.
bool insertIntoPageBody(QWidget& page, QWidget* widget, const QWidget* anchor, bool after);

}  // namespace qm::pages::settings
