/*
 * Registers the program as the default application for its two file extensions by editing three
 * per-user files: a mime package, mimeapps.list and a desktop entry. Callers go through
 * ReadClassesRootValue and WriteClassesRootValue, which turn a key's shape into an access to the
 * right file. Reading follows a chain: extension to mime type through the package's globs, type to
 * desktop id through mimeapps.list, then the program path out of the entry's Exec line. Nothing is
 * cached, so each step reads its file again and an edit keeps what the step before it wrote. The
 * validity check walks that chain, and the write procedure builds it, then refreshes the desktop
 * databases.
 */
#include "shell/FileAssociation.h"

#include "platform/AtomicFile.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// String ids handed out through questionId: the first when an extension leads to no application,
// the second when it leads to another application or the open command names another path.
enum : unsigned {
    IDS_ASSOCIATION_MISSING = 62073,
    IDS_ASSOCIATION_OTHER = 62074,
};

// Appended to the program identifier to form the command key; the read and write dispatchers
// recognise the key by this ending, so both sides must use this constant.
const QString kCommandKey = QStringLiteral("/shell/open/command");
const QString kDesktopGroup = QStringLiteral("Desktop Entry");
const QString kDefaultsGroup = QStringLiteral("Default Applications");
const QString kDesktopSuffix = QStringLiteral(".desktop");
const char* const kMimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

// ---- key files (desktop entries, mimeapps.list) ------------------------------

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Text ending in a newline splits into one empty string too many: "a\nb\n" gives "a", "b" and
    // "". Dropping it keeps the file from growing by a blank line on each rewrite, since
    // WriteLines adds the final newline again.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Replaced in one step, as a saved profile is: a failed write leaves the
// user's file as it was, and a file reached through a link, or written by
// an administrator for its user, keeps its link, owner, group and mode.
bool WriteFileContents(const QString& path, const QByteArray& bytes)
{
    // On a first run the folders below the data or configuration home may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    CAtomicFile file(path);
    // The chain stops at the first failure, so Commit is reached only after a complete write.
    return file.IsOpen() && file.Write(bytes.constData(), bytes.size()) && file.Commit();
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    return WriteFileContents(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

bool IsGroupLine(const QString& line)
{
    return line.startsWith(QLatin1Char('['));
}

// The line of the key in the group; -1 when it has none.
qsizetype FindKey(const QStringList& lines, const QString& group, const QString& key, qsizetype* pGroupEnd = nullptr)
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    bool bInGroup = false;
    qsizetype found = -1;
    if (pGroupEnd)
        *pGroupEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (IsGroupLine(line)) {
            // A header that is not an exact match ends the group, so a key of the same name in
            // another group is never taken.
            bInGroup = line == header;
            if (bInGroup && pGroupEnd)
                *pGroupEnd = i + 1;
            continue;
        }
        if (!bInGroup)
            continue;
        // Blank lines do not move the end, so a new key lands before the gap that separates two
        // groups. For "[Desktop Entry]", "Type=Application", "", "[Other]" the end is 2, the index
        // of the blank line.
        if (pGroupEnd && !line.isEmpty())
            *pGroupEnd = i + 1;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The name must match in full, so a translated "Name[de]" is not mistaken for "Name". The
        // scan goes on after a match because the group's end is still needed.
        if (equals > 0 && line.left(equals).trimmed() == key && found < 0)
            found = i;
    }
    return found;
}

QString KeyValue(const QStringList& lines, const QString& group, const QString& key)
{
    // An absent key gives a null string and a key without a value an empty one; callers testing
    // isEmpty see no difference. The value comes back still escaped.
    const qsizetype index = FindKey(lines, group, key);
    if (index < 0)
        return QString();
    const QString& line = lines[index];
    // Cut at the first "=", so later ones stay part of the value.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void SetKeyValue(QStringList& lines, const QString& group, const QString& key, const QString& value)
{
    // Three cases: the key exists and its line is replaced in place, the group exists and the key
    // goes to its end, or neither exists and a new group is appended. Other lines are untouched,
    // which preserves the user's own entries and comments.
    qsizetype groupEnd = -1;
    const qsizetype index = FindKey(lines, group, key, &groupEnd);
    const QString line = key + QLatin1Char('=') + value;
    if (index >= 0) {
        lines[index] = line;
    } else if (groupEnd >= 0) {
        lines.insert(groupEnd, line);
    } else {
        // A blank line sets the new group off from what is above it, unless the file is empty or
        // already ends in one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + group + QLatin1Char(']'));
        lines.append(line);
    }
}

// A desktop entry's string values escape "\" and the control characters.
QString EscapeKeyFileString(const QString& text)
{
    QString result;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': result += QStringLiteral("\\\\"); break;
        case '\n': result += QStringLiteral("\\n"); break;
        case '\t': result += QStringLiteral("\\t"); break;
        case '\r': result += QStringLiteral("\\r"); break;
        default: result += ch; break;
        }
    }
    return result;
}

QString UnescapeKeyFileString(const QString& text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        // Covers the doubled backslash, and drops the backslash before a character that has no
        // meaning of its own here.
        default: result += next; break;
        }
    }
    return result;
}

// Inside a quoted Exec argument "\", '"', "`" and "$" take a backslash, and
// a literal "%" is doubled.
QString QuoteExecArgument(const QString& argument)
{
    QString result;
    for (const QChar ch : argument) {
        // The caller supplies the surrounding quotes. A folder "a$b" becomes "a\$b" and "50%"
        // becomes "50%%"; without the doubling, the percent sign could be read as the start of a
        // field code such as "%f".
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$'))
            result += QLatin1Char('\\');
        else if (ch == QLatin1Char('%'))
            result += QLatin1Char('%');
        result += ch;
    }
    return result;
}

QString UnquoteExecArgument(const QString& argument)
{
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const bool bEscape = argument[i] == QLatin1Char('\\');
        // Only a doubled percent sign is folded into one; a single one stays. Both escapes work by
        // skipping their first character and copying the second.
        const bool bPercent = argument[i] == QLatin1Char('%') && i + 1 < argument.size()
                              && argument[i + 1] == QLatin1Char('%');
        if ((bEscape || bPercent) && i + 1 < argument.size())
            ++i;
        result += argument[i];
    }
    return result;
}

// The text between the first and the last double quote, when there is one.
QString BetweenQuotes(const QString& text, bool* pbQuoted = nullptr)
{
    // Searching from both ends lets escaped quotes inside the path survive, as the closing quote
    // is still the last one. Text without a quote is returned whole, and pbQuoted tells the caller
    // which case it was.
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (pbQuoted)
        *pbQuoted = first >= 0;
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    return last > first ? text.mid(first + 1, last - first - 1) : QString();
}

// ---- the mime package: mime type and glob per extension ------------------------

using CMimeGlobs = QList<QPair<QString, QString>>;  // type, glob pattern

CMimeGlobs ReadMimePackage(const QString& path)
{
    CMimeGlobs globs;
    // A missing package, an unloadable one or one with another root element gives an empty list,
    // so the next write begins a new package.
    if (!QFileInfo::exists(path))
        return globs;
    const CXmlDocument doc = CXmlDocument::LoadFile(path);
    const CXmlNode root = doc ? doc.DocumentElement() : CXmlNode();
    if (!root || root.LocalName() != QLatin1String("mime-info"))
        return globs;
    for (const CXmlNode& type : root.ChildNodes()) {
        if (type.Type() != EXmlNodeType::Element || type.LocalName() != QLatin1String("mime-type"))
            continue;
        for (const CXmlNode& glob : type.ChildNodes()) {
            if (glob.Type() == EXmlNodeType::Element && glob.LocalName() == QLatin1String("glob"))
                globs.append({type.Attribute(QStringLiteral("type")), glob.Attribute(QStringLiteral("pattern"))});
        }
    }
    return globs;
}

bool WriteMimePackage(const QString& path, const CMimeGlobs& globs)
{
    // A type or pattern the XML wrapper refuses leaves the package as it was.
    try {
        // The package is rebuilt from the type and pattern pairs alone; other content of the old
        // file is not carried over.
        CXmlDocument doc = CXmlDocument::Create();
        CXmlNode root = doc.AppendChild(doc.CreateElement(QStringLiteral("mime-info")));
        root.SetAttribute(QStringLiteral("xmlns"), QString::fromLatin1(kMimeNamespace));
        // The XML declaration has to precede the root element, hence the insertion before a node
        // that is already in place.
        doc.InsertBefore(doc.CreateProcessingInstruction(QStringLiteral("xml"),
                                                         QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                         root);
        for (const auto& [type, pattern] : globs) {
            CXmlNode typeNode = root.AppendChild(doc.CreateElement(QStringLiteral("mime-type")));
            typeNode.SetAttribute(QStringLiteral("type"), type);
            CXmlNode comment = typeNode.AppendChild(doc.CreateElement(QStringLiteral("comment")));
            // The pattern's leading "*." is cut off, so "*.abc" gives the application title
            // followed by "abc".
            comment.SetText(LoadResourceString(IDS_APP_TITLE) + QLatin1Char(' ') + pattern.mid(2));
            CXmlNode glob = typeNode.AppendChild(doc.CreateElement(QStringLiteral("glob")));
            glob.SetAttribute(QStringLiteral("pattern"), pattern);
        }
        return WriteFileContents(path, doc.ToXml());
    } catch (const CXmlError&) {
        return false;
    }
}

QString UserFolder(const char* variable, const QString& fallback)
{
    // XDG base directories must be absolute; a relative one is ignored.
    const QString value = qEnvironmentVariable(variable);
    // Cleaning removes a trailing slash, so "/data/" becomes "/data" and the callers can append
    // parts that begin with "/".
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallback;
}

}  // namespace

CFileAssociation::CFileAssociation(const QString& appPath, const QString& projectExt, const QString& profileExt)
    : m_strAppPath(appPath), m_strProjectExt(projectExt), m_strProfileExt(profileExt)
{
}

QString CFileAssociation::OpenCommand() const
{
    return QLatin1Char('"') + QuoteExecArgument(ProgramPath()) + QStringLiteral("\" %f");
}

QString CFileAssociation::MimeTypeOf(const QString& extension)
{
    // Lower case gives "ABC" and "abc" the same type, so writing either spelling replaces the same
    // entry.
    return QStringLiteral("application/x-") + extension.toLower();
}

QString CFileAssociation::DataHome()
{
    return UserFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString CFileAssociation::ConfigHome()
{
    return UserFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString CFileAssociation::DesktopEntryPath() const
{
    return DataHome() + QStringLiteral("/applications/") + ProgramId() + kDesktopSuffix;
}

QString CFileAssociation::MimePackagePath() const
{
    return DataHome() + QStringLiteral("/mime/packages/") + ProgramId() + QStringLiteral(".xml");
}

QString CFileAssociation::MimeAppsPath()
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}

// ---- the keys ---------------------------------------------------------------------

QString CFileAssociation::ReadClassesRootValue(const QString& subkey) const
{
    // A leading dot marks an extension key; the rest is tried as a command key.
    if (subkey.startsWith(QLatin1Char('.')))
        return BetweenQuotes(ReadExtensionValue(subkey.mid(1)));
    if (subkey.endsWith(kCommandKey)) {
        // Only this program's own identifier has an entry to look in; another one reads as empty.
        if (subkey.chopped(kCommandKey.size()) != ProgramId())
            return QString();
        // Decoding undoes the writing in reverse: first the key file's escapes, then the cut at
        // the quotes, which also drops "%f", then the Exec quoting. The stored "a\\$b" becomes
        // "a\$b" and then "a$b".
        const QString exec =
            UnescapeKeyFileString(KeyValue(ReadLines(DesktopEntryPath()), kDesktopGroup, QStringLiteral("Exec")));
        bool bQuoted = false;
        const QString inner = BetweenQuotes(exec, &bQuoted);
        return bQuoted ? UnquoteExecArgument(inner) : inner;
    }
    // The identifier's own value is empty whether or not its entry exists.
    return QString();
}

bool CFileAssociation::WriteClassesRootValue(const QString& subkey, const QString& text) const
{
    if (subkey.startsWith(QLatin1Char('.')))
        return WriteExtensionValue(subkey.mid(1), text);
    if (subkey == ProgramId() + kCommandKey)
        return WriteCommandValue(text);
    // The text is not used for this key: the entry's content is fixed by WriteProgramEntry.
    if (subkey == ProgramId())
        return WriteProgramEntry();
    return false;
}

QString CFileAssociation::ReadExtensionValue(const QString& extension) const
{
    const QString pattern = QStringLiteral("*.") + extension;
    QString type;
    for (const auto& [name, glob] : ReadMimePackage(MimePackagePath())) {
        // The type is taken from the package rather than computed by MimeTypeOf, so an extension
        // without a glob there counts as unassociated even if mimeapps.list names its type. The
        // first match in the file decides.
        if (glob.compare(pattern, Qt::CaseInsensitive) == 0) {
            type = name;
            break;
        }
    }
    if (type.isEmpty())
        return QString();
    // The first application of the list is the default.
    QString application = KeyValue(ReadLines(MimeAppsPath()), kDefaultsGroup, type).section(QLatin1Char(';'), 0, 0);
    if (application.endsWith(kDesktopSuffix))
        application.chop(kDesktopSuffix.size());
    return application;
}

bool CFileAssociation::WriteExtensionValue(const QString& extension, const QString& programId) const
{
    const QString type = MimeTypeOf(extension);
    const QString pattern = QStringLiteral("*.") + extension;
    CMimeGlobs globs = ReadMimePackage(MimePackagePath());
    // Entries with the same type or the same pattern go first, so the extension ends up with
    // exactly one glob and repeated writes add no duplicates. The other extension's entry stays in
    // the package.
    globs.removeIf([&](const QPair<QString, QString>& glob) {
        return glob.first == type || glob.second.compare(pattern, Qt::CaseInsensitive) == 0;
    });
    globs.append({type, pattern});
    // The package is written before mimeapps.list; if it fails, the user's default applications
    // have not been touched.
    if (!WriteMimePackage(MimePackagePath(), globs))
        return false;
    QStringList lines = ReadLines(MimeAppsPath());
    // The whole list for this type is replaced by one desktop id, with the ";" that ends a list
    // item.
    SetKeyValue(lines, kDefaultsGroup, type, programId + kDesktopSuffix + QLatin1Char(';'));
    return WriteLines(MimeAppsPath(), lines);
}

bool CFileAssociation::WriteProgramEntry() const
{
    // Existing lines are edited rather than replaced, so an Exec line already in the entry
    // survives.
    QStringList lines = ReadLines(DesktopEntryPath());
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("Type"), QStringLiteral("Application"));
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("Name"), EscapeKeyFileString(LoadResourceString(IDS_APP_TITLE)));
    // An entry for opening files, not one for the application menu.
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("NoDisplay"), QStringLiteral("true"));
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("Terminal"), QStringLiteral("false"));
    return WriteLines(DesktopEntryPath(), lines);
}

bool CFileAssociation::WriteCommandValue(const QString& command) const
{
    QStringList lines = ReadLines(DesktopEntryPath());
    // The command arrives already quoted for Exec, and the key file's escaping goes on top, so one
    // backslash from the quoting is stored as two. ReadClassesRootValue relies on both layers
    // being there.
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("Exec"), EscapeKeyFileString(command));
    // The entry declares both types itself; update-desktop-database builds its cache of types from
    // this key.
    SetKeyValue(lines, kDesktopGroup, QStringLiteral("MimeType"),
                MimeTypeOf(m_strProjectExt) + QLatin1Char(';') + MimeTypeOf(m_strProfileExt) + QLatin1Char(';'));
    return WriteLines(DesktopEntryPath(), lines);
}

void CFileAssociation::NotifyAssociationChanged() const
{
    // A refresh is optional: a tool that is not installed is skipped, and the result of a run is
    // not reported, so WriteFileAssociation still returns 1.
    const struct {
        const char* tool;
        QString folder;
    } refreshes[] = {
        {"update-mime-database", DataHome() + QStringLiteral("/mime")},
        {"update-desktop-database", DataHome() + QStringLiteral("/applications")},
    };
    for (const auto& refresh : refreshes) {
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(refresh.tool));
        if (tool.isEmpty())
            continue;
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tool, {refresh.folder});
        // This blocks the caller for up to 30 seconds per tool. A process still running then is
        // killed when its QProcess goes out of scope at the end of the pass.
        process.waitForFinished(30000);
    }
}

// ---- the procedure -------------------------------------------------------------

int CFileAssociation::IsFileAssociationValid(unsigned& questionId) const
{
    const QString programId = ProgramId();
    // The checks run in the order project extension, profile extension, command, and the first
    // that fails picks the question. An empty value asks the "missing" one, another identifier the
    // "other" one.
    QString value = ReadClassesRootValue(QLatin1Char('.') + m_strProjectExt);
    if (value.isEmpty()) {
        questionId = IDS_ASSOCIATION_MISSING;
        return 0;
    }
    if (value.compare(programId, Qt::CaseInsensitive) != 0) {
        questionId = IDS_ASSOCIATION_OTHER;
        return 0;
    }
    value = ReadClassesRootValue(QLatin1Char('.') + m_strProfileExt);
    if (value.isEmpty()) {
        questionId = IDS_ASSOCIATION_MISSING;
        return 0;
    }
    if (value.compare(programId, Qt::CaseInsensitive) != 0) {
        questionId = IDS_ASSOCIATION_OTHER;
        return 0;
    }
    value = ReadClassesRootValue(programId + kCommandKey);
    // This catches a program that has moved: with "/opt/a/Tallisker" stored and the program now in
    // "/opt/b", the extensions still match but the command does not. An absent command also counts
    // as "other", not as missing.
    if (value.compare(ProgramPath(), Qt::CaseInsensitive) != 0) {
        questionId = IDS_ASSOCIATION_OTHER;
        return 0;
    }
    questionId = 0;
    return 1;
}

int CFileAssociation::WriteFileAssociation() const
{
    // The databases are refreshed only after a complete write, because the tools read the files
    // just written.
    if (!WriteAssociationKeys())
        return 0;
    NotifyAssociationChanged();
    return 1;
}

int CFileAssociation::WriteAssociationKeys() const
{
    // The user's own choice of an application for the two types lives in
    // mimeapps.list, where the extension keys below set this program: that
    // replaces whatever the user had chosen.
    const QString programId = ProgramId();
    if (!WriteClassesRootValue(QLatin1Char('.') + m_strProjectExt, programId))
        return 0;
    if (!WriteClassesRootValue(QLatin1Char('.') + m_strProfileExt, programId))
        return 0;
    if (!WriteClassesRootValue(programId, QString()))
        return 0;
    // The command comes last, after the entry that holds it. Where no entry existed before, a stop
    // at an earlier step leaves no command to match, and IsFileAssociationValid goes on returning
    // 0.
    return WriteClassesRootValue(programId + kCommandKey, OpenCommand()) ? 1 : 0;
}
