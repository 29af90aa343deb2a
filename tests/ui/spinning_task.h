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
#include <utility>
#include <vector>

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
// Before the spinning test come testsBefore tests that pass at once, after it one.
inline std::unique_ptr<ui::MainWindow> SpinningTask(UiFixture& fx, int testsBefore = 1) {
    std::vector<std::pair<QByteArray, QByteArray>> tests;
    for (int k = 1; k <= testsBefore; ++k)
        tests.emplace_back(QByteArray::number(k) + "\n", QByteArray::number(k) + "\n");
    tests.emplace_back(QByteArray(), QByteArray());
    tests.emplace_back("3\n", "3\n");
    fx.WriteTask(tests, 60);
    fx.WriteFile("t" + QString::number(testsBefore + 1) + ".in", "spawn");
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.doc.sandbox = false;
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the window did not become active");
    fx.prompts.events.clear();
    fx.prompts.yesNoAnswers[engine::Prompt::SaveWindowText].push_back(engine::BoxAnswer::No);
    return frame;
}
