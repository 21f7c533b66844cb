#include "platform/WindowHandOver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Start = WindowHandOver::Start;

// The requests a hand-over folder still holds: none once each was taken or withdrawn.
QStringList RequestsLeft(const QString& folder) {
    return QDir(folder).entryList({"*.request"}, QDir::Files);
}

} // namespace

// A later start hands its files over, each absolute (a relative one from the later start's
// working folder), its name as it is; a start without files only asks for the window.
TEST(WindowHandOver, ALaterStartHandsItsFilesOverAbsoluteAndEnds) {
    const QTemporaryDir temporary;
    const QString folder = temporary.filePath("hand-over");
    WindowHandOver window(folder);
    ASSERT_EQ(window.Begin({}, 0), Start::First);
#ifndef Q_OS_WIN
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                    QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions())
        << "open to other users";
#endif
    QList<QStringList> taken;
    QObject::connect(&window, &WindowHandOver::Requested,
                     [&taken](const QStringList& files) { taken << files; });

    const QString working = QDir::current().path();
    const QString games = temporary.filePath("games");
    QDir().mkpath(games);
    const QString elsewhere = QDir::toNativeSeparators(temporary.filePath("OTHER.U1"));
    const QString odd = "two\nlines & \"quoted\".SAV";
    for (const QStringList& files : {QStringList{"PARTY.SAV", odd, elsewhere}, QStringList{}}) {
        QDir::setCurrent(games);
        WindowHandOver later(folder);
        EXPECT_EQ(later.Begin(files, 10000), Start::HandedOver) << qPrintable(later.Problem());
    }
    QDir::setCurrent(working);

    ASSERT_EQ(taken.size(), 2);
    const QDir at(games);
    EXPECT_EQ(taken[0], (QStringList{at.filePath("PARTY.SAV"), at.filePath(odd),
                                     QDir::fromNativeSeparators(elsewhere)}));
    EXPECT_EQ(taken[1], QStringList{});
    EXPECT_EQ(RequestsLeft(folder), QStringList{});
}

// A window whose loop no longer runs takes nothing: the later start says so within its time,
// and withdraws its request, so the window opens nothing once it runs again.
TEST(WindowHandOver, AWindowThatDoesNotAnswerTakesNothingAndIsNamed) {
    const QTemporaryDir temporary;
    const QString folder = temporary.filePath("hand-over");
    QSemaphore holding, wakeUp;
    auto taken = std::make_shared<QList<QStringList>>();
    std::unique_ptr<QThread> hung(QThread::create([&] {
        WindowHandOver window(folder);
        EXPECT_EQ(window.Begin({}, 0), Start::First);
        QObject::connect(&window, &WindowHandOver::Requested,
                         [taken](const QStringList& files) { *taken << files; });
        holding.release();
        wakeUp.acquire();
        QThread::currentThread()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
    }));
    hung->start();
    holding.acquire();

    WindowHandOver later(folder);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(later.Begin({"PARTY.SAV"}, 300), Start::NotTaken);
    EXPECT_LT(waited.elapsed(), 5000);
    EXPECT_EQ(later.Problem(), QStringLiteral("Tarnwick is running already (process %1) but did "
                                              "not answer within 0.3 seconds; no second window "
                                              "is opened")
                                   .arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(RequestsLeft(folder), QStringList{});

    wakeUp.release();
    hung->wait();
    EXPECT_TRUE(taken->isEmpty());
}

// Where the window ends without taking the request, the start waiting on it becomes the window.
TEST(WindowHandOver, AStartWaitingOnAWindowThatEndsBecomesTheWindow) {
    const QTemporaryDir temporary;
    const QString folder = temporary.filePath("hand-over");
    QSemaphore holding, end;
    std::unique_ptr<QThread> ending(QThread::create([&] {
        WindowHandOver window(folder);
        EXPECT_EQ(window.Begin({}, 0), Start::First);
        holding.release();
        end.acquire();
    }));
    ending->start();
    holding.acquire();
    QTimer::singleShot(100, [&end] { end.release(); });

    WindowHandOver later(folder);
    EXPECT_EQ(later.Begin({"PARTY.SAV"}, 10000), Start::First) << qPrintable(later.Problem());
    EXPECT_EQ(RequestsLeft(folder), QStringList{});
    ending->wait();
}

// The folder is the user's alone: a link in its place (to a folder another user may read), a
// folder open to others, or a file are not used; the start runs a window apart, and says why.
TEST(WindowHandOver, AFolderThatIsNotTheUsersAloneIsNotUsed) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the user's temporary folder from other users";
#else
    const QTemporaryDir temporary;
    const QString planted = temporary.filePath("planted");
    QDir().mkpath(planted);
    struct Row {
        QString Name, Says;
        std::function<void(const QString&)> Make;
    };
    const Row rows[] = {
        {"link", "is a link", [&](const QString& path) { QFile::link(planted, path); }},
        {"open", "is open to other users",
         [](const QString& path) {
             QDir().mkpath(path);
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther);
         }},
        {"file", "is not a folder",
         [](const QString& path) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name.toStdString());
        const QString folder = temporary.filePath(row.Name);
        row.Make(folder);
        WindowHandOver start(folder);
        EXPECT_EQ(start.Begin({"PARTY.SAV"}, 100), Start::Alone);
        EXPECT_EQ(start.Problem(), folder + ' ' + row.Says);
    }
    EXPECT_EQ(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{})
        << "written through the link";
#endif
}
