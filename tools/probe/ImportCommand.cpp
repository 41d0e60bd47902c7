/*
 * Runs the service's import of an EDS or GSD file, prints what it gave back and saves the profile
 * it made. While the import runs, a recording object stands in as the receiver of the translators'
 * output, and its lines are printed after the result, the message and the icon. A wrong argument
 * list returns -1, an unsuitable input file throws to the caller, and failures from the import
 * itself are caught, printed to stderr and returned as 1.
 */
#include "tools/probe/ImportCommand.h"

#include "core/CommonUtility.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"
#include "translate/TranslateOutput.h"
#include "translate/TranslatorFactory.h"
#include "tools/probe/ProbeSupport.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

void PrintLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    // Written by byte count, so a nul character inside the text does not cut the line short.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// "name: value", or "name:" alone for an empty value.
QString Field(const char* name, const QString& value)
{
    return QLatin1String(name) + QLatin1Char(':') + (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
}

struct ST_ICON_NAME {
    unsigned icon;
    const char* name;
};

constexpr ST_ICON_NAME kIconNames[] = {
    {0, "none"},
    {MB_ICONERROR, "error"},
    {MB_ICONWARNING, "warning"},
    {MB_ICONINFORMATION, "information"},
    {MB_ICONQUESTION, "question"},
};

// The value is compared whole, without a mask. One that is not in the table is printed in
// hexadecimal, 255 as 0xff, so it stays visible in the output.
QString IconName(unsigned icon)
{
    for (const ST_ICON_NAME& row : kIconNames) {
        if (row.icon == icon)
            return QLatin1String(row.name);
    }
    return QStringLiteral("0x") + QString::number(icon, 16);
}

// The output pane and check-message list that the translators report to.
class CRecordedOutput final : public ITranslateOutput
{
public:
    // SetTranslateOutput returns the receiver it replaces; the destructor puts that one back, so
    // recorders must be destroyed in the reverse order of their making.
    CRecordedOutput() : m_pPrevious(SetTranslateOutput(this)) {}
    ~CRecordedOutput() { SetTranslateOutput(m_pPrevious); }
    // A copy's destructor would also reinstall the previous receiver, and would do so while the
    // original is still meant to be recording.
    CRecordedOutput(const CRecordedOutput&) = delete;
    CRecordedOutput& operator=(const CRecordedOutput&) = delete;

    // A reset in the middle of an import drops the earlier lines, so the list holds what was added
    // since the last reset.
    void ResetOutputList() override { m_arrLines.clear(); }
    void AddOutputLine(const QString& line) override { m_arrLines.append(line); }
    // Check messages are accepted and dropped; they do not show in the command's output.
    void ClearCheckMessages() override {}
    void AddCheckMessage(const _ST_KVD_CHECK_MESSAGE&) override {}

    QStringList m_arrLines;

private:
    ITranslateOutput* m_pPrevious;
};

QString DescribeFailure(const CMSF_Profile_ExceptionBase& e)
{
    return QStringLiteral("0x") + QString::number(e.GetCode(), 16);
}

}  // namespace

int RunImportCommand(const QStringList& args)
{
    // Either two arguments, or four with --model in third place; everything else is a usage error,
    // told apart from a failed import by -1.
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--model")))
        return -1;
    const QString& path = args[0];
    const QString& output = args[1];
    // isFile is false for a folder as well as for a missing path. This check and the next stand
    // before the try block, so they reach the caller as exceptions.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("no such file: " + path.toStdString());
    if (CCommonUtility::GetDeviceDescriptionKind(path) == DEVICE_DESCRIPTION_NONE)
        throw std::runtime_error("not an EDS or GSD file name: " + path.toStdString());

    CProgramStrings strings;
    // Declared before the probe and so destroyed after it: the recorder is still in place while
    // the service is taken down.
    CRecordedOutput pane;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    // Whatever a plug-in throws is handled here, while its library is still
    // loaded: the exception object lives in the plug-in's code.
    try {
        ChooseProfileType(service, args.size() == 4 ? args[3] : QString());
        service.GetFileExtensions();

        QString message;
        unsigned icon = 0;
        const int result = service.ImportDeviceDescription(path, message, icon);
        PrintLine(stdout, Field("result", QString::number(result)));
        PrintLine(stdout, Field("message", message));
        PrintLine(stdout, Field("icon", IconName(icon)));
        for (const QString& line : std::as_const(pane.m_arrLines))
            PrintLine(stdout, Field("output", line));

        // Success is judged by whether a profile exists, not by the import's result number, which
        // is merely printed.
        if (!service.m_pProfile) {
            PrintLine(stderr, QStringLiteral("error: no profile was made from ") + path);
            return 1;
        }
        service.SaveProfile(output);
        return 0;
    } catch (const CMSF_Profile_ExceptionBase& e) {
        PrintLine(stderr, QStringLiteral("error: ") + DescribeFailure(e));
    } catch (const std::exception& e) {
        PrintLine(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        PrintLine(stderr, QStringLiteral("error: the import failed without a message"));
    }
    // Reached from the three handlers alone, since each path through the try block returns by
    // itself.
    return 1;
}
