#include "report_commands.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "dialogs/install_folder.h"
#include "host/modal_runner.h"

namespace qm::wizards {
namespace {

std::function<bool(const QString&)>& storedOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}

bool openDocument(const QString& file) {
    const auto& opener = storedOpener();
    return opener ? opener(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// One pass over the word: a value put in is never searched for placeholders.
QString replaced(const QString& word, const Placeholders& placeholders) {
    QString out;
    for (qsizetype at = 0; at < word.size();) {
        bool found = false;
        for (const auto& [name, value] : placeholders) {
            if (!name.isEmpty() && QStringView(word).mid(at).startsWith(name)) {
                out += value;
                at += name.size();
                found = true;
                break;
            }
        }
        if (!found) out += word[at++];
    }
    return out;
}

// The programs a run started, so that its caller hears when the last one ended.
struct RunningPrograms {
    int running = 0;
    bool allStarted = false;
    std::function<void()> finished;
    void ended() {
        if (--running == 0 && allStarted && finished) finished();
    }
};

}  // namespace

QStringList splitCommandLine(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (const QChar c : line) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    return words;
}

CommandRun runCommandLines(const QString& lines, const Placeholders& placeholders, int waitMs,
                           std::function<void()> finished) {
    CommandRun run;
    auto programs = std::make_shared<RunningPrograms>();
    programs->finished = std::move(finished);
    for (QString line : lines.split('\n', Qt::SkipEmptyParts)) {
        line.remove('\r');
        QStringList words = splitCommandLine(line.trimmed());
        // A blank line between two commands is no command.
        if (words.isEmpty()) continue;
        for (QString& word : words) word = replaced(word, placeholders);
        const QString program = words.takeFirst();
        // A document rather than a program (the page an earlier line wrote):
        // it opens with its desktop program.
        if (const QFileInfo document(program); words.isEmpty() && document.isFile() && !document.isExecutable()) {
            if (!openDocument(program)) {
                run.failure = "The file " + program + " cannot be opened.";
                shell::showMessage(QMessageBox::Warning, run.failure);
                break;
            }
            run.started.push_back({program});
            continue;
        }
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, words);
        if (!process->waitForStarted()) {
            run.failure = QString("Error executing shell command: file = '%1' params = '%2', code = %3.\n")
                              .arg(program, words.join(' '))
                              .arg(static_cast<int>(process->error()));
            delete process;
            shell::showMessage(QMessageBox::Warning, run.failure);
            break;
        }
        run.started.push_back(QStringList{program} + words);
        ++programs->running;
        QObject::connect(process, &QProcess::finished, process, [process, programs] {
            process->deleteLater();
            programs->ended();
        });
        // The next line may read what this one writes: it waits for it, a
        // while, with the window responsive.
        if (process->state() != QProcess::NotRunning) {
            QEventLoop waiting;
            QObject::connect(process, &QProcess::finished, &waiting, &QEventLoop::quit);
            QTimer::singleShot(waitMs, &waiting, &QEventLoop::quit);
            waiting.exec();
        }
    }
    programs->allStarted = true;
    if (programs->running == 0 && programs->finished) programs->finished();
    return run;
}

CommandRun runReportCommands(const QString& xmlFile, const QString& xslFile, const QString& lines) {
    if (lines.trimmed().isEmpty()) {
        CommandRun run;
        if (!openDocument(xmlFile)) run.failure = "The report " + xmlFile + " cannot be opened.";
        return run;
    }
    const QString fileName = xmlFile.endsWith(".xml", Qt::CaseInsensitive) ? xmlFile.chopped(4) : xmlFile;
    return runCommandLines(lines,
                           {{"%XmlFile", xmlFile},
                            {"%XslFile", xslFile},
                            {"%InstallDir", shell::installFolder() + '/'},
                            {"%FileName", fileName}},
                           5000);
}

void useReportOpener(std::function<bool(const QString& file)> opener) { storedOpener() = std::move(opener); }

}  // namespace qm::wizards
