/*
 * Builds the main window around one view and routes its menu items and keys to RunCommand. Two
 * tables feed it: MakeMenu turns one into menus and remembers the items by command,
 * MakeAccelerators turns the other into shortcuts and a key list for the event filter. RunCommand
 * hands a command to the view, the document commands or a dialog, then refreshes the two items
 * whose state varies. The constructor depends on its order: the view first, then the menu and the
 * accelerators, then the first refresh.
 */
#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "engine/zelmar_doc.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/commands.h"
#include "ui/document_commands.h"
#include "ui/help_dialog.h"
#include "ui/physical_keys.h"
#include "ui/qt_text.h"
#include "ui/text_area.h"
#include "ui/ui_prompts.h"
#include "ui/wrapping_menu_bar.h"
#include "ui/zelmar_view.h"

namespace ui {

namespace {

struct MenuEntry {
    const char* menu;
    const char* text;  // null: a separator
    int command;
    const char* name;  // the item's object name
};

// Rows of one menu must stand together, because MakeMenu opens a new menu whenever the name
// differs from that of the row before. The separator repeats its menu's name for the same reason.
const MenuEntry kMenu[] = {
    {"Файл", "Открыть исходник", kCmdOpenSource, "actionOpenSource"},
    {"Файл", "Запись протокола", kCmdWriteProtocol, "actionWriteProtocol"},
    {"Файл", "Чтение протокола", kCmdReadProtocol, "actionReadProtocol"},
    {"Файл", nullptr, 0, nullptr},
    {"Файл", "Выход", kCmdExit, "actionExit"},
    {"Настройка", "Параметры ...", kCmdParameters, "actionParameters"},
    {"Настройка", "Показать настройки", kCmdShowSettings, "actionShowSettings"},
    {"Настройка", "Показать результаты", kCmdShowResults, "actionShowResults"},
    {"Настройка", "Шрифт", kCmdFont, "actionFont"},
    {"Тестирование", "Тестировать &все          Ctrl+В", kCmdTestAll, "actionTestAll"},
    {"Тестирование", "Выборочно...", kCmdSelectiveTest, "actionSelectiveTest"},
    {"Помощь", "О программе", kCmdAbout, "actionAbout"},
    {"Помощь", "Помощь", kCmdHelp, "actionHelp"},
};

struct Accelerator {
    QKeyCombination keys;
    int command;
};

// A command may have several keys, as copying has Ctrl+C and Ctrl+Insert.
// kCmdParametersFindProgram has no row in kMenu, so F2 is its only entry in these tables.
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_D, kCmdTestAll},
    {QKeyCombination(Qt::Key_F2), kCmdParametersFindProgram},
    {Qt::CTRL | Qt::Key_N, kCmdFileNew},
    {Qt::CTRL | Qt::Key_O, kCmdFileOpen},
    {Qt::CTRL | Qt::Key_S, kCmdFileSave},
    {Qt::CTRL | Qt::Key_L, kCmdCtrlL},
    {Qt::CTRL | Qt::Key_C, kCmdEditCopy},
    {Qt::CTRL | Qt::Key_Insert, kCmdEditCopy},
    {Qt::CTRL | Qt::Key_X, kCmdEditCut},
    {Qt::SHIFT | Qt::Key_Delete, kCmdEditCut},
    {Qt::CTRL | Qt::Key_V, kCmdEditPaste},
    {Qt::SHIFT | Qt::Key_Insert, kCmdEditPaste},
    {Qt::CTRL | Qt::Key_Z, kCmdEditUndo},
    {Qt::ALT | Qt::Key_Backspace, kCmdEditUndo},
    {QKeyCombination(Qt::Key_F6), kCmdNextPane},
    {Qt::SHIFT | Qt::Key_F6, kCmdPrevPane},
};

// Commands that have no handler: their items are disabled, their keys do nothing.
bool HasHandler(int command) {
    // RunCommand has no case for these either. A command that gets one there must also leave this
    // list, or its menu item stays disabled.
    switch (command) {
        case kCmdOpenSource:
        case kCmdCtrlL:
        case kCmdEditCopy:
        case kCmdEditCut:
        case kCmdEditPaste:
        case kCmdEditUndo:
        case kCmdNextPane:
        case kCmdPrevPane:
            return false;
        default:
            return true;
    }
}

}  // namespace

CMainFrame::CMainFrame(engine::CZelmarDoc& doc, UiPrompts& prompts, RecentFileList& recent,
                       QWidget* parent)
    : QMainWindow(parent),
      m_prompts(prompts),
      m_view(new CZelmarView(doc, prompts, this)),
      m_documents(std::make_unique<DocumentCommands>(doc, prompts, recent, this)) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(U(kFrameCaption));
    setWindowIcon(AppIcon());
    setCentralWidget(m_view);
    setMenuBar(new WrappingMenuBar(this));
    MakeMenu();
    MakeAccelerators();
    UpdateCommandStates();
    // The plain size is set before maximizing, so it is the size the window returns to when it is
    // restored.
    if (screen() != nullptr) resize(screen()->size());
    setWindowState(Qt::WindowMaximized);
}

// Defined here, where DocumentCommands is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
CMainFrame::~CMainFrame() = default;

void CMainFrame::MakeMenu() {
    QMenu* menu = nullptr;
    QString menuName;
    for (const MenuEntry& entry : kMenu) {
        if (menu == nullptr || menuName != U(entry.menu)) {
            menuName = U(entry.menu);
            menu = menuBar()->addMenu(menuName);
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        }
        if (entry.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(U(entry.text));
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setEnabled(HasHandler(entry.command));
        // A copy for the lambda, which runs long after the loop variable is gone.
        const int command = entry.command;
        connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
        m_items.insert(command, item);
    }
}

// The accelerators belong to the frame window and are looked at before the
// focused control gets the key; the text area declines them too.
void CMainFrame::MakeAccelerators() {
    QList<QKeySequence> keys;
    for (const Accelerator& accelerator : kAccelerators) {
        const QKeySequence sequence(accelerator.keys);
        keys << sequence;
        // Kept for CommandOfKeyAlone, which compares the combinations itself.
        m_accelerators.append({accelerator.keys, accelerator.command});
        auto* shortcut = new QShortcut(sequence, this);
        // Holding the key down runs the command once; eventFilter keeps the same rule for the keys
        // it takes.
        shortcut->setAutoRepeat(false);
        const int command = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
    m_view->TextControl()->SetAcceleratorKeys(keys);
    // Installed on the application, so the filter sees the events of other windows too and has to
    // sort them out itself.
    QCoreApplication::instance()->installEventFilter(this);
    // F10 is no accelerator of the table: it is the window's key for its menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setAutoRepeat(false);
    connect(menuKey, &QShortcut::activated, this, &CMainFrame::OpenMenuBar);
}

// Compares two readings of one key press: the combination from AcceleratorKeys and the one Qt
// reports. If the first is Ctrl+D and the second Ctrl+В, as under a Russian layout, the table
// gives kCmdTestAll. If both are Ctrl+D the result is 0, otherwise the command would run twice
// over, here and by its QShortcut. As 0 means no command, a command numbered 0 could not be run
// this way.
int CMainFrame::CommandOfKeyAlone(const QKeyEvent& key) const {
    const QKeyCombination byKey = AcceleratorKeys(key);
    const QKeyCombination own(key.modifiers() & ~Qt::KeypadModifier,
                              static_cast<Qt::Key>(key.key()));
    if (byKey == own) return 0;
    for (const auto& [keys, command] : m_accelerators)
        if (keys == byKey) return command;
    return 0;
}

// The shortcut check offers the key first: taken, it reaches the focused
// control as a key press, which runs the command instead of typing.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A dialog is a window of its own, so its keys pass untouched even when this window is its
    // parent.
    if (widget == nullptr || widget->window() != this) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const int command = CommandOfKeyAlone(key);
    if (command == 0) return false;
    event->accept();
    // The command runs at the key press alone, not at the shortcut check before it. An automatic
    // repeat is swallowed without running anything, so it does not reach the text either.
    if (type == QEvent::KeyPress && !key.isAutoRepeat()) RunCommand(command);
    return true;
}

// Opens the first menu of the bar; the arrow keys go on from there.
void CMainFrame::OpenMenuBar() { static_cast<WrappingMenuBar*>(menuBar())->OpenFirstMenu(); }

void CMainFrame::RunCommand(int command) {
    switch (command) {
        case kCmdWriteProtocol:
            m_view->OnWriteProtocol();
            break;
        case kCmdReadProtocol:
            m_view->OnReadProtocol();
            break;
        case kCmdExit:
            close();
            break;
        case kCmdParameters:
            m_view->OnParameters();
            break;
        case kCmdParametersFindProgram:
            m_view->OnParametersFindProgram();
            break;
        case kCmdShowSettings:
            // A shortcut or a direct call does not pass through the menu item, so its disabled
            // state cannot hold the command back; the view is asked again.
            if (m_view->OnUpdateShowSettings()) m_view->OnShowSettings();
            break;
        case kCmdShowResults:
            m_view->OnShowResults();
            break;
        case kCmdFont:
            m_view->OnFont();
            break;
        case kCmdTestAll:
            m_view->OnTestAll();
            break;
        case kCmdSelectiveTest:
            if (m_view->OnUpdateSelectiveTest()) m_view->OnSelectiveTest();
            break;
        case kCmdAbout:
            OnAbout();
            break;
        case kCmdHelp:
            OnShowHelp();
            break;
        case kCmdFileNew:
            m_documents->OnFileNew();
            break;
        case kCmdFileOpen:
            m_documents->OnFileOpen();
            break;
        case kCmdFileSave:
            m_documents->OnFileSave();
            break;
        default:
            break;  // no handler: no effect
    }
    // Runs after every command, since a command may change what the two item states depend on.
    UpdateCommandStates();
}

// Both commands must have a row in kMenu: value() gives a null pointer for a command that MakeMenu
// did not insert.
void CMainFrame::UpdateCommandStates() {
    m_items.value(kCmdShowSettings)->setEnabled(m_view->OnUpdateShowSettings());
    m_items.value(kCmdSelectiveTest)->setEnabled(m_view->OnUpdateSelectiveTest());
}

void CMainFrame::OnShowHelp() {
    // The dialog lives on the stack, so ExecDialog has to last until it is closed.
    COldhlp help(this);
    m_prompts.ExecDialog(help);
}

void CMainFrame::OnAbout() {
    CAboutDlg about(this);
    m_prompts.ExecDialog(about);
}

// The window closes in any case; a modified text is offered for saving first.
void CMainFrame::closeEvent(QCloseEvent* event) {
    m_view->OnCloseView();
    event->accept();
}

}  // namespace ui
