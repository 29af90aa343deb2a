// The dialog "Параметры тестирования": the window of the parameters dialog.
// The settings file in force, the task's edit state and the other fields
// come from ParamsEngine; this class adds the controls, the exchange between
// fields and controls, and the handlers.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/params_engine.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class DialogUnits;

class UiPrompts;
class UpDown;

class ParamsDialog : public QDialog, public engine::ParamsEngine {
    Q_OBJECT
  public:
    ParamsDialog(UiPrompts& prompts, QWidget* parent = nullptr);

    // The steps before the dialog is shown (fields as LoadFromDocument left
    // them), then the dialog itself; QDialog's result.
    int DoModal();

    // Handlers.
    void OnFindProgram();
    void OnFindInterpreter();
    void OnSettingsChosen();
    void OnTimeSpin(int position);
    void OnKindExecutable();
    void OnKindInterpreted();
    // OK: takes the controls and closes unless a box or a field is refused.
    void accept() override;

    // Lists the "*.prm" files of the tester folder and selects the settings
    // file in force: the entry of that name, else the entry of the last OK
    // (lastChoice); none when neither is in the list.
    void FillSettingsList();
    // Writes all fields into the controls / reads them back. Taking stops at
    // the first box that does not hold what it must, with a message.
    void ShowMembers();
    bool TakeControls();

  protected:
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind type) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeControls();
    void MakeProgramControls(const DialogUnits& du);
    void MakeSettingsControls(const DialogUnits& du);
    void MakeNumberControls(const DialogUnits& du);
    void SetTabOrder();
    void ConnectControls();
    bool TakeText(QLineEdit* box, std::string& field);
    bool TakeNumber(QLineEdit* box, int& field);

    // The entry FillSettingsList selects (0-based, -1 for none).
    int EntryInForce() const;
    // With no file in force, the first entry from the selected one on whose
    // file reads (read without messages), so that a broken file first in the
    // list does not leave the dialog on it.
    void SelectReadableEntry();

    UiPrompts& m_prompts;
    std::vector<std::string> m_listNames;  // the list's entries, code page 1251
    // A settings file was read in this showing: OK needs one in force.
    bool m_fileRead = false;

    QPushButton* m_ok = nullptr;
    QLineEdit* m_programBox = nullptr;               // 1001
    QPushButton* m_findProgram = nullptr;            // 1002
    QLineEdit* m_inputBox = nullptr;                 // 1005
    QLineEdit* m_timeBox = nullptr;                  // 1007
    UpDown* m_timeSpin = nullptr;                    // 1008
    QLineEdit* m_countBox = nullptr;                 // 1009
    QLineEdit* m_outputBox = nullptr;                // 1010
    QPushButton* m_cancel = nullptr;                 // 1011
    QComboBox* m_settingsList = nullptr;             // 1023
    QRadioButton* m_kindExecutable = nullptr;        // 1012
    QRadioButton* m_kindInterpreted = nullptr;       // 1013
    QLineEdit* m_interpreterBox = nullptr;           // 1028
    QPushButton* m_findInterpreterButton = nullptr;  // 1029
};

}  // namespace ui
