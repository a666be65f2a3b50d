#pragma once
// A model report: the XML file the user names is written from the model with
// the report's types, properties and options, then the user's command lines
// run on it (an XSLT processor, a browser), or without lines it opens with
// its desktop program. Each report that got that far puts its XSL file first
// in the recent reports ("Recent Reports List", "Report 1" to "Report 6").

#include <QString>

#include "opf/meta_types_filter.h"

class QWidget;

namespace opf {
class model;
}

namespace qm::shell {
class CMainFrame;
class RecentFileList;
}  // namespace qm::shell

namespace qm::tools {

struct ReportRequest {
    QString xslFile;
    bool modelSubsetTablesOnly = false;  // the active diagram's model subset's tables and views
    bool selectedTablesOnly = false;     // the selected tables and views
    QString commandLines;
    opf::meta_types_filter::filter_item selection;
    bool localPropertiesOnly = false;
};

enum class ReportOutcome {
    cancelled,      // the user cancelled the file prompt: nothing ran, no setting changed
    notWritten,     // the XML could not be written: told, no command ran
    commandFailed,  // a command line (or the opening of the XML) failed: told
    done,
};

// Asks for the XML file ("Save XML Report File", in the "Report Output Dir"
// folder, named after the XSL file), writes it and runs the commands.
ReportOutcome generateModelReport(shell::CMainFrame& frame, opf::model* model, const ReportRequest& request,
                                  QWidget* parent);

const shell::RecentFileList& recentReports();

}  // namespace qm::tools
