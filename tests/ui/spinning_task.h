// For the tests of a stopped run: a task whose second test never ends, and
// a way to act while it spins. Its program is the fixture's contestant; on
// the second test it starts a child that never ends and never ends itself.
// It runs without the sandbox, so that the process ids it writes
// ("self.pid", "child.pid") are the system's, not the sandbox's own.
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

// The ids of the spinning program and its child; fewer before it spins.
inline QStringList RunningIds(const UiFixture& fx) {
    QStringList ids;
    for (const char* name : {"self.pid", "child.pid"}) {
        const QByteArray id = fx.ReadFile(QString::fromLatin1(name)).trimmed();
        if (!id.isEmpty()) ids << QString::fromLatin1(id);
    }
    return ids;
}

// Calls step every few milliseconds, while the run lets the window look at
// its events, once the program spins; step returns true when done.
inline void WhileSpinning(QObject* owner, const UiFixture& fx, std::function<bool()> step) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &fx, step] {
        if (RunningIds(fx).size() < 2 || !step()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(5);
}

// The task, with a limit that a stop that failed would wait out, its
// parameters accepted and the window active, so that the test's keys reach
// its accelerators as the user's do. The save prompt at the end is answered No.
inline std::unique_ptr<ui::MainWindow> SpinningTask(UiFixture& fx) {
    fx.WriteTask({{"1\n", "1\n"}, {"", ""}, {"3\n", "3\n"}}, 60);
    fx.WriteFile(QStringLiteral("t2.in"), "spawn");
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.doc.m_sandbox = false;
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the window did not become active");
    fx.prompts.events.clear();
    fx.prompts.yesNoAnswers[engine::Prompt::SaveWindowText].push_back(engine::BoxAnswer::No);
    return frame;
}
