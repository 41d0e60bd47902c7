#pragma once
// The QApplication of a widget test program: made before its first test and
// deleted after its last, under the program's name.

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

class CQtEnvironment : public ::testing::Environment
{
public:
    explicit CQtEnvironment(const char* pProgramName) : m_strProgramName(pProgramName) {}

    void SetUp() override
    {
        // QApplication keeps both for its whole life.
        static int argc = 1;
        static char* argv[] = {m_strProgramName.data(), nullptr};
        m_pApp = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_pApp; }

private:
    std::string m_strProgramName;
    QApplication* m_pApp = nullptr;
};

// Registers the application's environment once for the whole program,
// however many of its files ask: a program that joins the tests of several
// files runs them all under the first caller's name.
inline const ::testing::Environment* QtTestEnvironment(const char* pProgramName)
{
    static const ::testing::Environment* const pEnvironment =
        ::testing::AddGlobalTestEnvironment(new CQtEnvironment(pProgramName));
    return pEnvironment;
}
