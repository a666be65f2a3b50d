#pragma once
// What the diagram settings pages share: colour wells (a button that shows
// a colour and lets the user pick another through the colour dialog), the
// way the pages print and read the numbers of their edits, and the check
// boxes they fill from a property of the edited diagrams.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "nbx/selection.h"

class QColor;
class QComboBox;
class QObject;
class QWidget;

namespace qm::pages::settings {

// Colours are stored as Long values, red in the low byte.
QColor colourOfRef(std::uint32_t colourRef);
std::uint32_t refOfColour(const QColor& colour);

// The colour the well shows, as a stored value.
std::uint32_t wellColour(const QWidget* well);
// Shows the colour; a well never picks one while it is shown.
void showWellColour(QWidget* well, std::uint32_t colourRef);
// A click opens the colour dialog (through the program's modal runner, so
// tests answer it); a colour the user accepts is shown and handed on.
void connectWell(QWidget* well, QObject* context, std::function<void(std::uint32_t)> chosen);

// A line-size list: the entry at position n shows its text beside a line n
// pixels high drawn in the colour (the entry at 0 draws none).
void fillLineSizes(QComboBox& list, const QStringList& texts, std::uint32_t colourRef);
// Draws every entry's line in the colour again (the list's colour follows
// the line or separator colour it sizes).
void drawLineSamples(QComboBox& list, std::uint32_t colourRef);

// A number as the Grid page prints it: four significant digits, a whole
// number keeps its point ("1."), large and small values in exponent form.
QString fourDigits(double value);

// The text read as a number between the bounds (both included); nothing
// when it is not a number or out of range, after the message that says so.
std::optional<double> numberInRange(const QString& text, double minimum, double maximum);
std::optional<std::int32_t> wholeNumberInRange(const QString& text, std::int32_t minimum, std::int32_t maximum);

// The check box shows the common Boolean of the objects, mixed where they
// differ and `unset` where none of them has a value.
void showBool(QWidget* box, const nbx::selection& objects, std::uint32_t propertyId, bool unset);

}  // namespace qm::pages::settings
