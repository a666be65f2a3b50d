#include "controls/read_progress.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <limits>

#include "opf/model_files.h"

namespace qm::shell {
namespace {

// The program's main window, when it is up.
QMainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->objectName() == "mainFrame")
            return window;
    return nullptr;
}

int barValue(std::uint64_t count) {
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

}  // namespace

ReadProgress::ReadProgress(const QString& path)
    : path_(path), hook_(std::make_unique<opf::model_read_progress>([this](std::uint64_t made, std::uint64_t promised) {
          advanced(made, promised);
      })) {}

ReadProgress::~ReadProgress() {
    hook_.reset();
    if (bar_ == nullptr) return;
    if (QMainWindow* window = mainWindow()) {
        window->statusBar()->removeWidget(bar_);
        window->statusBar()->clearMessage();
    }
    delete bar_;
}

void ReadProgress::advanced(std::uint64_t made, std::uint64_t promised) {
    if (bar_ == nullptr) {
        QMainWindow* window = mainWindow();
        if (window == nullptr) return;
        bar_ = new QProgressBar(window->statusBar());
        bar_->setObjectName("readProgress");
        bar_->setTextVisible(true);
        bar_->setMaximumWidth(240);
        window->statusBar()->addPermanentWidget(bar_);
        window->statusBar()->showMessage("Reading " + QFileInfo(path_).fileName());
        bar_->show();
    }
    // A damaged counter may promise fewer objects than the file holds.
    bar_->setRange(0, barValue(std::max(made, promised)));
    bar_->setValue(barValue(made));
    // The window is painted; what the user does waits for the read's end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace qm::shell
