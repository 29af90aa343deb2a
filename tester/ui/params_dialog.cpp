/*
 * Runs the dialog for the test parameters: the program, its kind, the interpreter, the settings
 * file and the task's names and numbers. The values live in members such as programPath and
 * edited; ShowMembers copies them into the controls and TakeControls reads them back, so a changed
 * member must be shown before the controls are next taken. DoModal prepares each showing, looks
 * for a settings file that can be read and loads it. accept closes the dialog only when the
 * controls can be read and its checks refuse nothing.
 */
#include "ui/params_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "engine/message_box.h"
#include "engine/settings_reader.h"
#include "engine/texts.h"
#include "platform/files.h"
#include "ui/dialog_int.h"
#include "ui/dialog_units.h"
#include "ui/qt_text.h"
#include "ui/ui_prompts.h"
#include "ui/up_down.h"

namespace ui {

namespace {

// The bounds hold for the spinner alone; the validator of the time box asks for digits, not for a
// range.
constexpr int kSpinLow = 1;
constexpr int kSpinHigh = 60;

// The parent owns the box, as with the buttons and labels made below, so the pointers kept in
// members are not deleted by hand.
QLineEdit* MakeBox(QWidget* parent, const char* name, const QRect& where) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(where);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, const QRect& where) {
    auto* button = new QPushButton(U(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(where);
    return button;
}

void MakeLabel(QWidget* parent, const char* text, const QRect& where) {
    auto* label = new QLabel(U(text), parent);
    label->setGeometry(where);
}

}  // namespace

ParamsDialog::ParamsDialog(UiPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
    setWindowTitle(U("Параметры тестирования"));
    SetDialogFont(*this, 10);
    MakeControls();
}

void ParamsDialog::MakeControls() {
    const DialogUnits du(*this);
    setFixedSize(du.X(272), du.Y(190));
    MakeProgramControls(du);
    MakeSettingsControls(du);
    MakeNumberControls(du);
    // Tab order and connections use the control pointers, so both steps come after all three Make
    // calls.
    SetTabOrder();
    ConnectControls();
}

// The program, its kind and the interpreter.
void ParamsDialog::MakeProgramControls(const DialogUnits& du) {
    MakeLabel(this, "Тестируемая программа", du.Rect(7, 5, 200, 9));
    m_programBox = MakeBox(this, "box1001", du.Rect(7, 15, 200, 13));
    // Read-only, so the path changes through the search button and not by typing; TakeControls
    // still reads the box back.
    m_programBox->setReadOnly(true);
    m_findProgram = MakeButton(this, "button1002", "Найти ...", du.Rect(212, 14, 53, 15));

    auto* kinds = new QGroupBox(U("Тип тестируемой программы"), this);
    kinds->setGeometry(du.Rect(7, 33, 258, 27));
    // The radio buttons are children of the group box: their places count from its corner, and Qt
    // lets only one of the two be checked.
    m_kindExecutable = new QRadioButton(U("Исполняемая (*.exe)"), kinds);
    m_kindExecutable->setObjectName(QStringLiteral("radio1012"));
    m_kindExecutable->setGeometry(du.Rect(8, 11, 110, 12));
    m_kindInterpreted = new QRadioButton(U("Интерпретируемая"), kinds);
    m_kindInterpreted->setObjectName(QStringLiteral("radio1013"));
    m_kindInterpreted->setGeometry(du.Rect(130, 11, 110, 12));

    MakeLabel(this, "Интерпретатор", du.Rect(7, 64, 200, 9));
    m_interpreterBox = MakeBox(this, "box1028", du.Rect(7, 74, 200, 13));
    m_interpreterBox->setReadOnly(true);
    m_interpreterBox->setEnabled(false);
    m_findInterpreterButton = MakeButton(this, "button1029", "Найти ...", du.Rect(212, 73, 53, 15));
}

// The settings file and the task's file names.
void ParamsDialog::MakeSettingsControls(const DialogUnits& du) {
    MakeLabel(this, "Имя файла с настройками", du.Rect(7, 92, 200, 9));
    m_settingsList = new QComboBox(this);
    m_settingsList->setObjectName(QStringLiteral("list1023"));
    // Has to come before the two steps below: a combo box has no line edit until it is editable.
    m_settingsList->setEditable(true);
    m_settingsList->setInsertPolicy(QComboBox::NoInsert);
    // Text typed into the edit field chooses no entry: no completion, and no
    // matching of the text against the entries when the typing ends.
    m_settingsList->setCompleter(nullptr);
    QObject::disconnect(m_settingsList->lineEdit(), &QLineEdit::editingFinished, m_settingsList,
                        nullptr);
    m_settingsList->setGeometry(du.Rect(7, 102, 258, 14));
    MakeLabel(this, "Входной файл (задание)", du.Rect(7, 121, 125, 9));
    m_inputBox = MakeBox(this, "box1005", du.Rect(7, 131, 125, 13));
    MakeLabel(this, "Выходной файл (задание)", du.Rect(140, 121, 125, 9));
    m_outputBox = MakeBox(this, "box1010", du.Rect(140, 131, 125, 13));
}

// The time limit, the number of tests, OK and Cancel.
void ParamsDialog::MakeNumberControls(const DialogUnits& du) {
    MakeLabel(this, "Время тестирования (сек)", du.Rect(7, 153, 110, 9));
    m_timeBox = MakeBox(this, "box1007", du.Rect(118, 151, 30, 13));
    m_timeSpin = new UpDown(this);
    m_timeSpin->setObjectName(QStringLiteral("spin1008"));
    m_timeSpin->setGeometry(du.Rect(148, 151, 10, 13));
    MakeLabel(this, "Количество тестов", du.Rect(7, 171, 110, 9));
    m_countBox = MakeBox(this, "box1009", du.Rect(118, 169, 30, 13));
    for (QLineEdit* box : {m_inputBox, m_timeBox, m_countBox, m_outputBox})
        box->setAlignment(Qt::AlignHCenter);
    // An empty box matches this pattern as well, so TakeNumber still has to parse the text.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    m_timeBox->setValidator(new QRegularExpressionValidator(digits, m_timeBox));
    m_countBox->setValidator(new QRegularExpressionValidator(digits, m_countBox));
    // Lets eventFilter see the arrow keys before the box does.
    m_timeBox->installEventFilter(this);

    m_ok = MakeButton(this, "button1", "OK", du.Rect(210, 150, 55, 14));
    m_ok->setDefault(true);
    m_cancel = MakeButton(this, "button1011", "Отмена", du.Rect(210, 169, 55, 14));
}

void ParamsDialog::SetTabOrder() {
    // The Tab key follows this list, not the layout. Neighbours are linked in pairs from the
    // start, so a new control has to be put into the list at its place.
    QWidget* order[] = {m_ok,
                        m_programBox,
                        m_findProgram,
                        m_inputBox,
                        m_timeBox,
                        m_countBox,
                        m_outputBox,
                        m_cancel,
                        m_settingsList,
                        m_kindExecutable,
                        m_kindInterpreted,
                        m_interpreterBox,
                        m_findInterpreterButton};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void ParamsDialog::ConnectControls() {
    connect(m_ok, &QPushButton::clicked, this, &ParamsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ParamsDialog::reject);
    connect(m_findProgram, &QPushButton::clicked, this, &ParamsDialog::OnFindProgram);
    connect(m_findInterpreterButton, &QPushButton::clicked, this, &ParamsDialog::OnFindInterpreter);
    connect(m_kindExecutable, &QRadioButton::clicked, this, &ParamsDialog::OnKindExecutable);
    connect(m_kindInterpreted, &QRadioButton::clicked, this, &ParamsDialog::OnKindInterpreted);
    // Qt sends activated only when the user picks an entry. After a setCurrentIndex in the code,
    // OnSettingsChosen has to be called directly.
    connect(m_settingsList, &QComboBox::activated, this, &ParamsDialog::OnSettingsChosen);
    connect(m_timeSpin, &UpDown::PositionChanged, this, &ParamsDialog::OnTimeSpin);
}

// Prepares the dialog while it is still hidden, then runs it. The same object can be shown again,
// so the controls and m_fileRead are reset each time.
int ParamsDialog::DoModal() {
    // Every showing starts with the interpreter's button disabled and the
    // spinner at position 0.
    m_findInterpreterButton->setEnabled(false);
    m_timeSpin->SetPosition(0);
    // Needed before OnSettingsChosen, which reads the controls back into the members: text left in
    // the boxes would otherwise overwrite the values set by the caller.
    ShowMembers();
    m_timeSpin->SetRange(kSpinLow, kSpinHigh);
    m_fileRead = false;
    FillSettingsList();
    SelectReadableEntry();
    OnSettingsChosen();
    // The button was disabled above and follows the kind only now, when the settings step can no
    // longer change it.
    if (programKind == engine::ProgramKind::Script) m_findInterpreterButton->setEnabled(true);
    ShowMembers();
    // The search comes before the dialog appears, so its file prompt belongs to the parent window.
    if (findProgramAtOnce) OnFindProgram();
    return m_prompts.ExecDialog(*this);
}

void ParamsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Puts the focus on OK at each showing, whatever control had it the last time.
    m_ok->setFocus();
}

// The time box answers the arrow keys with the spinner.
bool ParamsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_timeBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_timeSpin->Step(key == Qt::Key_Up ? +1 : -1);
            // The key is used up here and does not reach the box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// m_listNames and the entries of the list run in parallel: the index of an entry is also the index
// of its file name in code page 1251. Whoever changes one must change the other.
void ParamsDialog::FillSettingsList() {
    m_settingsList->clear();
    m_listNames.clear();
    platform::ListFiles(testerFolder, ".prm", m_listNames);
    for (const std::string& name : m_listNames) m_settingsList->addItem(FromCp1251(name));
    // Set even when the result is -1, because Qt selects the first item added to an empty list by
    // itself.
    m_settingsList->setCurrentIndex(EntryInForce());
}

// Looks first for the file that settingsPath names, then falls back on lastChoice, which counts
// from 1. With five names, lastChoice 3 gives entry 2; with two names it is out of range and gives
// -1, no entry.
int ParamsDialog::EntryInForce() const {
    const std::string folder = testerFolder;
    // Only a path that is longer than the folder and begins with it can name a listed file. The
    // rest is compared as it stands, so testerFolder has to end with its separator.
    if (settingsPath.size() > folder.size() && settingsPath.starts_with(folder)) {
        const auto named =
            std::find(m_listNames.begin(), m_listNames.end(), settingsPath.substr(folder.size()));
        if (named != m_listNames.end()) return static_cast<int>(named - m_listNames.begin());
    }
    const int count = static_cast<int>(m_listNames.size());
    return lastChoice >= 1 && lastChoice <= count ? lastChoice - 1 : -1;
}

// Moves the selection to the first file that can be read, starting from the selected one and going
// round the list once. With five files and entry 3 selected it tries 3, 4, 0, 1, 2. If none can be
// read the selection stays, and OnSettingsChosen deals with it.
void ParamsDialog::SelectReadableEntry() {
    const int count = static_cast<int>(m_listNames.size());
    const int selected = m_settingsList->currentIndex();
    if (selected < 0) return;
    for (int step = 0; step < count; ++step) {
        const int entry = (selected + step) % count;
        // A trial read: the values are dropped, and OnSettingsChosen loads the chosen file
        // afterwards.
        engine::TaskSettings settings;
        const std::string path = std::string(testerFolder) + m_listNames[entry];
        if (engine::ReadTaskSettings(path, settings).read != engine::SettingsRead::Read) continue;
        m_settingsList->setCurrentIndex(entry);
        return;
    }
}

// A refused file changes nothing: the list shows again the entry in force,
// the boxes what they showed.
void ParamsDialog::OnSettingsChosen() {
    const int position = m_settingsList->currentIndex();
    // Position -1 means that nothing is selected; it goes on with an empty name instead of an
    // index.
    const std::string entry = position >= 0 ? m_listNames[position] : std::string();
    const Choice choice = ChooseSettings(position, entry);
    // The boxes are taken before TakeFileValues, so that their old text cannot overwrite a member
    // which that call changes.
    TakeControls();
    if (choice == Choice::Read) m_fileRead = true;
    if (choice == Choice::Refused) {
        // Before the first file has been read there is no entry in force to go back to, so the
        // list is left without a selection.
        m_settingsList->setCurrentIndex(m_fileRead ? EntryInForce() : -1);
    } else {
        TakeFileValues();
    }
    ShowMembers();
}

void ParamsDialog::OnFindProgram() {
    const QString chosen = m_prompts.OpenFile(
        isVisible() ? this : parentWidget(),
        {QStringLiteral("Open"), programKind == engine::ProgramKind::Script ? "*.*" : "*.exe",
         QString(), false});
    // No file was chosen, so everything stays as it was.
    if (chosen.isEmpty()) return;
    std::string path;
    // The members hold paths in code page 1251, so a path with other characters is turned down
    // before any member changes.
    if (!ToCp1251(chosen, path)) {
        m_prompts.MessageBox(
            isVisible() ? this : parentWidget(), engine::Prompt::NotCp1251,
            U("Путь к программе нельзя записать в кодовой странице 1251:\n") + chosen,
            engine::kBoxOk);
        return;
    }
    if (!ChooseProgram(path)) return;
    // Must come before OnSettingsChosen: TakeControls reads the program box there and would put
    // the old path back into programPath.
    ShowMembers();
    FillSettingsList();
    if (m_settingsList->count() > 0) OnSettingsChosen();
}

void ParamsDialog::OnFindInterpreter() {
    const QString chosen = m_prompts.OpenFile(
        this, {QStringLiteral("Open"), QStringLiteral("*.exe"), QString(), false});
    if (chosen.isEmpty()) return;
    std::string path;
    if (!ToCp1251(chosen, path)) {
        m_prompts.MessageBox(
            this, engine::Prompt::NotCp1251,
            U("Путь к интерпретатору нельзя записать в кодовой странице 1251:\n") + chosen,
            engine::kBoxOk);
        return;
    }
    interpreterPath = path;
    // Choosing an interpreter also settles the kind; ShowMembers then checks the matching radio
    // button.
    programKind = engine::ProgramKind::Script;
    ShowMembers();
}

void ParamsDialog::OnTimeSpin(int position) {
    // The spinner's position goes through the same call as a number typed into the box, so both
    // obey one rule.
    TypeTimeLimit(position);
    ShowMembers();
}

void ParamsDialog::OnKindExecutable() {
    m_findInterpreterButton->setEnabled(false);
    programKind = engine::ProgramKind::Executable;
}

void ParamsDialog::OnKindInterpreted() {
    m_findInterpreterButton->setEnabled(true);
    ChooseInterpreted();
    ShowMembers();
}

// Each return before the last line leaves the dialog open. When TakeControls fails it has already
// shown its own message.
void ParamsDialog::accept() {
    if (!TakeControls()) return;
    // Asked only when the parameters are complete; while something is still missing, CheckForOk
    // gives the reason instead.
    if (IsComplete() && !m_fileRead) {
        MessageBox(engine::Prompt::ParametersRefused,
                   engine::Text("Файл с настройками не прочитан: выберите другой"), engine::kBoxOk);
        return;
    }
    // An empty text means that there is no objection.
    const std::string refused = CheckForOk();
    if (!refused.empty()) {
        MessageBox(engine::Prompt::ParametersRefused, refused, engine::kBoxOk);
        return;
    }
    QDialog::accept();
}

void ParamsDialog::ShowMembers() {
    m_programBox->setText(FromCp1251(programPath));
    m_inputBox->setText(FromCp1251(edited.inputName));
    m_timeBox->setText(QString::number(TimeLimitSeconds()));
    m_countBox->setText(QString::number(edited.testCount));
    m_outputBox->setText(FromCp1251(edited.outputName));
    // setChecked does not send clicked, so showing the kind does not run the two kind handlers.
    m_kindExecutable->setChecked(programKind == engine::ProgramKind::Executable);
    m_kindInterpreted->setChecked(programKind == engine::ProgramKind::Script);
    m_interpreterBox->setText(FromCp1251(interpreterPath));
}

bool ParamsDialog::TakeText(QLineEdit* box, std::string& field) {
    if (ToCp1251(box->text(), field)) return true;
    MessageBox(engine::Prompt::NotCp1251,
               engine::Text("Текст нельзя записать в кодовой странице 1251"), engine::kBoxOk);
    // Leads the user to the box that has to be corrected; the false result stops the caller from
    // going on.
    box->setFocus();
    return false;
}

bool ParamsDialog::TakeNumber(QLineEdit* box, int& field) {
    if (ParseDialogInt(box->text(), field)) return true;
    m_prompts.MessageBox(this, engine::Prompt::BadInteger, QString::fromLatin1(kEnterInteger),
                         engine::kBoxWarning);
    box->setFocus();
    // With the whole text selected, the next typing replaces the wrong number.
    box->selectAll();
    return false;
}

// Stops at the first control that cannot be read, so the user gets one message at a time. Members
// taken before that point keep their new values: if the count is refused, the program path, the
// input name and the time limit have already been stored.
bool ParamsDialog::TakeControls() {
    if (!TakeText(m_programBox, programPath) || !TakeText(m_inputBox, edited.inputName))
        return false;
    // The time goes through a local number because TypeTimeLimit stores it; the count is written
    // straight into edited.
    int seconds = 0;
    if (!TakeNumber(m_timeBox, seconds)) return false;
    TypeTimeLimit(seconds);
    if (!TakeNumber(m_countBox, edited.testCount) || !TakeText(m_outputBox, edited.outputName))
        return false;
    // With neither button checked, programKind keeps its value.
    if (m_kindExecutable->isChecked()) programKind = engine::ProgramKind::Executable;
    if (m_kindInterpreted->isChecked()) programKind = engine::ProgramKind::Script;
    return TakeText(m_interpreterBox, interpreterPath);
}

// Takes text in code page 1251, as the members hold it, and converts it for Qt. Like the file
// prompt, the box belongs to the parent window while the dialog is hidden.
engine::BoxAnswer ParamsDialog::MessageBox(engine::Prompt prompt, const std::string& text,
                                           engine::BoxKind type) {
    return m_prompts.MessageBox(isVisible() ? this : parentWidget(), prompt, FromCp1251(text),
                                type);
}

}  // namespace ui
