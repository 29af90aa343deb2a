// A fresh start of the window for one test: a temporary folder that is the
// tester folder, the work folder and the current directory, the recent-file
// list kept there too, and prompts answered by the test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/zelmar_doc.h"
#include "fake_prompts.h"
#include "ui/main_frame.h"
#include "ui/recent_files.h"

class UiFixture {
  public:
    UiFixture();
    ~UiFixture();

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

    // A start of the window over the fixture's document.
    std::unique_ptr<ui::CMainFrame> MakeFrame();

    // "task.prm": tests given as (test input, jury answer); each worth 10
    // points, of no group. The contestant copies its input, so a test whose
    // answer differs from its input fails.
    void WriteTask(const std::vector<std::pair<QByteArray, QByteArray>>& tests,
                   int timeLimit = 5) const;
    // The contestant program, copied into the folder.
    QString Contestant() const { return Path(QStringLiteral("contestant")); }
    // Opens "Параметры ..." and closes it with OK after choosing program
    // with "Найти ...", as the user does.
    void AcceptParameters(ui::CMainFrame& frame, const QString& program);

    engine::CZelmarDoc doc;
    FakePrompts prompts;
    ui::RecentFileList recent;

  private:
    QTemporaryDir m_dir;
    std::string m_previousDirectory;
};
