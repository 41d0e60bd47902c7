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
