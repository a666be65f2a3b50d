#include "dialogs/about_dialogs.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/install_folder.h"
#include "dialogs/product_version.h"
#include "host/modal_runner.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace qm::shell {
namespace {

QString htmlRow(const char* label, const QString& element, const QString& text) {
    return QString("<tr><td>%1</td><td id=\"%2\">%3</td></tr>").arg(label, element, text.toHtmlEscaped());
}

}  // namespace

PageDialog::PageDialog(const QString& name, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    page_ = new QTextBrowser(this);
    page_->setObjectName("page");
    page_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_);
    resize(460, 300);
}

QString PageDialog::pageText() const { return page_->toPlainText(); }

HtmlAboutDialog::HtmlAboutDialog(QWidget* parent) : PageDialog("aboutDialog", "About " + applicationCaption(), parent) {
    const ProductVersion version = productVersion();
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    page_->setHtml("<h2 id=\"product_name\">" + applicationCaption().toHtmlEscaped() + "</h2><table>" +
                   htmlRow("Version:", "version", versionText(version)) +
                   htmlRow("Build:", "build", buildText(version)) +
                   htmlRow("Meta model:", "metamodel", QString("%1.%2").arg(meta.version()).arg(meta.minor_version())) +
                   "</table><p id=\"copyright\">" + noticeText().toHtmlEscaped() + "</p>");
}

HTMLFeedbackDialog::HTMLFeedbackDialog(QWidget* parent)
    : PageDialog("feedbackDialog", "Send Feedback on " + applicationCaption(), parent) {
    const QString path = installFolder() + "/feedback.htm";
    if (QFileInfo(path).isFile()) {
        page_->setSource(QUrl::fromLocalFile(path));
    } else {
        page_->setPlainText("The page " + path + " cannot be found.");
    }
}

}  // namespace qm::shell
