#pragma once
// A FIFO that hands out a secret to the first reader that opens it. Opening
// a FIFO for reading blocks until a writer comes; this writer comes only
// when someone opens it, so code that wrongly reads the FIFO gets the secret
// (and the test fails on it) instead of hanging. Release() lets the writer
// go whether or not anybody came.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

class CFifoBait
{
public:
    CFifoBait(const QString& path, const QByteArray& secret) : m_path(QFile::encodeName(path)), m_secret(secret)
    {
        m_bMade = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_bMade)
            m_writer = std::thread([this] {
                // A reader that opens the FIFO and closes it unread (as it
                // should) leaves the write without a reader: an error for
                // this thread, not a signal that ends the test.
                sigset_t brokenPipe;
                sigemptyset(&brokenPipe);
                sigaddset(&brokenPipe, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
                const int fd = ::open(m_path.constData(), O_WRONLY);
                if (fd >= 0) {
                    [[maybe_unused]] const ssize_t written =
                        ::write(fd, m_secret.constData(), size_t(m_secret.size()));
                    ::close(fd);
                }
            });
    }
    ~CFifoBait() { Release(); }
    CFifoBait(const CFifoBait&) = delete;
    CFifoBait& operator=(const CFifoBait&) = delete;

    bool IsMade() const { return m_bMade; }
    QString Path() const { return QFile::decodeName(m_path); }

    void Release()
    {
        if (!m_writer.joinable())
            return;
        // A reader of our own lets a still waiting writer through.
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
    }

private:
    QByteArray m_path;
    QByteArray m_secret;
    bool m_bMade = false;
    std::thread m_writer;
};
