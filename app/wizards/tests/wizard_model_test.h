#pragma once
// What the window tests of the model-building wizards (model subsets,
// explorer lists) share: the PostgreSQL sample opened in the real main
// window, the model's file as saved before and after a run, clicks as the
// user makes them, screenshots, a filter that asks for one object per value,
// and an observer through which the model refuses every change.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>

#include "nbx/model_files.h"
#include "object_filter/object_filter_editor.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/observer.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {

template <class Wizard>
class WizardModelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        model = currentModel();
        ASSERT_NE(model, nullptr);
        undoBefore = lastUndoName();
        lastIdBefore = model->last_id();
    }
    // The wizard goes before the window that is its parent.
    void TearDown() override {
        wizard.reset();
        WindowTest::TearDown();
    }

    QByteArray savedBytes(const QString& name) const {
        const QString path = tempPath(name);
        std::string reason;
        EXPECT_TRUE(nbx::saveModelFile(model, path.toStdString(), false, false, true, &reason)) << reason;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file saved before, as it reads once ids were given out since:
    // they are never given out again, all else is as it was.
    QByteArray beforeButLastId(QByteArray before) const {
        const auto idBytes = [](std::uint32_t id) {
            return QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
        };
        const qsizetype at = before.indexOf(idBytes(lastIdBefore));
        EXPECT_GE(at, 0);
        if (at >= 0) before.replace(at, sizeof lastIdBefore, idBytes(model->last_id()));
        return before;
    }
    // Clicks as the user does: a check box or radio button on its box, at its left end.
    void click(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        const QPoint at = b->isCheckable() ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void shot(const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(wizard->grab().save(folder + '/' + name + ".png"));
    }

    opf::model* model = nullptr;
    std::uint32_t lastIdBefore = 0;
    std::string undoBefore;
    std::unique_ptr<Wizard> wizard;
};

// Gives the editor's filter the first property whose values are a short
// list and picks "Create One for Each Value", or else the first value; the
// number of values offered.
inline int filterByAListedValue(object_filter::CObjectFilterEditor& editor, bool eachValue) {
    QComboBox* properties = editor.propertyCombo();
    QComboBox* values = editor.valueListCombo();
    const QString each = "Create One for Each Value";
    int chosen = -1;
    for (int i = 0; i < properties->count() && chosen < 0; ++i) {
        if (properties->itemData(i).toInt() <= 0) continue;
        properties->setCurrentIndex(i);
        emit properties->activated(i);
        QApplication::processEvents();
        if (values->isVisible() && values->findText(each) >= 0 && values->count() <= 12) chosen = i;
    }
    EXPECT_GE(chosen, 0) << "a property with a list of values";
    if (chosen < 0) return 0;
    const int at = eachValue ? values->findText(each) : 5;  // the five kinds of value come first
    values->setCurrentIndex(at);
    emit values->activated(at);
    QApplication::processEvents();
    return values->count() - 5;
}

// Refuses every change to the object it observes.
class RefuseChanges : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override { return !msg.flag_a(); }
};

}  // namespace qm::shell::testing
