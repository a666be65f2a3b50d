#pragma once
// The window's look. A style command picks a Qt style and a style sheet for
// the bars, panes and task panel under the style's name; a skin command lays
// a colour scheme over it (the large-font skins a larger font too), and
// "Default" takes the skin off. The commands chosen are kept in the frame
// layout file ("Theme" and "Skin") and come back at the next start.

#include <QObject>
#include <QString>
#include <span>

namespace qm::shell {

class CMainFrame;
class CommandRegistry;

struct StyleSpec {
    int id;
    const char* qtStyle;  // the Qt style's key; empty: the system's own style
    const char* sheet;    // style sheet of the bars and panes, or empty
};

struct SkinSpec {
    int id;
    const char* window;     // colour of the window's bars and pane captions
    const char* highlight;  // colour of the chosen menu entry
    int fontPercent;        // the font's size against the system's (100: the same)
};

std::span<const StyleSpec> styleTable();
std::span<const SkinSpec> skinTable();

class FrameLook : public QObject {
    Q_OBJECT
public:
    // The window takes the default look: "Native XP" without a skin.
    explicit FrameLook(CMainFrame& frame);

    int styleCommand() const { return style_; }
    int skinCommand() const { return skin_; }
    // A command outside the table gets the look of "Office 2007" (a style)
    // or none (a skin), and is kept as it was given.
    void setStyleCommand(int command);
    void setSkinCommand(int command);
    void setLook(int styleCommand, int skinCommand);

    // The style sheet the window has for the current commands.
    QString styleSheet() const;

private:
    void apply();

    CMainFrame& frame_;
    int style_;
    int skin_;
};

// The handlers and check marks of the style and skin commands.
void installLookCommands(CommandRegistry& commands, FrameLook& look);

}  // namespace qm::shell
