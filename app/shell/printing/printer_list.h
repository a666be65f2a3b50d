#pragma once
// The printers the program can print diagrams to, listed once when made,
// and the printer chosen for printing (the one in use when the program last
// ended, re-selected at start-up when it still exists). Printers come from
// Qt's print support (CUPS on Linux); network printers reach it through
// the print system, so there are no servers to walk here: finding them asks
// the print system again for the remote printers it knows by then.

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;

namespace qm::shell {

struct PrinterRecord {
    QString name;
    QString share;
    QString port;
    QString location;
};

// The printer to print to: its name, driver and port as saved, and the
// page orientation when one was chosen.
struct PrinterSelection {
    QString deviceName;
    QString driverName;
    QString portName;
    std::optional<QPageLayout::Orientation> orientation;

    // Points the printer at the chosen device (and orientation).
    void applyTo(QPrinter& printer) const;
};

// What everything that prints (diagrams, reports) asks for the program's
// printer: points the printer at the one re-selected at start-up, turned as
// "Settings"/"PrintLandscape" says. False, leaving the printer as it is (the
// system's default), when the program runs without one.
bool applyProgramPrinter(QPrinter& printer);
// The application's printer while it runs (null: none); set by the
// application object only.
void setProgramPrinter(const PrinterSelection* selection);

// The orientation as "PrinterConfig"/"Landscape" keeps it: 2 landscape, 1
// portrait (also when none was chosen).
int savedOrientationOf(const PrinterSelection& selection);

class CEnumPrinters {
public:
    using Source = std::function<std::vector<PrinterRecord>()>;
    // The printers of the print system.
    CEnumPrinters();
    // What the print system is asked for its printers (tests on a machine
    // without printers list their own); null restores the print system.
    static void usePrintSystem(Source source);
    // The printers the source lists (a printer reported twice is listed once).
    explicit CEnumPrinters(const Source& source);
    // What the print system is asked for the printers it reaches over the
    // network; null restores the print system (its remote printers).
    static void useNetworkPrinters(Source source);
    virtual ~CEnumPrinters() = default;

    int count() const { return static_cast<int>(names_.size()); }
    // The name at the index, or "Error" past the end.
    QString GetPrinterName(int index) const;
    const QStringList& locations() const { return locations_; }
    const QStringList& shares() const { return shares_; }
    const QStringList& ports() const { return ports_; }

    // Asks the print system again for the network printers it reaches now
    // and appends those not listed yet (no share, location or port); the
    // names added, in order.
    QStringList EnumNetworkPrinters();

    // Selects the named printer; false when it is not listed.
    bool SetPrinterDevice(PrinterSelection& selection, const QString& deviceName, const QString& driverName,
                          const QString& portName) const;
    // Re-selects the printer saved in the settings ("PrinterConfig"). A
    // saved printer that is gone is told to the user and leaves the
    // selection as it was (the system's default printer).
    bool RestoreSavedPrinter(PrinterSelection& selection) const;

private:
    QStringList names_;
    QStringList locations_;
    QStringList shares_;
    QStringList ports_;
};

}  // namespace qm::shell
