// Times Open (file read until the controls are painted) and Save (controls until the
// file is on disk) on the Ultima V page, the largest one, over many runs. Open takes the
// saved game and a variant of it in turn, so that the controls change on every Open and
// the paint that follows is the one a player waits for. Then times a change left (committed as
// an undo step), Undo, and a refresh (another character shown) against one another.
// Usage: tarnwick_page_bench SAVED.GAM [RUNS]
#include "games/u5/CUltimaV.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Summary {
    double Median, P95, Max;
};

// On a busy machine the wall clock also counts other programs' turns; the thread's own
// processor time does not, but leaves out waiting for the disk.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The saved game with every statistic, supply, quest item and the position changed.
QByteArray Variant(QByteArray bytes) {
    for (int k = 0; k < 16; ++k)
        for (int i = 0x0C; i <= 0x0F; ++i) // strength .. magic points
            bytes[2 + 32 * k + i] = char(quint8(bytes[2 + 32 * k + i]) % 99 + 1);
    for (int i = 0x206; i <= 0x219; ++i) // supplies and quest bytes
        bytes[i] = bytes[i] ? '\0' : '\x05';
    bytes[0x2F0] = char(bytes[0x2F0] + 0x11);
    bytes[0x2F1] = char(bytes[0x2F1] + 0x11);
    return bytes;
}

Summary Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[size_t(q * double(ms.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.95), ms.back()};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // the remembered path goes here, not into the user's settings
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SAVED.GAM [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 200;

    QFile original(QString::fromLocal8Bit(argv[1]));
    if (!original.open(QIODevice::ReadOnly) || original.size() != CFile_Data_U5::FileSize) {
        std::fprintf(stderr, "%s is not an Ultima V saved game\n", argv[1]);
        return 2;
    }
    const QByteArray bytes = original.readAll();
    // One path, as a player saves the same game again and again; its content changes
    // before each Open, outside the timing.
    const QString path = home.filePath("SAVED.GAM");
    const QByteArray contents[] = {bytes, Variant(bytes)};
    const auto put = [&path](const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };

    ScriptedDialogs dialogs;
    CUltimaV page;
    page.show();
    QApplication::processEvents();
    auto* gold = qobject_cast<QLineEdit*>(page.Control(UltimaVControl::Gold));

    std::vector<double> openMs, saveMs, openCpuMs, saveCpuMs;
    QElapsedTimer timer;
    for (int run = -5; run < runs; ++run) { // the first five warm the caches
        if (!put(contents[run & 1])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 2;
        }
        dialogs.OpenAnswers.enqueue(path);
        double cpu = ThreadCpuMs();
        timer.start();
        page.OnOpen();
        QApplication::processEvents(); // paints what changed
        const double open = double(timer.nsecsElapsed()) / 1e6;
        const double openCpu = ThreadCpuMs() - cpu;

        gold->setText(QString::number(run & 0xFFF)); // something to write
        cpu = ThreadCpuMs();
        timer.start();
        page.OnSave();
        const double save = double(timer.nsecsElapsed()) / 1e6;
        const double saveCpu = ThreadCpuMs() - cpu;
        QApplication::processEvents();
        if (!page.GetStatusText().endsWith(" successfully saved...")) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(page.GetStatusText()));
            return 1;
        }
        if (run >= 0) {
            openMs.push_back(open);
            saveMs.push_back(save);
            openCpuMs.push_back(openCpu);
            saveCpuMs.push_back(saveCpu);
        }
    }

    const Summary open = Summarise(openMs), save = Summarise(saveMs);
    const Summary openCpu = Summarise(openCpuMs), saveCpu = Summarise(saveCpuMs);
    std::printf("%d runs, milliseconds           median    p95     max\n", runs);
    const auto row = [](const char* name, const Summary& s) {
        std::printf("  %-30s %6.2f %6.2f %7.2f\n", name, s.Median, s.P95, s.Max);
    };
    row("Open, read to painted (wall)", open);
    row("Open, processor time", openCpu);
    row("Save, controls to disk (wall)", save);
    row("Save, processor time", saveCpu);

    // A step: a value committed with the changes not saved told anew; the undo of it; and a
    // refresh, the work of showing another character, which undo does too.
    auto* names = qobject_cast<QComboBox*>(page.Control(UltimaVControl::Name));
    std::vector<double> stepMs, undoMs, refreshMs;
    for (int run = -5; run < runs; ++run) {
        gold->setText(QString::number((run + 7) & 0xFFF));
        timer.start();
        page.OnRedo(); // commits what the controls hold, as a step; nothing to redo after it
        const double step = double(timer.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
        timer.start();
        page.OnUndo();
        const double undo = double(timer.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
        const int other = (names->currentIndex() + 1) % names->count();
        names->setCurrentIndex(other);
        timer.start();
        emit names->activated(other);
        const double refresh = double(timer.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
        if (run >= 0) {
            stepMs.push_back(step);
            undoMs.push_back(undo);
            refreshMs.push_back(refresh);
        }
    }
    const Summary step = Summarise(stepMs), undo = Summarise(undoMs);
    const Summary refresh = Summarise(refreshMs);
    row("Change left, as an undo step", step);
    row("Undo", undo);
    row("Refresh (another character)", refresh);
    std::printf("  undo / refresh, medians: %.2f\n", undo.Median / refresh.Median);

    const bool within = open.P95 < 5.0 && save.P95 < 5.0;
    std::printf("  wall clock %s the 5 ms goal (95th percentile)\n", within ? "within" : "OVER");
    return within ? 0 : 1;
}
