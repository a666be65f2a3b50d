#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

#include "host/ask_yes_no_cancel_dialog.h"
#include "host/modal_runner.h"
#include "inference/infer_options_dialog.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class RememberedQuestionsTest : public WindowTest {
protected:
    int ask() {
        AskYesNoCancelDialog dialog("DontAskOnExportDelete", "ExportDeleteValue", "Delete the objects in the target?",
                                    "Export");
        return runModal(dialog);
    }
    static Answer toggleThenClick(bool toggle, const QString& button) {
        return [toggle, button](QDialog& dialog) {
            if (toggle) dialog.findChild<QCheckBox*>("dontAsk")->click();
            return clickButtonNamed(button)(dialog);
        };
    }
};

TEST_F(RememberedQuestionsTest, YesNoAndCancelStoreTheFlagAndTheAnswer) {
    struct Case {
        const char* name;
        int dontAsk;  // stored before (-1: none)
        int answer;
        bool toggle;
        const char* button;
        int result;
        int dontAskAfter;  // -1: not written
        int answerAfter;
    };
    const Case cases[] = {
        {"yes, don't ask again", -1, -1, true, "yes", QMessageBox::Yes, 1, 1},
        {"yes, asking on", -1, -1, false, "yes", QMessageBox::Yes, -1, 1},
        {"no after a remembered yes", 0, 1, false, "no", QMessageBox::No, -1, 0},
        {"no with the box cleared again", 1, 1, true, "no", QMessageBox::No, 0, 0},
        {"no when no is remembered writes nothing", 0, 0, false, "no", QMessageBox::No, -1, -1},
        {"cancel never writes", -1, -1, true, "cancel", QMessageBox::Cancel, -1, -1},
        {"cancel keeps a remembered answer", 1, 1, true, "cancel", QMessageBox::Cancel, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for the case: an unwritten value reads as missing.
        useSettingsStore(std::make_unique<SettingsStore>(tempPath(QString("case-%1.ini").arg(&c - cases))));
        if (c.dontAsk >= 0) settings().writeInt("Dialogs", "DontAskOnExportDelete", c.dontAsk);
        if (c.answer >= 0) settings().writeInt("Dialogs", "ExportDeleteValue", c.answer);
        answerNext(toggleThenClick(c.toggle, c.button));
        EXPECT_EQ(ask(), c.result);
        const int missing = -1;
        EXPECT_EQ(settings().readInt("Dialogs", "DontAskOnExportDelete", missing),
                  c.dontAskAfter >= 0 ? c.dontAskAfter : c.dontAsk);
        EXPECT_EQ(settings().readInt("Dialogs", "ExportDeleteValue", missing),
                  c.answerAfter >= 0 ? c.answerAfter : c.answer);
    }
}

TEST_F(RememberedQuestionsTest, EscapeIsCancel) {
    settings().writeInt("Dialogs", "ImportDeleteValue", 1);
    AskYesNoCancelDialog dialog("DontAskOnImportDelete", "ImportDeleteValue", "Delete?", "Import");
    EXPECT_TRUE(dialog.asking());
    EXPECT_TRUE(dialog.rememberedYes());
    EXPECT_FALSE(dialog.dontAskBox()->isChecked());
    EXPECT_EQ(runModal(dialog), QMessageBox::Cancel);  // the fixture closes it with Escape
    EXPECT_EQ(settings().readInt("Dialogs", "ImportDeleteValue"), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Import");
}

TEST_F(RememberedQuestionsTest, InferOptionsReadAndStoreTheirBoxes) {
    settings().writeInt("Dialogs", "InferPrimaryKeys", 1);
    settings().writeInt("Dialogs", "InferRelsFromNames", 1);
    {
        InferOptionsDialog dialog(true, nullptr);
        EXPECT_FALSE(dialog.boxFor("InferUniqueKeys")->isChecked());
        EXPECT_TRUE(dialog.boxFor("InferPrimaryKeys")->isChecked());
        EXPECT_TRUE(dialog.boxFor("InferRelsFromNames")->isChecked());
        EXPECT_TRUE(dialog.boxFor("InferJoinIndexes")->isChecked()) << "the dialog reads it with 1";
        answerNext([](QDialog& shownDialog) {
            auto& infer = dynamic_cast<InferOptionsDialog&>(shownDialog);
            infer.boxFor("InferUniqueKeys")->click();
            infer.boxFor("InferPrimaryKeys")->click();
            infer.accept();
            return infer.result();
        });
        EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    }
    struct Stored {
        const char* value;
        int expected;
    };
    const Stored stored[] = {{"InferUniqueKeys", 1},    {"InferPrimaryKeys", 0},   {"InferRelsFromIndexes", 0},
                             {"InferRelsFromNames", 1}, {"InferRelAllowsNull", 0}, {"InferJoinIndexes", 1}};
    for (const Stored& s : stored) EXPECT_EQ(settings().readInt("Dialogs", s.value, -1), s.expected) << s.value;

    // Cancel stores nothing.
    InferOptionsDialog cancelled(true, nullptr);
    answerNext([](QDialog& shownDialog) {
        auto& infer = dynamic_cast<InferOptionsDialog&>(shownDialog);
        infer.boxFor("InferRelsFromNames")->click();
        infer.reject();
        return infer.result();
    });
    EXPECT_EQ(runModal(cancelled), QDialog::Rejected);
    EXPECT_EQ(settings().readInt("Dialogs", "InferRelsFromNames", -1), 1);
}

TEST_F(RememberedQuestionsTest, TheJoinIndexChoiceIsLeftOutWhereTheDatabaseMakesThem) {
    InferOptionsDialog dialog(false, nullptr);
    EXPECT_FALSE(dialog.boxFor("InferJoinIndexes")->isVisibleTo(&dialog));
    answerNext([](QDialog& shownDialog) {
        shownDialog.accept();
        return shownDialog.result();
    });
    EXPECT_EQ(runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(settings().readInt("Dialogs", "InferJoinIndexes", -1), -1) << "neither shown nor stored";
    EXPECT_EQ(settings().readInt("Dialogs", "InferUniqueKeys", -1), 0);
}

}  // namespace
}  // namespace qm::shell::testing
