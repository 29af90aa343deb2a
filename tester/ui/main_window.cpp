/*
 * Sets up the main window and turns menu choices and key presses into Command values, which all
 * end in RunCommand. Menu items and shortcuts call it through lambdas; keys whose layout letter
 * does not match the table come through an event filter on the application. RunCommand passes the
 * work to the report view, the document commands or a dialog and then brings the items with a
 * varying state up to date. MakeMenu has to run before the first UpdateCommandStates, which looks
 * its items up, and the view has to exist before both.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "engine/task_document.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/commands.h"
#include "ui/document_commands.h"
#include "ui/help_dialog.h"
#include "ui/physical_keys.h"
#include "ui/qt_text.h"
#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui/ui_prompts.h"
#include "ui/wrapping_menu_bar.h"

namespace ui {

namespace {

struct MenuEntry {
    const char* menu;
    const char* text;  // null: a separator
    // Not used for a separator: MakeMenu moves on before it reads the command.
    Command command;
    const char* name;  // the item's object name
};

// Grouped by menu name, which MakeMenu relies on: a name that differs from the row before starts a
// new menu, so a row placed away from its group would make a second menu of the same name. The
// separator's OpenSource only fills the field and does not replace the real item in m_items.
const MenuEntry kMenu[] = {
    {"Файл", "Открыть исходник", Command::OpenSource, "actionOpenSource"},
    {"Файл", "Запись протокола", Command::WriteProtocol, "actionWriteProtocol"},
    {"Файл", "Чтение протокола", Command::ReadProtocol, "actionReadProtocol"},
    {"Файл", nullptr, Command::OpenSource, nullptr},
    {"Файл", "Выход", Command::Exit, "actionExit"},
    {"Настройка", "Параметры ...", Command::Parameters, "actionParameters"},
    {"Настройка", "Показать настройки", Command::ShowSettings, "actionShowSettings"},
    {"Настройка", "Показать результаты", Command::ShowResults, "actionShowResults"},
    {"Настройка", "Шрифт", Command::Font, "actionFont"},
    {"Тестирование", "Тестировать &все          Ctrl+В", Command::TestAll, "actionTestAll"},
    {"Тестирование", "Выборочно...", Command::SelectiveTest, "actionSelectiveTest"},
    {"Помощь", "О программе", Command::About, "actionAbout"},
    {"Помощь", "Помощь", Command::Help, "actionHelp"},
};

struct Accelerator {
    QKeyCombination keys;
    Command command;
};

// Each row becomes a QShortcut and an entry for the event filter, so a new key needs no other
// change here. A row whose command has no case in RunCommand still takes its key.
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_D, Command::TestAll},
    {QKeyCombination(Qt::Key_F2), Command::ParametersFindProgram},
    {Qt::CTRL | Qt::Key_N, Command::FileNew},
    {Qt::CTRL | Qt::Key_O, Command::FileOpen},
    {Qt::CTRL | Qt::Key_S, Command::FileSave},
    {Qt::CTRL | Qt::Key_L, Command::CtrlL},
    {Qt::CTRL | Qt::Key_C, Command::EditCopy},
    {Qt::CTRL | Qt::Key_Insert, Command::EditCopy},
    {Qt::CTRL | Qt::Key_X, Command::EditCut},
    {Qt::SHIFT | Qt::Key_Delete, Command::EditCut},
    {Qt::CTRL | Qt::Key_V, Command::EditPaste},
    {Qt::SHIFT | Qt::Key_Insert, Command::EditPaste},
    {Qt::CTRL | Qt::Key_Z, Command::EditUndo},
    {Qt::ALT | Qt::Key_Backspace, Command::EditUndo},
    {QKeyCombination(Qt::Key_F6), Command::NextPane},
    {Qt::SHIFT | Qt::Key_F6, Command::PrevPane},
};

// Commands that have no handler: their items are disabled, their keys do nothing.
bool HasHandler(Command command) {
    // Must agree with RunCommand, which lacks a case for exactly these commands. A new Command
    // value counts as handled by default and would get an enabled item that does nothing until
    // RunCommand knows it.
    switch (command) {
        case Command::OpenSource:
        case Command::CtrlL:
        case Command::EditCopy:
        case Command::EditCut:
        case Command::EditPaste:
        case Command::EditUndo:
        case Command::NextPane:
        case Command::PrevPane:
            return false;
        default:
            return true;
    }
}

}  // namespace

MainWindow::MainWindow(engine::TaskDocument& doc, UiPrompts& prompts, RecentFileList& recent,
                       QWidget* parent)
    : QMainWindow(parent),
      m_prompts(prompts),
      m_view(new ReportView(doc, prompts, this)),
      m_documents(std::make_unique<DocumentCommands>(doc, prompts, recent, this)) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(U(kFrameCaption));
    setWindowIcon(AppIcon());
    setCentralWidget(m_view);
    setMenuBar(new WrappingMenuBar(this));
    MakeMenu();
    MakeAccelerators();
    UpdateCommandStates();
    // Gives the window a normal size to fall back to when the user leaves the maximized state set
    // next.
    if (screen() != nullptr) resize(screen()->size());
    setWindowState(Qt::WindowMaximized);
}

// The destructor stands in this file because deleting DocumentCommands needs its full definition,
// which the header does not include.
MainWindow::~MainWindow() = default;

void MainWindow::MakeMenu() {
    QMenu* menu = nullptr;
    QString menuName;
    for (const MenuEntry& entry : kMenu) {
        if (menu == nullptr || menuName != U(entry.menu)) {
            menuName = U(entry.menu);
            menu = menuBar()->addMenu(menuName);
            // Works the states out again just before the menu drops down, so changes made outside
            // RunCommand show as well.
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
        }
        if (entry.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(U(entry.text));
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setEnabled(HasHandler(entry.command));
        // The lambda keeps this copy, as the loop variable does not live until the item is chosen.
        const Command command = entry.command;
        connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // One item per command: a second row with the same command would replace the first in the
        // map, and only the later item would have its state updated.
        m_items.insert(command, item);
    }
}

// The accelerators belong to the frame window and are looked at before the
// focused control gets the key; the text area declines them too.
void MainWindow::MakeAccelerators() {
    QList<QKeySequence> keys;
    for (const Accelerator& accelerator : kAccelerators) {
        const QKeySequence sequence(accelerator.keys);
        keys << sequence;
        m_accelerators.append({accelerator.keys, accelerator.command});
        auto* shortcut = new QShortcut(sequence, this);
        // Without this, a key held down would start its command again and again.
        shortcut->setAutoRepeat(false);
        const Command command = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
    m_view->TextControl()->SetAcceleratorKeys(keys);
    // The filter sits on the application because key events go to whichever control has the focus,
    // not to this window first.
    QCoreApplication::instance()->installEventFilter(this);
    // F10 is no accelerator of the table: it is the window's key for its menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setAutoRepeat(false);
    connect(menuKey, &QShortcut::activated, this, &MainWindow::OpenMenuBar);
}

// Finds a command only where the key's position and its letter disagree. Take Ctrl with a key that
// AcceleratorKeys reads as D and the layout as В: own and byKey differ, byKey matches the first
// row and the result is TestAll. Where the two agree, the QShortcut made for that row does the
// work and the result is empty.
std::optional<Command> MainWindow::CommandOfKeyAlone(const QKeyEvent& key) const {
    const QKeyCombination byKey = AcceleratorKeys(key);
    // The keypad flag is left out so that it does not count as a difference.
    const QKeyCombination own(key.modifiers() & ~Qt::KeypadModifier,
                              static_cast<Qt::Key>(key.key()));
    if (byKey == own) return std::nullopt;
    for (const auto& [keys, command] : m_accelerators)
        if (keys == byKey) return command;
    return std::nullopt;
}

// The shortcut check offers the key first: taken, it reaches the focused
// control as a key press, which runs the command instead of typing.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // These two events are enough: the first asks who wants the key, the second delivers it.
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed in a dialog belong to the dialog's own window and are not taken.
    if (widget == nullptr || widget->window() != this) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const std::optional<Command> command = CommandOfKeyAlone(key);
    if (!command) return false;
    event->accept();
    // Both events are claimed, but the command runs only at the first key press. Repeats are
    // claimed too, so that holding the key types nothing.
    if (type == QEvent::KeyPress && !key.isAutoRepeat()) RunCommand(*command);
    return true;
}

// Opens the first menu of the bar; the arrow keys go on from there.
void MainWindow::OpenMenuBar() { static_cast<WrappingMenuBar*>(menuBar())->OpenFirstMenu(); }

void MainWindow::RunCommand(Command command) {
    switch (command) {
        case Command::WriteProtocol:
            m_view->OnWriteProtocol();
            break;
        case Command::ReadProtocol:
            m_view->OnReadProtocol();
            break;
        case Command::Exit:
            close();
            break;
        case Command::Parameters:
            m_view->OnParameters();
            break;
        case Command::ParametersFindProgram:
            m_view->OnParametersFindProgram();
            break;
        case Command::ShowSettings:
            // Asked again here because a key or a direct call reaches this line even while the
            // menu item is disabled.
            if (m_view->OnUpdateShowSettings()) m_view->OnShowSettings();
            break;
        case Command::ShowResults:
            m_view->OnShowResults();
            break;
        case Command::Font:
            m_view->OnFont();
            break;
        case Command::TestAll:
            m_view->OnTestAll();
            break;
        case Command::SelectiveTest:
            if (m_view->OnUpdateSelectiveTest()) m_view->OnSelectiveTest();
            break;
        case Command::About:
            OnAbout();
            break;
        case Command::Help:
            OnShowHelp();
            break;
        case Command::FileNew:
            m_documents->OnFileNew();
            break;
        case Command::FileOpen:
            m_documents->OnFileOpen();
            break;
        case Command::FileSave:
            m_documents->OnFileSave();
            break;
        default:
            break;  // no handler: no effect
    }
    // Reached after every command, those without a handler included, so the menu follows whatever
    // the command changed.
    UpdateCommandStates();
}

// Relies on MakeMenu having inserted both commands; value() returns null for a missing one.
void MainWindow::UpdateCommandStates() {
    m_items.value(Command::ShowSettings)->setEnabled(m_view->OnUpdateShowSettings());
    m_items.value(Command::SelectiveTest)->setEnabled(m_view->OnUpdateSelectiveTest());
}

void MainWindow::OnShowHelp() {
    // A local object: it is gone when ExecDialog returns, so nothing may keep a pointer to it.
    HelpDialog help(this);
    m_prompts.ExecDialog(help);
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    m_prompts.ExecDialog(about);
}

// The window closes in any case; a modified text is offered for saving first.
void MainWindow::closeEvent(QCloseEvent* event) {
    m_view->OnCloseView();
    event->accept();
}

}  // namespace ui
