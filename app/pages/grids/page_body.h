#pragma once
// Where a page of this family puts the widgets its template has no row for
// (a grid, a tree, an editor): the top of the page's scrolled body, which
// then stretches with the page.

class QVBoxLayout;
class QWidget;

namespace qm::pages::grids {

// The layout of the page's body, or null before the page built its controls.
QVBoxLayout* pageBodyLayout(QWidget& page);

}  // namespace qm::pages::grids
