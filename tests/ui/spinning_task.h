// For the tests of a stopped run: a task whose second test never ends, and
// a way to act while it spins.
//
// Its contestant is a script that copies its input, except on an input that
// says "spin". Then it starts a child that never ends, writes its own process
// id and the child's to "running.pids" in its folder, and never ends itself.
// It runs without the sandbox when the test reads those ids: inside it they
// are the sandbox's own.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "engine/message_box.h"
#include "ui_fixture.h"

inline QString WriteEndlessProgram(const UiFixture& fx) {
    const QString path = fx.Path(QStringLiteral("prog"));
    fx.WriteFile(QStringLiteral("prog"),
                 "#!/bin/sh\n"
                 "if grep -q spin task.in; then\n"
                 "  sleep 1000 &\n"
                 "  echo \"$$ $!\" > running.pids\n"
                 "  exec sleep 1001\n"
                 "fi\n"
                 "cp task.in task.out\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// The ids that the program wrote, once it spins; empty before.
inline QStringList RunningIds(const UiFixture& fx) {
    return QString::fromLatin1(fx.ReadFile(QStringLiteral("running.pids")))
        .split(' ', Qt::SkipEmptyParts);
}

// Calls step every few milliseconds, while the run lets the window look at
// its events, once the endless program spins; step returns true when done.
inline void WhileSpinning(QObject* owner, const UiFixture& fx, std::function<bool()> step) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &fx, step] {
        if (RunningIds(fx).size() < 2 || !step()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(5);
}

// A task whose second test never ends, with a limit that a stop that failed
// would wait out; the program runs without the sandbox, so that its process
// ids are the system's.
inline std::unique_ptr<ui::CMainFrame> SpinningTask(UiFixture& fx) {
    fx.WriteTask({{"1\n", "1\n"}, {"spin\n", "spin\n"}, {"3\n", "3\n"}}, 60);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, WriteEndlessProgram(fx));
    fx.doc.m_sandbox = false;
    // The keys of the test reach the window's accelerators, as the user's do.
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the window did not become active");
    fx.prompts.events.clear();
    fx.prompts.yesNoAnswers.push_back(engine::kIdNo);
    return frame;
}
