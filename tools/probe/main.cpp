// profile-probe: a test instrument that reads profiles with the profile
// library and prints what it finds. One subcommand per row of the table.

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "tools/probe/ProfileDump.h"

#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// dump FILE [--kind N]: the whole model of a project, profile or template file.
int RunDump(const QStringList& args)
{
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--kind")))
        return -1;
    bool ok = true;
    const quint32 kind = args.size() == 3 ? args[2].toUInt(&ok) : 0;
    if (!ok)
        return -1;
    CMSF_Profile_ProfileData profile(args[0], kind);
    Print(stdout, DumpProfile(profile));
    return 0;
}

struct ST_COMMAND {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);  // -1: bad arguments
};

const ST_COMMAND COMMANDS[] = {
    {"dump", "dump FILE [--kind N]   print the whole model of a profile file", &RunDump},
};

int Usage()
{
    Print(stderr, QStringLiteral("usage: profile-probe COMMAND ARGS...\n"));
    for (const auto& command : COMMANDS)
        Print(stderr, QStringLiteral("  ") + QString::fromLatin1(command.usage) + QLatin1Char('\n'));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty())
        return Usage();
    const QString name = args.takeFirst();
    for (const auto& command : COMMANDS) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            const int rc = command.run(args);
            return rc < 0 ? Usage() : rc;
        } catch (const CMSF_Profile_ExceptionBase& e) {
            Print(stdout, QStringLiteral("0x") + QString::number(e.GetCode(), 16) + QLatin1Char('\n'));
            return 1;
        } catch (const std::exception& e) {
            Print(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()) + QLatin1Char('\n'));
            return 1;
        }
    }
    return Usage();
}
