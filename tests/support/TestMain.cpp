#include <QApplication>
#include <QDir>
#include <QFont>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Each test starts without remembered paths or backups, as on a machine never used.
class ForgetSettings : public ::testing::EmptyTestEventListener {
public:
    explicit ForgetSettings(const QString& dataHome) : DataHome(dataHome) {}

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings("Morvand", "Tarnwick").clear();
#ifdef Q_OS_WIN
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
#else
        QDir(DataHome).removeRecursively();
#endif
    }

    QString DataHome;
};

// A death test runs this program again in a child, which ends without cleaning up: it works in
// its parent's folders, named in the environment it inherits, and the parent removes them.
bool IsDeathTestChild(int argc, char* argv[]) {
    return std::any_of(argv, argv + argc, [](const char* argument) {
        return QByteArrayView(argument).startsWith("--gtest_internal_run_death_test");
    });
}

} // namespace

// Test runs never touch the user's settings or backups: config, data and runtime folders
// are temporary.
// The offscreen platform is chosen here as well, because test discovery runs this
// binary at build time without the test environment.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QTemporaryDir> home;
    if (!IsDeathTestChild(argc, argv)) {
        home.emplace();
        qputenv("XDG_CONFIG_HOME", (home->path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home->path() + "/data").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home->path().toLocal8Bit());
        qputenv("HOME", home->path().toLocal8Bit());
    }
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
#ifdef Q_OS_WIN
    // As the program does (app/main.cpp): regular expressions matched on a search thread leave
    // the MinGW runtime unable to unload when Qt compiles them to machine code.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    // Without a console Qt logs to the debugger, where the death tests cannot read a fatal
    // message; their child processes inherit this.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    // Windows names these folders itself, whatever the environment says; test mode keeps them
    // apart from the user's. The settings are in the registry, which only the test run's own
    // Wine prefix keeps safe.
    QStandardPaths::setTestModeEnabled(true);
    // The offscreen platform reads font files from one folder and falls back like no Windows
    // does: a family not there becomes the first file found, often a fixed-width one. The
    // system's fonts, and Windows' own fallback, keep the pages drawn as players see them.
    // (Wine hands a program QT_QPA_FONTDIR only as WINEQT_QPA_FONTDIR.)
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", (qEnvironmentVariable("WINDIR") + "\\Fonts").toLocal8Bit());
    QFont::insertSubstitutions(QStringLiteral("Sans Serif"),
                               {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")});
#endif

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings(dataHome));
    const int result = RUN_ALL_TESTS();
    // Ends through the event loop as the program does, so what waits for its end (a search a
    // test left to end by itself) is waited for here too.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return result;
}
