#include "printing/printer_list.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

const char* const kPrinterGoneWarning =
    "Warning : Unable to re-select your preffered printer\nas it is no longer available. The system default "
    "printer\nwill be used.";

class PrintersTest : public WindowTest {
protected:
    static CEnumPrinters::Source printers(std::vector<PrinterRecord> records) {
        return [records] { return records; };
    }
    static void savePrinter(const QString& name, const QString& spooler, const QString& port, int landscape) {
        EXPECT_TRUE(settings().writeString("PrinterConfig", "PrinterName", name));
        EXPECT_TRUE(settings().writeString("PrinterConfig", "Spooler", spooler));
        EXPECT_TRUE(settings().writeString("PrinterConfig", "Port", port));
        settings().writeInt("PrinterConfig", "Landscape", landscape);
    }
};

TEST_F(PrintersTest, APrinterReportedTwiceIsListedOnceAndPastTheEndIsError) {
    const CEnumPrinters list(printers({{"Office", "office", "ipp://a", "Floor 2"},
                                       {"Lab", "", "usb://b", "Lab"},
                                       {"Office", "office-again", "ipp://c", "Floor 3"}}));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.GetPrinterName(0), "Office");
    EXPECT_EQ(list.GetPrinterName(1), "Lab");
    EXPECT_EQ(list.GetPrinterName(2), "Error");
    EXPECT_EQ(list.GetPrinterName(-1), "Error");
    EXPECT_EQ(list.locations(), QStringList({"Floor 2", "Lab"})) << "the first report of a printer counts";
    EXPECT_EQ(list.ports(), QStringList({"ipp://a", "usb://b"}));
}

TEST_F(PrintersTest, TheSavedPrinterIsReselectedWithItsOrientation) {
    const CEnumPrinters list(printers({{"Office", "", "ipp://a", ""}, {"Lab", "", "usb://b", ""}}));
    struct Case {
        int landscape;
        std::optional<QPageLayout::Orientation> expected;
    };
    const Case cases[] = {{1, QPageLayout::Portrait}, {2, QPageLayout::Landscape}, {3, std::nullopt}};
    for (const Case& c : cases) {
        savePrinter("Lab", "cups", "usb://b", c.landscape);
        PrinterSelection selection;
        ASSERT_TRUE(list.RestoreSavedPrinter(selection)) << c.landscape;
        EXPECT_EQ(selection.deviceName, "Lab");
        EXPECT_EQ(selection.driverName, "cups");
        EXPECT_EQ(selection.portName, "usb://b");
        EXPECT_EQ(selection.orientation, c.expected) << c.landscape;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintersTest, NothingSavedSelectsNothingAndSaysNothing) {
    const CEnumPrinters list(printers({{"Office", "", "ipp://a", ""}}));
    savePrinter("Office", "cups", "", 1);  // without a port the saved printer is incomplete
    PrinterSelection selection;
    EXPECT_FALSE(list.RestoreSavedPrinter(selection));
    EXPECT_TRUE(selection.deviceName.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PrintersTest, ARemovedPrinterIsToldAndTheDefaultStays) {
    savePrinter("Removed Printer", "cups", "ipp://gone", 2);
    for (const auto& source : {printers({{"Office", "", "ipp://a", ""}}), printers({})}) {
        const CEnumPrinters list(source);
        PrinterSelection selection;
        EXPECT_FALSE(list.RestoreSavedPrinter(selection));
        EXPECT_TRUE(selection.deviceName.isEmpty());
        EXPECT_FALSE(selection.orientation.has_value());
    }
    EXPECT_EQ(messages(), QStringList({kPrinterGoneWarning, kPrinterGoneWarning}));
}

TEST_F(PrintersTest, AtStartUpAPrinterThatIsGoneIsToldOnce) {
    savePrinter("No Such Printer 7f3a", "cups", "ipp://gone", 1);
    start();
    ASSERT_NE(app_->printers(), nullptr);
    EXPECT_EQ(messages(), QStringList({kPrinterGoneWarning}));
    EXPECT_TRUE(app_->printer().deviceName.isEmpty());
}

}  // namespace
}  // namespace qm::shell::testing
