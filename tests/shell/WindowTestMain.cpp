// The window tests run under one QApplication, with the application's
// stored values and the user's file associations kept in folders of their
// own.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QTemporaryDir settingsDir;
    // The start-up associates file types below these; the user's own stay untouched.
    qputenv("XDG_DATA_HOME", (settingsDir.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (settingsDir.path() + "/config").toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    return RUN_ALL_TESTS();
}
