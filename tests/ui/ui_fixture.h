// A fresh start of the window for one test: a temporary folder that is the
// tester folder, the work folder and the current directory, the recent-file
// list kept there too, and prompts answered by the test.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/task_document.h"
#include "fake_prompts.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/recent_files.h"

// The frame's menu item with that object name ("actionTestAll") is chosen, as
// a click on it does; a missing or disabled item fails the test instead.
void ChooseMenuItem(const ui::MainWindow& frame, const char* name);
// Whether that menu item is enabled; a missing item fails the test.
bool MenuItemEnabled(const ui::MainWindow& frame, const char* name);

class UiFixture {
  public:
    UiFixture();
    ~UiFixture();

    // The full path of name in the folder; the folder itself for "".
    QString Path(const QString& name) const;
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

    // A start of the window over the fixture's document.
    std::unique_ptr<ui::MainWindow> MakeFrame();

    // "task.prm": tests given as (what the contestant writes, jury answer);
    // each worth 10 points, of no group. A test whose answer differs from
    // what the contestant writes fails.
    void WriteTask(const std::vector<std::pair<QByteArray, QByteArray>>& tests,
                   int timeLimit = 5) const;
    // The contestant program, copied into the folder.
    QString Contestant() const { return Path(QStringLiteral("contestant")); }
    // Opens "Параметры ..." and closes it with OK after choosing program
    // with "Найти ...", as the user does.
    void AcceptParameters(ui::MainWindow& frame, const QString& program);

    engine::TaskDocument doc;
    FakePrompts prompts;
    ui::RecentFileList recent;

  private:
    TempDir m_dir;
    std::string m_previousDirectory;
};
