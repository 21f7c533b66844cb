// A command names the program as the window does, so both find the same backups.
#include "formats/ProgramName.h"
#include "formats/BackupStore.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(ProgramName, PutsTheBackupsInTheWindowsDataFolder) {
    NameTheProgram();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_TRUE(data.endsWith(QStringLiteral("/Morvand/Tarnwick"))) << data.toStdString();
    EXPECT_TRUE(BackupStore::Root().startsWith(data + '/')) << BackupStore::Root().toStdString();
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.3.1"));
}
