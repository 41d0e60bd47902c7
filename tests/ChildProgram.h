#pragma once
// Waiting for a program that a test starts (the program itself in batch
// mode, the probe). A sanitizer's report, or the last words of a crash, are
// in the child's error output and nowhere else: whenever the child ends in a
// way the test cannot take for an outcome, that output goes into the log.

#include <QByteArray>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace child_program {

// What the child wrote to its error output, left unread for the caller
// (with merged channels, everything it wrote).
inline QByteArray PeekErrors(QProcess& process)
{
    const QProcess::ProcessChannel channel = process.readChannel();
    process.setReadChannel(process.processChannelMode() == QProcess::MergedChannels ? QProcess::StandardOutput
                                                                                      : QProcess::StandardError);
    const QByteArray errors = process.peek(process.bytesAvailable());
    process.setReadChannel(channel);
    return errors;
}

// Waits up to msWait for the started child to end; one that does not is
// killed. Unless it ended by itself with one of the exit codes `outcomes`
// (every code the program may answer; the test checks which one it
// expects), the test fails with how it ended and its error output. True
// when it ended with one of them.
inline bool FinishChild(QProcess& process, std::initializer_list<int> outcomes, int msWait = 60000)
{
    const bool bEnded = process.waitForFinished(msWait);
    const bool bStarted = bEnded || process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart;
    if (!bEnded && bStarted) {
        process.kill();
        process.waitForFinished();
    }
    const bool bSignal = process.exitStatus() == QProcess::CrashExit;
    if (bEnded && !bSignal && std::find(outcomes.begin(), outcomes.end(), process.exitCode()) != outcomes.end())
        return true;
    std::string end;
    if (!bStarted)
        end = "could not be started: " + process.errorString().toStdString();
    else if (!bEnded)
        end = "did not end within " + std::to_string(msWait) + " ms and was killed";
    else if (bSignal)
        end = "ended by signal " + std::to_string(process.exitCode()) + " (" + ::strsignal(process.exitCode()) + ")";
    else
        end = "ended with the unexpected exit code " + std::to_string(process.exitCode());
    ADD_FAILURE() << process.program().toStdString() << ' ' << end << "; its error output:\n"
                  << PeekErrors(process).toStdString();
    return false;
}

}  // namespace child_program
