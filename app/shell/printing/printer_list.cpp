#include "printing/printer_list.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

std::vector<PrinterRecord> printersOfThePrintSystem() {
    std::vector<PrinterRecord> records;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        records.push_back({info.printerName(), {}, {}, info.location()});
    return records;
}

std::vector<PrinterRecord> remotePrintersOfThePrintSystem() {
    std::vector<PrinterRecord> records;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.isRemote()) records.push_back({info.printerName(), {}, {}, {}});
    return records;
}

CEnumPrinters::Source& networkSlot() {
    static CEnumPrinters::Source source;
    return source;
}

CEnumPrinters::Source& printSystemSlot() {
    static CEnumPrinters::Source source;
    return source;
}

const PrinterSelection*& programPrinterSlot() {
    static const PrinterSelection* selection = nullptr;
    return selection;
}

constexpr int kSavedPortrait = 1;
constexpr int kSavedLandscape = 2;

}  // namespace

void PrinterSelection::applyTo(QPrinter& printer) const {
    if (!deviceName.isEmpty()) printer.setPrinterName(deviceName);
    if (orientation) printer.setPageOrientation(*orientation);
}

bool applyProgramPrinter(QPrinter& printer) {
    const PrinterSelection* selection = programPrinterSlot();
    if (selection == nullptr || selection->deviceName.isEmpty()) return false;
    selection->applyTo(printer);
    return true;
}

void setProgramPrinter(const PrinterSelection* selection) { programPrinterSlot() = selection; }

int savedOrientationOf(const PrinterSelection& selection) {
    return selection.orientation == QPageLayout::Landscape ? kSavedLandscape : kSavedPortrait;
}

CEnumPrinters::CEnumPrinters()
    : CEnumPrinters(printSystemSlot() ? printSystemSlot() : Source(printersOfThePrintSystem)) {}

void CEnumPrinters::usePrintSystem(Source source) { printSystemSlot() = std::move(source); }

CEnumPrinters::CEnumPrinters(const Source& source) {
    for (const PrinterRecord& record : source()) {
        if (names_.contains(record.name)) continue;  // local and as a connection: listed once
        names_ << record.name;
        shares_ << record.share;
        locations_ << record.location;
        ports_ << record.port;
    }
}

void CEnumPrinters::useNetworkPrinters(Source source) { networkSlot() = std::move(source); }

QStringList CEnumPrinters::EnumNetworkPrinters() {
    const std::vector<PrinterRecord> found = networkSlot() ? networkSlot()() : remotePrintersOfThePrintSystem();
    QStringList added;
    for (const PrinterRecord& record : found) {
        if (record.name.isEmpty() || names_.contains(record.name)) continue;
        names_ << record.name;
        shares_ << QString();
        locations_ << QString();
        ports_ << QString();
        added << record.name;
    }
    return added;
}

QString CEnumPrinters::GetPrinterName(int index) const {
    return index >= 0 && index < names_.size() ? names_[index] : QString("Error");
}

bool CEnumPrinters::SetPrinterDevice(PrinterSelection& selection, const QString& deviceName, const QString& driverName,
                                     const QString& portName) const {
    if (!names_.contains(deviceName)) return false;
    selection.deviceName = deviceName;
    selection.driverName = driverName;
    selection.portName = portName;
    selection.orientation.reset();
    return true;
}

bool CEnumPrinters::RestoreSavedPrinter(PrinterSelection& selection) const {
    SettingsStore& store = settings();
    const QString name = store.readString("PrinterConfig", "PrinterName");
    const QString spooler = store.readString("PrinterConfig", "Spooler");
    const QString port = store.readString("PrinterConfig", "Port");
    const int landscape = store.readInt("PrinterConfig", "Landscape");
    if (name.isEmpty() || spooler.isEmpty() || port.isEmpty()) return false;
    if (names_.isEmpty() || !names_.contains(name)) {
        showMessage(QMessageBox::Warning,
                    "Warning : Unable to re-select your preffered printer\nas it is no longer available. The system "
                    "default printer\nwill be used.");
        return false;
    }
    if (!SetPrinterDevice(selection, name, spooler, port)) return false;
    if (landscape == kSavedPortrait) selection.orientation = QPageLayout::Portrait;
    if (landscape == kSavedLandscape) selection.orientation = QPageLayout::Landscape;
    return true;
}

}  // namespace qm::shell
