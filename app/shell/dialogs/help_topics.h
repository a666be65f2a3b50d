#pragma once
// The program's help: HTML pages in the folder "help" of the installation
// folder, opened by the desktop. "index.htm" is the default topic; a topic
// with a context number is the page of that number ("420.htm"). Help Topics
// (F1) opens the default topic; What's This? Help (Shift+F1) lets the user
// click a part of the window and opens that part's topic: a command's
// button has the command id plus 0x50000 as its context, a pane the context
// it carries, anything else the default topic.

#include <QString>

class QWidget;

namespace qm::shell {

class CMainFrame;

// The context a command's button answers: its id plus this.
inline constexpr int kCommandHelpContextBase = 0x50000;

// The page of a context (0: the default topic).
QString helpTopicPath(int context);
// Opens the page; a missing page is told to the user. False when nothing opened.
bool openHelpTopic(int context);
// The context of a part of the window: a command's button, else the
// context the widget or one of its parents carries ("helpContext"), else 0.
int helpContextOf(const QWidget* widget);
// Gives the widget (a pane) its help context.
void setHelpContext(QWidget& widget, int context);

void installHelpCommands(CMainFrame& frame);

}  // namespace qm::shell
