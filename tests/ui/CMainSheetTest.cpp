#include "app/CMainSheet.h"
#include "app/CAboutDlg.h"
#include "games/u1/CUltimaI.h"
#include "games/u2/CUltimaII.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QVariant StartOnTaskBar() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvand", "Tarnwick")
        .value("StartUp/StartOnTaskBar");
}

void Minimise(CMainSheet& sheet) {
    sheet.showMinimized();
    QCoreApplication::processEvents(); // the sheet hides itself once minimising is through
}

QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

QAction* Entry(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The class of the modal dialog the action opens, which is then closed again.
QString ModalOpenedBy(QAction* action) {
    QString opened;
    QTimer::singleShot(0, action, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal ? modal->metaObject()->className() : QString();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    action->trigger();
    QCoreApplication::processEvents();
    return opened;
}

// The window Qt docks into an X11 tray; null where the tray is reached otherwise.
QWidget* IconWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible())
            return widget;
    return nullptr;
}

bool TrayAvailable() {
    // On X11 the tray's host may still be coming up as the first test starts.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000);
    return QSystemTrayIcon::isSystemTrayAvailable();
}

class CMainSheetTray : public ::testing::Test {
protected:
    void SetUp() override {
        if (TrayAvailable())
            return;
        // with-tray.sh promises a tray: losing it there must not pass as a skip.
        if (qEnvironmentVariableIsSet("TARNWICK_EXPECT_TRAY"))
            FAIL() << "trayer's notification area did not come up";
        GTEST_SKIP() << "this desktop has no notification area";
    }
};

// Same size and, byte by byte, within rounding: premultiplied alpha may round differently
// on another processor.
bool LooksAlike(const QImage& shown, const QImage& resource) {
    if (shown.size() != resource.size())
        return false;
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = resource.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y)
        for (qsizetype i = 0; i < a.width() * 4; ++i)
            if (std::abs(int(a.constScanLine(y)[i]) - int(b.constScanLine(y)[i])) > 2)
                return false;
    return true;
}

} // namespace

TEST(CMainSheet, ShowsTheFiveGamesInOrderUnderItsCaption) {
    CMainSheet sheet;
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "Tarnwick (Version 1.3.1)");
    EXPECT_TRUE(
        LooksAlike(sheet.windowIcon().pixmap(128).toImage(), QImage(":/res/tarnwick-icon.png")));

    QTabWidget* tabs = sheet.Tabs();
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->currentIndex(), 0);
    const QStringList titles{"Ultima I", "Ultima II", "Ultima III", "Ultima IV", "Ultima V"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->tabText(i), titles[i]);
    EXPECT_TRUE(dynamic_cast<CUltimaI*>(tabs->widget(0)));
    EXPECT_TRUE(dynamic_cast<CUltimaII*>(tabs->widget(1)));
    EXPECT_TRUE(dynamic_cast<CUltimaIII*>(tabs->widget(2)));
    EXPECT_TRUE(dynamic_cast<CUltimaIV*>(tabs->widget(3)));
    EXPECT_TRUE(dynamic_cast<CUltimaV*>(tabs->widget(4)));

    // The window is the tabs and a narrow margin: no button row beneath.
    EXPECT_TRUE(sheet.findChildren<QDialogButtonBox*>().isEmpty());
    const QRect page(tabs->currentWidget()->mapTo(&sheet, QPoint(0, 0)),
                     tabs->currentWidget()->size());
    EXPECT_TRUE(sheet.rect().contains(page));
    EXPECT_LE(sheet.height() - tabs->geometry().bottom(), 16);
}

TEST(CMainSheet, EscapeAndTheCloseBoxEndTheSheet) {
    CMainSheet escaped;
    escaped.show();
    QSignalSpy escapedEnd(&escaped, &QDialog::finished);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &escaped, Qt::Key_Escape);
    EXPECT_EQ(escapedEnd.count(), 1);
    EXPECT_FALSE(escaped.isVisible());

    CMainSheet closed;
    closed.show();
    QSignalSpy closedEnd(&closed, &QDialog::finished);
    closed.close();
    EXPECT_EQ(closedEnd.count(), 1);
}

TEST(CMainSheet, IconMenuOffersRestoreShutdownAboutAndHelp) {
    CMainSheet sheet;
    EXPECT_EQ(Texts(sheet.TrayMenu()),
              QStringList({"&Restore", "&Shutdown", "--", "&About Tarnwick...", "&Help..."}));
}

TEST(CMainSheet, MinimisingWritesOneAndRestoringZero) {
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_EQ(StartOnTaskBar(), 1);
    sheet.OnRestore();
    EXPECT_EQ(StartOnTaskBar(), 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isMinimized());
}

TEST(CMainSheet, WithoutANotificationAreaMinimisingLeavesAnOrdinaryWindow) {
    if (TrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area";
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.isMinimized());
    EXPECT_EQ(sheet.TrayIcon(), nullptr);
}

TEST(CMainSheet, RightClickOnTheTabsOffersTheAboutBox) {
    CMainSheet sheet;
    sheet.show();
    QTabBar* bar = sheet.Tabs()->tabBar();
    const QPoint at = bar->tabRect(2).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &click);

    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Texts(menu), QStringList{"&About Tarnwick..."});
    QAction* about = menu->actions().front();
    menu->hide();
    EXPECT_EQ(ModalOpenedBy(about), "CAboutDlg");
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(CMainSheetTray, MinimisingHidesTheSheetBehindItsIcon) {
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_FALSE(sheet.isVisible());
    ASSERT_NE(sheet.TrayIcon(), nullptr);
    EXPECT_TRUE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(sheet.TrayIcon()->toolTip(), "Tarnwick (Version 1.3.1)");
    EXPECT_FALSE(sheet.TrayIcon()->icon().isNull());

    if (QWidget* icon = IconWindow())
        QTest::mouseDClick(icon, Qt::LeftButton);
    else
        emit sheet.TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isMinimized());
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(StartOnTaskBar(), 0);
}

TEST_F(CMainSheetTray, IconMenuRestoresOpensTheAboutBoxAndShutsDown) {
    CMainSheet sheet;
    QSignalSpy ended(&sheet, &QDialog::finished);
    sheet.show();
    Minimise(sheet);
    QMenu* menu = sheet.TrayMenu();
    if (QWidget* icon = IconWindow()) {
        QTest::mousePress(icon, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        menu->hide();
    }

    Entry(menu, "&Restore")->trigger();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());

    Minimise(sheet);
    EXPECT_EQ(ModalOpenedBy(Entry(menu, "&Help...")), QString());
    EXPECT_EQ(ModalOpenedBy(Entry(menu, "&About Tarnwick...")), "CAboutDlg");
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(ended.count(), 0);

    Entry(menu, "&Shutdown")->trigger();
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(ended.count(), 1);
}
