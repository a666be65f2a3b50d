#pragma once
// The user's command lines run on a written report or on two compared rows
// (an XSLT processor, a browser, a file-compare program): one command per
// line, each split into its program and arguments as the user quoted them,
// and only then are the placeholders ("%XmlFile", "%File1", ...) replaced,
// inside each argument, so that a path with blanks or quotes stays one
// argument and can never add another. The program starts through QProcess
// with that argument list; no shell sees the line.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace qm::wizards {

// The words of one command line: blanks separate them, except inside single
// or double quotes, which group and are dropped ("a b" 'c d' e -> a b, c d, e).
QStringList splitCommandLine(const QString& line);

// Placeholders and their values; where two names start at one place the
// first listed wins. A value put in is never searched for placeholders.
using Placeholders = std::vector<std::pair<QString, QString>>;

struct CommandRun {
    // Each line that ran: its program and arguments as started.
    std::vector<QStringList> started;
    // Empty when every line started; else the message the user was shown.
    QString failure;
};

// Runs the lines one after the other (empty lines skipped): a line that is a
// lone file which is no program opens it with its desktop program; each other
// line's program is given
// up to `waitMs` to finish before the next starts, and one that runs longer
// goes on by itself. A line that cannot start is told to the user and ends
// the run. `finished` is called once every started program has ended.
CommandRun runCommandLines(const QString& lines, const Placeholders& placeholders, int waitMs,
                           std::function<void()> finished = {});

// The compare report's command lines ("Compare XSLT Shell"): "%XmlFile",
// "%XslFile", "%InstallDir" and "%FileName" (the XML path without ".xml").
// Without lines the XML file is opened with its desktop program.
CommandRun runReportCommands(const QString& xmlFile, const QString& xslFile, const QString& lines);

// Where a report without command lines, or a document line, is opened; tests put their own in
// place (null restores the desktop's).
void useReportOpener(std::function<bool(const QString& file)> opener);

}  // namespace qm::wizards
