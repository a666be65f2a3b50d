#pragma once
// The application object: brings the program up in order (settings, the
// meta model, the callbacks and question handlers the libraries call, the
// script engine's evaluation, the plug-in folder, the main window, the
// command line's model or a new one) and takes it down again.

#include <QStringList>
#include <memory>

#include "printing/printer_list.h"

namespace qm::shell {

class CMainFrame;

class CnubixApp {
public:
    CnubixApp();
    ~CnubixApp();
    CnubixApp(const CnubixApp&) = delete;
    CnubixApp& operator=(const CnubixApp&) = delete;

    // Start-up with the command line's arguments (without the program's
    // name); a QApplication must exist. False when the program cannot run.
    bool initInstance(const QStringList& arguments);
    // Closes the current model and unregisters what start-up registered.
    void exitInstance();

    CMainFrame* mainFrame() const { return frame_.get(); }
    // The start-up command, posted to the main window: the update check's
    // dialog when the user turned the check at start-up on and a newer
    // build is published, else the tip of the day when "Show tips at
    // start-up" is on. Run at start-up unless a template was given.
    void PostStartupCommand();
    const QString& templatePath() const { return templatePath_; }
    // The printers, listed at start-up, and the printer diagrams print to
    // (the one saved when the program last ended, while it exists, turned
    // as "Settings"/"PrintLandscape" says); the exit saves it again.
    const CEnumPrinters* printers() const { return printers_.get(); }
    const PrinterSelection& printer() const { return printer_; }
    // The printer chosen in the print dialog becomes the one diagrams print
    // to (and the one the exit saves).
    void setPrinter(const PrinterSelection& printer) { printer_ = printer; }
    // The application object that is running, or null outside initInstance
    // and exitInstance.
    static CnubixApp* running();

private:
    // Writes the printer in use to "PrinterConfig" for the next start.
    void savePrinter() const;

    std::unique_ptr<CMainFrame> frame_;
    QString templatePath_;
    std::unique_ptr<CEnumPrinters> printers_;
    PrinterSelection printer_;
    bool running_ = false;
};

}  // namespace qm::shell
